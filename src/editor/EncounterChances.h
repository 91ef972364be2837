// The chances of the encounter slots, and the rules by which other species take
// walking slots over (a swarm, the time of day, the radar, a game in the DS's
// second slot): facts of the game, in one table for every summary and tip.
#pragma once

#include "data/record/ControlArrays.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace fernwick {

namespace EncounterChances {

// What must hold for a species box's species to be met: nothing for a section's
// own slots, else the condition of the rule its box belongs to.
enum class Condition : std::uint8_t {
    Always,
    Swarm,
    Day, // by day and in the evening
    Night,
    Radar,
    Ruby,
    Sapphire,
    Emerald,
    FireRed,
    LeafGreen,
};

// Where the species of one species box is met.
struct Slot {
    ControlRef species; // the box that holds the species
    Section section;
    Condition condition;
    int slot;    // counted from 1 in the box's own list: grass 1 to 12, swarm 1 and 2, surf 1 to 5
    int takes;   // the slot of the section it is met in, counted from 1; its own slot for Always
    int percent; // the chance of that slot
    // The level boxes of the slot it is met in; on the grass, the slot's one level box twice.
    ControlRef minimumLevel;
    ControlRef maximumLevel;
};

inline constexpr int SlotCount = 52; // one per species box

// Every species box: grass 1 to 12, swarm, day, night, radar, the five games,
// then surf, old, good and super rod, 1 to 5 each.
[[nodiscard]] const std::array<Slot, SlotCount>& speciesSlots();

// The chance in percent of each slot of a section, slot 1 first: on the grass
// 20 20 10 10 10 10 5 5 4 4 1 1; surf and old rod 60 30 5 4 1; good and super rod
// 40 40 15 4 1.
[[nodiscard]] std::span<const int> chances(Section section);

// The rate box of a section ("txtEncRateSurf" for the surf).
[[nodiscard]] ControlRef rateBox(Section section);

// The state of the game the walking slots depend on.
enum class TimeOfDay : std::uint8_t { Morning, Day, Night }; // Day: day and evening
enum class Game : std::uint8_t { None, Ruby, Sapphire, Emerald, FireRed, LeafGreen };
struct Conditions {
    TimeOfDay time = TimeOfDay::Morning;
    bool swarm = false;
    bool radar = false;
    Game game = Game::None; // the game in the second slot
};

[[nodiscard]] bool holds(Condition condition, const Conditions& conditions);

// The slots of a section as met under conditions: for slot 1, 2, … of the section,
// the Slot whose species is met there. The water sections have no rules.
[[nodiscard]] std::vector<Slot> metSlots(Section section, const Conditions& conditions);

// A species' total chance in a section, in percent.
struct SpeciesTotal {
    std::uint32_t species; // as stored, which may name no species
    int percent;
};

// Each species met in the section under conditions with the sum of its slots'
// chances, in the order of the first slot it is met in. speciesOf gives the species
// a box holds.
[[nodiscard]] std::vector<SpeciesTotal> totals(Section section, const Conditions& conditions,
                                               const std::function<std::uint32_t(ControlRef)>& speciesOf);

// A column of a route's chances on the grass: its heading and the state of the
// game it shows.
struct GrassColumn {
    std::string_view heading;
    Conditions conditions;
};
// The morning, the day and the night; then a swarm, the radar and each game in
// the second slot, each alone, in the morning, so that a column shows the one
// rule it names.
[[nodiscard]] std::span<const GrassColumn> grassColumns();

// "swarm", "day", "night", "radar", "Ruby", …; empty for Always.
[[nodiscard]] std::string_view conditionName(Condition condition);
// "grass", "surf", "old rod", "good rod", "super rod".
[[nodiscard]] std::string_view sectionName(Section section);

} // namespace EncounterChances

} // namespace fernwick
