#include "data/files/FileAccess.h"

#include "data/files/ArchiveError.h"
#include "data/files/WriteJournal.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace fernwick {

namespace {

std::string systemReason(int error) {
    return error != 0 ? std::generic_category().message(error)
                      : "the operating system gave no reason";
}

std::string bytesFrom(std::uint64_t count, std::uint64_t offset) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes") + " from byte " +
           std::to_string(offset);
}

// What the file system holds at a path.
enum class Kind { Regular, Directory, Fifo, Socket, CharacterDevice, BlockDevice, Other };

// Why a path that holds no regular file is refused, in words; empty for a regular file.
std::string refusal(Kind kind) {
    switch (kind) {
    case Kind::Regular:
        break;
    case Kind::Directory:
        return "it is a directory, not a file";
    case Kind::Fifo:
        return "it is a FIFO (named pipe), not a file";
    case Kind::Socket:
        return "it is a socket, not a file";
    case Kind::CharacterDevice:
        return "it is a character device, not a file";
    case Kind::BlockDevice:
        return "it is a block device, not a file";
    case Kind::Other:
        return "it is not a regular file";
    }
    return {};
}

// The few calls that differ between systems. Each returns -1 and sets `error`
// on failure.
#ifdef _WIN32

using Stat = struct _stati64;

Kind kindOf(const Stat& status) {
    switch (status.st_mode & _S_IFMT) {
    case _S_IFREG:
        return Kind::Regular;
    case _S_IFDIR:
        return Kind::Directory;
    case _S_IFIFO:
        return Kind::Fifo;
    case _S_IFCHR:
        return Kind::CharacterDevice;
    default:
        return Kind::Other;
    }
}

// The wide-character open takes the path as Windows stores it, whatever the
// code page; _O_NOINHERIT keeps it from child processes.
int openFile(const std::filesystem::path& path, FileAccess::Mode mode, int& error) {
    const int access = mode == FileAccess::Mode::Read ? _O_RDONLY : _O_RDWR;
    const int descriptor = _wopen(path.c_str(), access | _O_BINARY | _O_NOINHERIT);
    error = descriptor < 0 ? errno : 0;
    return descriptor;
}

// Windows has no FIFO to wait for: a file opened here is ready at once.
bool makeBlocking(int, int&) {
    return true;
}

bool statusOf(int descriptor, Stat& status, int& error) {
    if (_fstati64(descriptor, &status) != 0) {
        error = errno;
        return false;
    }
    return true;
}

Kind kindAt(const std::filesystem::path& path) {
    Stat status{};
    return _wstati64(path.c_str(), &status) == 0 ? kindOf(status) : Kind::Regular;
}

// Windows keeps whole seconds here, and no inode: the device and the time tell
// what they can.
FileIdentity identityOf(const Stat& status) {
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtime) * 1'000'000'000};
}

// The runtime's _read and _write move at most INT_MAX bytes at a time.
constexpr std::uint64_t LargestTransfer =
    static_cast<std::uint64_t>(std::numeric_limits<int>::max());

long long readOnce(int descriptor, std::uint64_t offset, std::uint8_t* data, std::size_t count,
                   int& error) {
    if (_lseeki64(descriptor, static_cast<__int64>(offset), SEEK_SET) < 0) {
        error = errno;
        return -1;
    }
    const int done = _read(descriptor, data, static_cast<unsigned int>(count));
    error = done < 0 ? errno : 0;
    return done;
}

long long writeOnce(int descriptor, std::uint64_t offset, const std::uint8_t* data,
                    std::size_t count, int& error) {
    if (_lseeki64(descriptor, static_cast<__int64>(offset), SEEK_SET) < 0) {
        error = errno;
        return -1;
    }
    const int done = _write(descriptor, data, static_cast<unsigned int>(count));
    error = done < 0 ? errno : 0;
    return done;
}

int syncFile(int descriptor, int& error) {
    const int result = _commit(descriptor);
    error = result != 0 ? errno : 0;
    return result;
}

void closeFile(int descriptor) {
    _close(descriptor);
}

#else

using Stat = struct stat;

Kind kindOf(const Stat& status) {
    if (S_ISREG(status.st_mode)) {
        return Kind::Regular;
    }
    if (S_ISDIR(status.st_mode)) {
        return Kind::Directory;
    }
    if (S_ISFIFO(status.st_mode)) {
        return Kind::Fifo;
    }
    if (S_ISSOCK(status.st_mode)) {
        return Kind::Socket;
    }
    if (S_ISCHR(status.st_mode)) {
        return Kind::CharacterDevice;
    }
    if (S_ISBLK(status.st_mode)) {
        return Kind::BlockDevice;
    }
    return Kind::Other;
}

