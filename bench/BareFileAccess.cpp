/*
 * Moves records between memory and a file through the operating system's own calls, with one
 * implementation of BareFile for Windows and one for the other systems. A BareFile owns its open
 * file from constructor to destructor. BareFileAccess keeps just a path and an offset, and opens a
 * new BareFile inside each load and save, so the file is closed on return and also when a call
 * throws. Each read and write names its own offset, so none depends on where an earlier one ended.
 */
#include "bench/BareFileAccess.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fernwick {

namespace {

// A call that moved fewer bytes than asked failed as far as the floor is concerned.
[[noreturn]] void throwShortMove(const char* call) {
    // A short move sets no system error code, so a generic input/output error stands in for one.
    throw std::system_error(std::make_error_code(std::errc::io_error), call);
}

} // namespace

#ifdef _WIN32

namespace {

[[noreturn]] void throwLastError(const std::string& call) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), call);
}

// The offset travels with the call, as pread and pwrite take it.
OVERLAPPED placeAt(std::uint64_t offset) {
    OVERLAPPED at{};
    // The 64-bit offset is split into two halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

void check(BOOL done, DWORD moved, std::size_t width, const char* call) {
    if (!done)
        throwLastError(call);
    if (moved != width)
        throwShortMove(call);
}

} // namespace

// Opened without FILE_FLAG_OVERLAPPED, the handle is synchronous: a read or write has ended when
// its call returns, so its OVERLAPPED can be a local variable. OPEN_EXISTING makes a missing file
// an error instead of creating it.
BareFile::BareFile(const std::filesystem::path& path, Access access)
    : handle_(::CreateFileW(path.c_str(),
                            access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE)
        throwLastError("CreateFileW " + path.string());
}

BareFile::~BareFile() {
    ::CloseHandle(handle_);
}

void BareFile::readAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
    OVERLAPPED at = placeAt(offset);
    DWORD moved = 0;
    check(::ReadFile(handle_, into.data(), static_cast<DWORD>(into.size()), &moved, &at), moved,
          into.size(), "ReadFile");
}

void BareFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> from) const {
    OVERLAPPED at = placeAt(offset);
    DWORD moved = 0;
    check(::WriteFile(handle_, from.data(), static_cast<DWORD>(from.size()), &moved, &at), moved,
          from.size(), "WriteFile");
}

// FlushFileBuffers needs write access, so the file must have been opened with Access::ReadWrite.
void BareFile::flush() const {
    if (!::FlushFileBuffers(handle_))
        throwLastError("FlushFileBuffers");
}

#else

namespace {

void check(ssize_t moved, std::size_t width, const char* call) {
    // Tested before the cast below, which would turn -1 into a huge count and report a short move
    // in place of the reason in errno.
    if (moved < 0)
        throw std::system_error(errno, std::generic_category(), call);
    // Reading 424 bytes where the file has 100 left returns 100 without an error, and ends here.
    if (static_cast<std::size_t>(moved) != width)
        throwShortMove(call);
}

} // namespace

BareFile::BareFile(const std::filesystem::path& path, Access access)
    : descriptor_(::open(path.c_str(), access == Access::Read ? O_RDONLY : O_RDWR)) {
    if (descriptor_ < 0)
        throw std::system_error(errno, std::generic_category(), "open " + path.string());
}

// Runs only for a file that was opened: when the constructor throws, there is no object to
// destroy.
BareFile::~BareFile() {
    ::close(descriptor_);
}

void BareFile::readAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
    check(::pread(descriptor_, into.data(), into.size(), static_cast<off_t>(offset)), into.size(),
          "pread");
}

void BareFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> from) const {
    check(::pwrite(descriptor_, from.data(), from.size(), static_cast<off_t>(offset)), from.size(),
          "pwrite");
}

void BareFile::flush() const {
    // The editor waits for the data alone, as fdatasync does; systems without
    // it have fsync.
#ifdef __APPLE__
    const int result = ::fsync(descriptor_);
#else
    const int result = ::fdatasync(descriptor_);
#endif
    if (result != 0)
        throw std::system_error(errno, std::generic_category(), "fdatasync");
}

#endif

BareFileAccess::BareFileAccess(std::filesystem::path file, std::uint64_t recordOffset)
    : path_(std::move(file)), recordOffset_(recordOffset) {}

void BareFileAccess::load(RecordBytes& into) const {
    const BareFile file(path_, BareFile::Access::Read);
    file.readAt(recordOffset_, into);
}

void BareFileAccess::save(const RecordBytes& record, std::size_t from, std::size_t count) const {
    // Written as a subtraction because from + count could wrap around: from 10 with the largest
    // count would give 9 and pass. A count of zero at the very end is accepted.
    if (from > record.size() || count > record.size() - from)
        throw std::out_of_range("the bytes to save lie outside the record");
    const BareFile file(path_, BareFile::Access::ReadWrite);
    // The bytes read are not used. The read is part of the cost being measured, and a record that
    // runs past the end of the file throws here, before anything is written.
    RecordBytes before{};
    file.readAt(recordOffset_, before);
    file.writeAt(recordOffset_ + from, std::span(record).subspan(from, count));
    file.flush();
}

} // namespace fernwick
