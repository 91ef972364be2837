// The 494 built-in species names; a name's position is the species number
// stored in the archive. Never sorted.
#pragma once

#include "data/files/ArchiveOffset.h"

#include <string_view>
#include <vector>

namespace fernwick {

namespace SpeciesTable {

inline constexpr int NameCount = 494;

// Name of species number 0..493; number 0 is the placeholder "??????????".
[[nodiscard]] std::string_view name(SpeciesNumber number);

// The species whose whole name is prefix, ignoring the case of ASCII letters; else
// the first, in table order, whose name begins with it ("mew" is Mew, "mewt"
// Mewtwo); -1 when none does. The empty prefix matches number 0.
[[nodiscard]] SpeciesNumber findPrefix(std::string_view prefix);

// Every species from 1 up whose name begins with prefix, ignoring case, in table
// order; the placeholder of number 0 never. Empty for the empty prefix.
[[nodiscard]] std::vector<SpeciesNumber> allWithPrefix(std::string_view prefix);

// The species whose whole name equals text, ignoring case; -1 when none does.
[[nodiscard]] SpeciesNumber findName(std::string_view text);

} // namespace SpeciesTable

} // namespace fernwick
