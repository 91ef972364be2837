#include "bench/BareFileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fernwick {

namespace {

constexpr int RateCount = 5; // the first five fields, read and written in one opening

class OpenFile {
public:
    OpenFile(const std::string& path, int flags) : descriptor_(::open(path.c_str(), flags)) {
        if (descriptor_ < 0)
            throw std::system_error(errno, std::generic_category(), "open " + path);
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
        if (moved != width)
            throw std::system_error(moved < 0 ? errno : EIO, std::generic_category(), call);
    }

    int descriptor_;
};

// Runs move(file, field) for every field, opening the file as a load or a save does.
template <class Move> void forEachOpening(const std::string& path, int flags, Move move) {
    {
        const OpenFile file(path, flags);
        for (int field = 0; field < RateCount; ++field)
            move(file, field);
    }
    for (int field = RateCount; field < RouteBlockLayout::FieldCount; ++field) {
        const OpenFile file(path, flags);
        move(file, field);
    }
}

} // namespace

BareFileAccess::BareFileAccess(std::filesystem::path archive, ArchiveOffset blockOffset)
    : path_(archive.string()), offsets_(RouteBlockLayout::absoluteOffsets(blockOffset)) {}

void BareFileAccess::readRoute(FieldBytes& into) const {
    const auto& fields = RouteBlockLayout::fields();
    forEachOpening(path_, O_RDONLY, [&](const OpenFile& file, int field) {
        const auto i = static_cast<std::size_t>(field);
        file.read(into[i].data(), fields[i].width, offsets_[i]);
    });
}

void BareFileAccess::writeRoute(const FieldBytes& from) const {
    const auto& fields = RouteBlockLayout::fields();
    forEachOpening(path_, O_RDWR, [&](const OpenFile& file, int field) {
        const auto i = static_cast<std::size_t>(field);
        file.write(from[i].data(), fields[i].width, offsets_[i]);
    });
}

} // namespace fernwick
