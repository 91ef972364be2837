// The window's rules for the number boxes, asked of a value that comes from
// elsewhere than the keyboard: the value is put into a box of its own as if typed,
// the focus moves on, and what the rules leave there tells whether they keep it.
#pragma once

#include "data/record/ControlArrays.h"

#include <cstdint>

namespace fernwick {

namespace ValueRules {

enum class Verdict : std::uint8_t {
    Kept,   // the rules leave the value as it is
    Raised, // below the lowest: a level of 0 becomes 1
    Capped, // above the highest: a rate becomes 255, a level 100
};

struct Outcome {
    Verdict verdict;
    std::int64_t value; // what the box holds once the rules are done
};

// What the rules make of value typed into the number box `box` when the focus
// leaves it. Throws std::invalid_argument for a box that is not a number box.
[[nodiscard]] Outcome typed(ControlRef box, std::uint64_t value);

// The lowest and the highest value the rules keep in box: 0 and 255 for a rate,
// 1 and 100 for a level.
[[nodiscard]] std::int64_t lowest(ControlRef box);
[[nodiscard]] std::int64_t highest(ControlRef box);

// Whether the rules keep a water slot's two levels as they are when the focus
// leaves one of its boxes: false when the minimum lies above the maximum, as the
// window then makes the other box follow. minimumBox is the slot's minimum box.
// Throws std::invalid_argument for a box that is not a minimum level box.
[[nodiscard]] bool keepsPair(ControlRef minimumBox, std::uint64_t minimum, std::uint64_t maximum);

// The species box of the slot whose level box is levelBox: the walking slot's, or
// the water slot's that the two levels belong to. Throws std::invalid_argument for
// a box that is not a level box.
[[nodiscard]] ControlRef speciesBoxOf(ControlRef levelBox);

// Whether a level read from a file or a patch may stay although the rules would
// raise it: an empty slot (species 0) may hold level 0, as the games' own data
// does in its unused slots. A level the user types is still raised.
[[nodiscard]] bool emptySlotKeeps(ControlRef levelBox, std::uint64_t level, std::uint32_t slotSpecies);

} // namespace ValueRules

} // namespace fernwick
