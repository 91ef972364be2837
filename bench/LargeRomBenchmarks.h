// Opening the game's ROM of 64 MiB and loading one route from it into a
// route form, against the same work on the bare archive: a ROM is found by
// its header and tables, a few KiB, and never read whole.
#pragma once

#include <cstdint>
#include <optional>

namespace fernwick {

namespace LargeRomBenchmarks {

inline constexpr const char* Load = "largeRom/rom";
inline constexpr const char* LoadFloor = "largeRom/archive";

// The bytes one step read from the file, as counted in the first, unmeasured
// round of each benchmark; nothing while it has not run.
struct BytesRead {
    std::optional<std::uint64_t> rom;
    std::optional<std::uint64_t> archive;
};
[[nodiscard]] BytesRead bytesRead();

void registerAll();

} // namespace LargeRomBenchmarks

} // namespace fernwick
