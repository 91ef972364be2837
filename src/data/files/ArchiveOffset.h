// Small named types for places and values in the encounter archive.
#pragma once

#include <cstdint>

namespace fernwick {

// A 0-based byte position in the archive file. Offsets are 32-bit signed
// throughout: the highest byte any route touches is 79105, above what 16 bits hold.
using ArchiveOffset = std::int32_t;

// A species number as stored in a route block: the index of a name in the
// species table (0 to 493 for known species; the word can hold up to 65535).
using SpeciesNumber = std::int32_t;

} // namespace fernwick
