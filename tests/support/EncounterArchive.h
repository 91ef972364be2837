// The tests' reference archive file, opened for one operation and closed when the
// object goes. Reads and writes move single bytes inside the file; the file never
// grows. The programs reach files through data/files/FileAccess; this plain form
// is what the hex reference reads and writes through.
#pragma once

#include "data/files/ArchiveError.h"
#include "data/files/ArchiveOffset.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace fernwick {

class EncounterArchive {
public:
    enum class Access { Read, ReadWrite };

    // Opens the file in binary mode; throws ArchiveError naming the path and the
    // reason when it cannot be opened with the access asked for.
    EncounterArchive(std::filesystem::path path, Access access);
    ~EncounterArchive();
    EncounterArchive(const EncounterArchive&) = delete;
    EncounterArchive& operator=(const EncounterArchive&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    // Length of the file in bytes, as it was when opened.
    [[nodiscard]] std::int64_t size() const noexcept { return size_; }

    // Throws ArchiveError when the offset is negative or at or past the end.
    [[nodiscard]] std::uint8_t readByte(ArchiveOffset offset);
    // Throws ArchiveError when the offset is negative or at or past the end (the end
    // as it is now, should the file have shrunk since it was opened: a write never
    // makes the file longer), when the archive was opened for reading only, or when
    // the write fails.
    void writeByte(ArchiveOffset offset, std::uint8_t value);

    // Throws ArchiveError unless the file, at the length it had when opened, holds
    // every byte from first to first + length - 1; a word's caller asks for both of
    // its bytes before touching the first.
    void requireBytes(ArchiveOffset first, std::int32_t length) const;

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::int64_t size_ = 0;
    Access access_;
};

} // namespace fernwick
