// The file boundary for tests: the real file system underneath, every call
// counted, a write or a flush that fails on purpose when a test asks, and
// another program's write made just before the next write of a file reaches it.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace fernwick {

class ScriptedFileAccess final : public FileAccess {
public:
    enum class Failure {
        None,
        WriteRefused,  // the write fails before any byte reaches the file
        ShortWrite,    // the write stores its first half (of a write of pieces, the first half of
                       // their bytes, piece by piece), then fails
        FlushFails,    // every write succeeds, the flush fails
    };

    struct Counts {
        int opens = 0;
        int reads = 0;
        int writes = 0; // a write of several pieces counts as one
        int pieces = 0; // the pieces of the writes of several pieces
        int flushes = 0;
        std::uint64_t bytesWritten = 0;
    };

    [[nodiscard]] std::unique_ptr<OpenFile> open(const std::filesystem::path& path, Mode mode) override;

    void fail(Failure failure) { failure_ = failure; }
    // Runs once, when the next write of a file opened here is about to reach it,
    // after the file was read: what another program writes between a read and a
    // write.
    void beforeNextWrite(std::function<void()> other) { beforeNextWrite_ = std::move(other); }
    [[nodiscard]] const Counts& counts() const noexcept { return counts_; }
    void resetCounts() { counts_ = {}; }

private:
    class File;
    void runBeforeWrite();

    Failure failure_ = Failure::None;
    std::function<void()> beforeNextWrite_;
    Counts counts_;
};

} // namespace fernwick
