// The steps that the command line's floor (bench/cli_floor.c) is told to carry
// out, written as it reads them: which file to open, the reads to make, the
// all-or-nothing write, and the bytes to print with the exit code.
#pragma once

#include "bench/OpeningReads.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace fernwick {

class FloorSteps {
public:
    enum class Access { Read, Write };

    // `file` numbers the floor's files from 1, as its command line gives them.
    void open(int file, Access access);
    void read(int file, ByteRange range);
    // The journal written and flushed, the bytes written at `offset` and
    // flushed, the journal removed.
    void commit(int file, std::uint64_t offset, std::span<const std::uint8_t> bytes);
    void close(int file);
    // The last step: prints `out` and exits with `exitCode`.
    void print(int exitCode, const std::string& out);

    // Replaces any file at `path`; throws std::runtime_error when it cannot.
    void writeTo(const std::filesystem::path& path) const;

private:
    std::string text_;
};

} // namespace fernwick