int openFile(const std::filesystem::path& path, FileAccess::Mode mode, int& error) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    // O_NOCTTY: a terminal opened by mistake must not become ours.
    const int access = mode == FileAccess::Mode::Read ? O_RDONLY : O_RDWR;
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    error = descriptor < 0 ? errno : 0;
    return descriptor;
}

// A regular file was opened without blocking only to keep FIFOs from hanging
// the open; its reads and writes should wait as usual.
bool makeBlocking(int descriptor, int& error) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        error = errno;
        return false;
    }
    return true;
}

bool statusOf(int descriptor, Stat& status, int& error) {
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
        return false;
    }
    return true;
}

Kind kindAt(const std::filesystem::path& path) {
    Stat status{};
    return ::stat(path.c_str(), &status) == 0 ? kindOf(status) : Kind::Regular;
}

FileIdentity identityOf(const Stat& status) {
#ifdef __APPLE__
    const struct timespec& modified = status.st_mtimespec;
#else
    const struct timespec& modified = status.st_mtim;
#endif
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size),
            static_cast<std::int64_t>(modified.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(modified.tv_nsec)};
}

constexpr std::uint64_t LargestTransfer =
    static_cast<std::uint64_t>(std::numeric_limits<ssize_t>::max());

long long readOnce(int descriptor, std::uint64_t offset, std::uint8_t* data, std::size_t count,
                   int& error) {
    ssize_t done = -1;
    do {
        done = ::pread(descriptor, data, count, static_cast<off_t>(offset));
    } while (done < 0 && errno == EINTR);
    error = done < 0 ? errno : 0;
    return done;
}

long long writeOnce(int descriptor, std::uint64_t offset, const std::uint8_t* data,
                    std::size_t count, int& error) {
    ssize_t done = -1;
    do {
        done = ::pwrite(descriptor, data, count, static_cast<off_t>(offset));
    } while (done < 0 && errno == EINTR);
    error = done < 0 ? errno : 0;
    return done;
}

int syncFile(int descriptor, int& error) {
    int result = -1;
    do {
#ifdef __APPLE__
        result = ::fsync(descriptor);
#else
        result = ::fdatasync(descriptor);
#endif
    } while (result != 0 && errno == EINTR);
    error = result != 0 ? errno : 0;
    return result;
}

// Nothing is left to report at close: every write was checked when it was
// made, and a save flushes before it reports success.
void closeFile(int descriptor) {
    ::close(descriptor);
}

#endif

// Offsets travel as off_t / __int64, so the largest byte a file can have is
// the largest signed 64-bit number.
constexpr std::uint64_t LargestOffset =
    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

