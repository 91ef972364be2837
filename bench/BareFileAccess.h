// The floor of the work on an archive: the least the system's own calls take to
// move the same bytes (open, pread, pwrite, fdatasync and close; CreateFileW,
// ReadFile and WriteFile at an offset, FlushFileBuffers and CloseHandle on
// Windows), with no checks of what the bytes mean.
#pragma once

#include "data/formats/EncounterFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace fernwick {

// One opening of a file; closed when it goes. Every call throws
// std::system_error when it fails or moves fewer bytes than asked.
class BareFile {
public:
    enum class Access { Read, ReadWrite };

    BareFile(const std::filesystem::path& path, Access access);
    ~BareFile();
    BareFile(const BareFile&) = delete;
    BareFile& operator=(const BareFile&) = delete;

    void readAt(std::uint64_t offset, std::span<std::uint8_t> into) const;
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> from) const;
    // Waits until the bytes written have reached the disk.
    void flush() const;

private:
#ifdef _WIN32
    void* handle_;
#else
    int descriptor_;
#endif
};

// A route's load and save as one opening each, the physical floor of the
// editor's transactions.
class BareFileAccess {
public:
    // recordOffset: where the route's 424-byte record lies in the file.
    BareFileAccess(std::filesystem::path file, std::uint64_t recordOffset);

    // One opening for reading, one read of the whole record, the close.
    void load(RecordBytes& into) const;
    // One opening for writing, one read of the record, one write of
    // record[from, from + count) back in its place, the flush and the close.
    void save(const RecordBytes& record, std::size_t from, std::size_t count) const;

private:
    std::filesystem::path path_;
    std::uint64_t recordOffset_;
};

} // namespace fernwick
