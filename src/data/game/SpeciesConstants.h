// The species constants of the Diamond/Pearl disassembly projects, by species
// number: the names under which the text form of a route writes its species.
#pragma once

#include "data/files/ArchiveOffset.h"

#include <string_view>

namespace fernwick {

namespace SpeciesConstants {

inline constexpr int Count = 494;

// The constant of species number 0..493: "SPECIES_NONE" for 0, "SPECIES_STARLY"
// for 396.
[[nodiscard]] std::string_view constant(SpeciesNumber number);

// The number whose constant is exactly text (constants are upper case, as the
// disassembly writes them); -1 when none is.
[[nodiscard]] SpeciesNumber find(std::string_view text);

} // namespace SpeciesConstants

} // namespace fernwick
