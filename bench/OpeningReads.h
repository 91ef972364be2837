// The reads that opening an encounter file needs, as a plain program that was
// told the file's structure makes them: for the large ROM its header through
// the header's checksum, its name table, the archive's entry of the
// allocation table and the archive's own header through the start of its
// files; for a bare archive that last alone. The floors of the work on files
// make these reads and no others before reading records.
#pragma once

#include "bench/LargeRomFiles.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace fernwick {

struct ByteRange {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// The header's bytes that a ROM's opening checks: through its checksum at 0x15E.
inline constexpr std::uint64_t RomHeaderLength = 0x160;

// rom: the places of the ROM at `path`, or nullptr for a bare archive. The
// archive's header length is read from its chunks (the NARC header, FATB,
// FNTB, GMIF's own header). Throws std::system_error as BareFile does.
[[nodiscard]] std::vector<ByteRange> openingReads(const std::filesystem::path& path,
                                                  const LargeRomFiles::RomPlaces* rom);

} // namespace fernwick
