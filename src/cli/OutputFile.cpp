#include "cli/OutputFile.h"

#include "data/files/ArchiveError.h"
#include "data/files/WriteJournal.h"
#include "data/formats/NarcArchive.h"
#include "data/formats/NdsRom.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fernwick {

namespace OutputFile {

namespace {

std::string reasonOf(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("the system gave no reason");
}

// A name in the target's folder that no file has: ".NAME.XXXXXX".
std::filesystem::path besideTarget(const std::filesystem::path& target, std::uint32_t salt) {
    constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    std::minstd_rand random(salt);
    for (int i = 0; i < 6; ++i) {
        suffix += Letters[random() % (sizeof(Letters) - 1)];
    }
    std::filesystem::path name(".");
    name += target.filename();
    name += "." + suffix;
    return target.parent_path() / name;
}

#ifdef _WIN32

using Handle = int;

Handle create(const std::filesystem::path& path) {
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool writeAll(Handle file, std::string_view text) {
    while (!text.empty()) {
        const unsigned part = static_cast<unsigned>(std::min<std::size_t>(text.size(), 1u << 30));
        const int done = _write(file, text.data(), part);
        if (done <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}
bool flush(Handle file) {
    return _commit(file) == 0;
}
bool closeFile(Handle file) {
    return _close(file) == 0;
}
void keepPermissions(Handle, const std::filesystem::path&) {}
bool renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}
void flushFolder(const std::filesystem::path&) {}

#else

using Handle = int;

Handle create(const std::filesystem::path& path) {
    int file = -1;
    do {
        file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (file < 0 && errno == EINTR);
    return file;
}
bool writeAll(Handle file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t done = ::write(file, text.data(), text.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            if (done == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}
bool flush(Handle file) {
    return ::fsync(file) == 0;
}
bool closeFile(Handle file) {
    return ::close(file) == 0;
}
// The new file takes the old one's permissions; a new name gets the ones that
// open gave it (0666 less the umask).
void keepPermissions(Handle file, const std::filesystem::path& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        static_cast<void>(::fchmod(file, old.st_mode & 07777));
    }
}
bool renameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}
// The rename lives in the folder: flushing it makes the new name last.
void flushFolder(const std::filesystem::path& folder) {
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        static_cast<void>(::fsync(handle));
        ::close(handle);
    }
}

#endif

} // namespace

std::optional<std::string> recognised(FileAccess& files, const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    try {
        const std::unique_ptr<OpenFile> file = files.open(path, FileAccess::Mode::Read);
        std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(file->size(), NdsHeader::Length)));
        file->readAt(0, head);
        if (NarcArchive::recognises(head)) {
            return "an archive (NARC)";
        }
        if (NdsRom::recognises(head)) {
            return "a DS ROM";
        }
    } catch (const ArchiveError&) {
        // A file that cannot be read is not known to be one of Fernwick's; the
        // write says what is wrong with it. One that an earlier write of
        // Fernwick's was cut off in is refused for reading, and is one.
        try {
            if (WriteJournal::present(path)) {
                return "a file an earlier write of Fernwick was cut off in (its journal " +
                       WriteJournal::quotedName(path) + " lies beside it)";
            }
        } catch (const ArchiveError&) {
            return "a file that may hold a write of Fernwick that was cut off";
        }
    }
    return std::nullopt;
}

std::optional<std::string> replace(const std::filesystem::path& path, std::string_view text) {
    std::error_code error;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
        if (!error) {
            target = resolved;
        }
    }
    if (std::filesystem::is_directory(target, error)) {
        return std::string("it is a directory, not a file");
    }

    std::filesystem::path temporary;
    Handle file = -1;
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && file < 0; ++attempt) {
        temporary = besideTarget(target, seed());
        errno = 0;
        file = create(temporary);
        if (file < 0 && errno != EEXIST) {
            return "it cannot be written: " + reasonOf(errno);
        }
    }
    if (file < 0) {
        return "it cannot be written: no free name for a new file beside it";
    }
    keepPermissions(file, target);

    errno = 0;
    const bool written = writeAll(file, text) && flush(file);
    const int writeError = errno;
    const bool closed = closeFile(file);
    const int closeError = errno;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return "it cannot be written: " + reasonOf(written ? closeError : writeError) + "; it was left as it was";
    }
    errno = 0;
    if (!renameOver(temporary, target)) {
        const int renameError = errno;
        std::filesystem::remove(temporary, error);
        return "it cannot be replaced: " + reasonOf(renameError) + "; it was left as it was";
    }
    flushFolder(target.parent_path());
    return std::nullopt;
}

} // namespace OutputFile

} // namespace fernwick
