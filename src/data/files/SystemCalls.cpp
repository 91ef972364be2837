#include "data/files/SystemCalls.h"

#include <cerrno>
#include <chrono>
#include <limits>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fernwick::SystemCalls {

std::string systemReason(int error) {
    return error != 0 ? std::generic_category().message(error)
                      : "the operating system gave no reason";
}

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

#ifdef _WIN32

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

FileIdentity journalIdentity(int descriptor, FileIdentity identity) {
    BY_HANDLE_FILE_INFORMATION information{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information) != 0) {
        identity.device = information.dwVolumeSerialNumber;
        identity.inode = std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
    }
    return identity;
}

// The runtime's _read and _write move at most INT_MAX bytes at a time.
std::uint64_t largestTransfer() {
    return static_cast<std::uint64_t>(std::numeric_limits<int>::max());
}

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

// Windows' open follows a link; the closest it offers is to look first (the
// link could be made in between, by a program that may write the folder).
int openUnfollowed(const std::filesystem::path& path, int& error) {
    std::error_code looked;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, looked))) {
        error = ELOOP;
        return -1;
    }
    return openFile(path, FileAccess::Mode::Read, error);
}

// _O_EXCL: CREATE_NEW, which fails on any name that is there, a link included.
int createNew(const std::filesystem::path& path, int& error) {
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                  _S_IREAD | _S_IWRITE);
    error = descriptor < 0 ? errno : 0;
    return descriptor;
}

int entryAt(const std::filesystem::path& path, int& error) {
    std::error_code looked;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, looked);
    if (status.type() == std::filesystem::file_type::not_found) {
        return 0;
    }
    if (looked) {
        error = looked.value();
        return -1;
    }
    return 1;
}

bool mayWrite(const std::filesystem::path& path) {
    return _waccess(path.c_str(), 2) == 0;
}

void syncFolder(const std::filesystem::path&) {}

int removeFile(const std::filesystem::path& path, int& error) {
    const int result = _wunlink(path.c_str());
    error = result != 0 ? errno : 0;
    return result;
}

#else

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

namespace {

// O_NOCTTY: a terminal opened by mistake must not become ours.
int openWith(const std::filesystem::path& path, int flags, int& error) {
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags | O_NOCTTY | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    error = descriptor < 0 ? errno : 0;
    return descriptor;
}

} // namespace

int openFile(const std::filesystem::path& path, FileAccess::Mode mode, int& error) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    return openWith(path, (mode == FileAccess::Mode::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK, error);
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

FileIdentity journalIdentity(int, FileIdentity identity) {
    return identity;
}

std::uint64_t largestTransfer() {
    return static_cast<std::uint64_t>(std::numeric_limits<ssize_t>::max());
}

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

int openUnfollowed(const std::filesystem::path& path, int& error) {
    return openWith(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, error);
}

int createNew(const std::filesystem::path& path, int& error) {
    return openWith(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, error);
}

int entryAt(const std::filesystem::path& path, int& error) {
    Stat status{};
    if (::lstat(path.c_str(), &status) == 0) {
        return 1;
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return 0;
    }
    error = errno;
    return -1;
}

bool mayWrite(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

// Where a folder cannot be flushed (some file systems refuse), the file's own
// flush is all there is; the journal's write goes on.
void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        static_cast<void>(::fsync(descriptor));
        ::close(descriptor);
    }
}

int removeFile(const std::filesystem::path& path, int& error) {
    const int result = ::unlink(path.c_str());
    error = result != 0 ? errno : 0;
    return result;
}

#endif

std::int64_t clockNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace fernwick::SystemCalls
