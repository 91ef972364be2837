// The one seam at the file boundary: opening a regular file and moving exact
// byte ranges in and out of it. Tests put their own implementation here to fail on purpose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace fernwick {

// What the system tells of a file at one moment: which file it is (its device
// and inode), its length and when it was last modified. A file kept only in
// memory has no such identity (known is false) and is taken for the same file
// as any other.
struct FileIdentity {
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    // Nanoseconds since 1970 where the system keeps them (seconds on Windows).
    std::int64_t modified = 0;

    // False only when both are known and name different files: another file
    // was moved or copied onto the path.
    [[nodiscard]] bool sameFile(const FileIdentity& other) const noexcept {
        return !known || !other.known || (device == other.device && inode == other.inode);
    }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// One piece of a write made of several: bytes to go at an offset of the file.
struct SpanWrite {
    std::uint64_t offset = 0;
    std::span<const std::uint8_t> bytes;
};

// One opened file; every call moves exactly the bytes asked for or throws
// ArchiveError (path, reason in words).
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    virtual ~OpenFile() = default;

    // The length of the file when it was opened.
    [[nodiscard]] virtual std::uint64_t size() const = 0;
    // One read of out.size() bytes from offset; a range that ends past size()
    // is refused, and a short read is an error.
    virtual void readAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
    // One write of the bytes at offset. Refuses, before writing, a range that
    // ends past size() or past the file's present end, so the file never grows;
    // a short write is an error naming how many bytes were written.
    virtual void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
    // One write of the bytes at offset that may end past the file's end and so
    // lengthen it (size() then gives the new length); refuses an offset past the
    // present end, which would leave a hole. Files that cannot grow refuse it.
    virtual void writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Writes every piece, none past the file's present end, as one write that a
    // kill leaves whole or not begun: the file never holds some pieces new and
    // others old (the real file's pieces go through one journal first, once
    // opened again for editing). Refuses, before any byte, what writeAt would
    // refuse of a piece, and overlapping pieces. Not flushed: flush() makes
    // them reach the disk.
    virtual void writeTogether(std::span<const SpanWrite> pieces);
    // Waits until the bytes written have reached the disk.
    virtual void flush() = 0;

    // The file's identity as the opening found it, with no further system call.
    [[nodiscard]] virtual FileIdentity identity() const { return {false, 0, 0, size(), 0}; }
    // The file's identity asked for again (one status call), as after a write
    // of this program's own, which changes its modification time.
    [[nodiscard]] virtual FileIdentity identityNow() { return identity(); }
};

class FileAccess {
public:
    enum class Mode { Read, ReadWrite };

    FileAccess() = default;
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;
    virtual ~FileAccess() = default;

    // Opens a regular file and nothing else: a directory, a FIFO, a socket or a
    // device is refused with its kind named ("it is a FIFO (named pipe), not a
    // file"), and opening never waits for a FIFO's other end. A missing file or
    // a refused permission is reported with the system's reason. Beside the
    // real file, the journal of an earlier write that a kill cut short makes an
    // opening for reading refuse, and an opening for editing finish that write
    // first, or refuse a journal that is not the file's own (JournalRecovery).
    [[nodiscard]] virtual std::unique_ptr<OpenFile> open(const std::filesystem::path& path,
                                                         Mode mode) = 0;

    // The real file system.
    [[nodiscard]] static FileAccess& system();
};

} // namespace fernwick
