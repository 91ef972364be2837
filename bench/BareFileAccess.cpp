#include "bench/BareFileAccess.h"

#include <string>
#include <system_error>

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

constexpr int RateCount = 5; // the first five fields, read and written in one opening

enum class Access { Read, ReadWrite };

// A call that moved fewer bytes than asked failed as far as a route is concerned.
[[noreturn]] void throwShortMove(const char* call) {
    throw std::system_error(std::make_error_code(std::errc::io_error), call);
}

#ifdef _WIN32

class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, Access access)
        : handle_(::CreateFileW(
              path.c_str(), access == Access::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
              nullptr)) {
        if (handle_ == INVALID_HANDLE_VALUE)
            throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                    "CreateFileW " + path.string());
    }
    ~OpenFile() { ::CloseHandle(handle_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    void read(std::uint8_t* into, int width, ArchiveOffset offset) const {
        OVERLAPPED at = placeAt(offset);
        DWORD moved = 0;
        check(::ReadFile(handle_, into, static_cast<DWORD>(width), &moved, &at), moved, width,
              "ReadFile");
    }
    void write(const std::uint8_t* from, int width, ArchiveOffset offset) const {
        OVERLAPPED at = placeAt(offset);
        DWORD moved = 0;
        check(::WriteFile(handle_, from, static_cast<DWORD>(width), &moved, &at), moved, width,
              "WriteFile");
    }

private:
    // The offset travels with the call, as pread and pwrite take it.
    static OVERLAPPED placeAt(ArchiveOffset offset) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        return at;
    }
    static void check(BOOL done, DWORD moved, int width, const char* call) {
        if (!done)
            throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                    call);
        if (moved != static_cast<DWORD>(width))
            throwShortMove(call);
    }

    HANDLE handle_;
};

#else

class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, Access access)
        : descriptor_(::open(path.c_str(), access == Access::Read ? O_RDONLY : O_RDWR)) {
        if (descriptor_ < 0)
            throw std::system_error(errno, std::generic_category(), "open " + path.string());
    }
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    void read(std::uint8_t* into, int width, ArchiveOffset offset) const {
        check(::pread(descriptor_, into, static_cast<std::size_t>(width), offset), width, "pread");
    }
    void write(const std::uint8_t* from, int width, ArchiveOffset offset) const {
        check(::pwrite(descriptor_, from, static_cast<std::size_t>(width), offset), width,
              "pwrite");
    }

private:
    static void check(ssize_t moved, int width, const char* call) {
        if (moved < 0)
            throw std::system_error(errno, std::generic_category(), call);
        if (moved != width)
            throwShortMove(call);
    }

    int descriptor_;
};

#endif

// Runs move(file, field) for every field, opening the file as a load or a save does.
template <class Move>
void forEachOpening(const std::filesystem::path& path, Access access, Move move) {
    {
        const OpenFile file(path, access);
        for (int field = 0; field < RateCount; ++field)
            move(file, field);
    }
    for (int field = RateCount; field < RouteBlockLayout::FieldCount; ++field) {
        const OpenFile file(path, access);
        move(file, field);
    }
}

} // namespace

BareFileAccess::BareFileAccess(std::filesystem::path archive, ArchiveOffset blockOffset)
    : path_(std::move(archive)), offsets_(RouteBlockLayout::absoluteOffsets(blockOffset)) {}

void BareFileAccess::readRoute(FieldBytes& into) const {
    const auto& fields = RouteBlockLayout::fields();
    forEachOpening(path_, Access::Read, [&](const OpenFile& file, int field) {
        const auto i = static_cast<std::size_t>(field);
        file.read(into[i].data(), fields[i].width, offsets_[i]);
    });
}

void BareFileAccess::writeRoute(const FieldBytes& from) const {
    const auto& fields = RouteBlockLayout::fields();
    forEachOpening(path_, Access::ReadWrite, [&](const OpenFile& file, int field) {
        const auto i = static_cast<std::size_t>(field);
        file.write(from[i].data(), fields[i].width, offsets_[i]);
    });
}

} // namespace fernwick
