// Opening the game's ROM, its archive past 64 MiB, and loading one route from
// it into a route form, against a plain program that makes the reads the
// ROM's file system needs and sets the same form from the record: a ROM is
// found by its header and tables, a few KiB, and never read whole.
#pragma once

#include <cstdint>
#include <optional>

namespace fernwick {

namespace LargeRomBenchmarks {

inline constexpr const char* Load = "largeRom/rom";
inline constexpr const char* LoadFloor = "largeRom/plain";

// The bytes one step read from the file, as counted in the first, unmeasured
// round of each benchmark; nothing while it has not run.
struct BytesRead {
    std::optional<std::uint64_t> rom;
    std::optional<std::uint64_t> floor; // the plain program's

};
[[nodiscard]] BytesRead bytesRead();

void registerAll();

} // namespace LargeRomBenchmarks

} // namespace fernwick
