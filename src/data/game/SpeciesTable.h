// The 494 species, one row each: the name shown (as the games' own text spells
// it), the name shown before where that differs, and the constant of the
// disassembly projects' text; a row's position is the species number stored in
// the archive. Never sorted. Every name and constant of a species is read here.
#pragma once

#include "data/files/ArchiveOffset.h"

#include <string_view>
#include <vector>

namespace fernwick {

namespace SpeciesTable {

inline constexpr int NameCount = 494;

// Name of species number 0..493, UTF-8 ("Nidoran♀", "Farfetch’d"); number 0 is
// the placeholder "??????????".
[[nodiscard]] std::string_view name(SpeciesNumber number);

// The name species number 0..493 had before the games' spelling was taken
// ("Shellgon" for 372, "Nidoran-F" for 29); the same as name() where it did not change.
[[nodiscard]] std::string_view formerName(SpeciesNumber number);

// The constant of species number 0..493: "SPECIES_NONE" for 0, "SPECIES_STARLY"
// for 396, as the disassembly projects write them.
[[nodiscard]] std::string_view constant(SpeciesNumber number);

// The number whose constant is exactly text (constants are upper case, as the
// disassembly writes them); -1 when none is.
[[nodiscard]] SpeciesNumber findConstant(std::string_view text);

// The species whose whole name (or former name) is prefix, ignoring the case of
// ASCII letters; else the first, in table order, whose name begins with it ("mew"
// is Mew, "mewt" Mewtwo), else whose former name does; -1 when none does. The
// empty prefix matches number 0.
[[nodiscard]] SpeciesNumber findPrefix(std::string_view prefix);

// Every species from 1 up whose name or former name begins with prefix, ignoring
// case, in table order; the placeholder of number 0 never. Empty for the empty prefix.
[[nodiscard]] std::vector<SpeciesNumber> allWithPrefix(std::string_view prefix);

// The species whose whole name or former name equals text, ignoring case
// ("Shellgon" is Shelgon); -1 when none does.
[[nodiscard]] SpeciesNumber findName(std::string_view text);

} // namespace SpeciesTable

} // namespace fernwick
