// The file boundary for tests: the real file system underneath, every call
// counted, and a write or a flush that fails on purpose when a test asks.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <memory>

namespace fernwick {

class ScriptedFileAccess final : public FileAccess {
public:
    enum class Failure {
        None,
        WriteRefused,  // the write fails before any byte reaches the file
        ShortWrite,    // the write stores its first half, then fails
        FlushFails,    // every write succeeds, the flush fails
    };

    struct Counts {
        int opens = 0;
        int reads = 0;
        int writes = 0;
        int flushes = 0;
        std::uint64_t bytesWritten = 0;
    };

    [[nodiscard]] std::unique_ptr<OpenFile> open(const std::filesystem::path& path, Mode mode) override;

    void fail(Failure failure) { failure_ = failure; }
    [[nodiscard]] const Counts& counts() const noexcept { return counts_; }
    void resetCounts() { counts_ = {}; }

private:
    class File;
    Failure failure_ = Failure::None;
    Counts counts_;
};

} // namespace fernwick
