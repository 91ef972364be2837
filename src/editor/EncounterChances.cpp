/*
 * Turns the route block layout and a small table of replacement rules into one list of slots, each
 * tying a species box to its section, condition, chance and level boxes. speciesSlots builds that
 * list on first use; metSlots takes a section's own slots from it and overwrites those whose rule
 * holds under the given conditions, and totals adds up the chances per species of that result. The
 * layout's chances and the rule table are checked at compile time, because the code that builds
 * the list relies on both.
 */
#include "editor/EncounterChances.h"

#include "data/record/RouteBlockLayout.h"

#include <array>

#include <algorithm>
#include <cassert>
#include <numeric>

namespace fernwick {

namespace EncounterChances {

namespace {

using A = ControlArray;
using C = Condition;

constexpr const RecordLayout& Layout = RouteBlockLayout::Layout;

// Each section's chances, from the layout, add up to 100 and give one chance per
// box of the section's own species, its first array of species.
constexpr bool chancesAreWhole() {
    for (const SectionInfo& section : Layout.sections) {
        if (std::accumulate(section.chances.begin(), section.chances.end(), 0) != 100) {
            return false;
        }
        for (const ControlArrayInfo& info : Layout.arrays) {
            if (info.box == BoxKind::Species && info.section == section.section) {
                if (static_cast<std::size_t>(info.count) != section.chances.size()) {
                    return false;
                }
                // Only the section's first species array is compared: walking has further ones for
                // the replacements, and those do not have one box per chance.
                break;
            }
        }
    }
    return true;
}
// A layout that breaks this stops the build, so ownSlot can use a box's position as an index into
// the chances without a range check.
static_assert(chancesAreWhole());

// While its condition holds, element first + i of the source array takes grass
// slot takes[i] (counted from 1), at that slot's level.
struct Rule {
    Condition condition;
    ControlArray source;
    // Position in the source array, counted from 0: the night's two boxes start at 4 in
    // cboPokeTime, behind two for the swarm and two for the day.
    int first;
    int count;
    // A rule with a count of 2 leaves the last two entries 0; ruleSlot never reads them, since it
    // only accepts positions below first + count.
    std::array<int, 4> takes;
};

// clang-format off
constexpr Rule Rules[] = {
    {C::Swarm,     A::cboPokeTime,   0, 2, {1, 2}},
    // In the morning slots 3 and 4 keep their own species.
    {C::Day,       A::cboPokeTime,   2, 2, {3, 4}},
    {C::Night,     A::cboPokeTime,   4, 2, {3, 4}},
    {C::Radar,     A::cboPokePR,     0, 4, {5, 6, 11, 12}},
    {C::Ruby,      A::cboPokeDongle, 0, 2, {9, 10}},
    {C::Sapphire,  A::cboPokeDongle, 2, 2, {9, 10}},
    {C::Emerald,   A::cboPokeDongle, 4, 2, {9, 10}},
    {C::FireRed,   A::cboPokeDongle, 6, 2, {9, 10}},
    {C::LeafGreen, A::cboPokeDongle, 8, 2, {9, 10}},
};
// clang-format on

// Every element of the three arrays of walking species that are not the grass's
// own belongs to exactly one rule.
constexpr bool rulesCoverTheirArrays() {
    for (const A array : {A::cboPokeTime, A::cboPokePR, A::cboPokeDongle}) {
        for (int index = 0; index < infoOf(array).count; ++index) {
            int rules = 0;
            for (const Rule& rule : Rules) {
                rules += rule.source == array && index >= rule.first && index < rule.first + rule.count ? 1 : 0;
            }
            // 0 means a box without a rule, for which ruleSlot would find nothing; 2 means
            // overlapping rules, of which ruleSlot would only ever use the first.
            if (rules != 1) {
                return false;
            }
        }
    }
    return true;
}
static_assert(rulesCoverTheirArrays());

// The box of the given kind in a section (its rate box, a water slot's level boxes).
ControlRef boxOf(Section section, std::initializer_list<BoxKind> kinds, int index) {
    // Takes the first array in layout order that fits both section and kind; index is passed on
    // unchecked, so the caller must keep it within that array.
    for (const ControlArrayInfo& info : Layout.arrays) {
        if (info.section == section && std::find(kinds.begin(), kinds.end(), info.box) != kinds.end()) {
            return {info.array, index};
        }
    }
    assert(false && "every section has its rate box and, on the water, its level boxes");
    // Reached only where asserts are compiled out; the caller then gets a default ControlRef.
    return {};
}

// Slot and takes are the same number here, as an own slot replaces nothing. The surf box at index
// 2 becomes slot 3 with 5 percent, and its level boxes are those at index 2 of the surf's minimum
// and maximum arrays.
Slot ownSlot(ControlRef species, Section section) {
    const int slot = species.index + 1;
    if (section == Section::Walking) {
        const ControlRef level{A::txtLevelAll, species.index};
        return {species, section, C::Always, slot, slot, chances(section)[static_cast<std::size_t>(species.index)],
                level, level};
    }
    return {species,
            section,
            C::Always,
            slot,
            slot,
            chances(section)[static_cast<std::size_t>(species.index)],
            boxOf(section, {BoxKind::MinimumLevel}, species.index),
            boxOf(section, {BoxKind::MaximumLevel}, species.index)};
}

// Finds the one rule that covers the box and gives the species the chance and level of the grass
// slot it takes over. Box 2 of cboPokePR falls under the radar rule: own is 2, takes is 11, so the
// chance is 1 percent and the level box is txtLevelAll at index 10.
Slot ruleSlot(ControlRef species) {
    for (const Rule& rule : Rules) {
        if (rule.source == species.array && species.index >= rule.first && species.index < rule.first + rule.count) {
            const int own = species.index - rule.first;
            const int takes = rule.takes[static_cast<std::size_t>(own)];
            const ControlRef level{A::txtLevelAll, takes - 1};
            return {species, Section::Walking, rule.condition, own + 1, takes,
                    chances(Section::Walking)[static_cast<std::size_t>(takes - 1)], level, level};
        }
    }
    assert(false && "every walking species box is the grass's own or belongs to a rule");
    return {};
}

// Follows the order of the layout's arrays and, within one, of its boxes. metSlots depends on
// this: a section's own slots must come out as 1, 2, 3 and so on.
std::array<Slot, SlotCount> buildSlots() {
    std::array<Slot, SlotCount> all{};
    std::size_t next = 0;
    for (const ControlArrayInfo& info : Layout.arrays) {
        if (info.box != BoxKind::Species) {
            continue;
        }
        for (int index = 0; index < info.count; ++index) {
            const ControlRef box{info.array, index};
            // In the water sections every species box is an own slot; on the grass only cboPokeAll
            // is, and the boxes of the other arrays need a rule.
            const bool own = info.section != Section::Walking || info.array == A::cboPokeAll;
            all.at(next++) = own ? ownSlot(box, info.section) : ruleSlot(box);
        }
    }
    // Too many species boxes already make at() throw above; this catches too few, which would
    // leave empty slots at the end.
    assert(next == all.size());
    return all;
}

} // namespace

// Built on the first call and kept until the program ends, so references to the list and its slots
// stay valid.
const std::array<Slot, SlotCount>& speciesSlots() {
    static const std::array<Slot, SlotCount> all = buildSlots();
    return all;
}

std::span<const int> chances(Section section) {
    return Layout.section(section).chances;
}

ControlRef rateBox(Section section) {
    // Rate boxes come in two kinds, and either is accepted, so the same call serves each section.
    return boxOf(section, {BoxKind::Rate, BoxKind::SurfRate}, 0);
}

bool holds(Condition condition, const Conditions& conditions) {
    switch (condition) {
    case C::Always:
        return true;
    case C::Swarm:
        return conditions.swarm;
    case C::Day:
        return conditions.time == TimeOfDay::Day;
    case C::Night:
        return conditions.time == TimeOfDay::Night;
    case C::Radar:
        return conditions.radar;
    case C::Ruby:
        return conditions.game == Game::Ruby;
    case C::Sapphire:
        return conditions.game == Game::Sapphire;
    case C::Emerald:
        return conditions.game == Game::Emerald;
    case C::FireRed:
        return conditions.game == Game::FireRed;
    case C::LeafGreen:
        return conditions.game == Game::LeafGreen;
    }
    // Reached only by a value outside the enumeration. The switch has no default label, so that
    // compilers can warn when a new condition lacks a case.
    return false;
}

// The first pass collects the section's own slots, so that slot n stands at position n - 1; the
// second replaces some of them in place, and the number of slots never changes. At night during a
// swarm, slots 1 and 2 come from the swarm boxes, 3 and 4 from the night boxes, and the rest stay.
std::vector<Slot> metSlots(Section section, const Conditions& conditions) {
    std::vector<Slot> met;
    for (const Slot& slot : speciesSlots()) {
        if (slot.section == section && slot.condition == C::Always) {
            met.push_back(slot);
        }
    }
    // The rules' conditions never hold two at a time for one slot, so the order
    // they are applied in does not matter.
    for (const Slot& slot : speciesSlots()) {
        if (slot.section == section && slot.condition != C::Always && holds(slot.condition, conditions)) {
            // The replacement keeps its number within its own list, so in the result takes, not
            // slot, tells the position: the first radar box has slot 1 but takes 5.
            met.at(static_cast<std::size_t>(slot.takes - 1)) = slot;
        }
    }
    return met;
}

// A species in grass slots 1 and 3 gets 20 + 10 = 30 percent. As each slot of the section counts
// once, the sums add up to 100. The stored number is compared as it is, so boxes with the same
// number that names no species are added up as well.
std::vector<SpeciesTotal> totals(Section section, const Conditions& conditions,
                                 const std::function<std::uint32_t(ControlRef)>& speciesOf) {
    std::vector<SpeciesTotal> sums;
    for (const Slot& slot : metSlots(section, conditions)) {
        const std::uint32_t species = speciesOf(slot.species);
        const auto found =
            std::find_if(sums.begin(), sums.end(), [&](const SpeciesTotal& total) { return total.species == species; });
        // The search is linear, which is enough for at most 12 slots and keeps the species in the
        // order they are first met.
        if (found == sums.end()) {
            sums.push_back({species, slot.percent});
        } else {
            found->percent += slot.percent;
        }
    }
    return sums;
}

std::string_view conditionName(Condition condition) {
    switch (condition) {
    case C::Always:
        break;
    case C::Swarm:
        return "swarm";
    case C::Day:
        return "day";
    case C::Night:
        return "night";
    case C::Radar:
        return "radar";
    case C::Ruby:
        return "Ruby";
    case C::Sapphire:
        return "Sapphire";
    case C::Emerald:
        return "Emerald";
    case C::FireRed:
        return "FireRed";
    case C::LeafGreen:
        return "LeafGreen";
    }
    // Always leaves the switch to end here, so a caller can test for an empty name instead of for
    // the condition.
    return {};
}

std::string_view sectionName(Section section) {
    switch (section) {
    case Section::Walking:
        return "grass";
    case Section::Surf:
        return "surf";
    case Section::OldRod:
        return "old rod";
    case Section::GoodRod:
        return "good rod";
    case Section::SuperRod:
        break;
    }
    // Also the answer for a value outside the enumeration, as SuperRod leaves the switch instead
    // of returning.
    return "super rod";
}

namespace {

// clang-format off
constexpr std::array<GrassColumn, 10> GrassColumns = {{
    {"morning",   {TimeOfDay::Morning, false, false, Game::None}},
    {"day",       {TimeOfDay::Day,     false, false, Game::None}},
    {"night",     {TimeOfDay::Night,   false, false, Game::None}},
    {"swarm",     {TimeOfDay::Morning, true,  false, Game::None}},
    {"radar",     {TimeOfDay::Morning, false, true,  Game::None}},
    {"Ruby",      {TimeOfDay::Morning, false, false, Game::Ruby}},
    {"Sapphire",  {TimeOfDay::Morning, false, false, Game::Sapphire}},
    {"Emerald",   {TimeOfDay::Morning, false, false, Game::Emerald}},
    {"FireRed",   {TimeOfDay::Morning, false, false, Game::FireRed}},
    {"LeafGreen", {TimeOfDay::Morning, false, false, Game::LeafGreen}},
}};
// clang-format on

} // namespace

// The columns are constants with static storage, so the span stays valid. Their headings are
// written out apart from conditionName; a changed name has to be changed in both to keep them
// alike.
std::span<const GrassColumn> grassColumns() {
    return GrassColumns;
}

} // namespace EncounterChances

} // namespace fernwick
