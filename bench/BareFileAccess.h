// The floor of a route load and a route save: the 105 openings of the archive
// that they make, each moving the same bytes with nothing but the system's own
// calls (open, pread or pwrite and close; CreateFileW, ReadFile or WriteFile at
// an offset and CloseHandle on Windows).
#pragma once

#include "data/ArchiveOffset.h"
#include "data/RouteBlockLayout.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace fernwick {

class BareFileAccess {
public:
    // The bytes of every field of one route, in load order; a field one byte
    // wide uses the first of its two.
    using FieldBytes = std::array<std::array<std::uint8_t, 2>, RouteBlockLayout::FieldCount>;

    // The 105 openings: the five rates in the first, every other field in its own.
    static constexpr int OpeningCount = 1 + RouteBlockLayout::FieldCount - 5;

    BareFileAccess(std::filesystem::path archive, ArchiveOffset blockOffset);

    // Throw std::system_error when a call fails or moves fewer bytes.
    void readRoute(FieldBytes& into) const;
    void writeRoute(const FieldBytes& from) const;

private:
    std::filesystem::path path_;
    std::array<ArchiveOffset, RouteBlockLayout::FieldCount> offsets_{};
};

} // namespace fernwick
