// The kinds of slots a bulk edit chooses by name (walking, surf, old-rod,
// good-rod, super-rod, and the walking replacements swarm, day, night, radar and
// cartridge), each slot of a record with the fields of its species and levels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace EncounterKinds {

enum class Kind : std::uint8_t {
    Walking,
    Surf,
    OldRod,
    GoodRod,
    SuperRod,
    Swarm,
    Day,
    Night,
    Radar,
    Cartridge
};
inline constexpr int KindCount = 10;

// "walking", "surf", "old-rod", "good-rod", "super-rod", "swarm", "day", "night",
// "radar", "cartridge".
[[nodiscard]] std::string_view name(Kind kind);
// Only walking and the water have levels of their own; the replacements are met
// at the level of the grass slot they take.
[[nodiscard]] bool hasLevels(Kind kind);
// "walking, surf, old-rod, good-rod and super-rod" (or every kind), for help
// texts and refusals.
[[nodiscard]] std::string namesText(bool levelsOnly);

// One slot of a record: its kind, its number in the kind counted from 1 (walking
// 1 to 12, a water kind 1 to 5, cartridge 1 to 10: Ruby's two, then Sapphire's,
// Emerald's, FireRed's and LeafGreen's), and positions in RouteTextFields::fields()
// of its species and level fields (-1 for no level; a walking slot's one level
// is both its lowest and its highest).
struct KindSlot {
    Kind kind;
    int number;
    int species;
    int minimumLevel;
    int maximumLevel;
};

// Every one of a record's 52 slots, in the order of their species' bytes.
[[nodiscard]] const std::vector<KindSlot>& allSlots();

// The kinds chosen, or why the text names none. Each text is a kind's name or
// several joined by commas; none given means every kind (every kind with levels
// when levelsOnly). A kind without levels is refused when levelsOnly.
struct Choice {
    std::vector<Kind> kinds;
    std::string problem;
    [[nodiscard]] bool holds(Kind kind) const;
};
[[nodiscard]] Choice choose(std::span<const std::string> texts, bool levelsOnly);

// Slots chosen by kind and number: "walking" (every slot of it), "walking:3",
// "surf:1-3", joined by commas or given one by one; or why a text names none.
struct SlotChoice {
    std::vector<KindSlot> chosen; // in the order of allSlots()
    std::string problem;
};
[[nodiscard]] SlotChoice chooseSlots(std::span<const std::string> texts);

} // namespace EncounterKinds

} // namespace fernwick
