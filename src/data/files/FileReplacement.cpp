#include "data/files/FileReplacement.h"

#include "data/files/ArchiveError.h"
#include "data/files/SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <utility>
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

namespace {

namespace fs = std::filesystem;

// A copy reads and writes this much at a time.
constexpr std::size_t CopyPiece = std::size_t{1} << 20;
// Links followed from the target before it counts as a loop, as the system counts them.
constexpr int MostLinks = 40;

std::error_code lastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

std::error_code errorOf(int error) {
    return {error != 0 ? error : EIO, std::generic_category()};
}

// Why what stands at the target is not replaced; empty for a regular file or
// for nothing at all.
std::string refusal(fs::file_type type) {
    switch (type) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
    case fs::file_type::none: // not known: creating the new file says why
        return {};
    case fs::file_type::directory:
        return SystemCalls::refusal(SystemCalls::Kind::Directory);
    case fs::file_type::fifo:
        return SystemCalls::refusal(SystemCalls::Kind::Fifo);
    case fs::file_type::socket:
        return SystemCalls::refusal(SystemCalls::Kind::Socket);
    case fs::file_type::character:
        return SystemCalls::refusal(SystemCalls::Kind::CharacterDevice);
    case fs::file_type::block:
        return SystemCalls::refusal(SystemCalls::Kind::BlockDevice);
    default:
        return SystemCalls::refusal(SystemCalls::Kind::Other);
    }
}

// Created for this write alone: the creation fails on any name already taken,
// a link or a FIFO included, so it neither follows a link nor waits.
int createFile(const fs::path& path, std::error_code& error) {
    int number = 0;
    const int handle = SystemCalls::createNew(path, number);
    if (handle < 0) {
        error = errorOf(number);
    }
    return handle;
}

// Writes the bytes at offset, which goes on past them.
std::error_code writeAll(int handle, std::uint64_t& offset, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const auto part = static_cast<std::size_t>(
            std::min<std::uint64_t>(bytes.size(), std::min<std::uint64_t>(SystemCalls::largestTransfer(), 1u << 30)));
        int number = 0;
        const long long done = SystemCalls::writeOnce(handle, offset, bytes.data(), part, number);
        if (done <= 0) {
            return done == 0 ? std::make_error_code(std::errc::no_space_on_device) : errorOf(number);
        }
        offset += static_cast<std::uint64_t>(done);
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
    return {};
}

std::error_code flushFile(int handle) {
    int number = 0;
    return SystemCalls::syncFile(handle, number) == 0 ? std::error_code() : errorOf(number);
}

// The path a chain of links at `path` ends at (path itself when it is no
// link), a link's relative target read from the link's own folder.
fs::path endOfLinks(const fs::path& path, const fs::path& named) {
    fs::path at = path;
    for (int links = 0; links < MostLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error))) {
            return at;
        }
        const fs::path leadsTo = fs::read_symlink(at, error);
        if (error) {
            throw ArchiveError(named, "it is a symbolic link that cannot be read: " + error.message());
        }
        at = leadsTo.is_absolute() ? leadsTo : at.parent_path() / leadsTo;
    }
    throw ArchiveError(named, "it is a symbolic link in a chain of more than " + std::to_string(MostLinks) +
                                  " links, which may go round in a circle");
}

// A name in the folder that no file has yet: ".NAME.XXXXXX".
fs::path besideTarget(const fs::path& target, std::minstd_rand& random) {
    constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    fs::path name(".");
    name += target.filename();
    name += ".";
    for (int i = 0; i < 6; ++i) {
        name += std::string(1, Letters[random() % (sizeof(Letters) - 1)]);
    }
    return target.parent_path() / name;
}

// The calls that differ between systems and SystemCalls has not; each gives
// the system's error.
#ifdef _WIN32

// Windows keeps no permission bits of this kind: a new file can be written by
// its maker, and the rename over a read-only file is refused.
std::error_code setPermissions(int, unsigned, bool, bool) {
    return {};
}

std::error_code closeHandle(int handle) {
    return _close(handle) == 0 ? std::error_code() : lastError();
}

// The write-through rename is on the disk when it returns: no folder to flush.
std::error_code renameOver(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return {static_cast<int>(GetLastError()), std::system_category()};
}

#else

// The old file's permission bits, or for a new name those that the creation
// gave (0666 less the umask); the owner's write bit added when asked. The
// call is made only for a change, so that a file system that keeps no such
// bits (a FAT memory card) is not asked to.
std::error_code setPermissions(int handle, unsigned old, bool existed, bool ownerMayWrite) {
    struct stat now {};
    if (::fstat(handle, &now) != 0) {
        return lastError();
    }
    const auto current = static_cast<unsigned>(now.st_mode) & 07777u;
    unsigned wanted = existed ? old : current;
    if (ownerMayWrite) {
        wanted |= S_IWUSR;
    }
    if (wanted == current || ::fchmod(handle, static_cast<mode_t>(wanted)) == 0) {
        return {};
    }
    return lastError();
}