class SystemFile final : public OpenFile {
public:
    SystemFile(std::filesystem::path path, int descriptor, const FileIdentity& identity,
               FileAccess::Mode mode)
        : path_(std::move(path)), descriptor_(descriptor), size_(identity.size), identity_(identity),
          mode_(mode) {}
    ~SystemFile() override { closeFile(descriptor_); }
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    [[nodiscard]] std::uint64_t size() const override { return size_; }

    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (out.empty()) {
            return;
        }
        if (!fits(offset, out.size(), size_)) {
            throw ArchiveError(path_, "it is " + std::to_string(size_) + " bytes long; the " +
                                          bytesFrom(out.size(), offset) + " lie past its end");
        }
        int error = 0;
        const long long done = readOnce(descriptor_, offset, out.data(), out.size(), error);
        if (done < 0) {
            throw ArchiveError(path_, "the " + bytesFrom(out.size(), offset) +
                                          " could not be read: " + systemReason(error));
        }
        if (static_cast<std::uint64_t>(done) != out.size()) {
            throw ArchiveError(path_, "only " + std::to_string(done) + " of the " +
                                          bytesFrom(out.size(), offset) +
                                          " could be read: it became shorter while it was open");
        }
    }

    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        if (mode_ != FileAccess::Mode::ReadWrite) {
            throw ArchiveError(path_, "it was opened for reading only");
        }
        if (bytes.empty()) {
            return;
        }
        // Another program may have cut the file short since it was opened;
        // writing past its present end would make it longer again.
        std::uint64_t end = size_;
        Stat status{};
        int error = 0;
        if (!statusOf(descriptor_, status, error)) {
            throw ArchiveError(path_, "its length cannot be found: " + systemReason(error));
        }
        if (status.st_size >= 0 && static_cast<std::uint64_t>(status.st_size) < end) {
            end = static_cast<std::uint64_t>(status.st_size);
        }
        if (!fits(offset, bytes.size(), end)) {
            throw ArchiveError(path_, "it is " + std::to_string(end) + " bytes long; writing the " +
                                          bytesFrom(bytes.size(), offset) + " would lengthen it");
        }
        if (WriteJournal::canTear(offset, bytes.size())) {
            // One journal at a time: the write it protected must be on the
            // disk before another takes its place.
            if (journaled_) {
                flush();
            }
            WriteJournal::record(path_, size_, offset, bytes);
            journaled_ = true;
        }
        const long long done = writeOnce(descriptor_, offset, bytes.data(), bytes.size(), error);
        // The system reports a failure only when no byte was written; after
        // some bytes it reports how many.
        if (done < 0) {
            throw ArchiveError(path_, "the " + bytesFrom(bytes.size(), offset) +
                                          " could not be written: " + systemReason(error));
        }
        if (static_cast<std::uint64_t>(done) != bytes.size()) {
            throw ArchiveError(path_,
                               "only " + std::to_string(done) + " of the " +
                                   bytesFrom(bytes.size(), offset) + " were written",
                               true);
        }
    }

    void writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        if (mode_ != FileAccess::Mode::ReadWrite) {
            throw ArchiveError(path_, "it was opened for reading only");
        }
        if (bytes.empty()) {
            return;
        }
        Stat status{};
        int error = 0;
        if (!statusOf(descriptor_, status, error)) {
            throw ArchiveError(path_, "its length cannot be found: " + systemReason(error));
        }
        const auto end = static_cast<std::uint64_t>(std::max<decltype(status.st_size)>(status.st_size, 0));
        if (end != size_) {
            throw ArchiveError(path_, "it is " + std::to_string(end) + " bytes long now, not " +
                                          std::to_string(size_) +
                                          " as when it was opened; it was changed by another program");
        }
        if (offset > end || bytes.size() > LargestTransfer || bytes.size() > LargestOffset - offset) {
            throw ArchiveError(path_, "it is " + std::to_string(end) + " bytes long; the " +
                                          bytesFrom(bytes.size(), offset) + " cannot be written");
        }
        const long long done = writeOnce(descriptor_, offset, bytes.data(), bytes.size(), error);
        if (done < 0) {
            throw ArchiveError(path_, "the " + bytesFrom(bytes.size(), offset) +
                                          " could not be written: " + systemReason(error));
        }
        size_ = std::max(size_, offset + static_cast<std::uint64_t>(done));
        if (static_cast<std::uint64_t>(done) != bytes.size()) {
            throw ArchiveError(path_,
                               "only " + std::to_string(done) + " of the " +
                                   bytesFrom(bytes.size(), offset) + " were written",
                               true);
        }
    }

    void flush() override {
        int error = 0;
        if (syncFile(descriptor_, error) != 0) {
            throw ArchiveError(path_, "its changes could not be flushed to the disk: " +
                                          systemReason(error));
        }
        if (journaled_) {
            WriteJournal::discard(path_);
            journaled_ = false;
        }
    }

    [[nodiscard]] FileIdentity identity() const override { return identity_; }

    [[nodiscard]] FileIdentity identityNow() override {
        Stat status{};
        int error = 0;
        if (!statusOf(descriptor_, status, error)) {
            throw ArchiveError(path_, "it cannot be looked at: " + systemReason(error));
        }
        return identityOf(status);
    }

private:
    // Whether count bytes from offset end at or before end, and one call can
    // move them.
    [[nodiscard]] static bool fits(std::uint64_t offset, std::uint64_t count, std::uint64_t end) {
        return count <= LargestTransfer && count <= end && offset <= end - count;
    }

    std::filesystem::path path_;
    int descriptor_;
    std::uint64_t size_;
    FileIdentity identity_;
    FileAccess::Mode mode_;
    // Whether a journal holds the last write until the next flush.
    bool journaled_ = false;
};

