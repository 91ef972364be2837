#include "tests/support/EncounterArchive.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace fernwick {

namespace {

// The C library reports why a call failed in errno; a failure without a number
// still gets words.
std::string systemReason(int error) {
    return error != 0 ? std::generic_category().message(error) : "the operating system gave no reason";
}

std::string beforeStart(std::int64_t offset) {
    return "byte " + std::to_string(offset) + " lies before the start of the file";
}

std::string pastEnd(std::int64_t length, std::int64_t offset) {
    return "the file is " + std::to_string(length) + " bytes long; byte " + std::to_string(offset) +
           " lies past its end";
}

} // namespace

EncounterArchive::EncounterArchive(std::filesystem::path path, Access access)
    : path_(std::move(path)), access_(access) {
    // A folder opens for reading on some systems and then fails at every read.
    std::error_code ignored;
    if (std::filesystem::is_directory(path_, ignored)) {
        throw ArchiveError(path_, std::make_error_code(std::errc::is_a_directory).message());
    }
    errno = 0;
    // "r+b" opens for reading and writing without creating or truncating the file.
    file_ = std::fopen(path_.string().c_str(), access == Access::Read ? "rb" : "r+b");
    if (file_ == nullptr) {
        throw ArchiveError(path_, systemReason(errno));
    }
    // The archive is read and written a byte at a time at given places; a buffer
    // would only make the C library read and write whole blocks around each byte.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    errno = 0;
    const long end = std::fseek(file_, 0, SEEK_END) == 0 ? std::ftell(file_) : -1L;
    if (end < 0) {
        const int error = errno;
        std::fclose(file_);
        throw ArchiveError(path_, "its length cannot be found: " + systemReason(error));
    }
    size_ = end;
}

EncounterArchive::~EncounterArchive() {
    // Every write was flushed and checked when it was made; closing has nothing
    // left to report.
    std::fclose(file_);
}

void EncounterArchive::requireBytes(ArchiveOffset first, std::int32_t length) const {
    assert(length >= 0);
    if (first < 0) {
        throw ArchiveError(path_, beforeStart(first));
    }
    const std::int64_t end = static_cast<std::int64_t>(first) + length;
    if (end > size_) {
        throw ArchiveError(path_, pastEnd(size_, std::max<std::int64_t>(first, size_)));
    }
    // A file longer than 2 GiB still has no byte beyond the largest offset.
    constexpr std::int64_t Largest = std::numeric_limits<ArchiveOffset>::max();
    if (end - 1 > Largest) {
        throw ArchiveError(path_, "byte " + std::to_string(Largest + 1) +
                                      " lies beyond the largest offset an archive can have");
    }
}

std::uint8_t EncounterArchive::readByte(ArchiveOffset offset) {
    requireBytes(offset, 1);
    errno = 0;
    if (std::fseek(file_, offset, SEEK_SET) != 0) {
        throw ArchiveError(path_, "cannot move to byte " + std::to_string(offset) + ": " + systemReason(errno));
    }
    const int byte = std::fgetc(file_);
    if (byte == EOF) {
        if (std::ferror(file_) != 0) {
            throw ArchiveError(path_, "cannot read byte " + std::to_string(offset) + ": " + systemReason(errno));
        }
        throw ArchiveError(path_, "the file became shorter while it was open; byte " + std::to_string(offset) +
                                      " lies past its end");
    }
    return static_cast<std::uint8_t>(byte);
}

void EncounterArchive::writeByte(ArchiveOffset offset, std::uint8_t value) {
    if (access_ != Access::ReadWrite) {
        throw ArchiveError(path_, "the file was opened for reading only");
    }
    requireBytes(offset, 1);
    // Another program may have cut the file short since it was opened; writing
    // past its present end would make it longer again.
    errno = 0;
    const long now = std::fseek(file_, 0, SEEK_END) == 0 ? std::ftell(file_) : -1L;
    if (now < 0) {
        throw ArchiveError(path_, "its length cannot be found: " + systemReason(errno));
    }
    if (offset >= now) {
        throw ArchiveError(path_, pastEnd(now, offset));
    }
    errno = 0;
    if (std::fseek(file_, offset, SEEK_SET) != 0) {
        throw ArchiveError(path_, "cannot move to byte " + std::to_string(offset) + ": " + systemReason(errno));
    }
    // Flushing at once makes a failed write fail here, with its reason, instead
    // of silently when the file is closed.
    if (std::fputc(value, file_) == EOF || std::fflush(file_) != 0) {
        throw ArchiveError(path_, "cannot write byte " + std::to_string(offset) + ": " + systemReason(errno));
    }
}

} // namespace fernwick