std::error_code closeHandle(int handle) {
    return ::close(handle) == 0 ? std::error_code() : lastError();
}

// The rename replaces the name itself, never what a link there leads to.
std::error_code renameOver(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

#endif

} // namespace

FileReplacement::FileReplacement(fs::path target, Rules rules, Failure failure)
    : target_(std::move(target)), rules_(rules), failure_(std::move(failure)) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(target_, error)) && rules_.link == Link::Refuse) {
        throw ArchiveError(target_, "it is a symbolic link, and a file written here never follows one; it "
                                    "was left as it was");
    }
    replaced_ = endOfLinks(target_, target_);
    const fs::file_status status = fs::status(replaced_, error);
    if (const std::string refused = refusal(status.type()); !refused.empty()) {
        throw ArchiveError(target_, refused);
    }
    existed_ = status.type() == fs::file_type::regular;
    oldPermissions_ = static_cast<unsigned>(status.permissions()) & 07777u;

    std::minstd_rand random(std::random_device{}());
    for (int attempt = 0; attempt < 100 && handle_ < 0; ++attempt) {
        temporary_ = besideTarget(replaced_, random);
        error = injected(Step::Create);
        handle_ = error ? -1 : createFile(temporary_, error);
        if (handle_ < 0 && error != std::errc::file_exists) {
            temporary_.clear();
            fail("it cannot be written", error);
        }
    }
    if (handle_ < 0) {
        temporary_.clear();
        fail("it cannot be written", std::make_error_code(std::errc::file_exists));
    }
}

FileReplacement::~FileReplacement() {
    if (!done_) {
        if (handle_ >= 0) {
            static_cast<void>(closeHandle(handle_));
        }
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

void FileReplacement::append(std::span<const std::uint8_t> bytes) {
    if (done_) {
        throw ArchiveError(target_, "its replacement was already finished or given up");
    }
    std::error_code error = injected(Step::Write);
    if (!error) {
        error = writeAll(handle_, written_, bytes);
    }
    if (error) {
        fail("it cannot be written", error);
    }
}

void FileReplacement::commit() {
    if (done_) {
        throw ArchiveError(target_, "its replacement was already finished or given up");
    }
    std::error_code error = injected(Step::Flush);
    if (error || (error = flushFile(handle_))) {
        fail("its new contents cannot be flushed to the disk", error);
    }
    error = injected(Step::Permissions);
    if (error || (error = setPermissions(handle_, oldPermissions_, existed_, rules_.ownerMayWrite))) {
        fail("the new file cannot be given the old one's permissions", error);
    }
    error = injected(Step::Close);
    const int handle = std::exchange(handle_, -1);
    if (error) {
        static_cast<void>(closeHandle(handle));
        fail("it cannot be written", error);
    }
    if ((error = closeHandle(handle))) {
        fail("it cannot be written", error);
    }
    error = injected(Step::Rename);
    if (error || (error = renameOver(temporary_, replaced_))) {
        fail("it cannot be replaced", error);
    }
    done_ = true;
    // The rename lives in the folder: flushing it makes the new name last.
    SystemCalls::syncFolder(replaced_.parent_path());
}

void FileReplacement::fail(std::string_view what, std::error_code error) {
    if (handle_ >= 0) {
        static_cast<void>(closeHandle(std::exchange(handle_, -1)));
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
    done_ = true;
    std::string reason = std::string(what) + ": " + error.message();
    if (existed_) {
        reason += "; it was left as it was";
    }
    throw ArchiveError(target_, reason);
}

std::error_code FileReplacement::injected(Step step) const {
    return failure_ ? failure_(step) : std::error_code();
}

void FileReplacement::replace(const fs::path& target, std::span<const std::uint8_t> bytes, Rules rules) {
    FileReplacement replacement(target, rules);
    replacement.append(bytes);
    replacement.commit();
}

void FileReplacement::replace(const fs::path& target, std::string_view text, Rules rules) {
    replace(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), rules);
}

void FileReplacement::replaceWithCopy(const fs::path& target, FileAccess& files, const fs::path& source,
                                      Rules rules) {
    const std::unique_ptr<OpenFile> from = files.open(source, FileAccess::Mode::Read);
    FileReplacement replacement(target, rules);
    std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min<std::uint64_t>(from->size(), CopyPiece)));
    for (std::uint64_t offset = 0; offset < from->size(); offset += piece.size()) {
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), from->size() - offset));
        const std::span<std::uint8_t> part = std::span(piece).first(length);
        from->readAt(offset, part);
        replacement.append(part);
    }
    replacement.commit();
}

} // namespace fernwick