// Finishes a write that a kill or a crash cut short, from its journal, before
// anyone reads the file: descriptor is the file opened in `mode`, size its length.
// True when it wrote.
bool finishCutShortWrite(const std::filesystem::path& path, int descriptor, FileAccess::Mode mode,
                         std::uint64_t size) {
    const std::optional<WriteJournal::PendingWrite> write = WriteJournal::pending(path);
    if (!write) {
        return false;
    }
    const std::u8string name = WriteJournal::pathOf(path).filename().u8string();
    const std::string journal =
        "a save that was cut short left its bytes in “" + std::string(name.begin(), name.end()) + "”";
    if (write->fileSize != size || write->offset > size ||
        write->bytes.size() > size - write->offset) {
        throw ArchiveError(path, journal +
                                     ", but the file's length has changed since; remove that file "
                                     "if this one was replaced on purpose");
    }
    int error = 0;
    int writable = descriptor;
    if (mode != FileAccess::Mode::ReadWrite) {
        writable = openFile(path, FileAccess::Mode::ReadWrite, error);
        if (writable < 0 || !makeBlocking(writable, error)) {
            if (writable >= 0) {
                closeFile(writable);
            }
            throw ArchiveError(
                path, journal + ", and the file cannot be opened for writing to finish it: " +
                          systemReason(error));
        }
    }
    const long long done =
        writeOnce(writable, write->offset, write->bytes.data(), write->bytes.size(), error);
    const bool finished = done >= 0 && static_cast<std::uint64_t>(done) == write->bytes.size() &&
                          syncFile(writable, error) == 0;
    if (writable != descriptor) {
        closeFile(writable);
    }
    if (!finished) {
        throw ArchiveError(path, journal + ", and finishing it failed: " + systemReason(error));
    }
    WriteJournal::discard(path);
    return true;
}

class SystemFileAccess final : public FileAccess {
public:
    [[nodiscard]] std::unique_ptr<OpenFile> open(const std::filesystem::path& path,
                                                 Mode mode) override {
        int error = 0;
        const int descriptor = openFile(path, mode, error);
        if (descriptor < 0) {
            // A directory opened for writing, a socket or a device without a
            // driver fails to open at all; its kind says more than the number.
            const Kind kind = kindAt(path);
            throw ArchiveError(path, kind != Kind::Regular ? refusal(kind) : systemReason(error));
        }
        Stat status{};
        if (!statusOf(descriptor, status, error)) {
            closeFile(descriptor);
            throw ArchiveError(path, "its length cannot be found: " + systemReason(error));
        }
        if (const Kind kind = kindOf(status); kind != Kind::Regular) {
            closeFile(descriptor);
            throw ArchiveError(path, refusal(kind));
        }
        if (!makeBlocking(descriptor, error)) {
            closeFile(descriptor);
            throw ArchiveError(path, "it cannot be set up for reading: " + systemReason(error));
        }
        const auto size = static_cast<std::uint64_t>(status.st_size);
        if (status.st_size < 0 || size > LargestOffset) {
            closeFile(descriptor);
            throw ArchiveError(path, "its length cannot be found: the system gives " +
                                         std::to_string(status.st_size) + " bytes");
        }
        try {
            // A write finished from its journal changed the file: its identity
            // is taken again, with the new modification time.
            if (finishCutShortWrite(path, descriptor, mode, size) && !statusOf(descriptor, status, error)) {
                throw ArchiveError(path, "its length cannot be found: " + systemReason(error));
            }
        } catch (...) {
            closeFile(descriptor);
            throw;
        }
        return std::make_unique<SystemFile>(path, descriptor, identityOf(status), mode);
    }
};

} // namespace

void OpenFile::writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (offset + bytes.size() <= size()) {
        writeAt(offset, bytes);
        return;
    }
    throw ArchiveError({}, "the file cannot be lengthened");
}

void OpenFile::writeTogether(std::span<const SpanWrite> pieces) {
    // A file kept in memory cannot be cut short by a kill: the pieces go in
    // one after another, each checked before the first is written.
    for (const SpanWrite& piece : pieces) {
        if (piece.bytes.size() > size() || piece.offset > size() - piece.bytes.size()) {
            throw ArchiveError({}, "it is " + std::to_string(size()) + " bytes long; a write of " +
                                       std::to_string(piece.bytes.size()) + " bytes at offset " +
                                       std::to_string(piece.offset) + " would lengthen it");
        }
    }
    for (const SpanWrite& piece : pieces) {
        writeAt(piece.offset, piece.bytes);
    }
}

FileAccess& FileAccess::system() {
    static SystemFileAccess access;
    return access;
}

} // namespace fernwick
