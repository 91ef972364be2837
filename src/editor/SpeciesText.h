// How the command line writes a species and how it reads one: the disassembly's
// constants, the window's names and plain numbers.
#pragma once

#include "data/files/ArchiveOffset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

namespace SpeciesText {

// Whether a stored value is a species number the tables know (0 to 493).
[[nodiscard]] bool isKnown(std::uint32_t species);

// "SPECIES_STARLY"; a stored value above 493 as its number, "512".
[[nodiscard]] std::string constantOrNumber(std::uint32_t species);

// The name the window shows: "Starly"; "#512" for a value that names no species.
[[nodiscard]] std::string shownName(std::uint32_t species);

// A species given as text: its constant exactly ("SPECIES_STARLY"), or its name
// as the window shows it, ignoring case ("starly"). None for any other text.
[[nodiscard]] std::optional<SpeciesNumber> fromText(std::string_view text);

// A species given on the command line, or why the text names none.
struct Argument {
    std::optional<std::uint32_t> species;
    std::string problem; // a whole clause: "0 is the empty slot, not a species"
};

// A species given on the command line: its constant, its name ignoring case, the
// beginning of one name alone (as the window's boxes take it: "pika"), or its
// number, 1 to 493. Refused: 0 (the empty slot), a number no species has, a
// beginning that several names share (those are listed) and any other text (with
// the closest names, when some are close).
[[nodiscard]] Argument fromArgument(std::string_view text);

// "did you mean Pikachu (SPECIES_PIKACHU, 25)?" for a text that names no species,
// with up to three of the closest species by name and constant; empty when none
// is close.
[[nodiscard]] std::string didYouMean(std::string_view text);

} // namespace SpeciesText

} // namespace fernwick
