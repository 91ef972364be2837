// A FileAccess that hands every call on to another and writes down what it
// did: the openings, every read's place and length, every write's place and
// bytes (each piece of a write of several), the flushes. What a piece of work read is told from it, and its floor
// is the same reads and writes made again with the bare system calls.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace fernwick {

struct FileTranscript {
    struct Operation {
        enum class Kind { Open, Read, Write, Flush };
        Kind kind;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        std::vector<std::uint8_t> written;              // the bytes of a write
        FileAccess::Mode mode = FileAccess::Mode::Read; // of an opening
        // A piece of a write of several, after its first: the same call as the
        // operation before it.
        bool sameCall = false;
    };

    std::vector<Operation> operations; // in the order they were made

    [[nodiscard]] int openings() const;
    [[nodiscard]] std::uint64_t bytesRead() const;
    [[nodiscard]] std::uint64_t bytesWritten() const;
    [[nodiscard]] bool flushed() const;
    // The calls made through the file access: a write of several pieces is one.
    [[nodiscard]] int calls() const;
};

class CountingFileAccess final : public FileAccess {
public:
    explicit CountingFileAccess(FileAccess& inner = FileAccess::system()) : inner_(inner) {}

    [[nodiscard]] std::unique_ptr<OpenFile> open(const std::filesystem::path& path,
                                                 Mode mode) override;

    [[nodiscard]] const FileTranscript& transcript() const { return transcript_; }
    void forget() { transcript_ = {}; }

private:
    FileAccess& inner_;
    FileTranscript transcript_;
};

// The floor of the work a transcript shows: one opening of the file (for
// writing when the work wrote), its reads and writes in their order, a flush
// when the work flushed, the close. Throws std::system_error as BareFile does.
void replayBare(const std::filesystem::path& path, const FileTranscript& transcript);

} // namespace fernwick
