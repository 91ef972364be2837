// What a save that succeeded did, for the window's status line.
#pragma once

#include "data/formats/PokedexRebuild.h"
#include "data/record/ControlArrays.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fernwick {

struct SaveOutcome {
    // Whether bytes were written (and flushed); false when nothing had changed.
    bool wrote = false;
    // The bytes of the record written, from the first changed field's first
    // byte to the last one's last; 0 when nothing had changed.
    std::size_t recordBytes = 0;
    // The fields another program changed in the file since the load and the
    // user did not: the save kept the file's values and the boxes show them now.
    std::vector<ControlRef> keptFromFile;
    // What the Pokédex's part of the save found or did; none when the save was
    // asked to leave the Pokédex.
    std::optional<PokedexRebuild::Result> pokedex;

    // When fields were kept: "Another program had changed 2 other values since
    // the load; they were kept and are shown now: ENCOUNTER RATE, Surf; SURF,
    // slot 1, species." Empty when none was.
    [[nodiscard]] std::string keptText() const;
    // "3 bytes written", "nothing had changed, no byte written".
    [[nodiscard]] std::string writtenText() const;
};

// A field as a user finds it in the window: its box's caption and what it holds
// ("SURF, slot 2, lowest level", "ENCOUNTER RATE, Walk").
[[nodiscard]] std::string fieldCaption(ControlRef box);

} // namespace fernwick
