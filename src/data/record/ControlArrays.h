// The 22 control arrays of the editing surface in one table: what kind of box
// each is, how many it has, which field of a route's record each element edits
// and under which key the text form of a route keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fernwick {

// The control arrays, each named as the window names it. The five rate boxes
// are single controls; every other entry is an array.
enum class ControlArray : std::uint8_t {
    txtEncRateWalk,
    txtEncRateSurf,
    txtEncRateOR,
    txtEncRateGR,
    txtEncRateSR,
    cboPokeAll,
    txtLevelAll,
    cboPokeTime,
    cboPokePR,
    cboPokeDongle,
    cboPokeSurf,
    txtLevelMinSurf,
    txtLevelMaxSurf,
    cboPokeOR,
    txtLevelMinOR,
    txtLevelMaxOR,
    cboPokeGR,
    txtLevelMinGR,
    txtLevelMaxGR,
    cboPokeSR,
    txtLevelMinSR,
    txtLevelMaxSR,
};

inline constexpr int ControlArrayCount = 22;

// One control of the editing surface: an array and an element index (0 for a rate box).
struct ControlRef {
    ControlArray array;
    int index = 0;
    friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

// How a box behaves: the species boxes, and the number boxes, whose groups
// differ in their value rules.
enum class BoxKind : std::uint8_t {
    Species,
    Rate,         // may stay empty while the user edits it
    SurfRate,     // never empty: clearing it shows "0"
    WalkingLevel, // no partner
    MinimumLevel, // a water slot's lowest level; its partner is the highest
    MaximumLevel,
};

// What a field holds and how wide it is in the record.
enum class FieldKind : std::uint8_t {
    Rate,          // 1 byte
    WalkingLevel,  // word
    WaterMaxLevel, // 1 byte
    WaterMinLevel, // 1 byte
    Species,       // word
};

// The parts of a record: the walking section from byte 0, then the four water
// sections, each starting with its rate.
enum class Section : std::uint8_t { Walking, Surf, OldRod, GoodRod, SuperRod };
inline constexpr std::size_t SectionCount = 5;

// A run of elements of one array that the text form keeps under one key and a
// user sees under one heading (editor/FieldCaptions names it by the key): a
// frame, or one game's pair of boxes.
struct ElementGroup {
    std::string_view key; // the key of the route's text form
};

struct ControlArrayInfo {
    ControlArray array;
    std::string_view name;
    BoxKind box;
    int count;
    FieldKind field;
    Section section;
    // Element i lies at first + step * i from the start of its section.
    std::int32_t first;
    std::int32_t step;
    // Consecutive elements per group: count for one group, 2 for the pairs of
    // the time-of-day frames and of the games.
    int perGroup;
    std::span<const ElementGroup> groups;
    // The member of an entry of the text form that the element fills; empty for a rate.
    std::string_view member;
};

namespace ControlArrays {

// clang-format off
inline constexpr ElementGroup RateWalk[] = {{"land_rate"}};
inline constexpr ElementGroup RateSurf[] = {{"surf_rate"}};
inline constexpr ElementGroup RateOldRod[] = {{"old_rod_rate"}};
inline constexpr ElementGroup RateGoodRod[] = {{"good_rod_rate"}};
inline constexpr ElementGroup RateSuperRod[] = {{"super_rod_rate"}};
inline constexpr ElementGroup Walking[] = {{"land_encounters"}};
// Bytes 100 to 107 hold the swarm species, which take walking slots 1 and 2
// while a swarm is reported on the route; the day and night species follow. The
// community's files called the day species "morning" until they took the game's
// word; the text form reads the old key too.
inline constexpr ElementGroup TimeOfDay[] = {{"swarms"}, {"day"}, {"night"}};
inline constexpr ElementGroup Radar[] = {{"radar"}};
inline constexpr ElementGroup Games[] = {{"ruby"}, {"sapphire"}, {"emerald"}, {"firered"}, {"leafgreen"}};
inline constexpr ElementGroup Surf[] = {{"surf_encounters"}};
inline constexpr ElementGroup OldRod[] = {{"old_rod_encounters"}};
inline constexpr ElementGroup GoodRod[] = {{"good_rod_encounters"}};
inline constexpr ElementGroup SuperRod[] = {{"super_rod_encounters"}};

// The four water sections share one shape: the rate at their first byte, then
// five slots of 8 bytes. A water slot stores the maximum level before the minimum.
inline constexpr std::int32_t WaterMax = 4;
inline constexpr std::int32_t WaterMin = WaterMax + 1;
inline constexpr std::int32_t WaterSpecies = 8;
inline constexpr std::int32_t WaterStep = 8;

using A = ControlArray;
using B = BoxKind;
using F = FieldKind;
using S = Section;

// One row per control array, in the order of ControlArray.
inline constexpr std::array<ControlArrayInfo, ControlArrayCount> Table = {{
    // array              name               box              count field             section      first         step       per groups         member
    {A::txtEncRateWalk,  "txtEncRateWalk",  B::Rate,          1, F::Rate,          S::Walking,  0,            0,         1, RateWalk,     ""},
    {A::txtEncRateSurf,  "txtEncRateSurf",  B::SurfRate,      1, F::Rate,          S::Surf,     0,            0,         1, RateSurf,     ""},
    {A::txtEncRateOR,    "txtEncRateOR",    B::Rate,          1, F::Rate,          S::OldRod,   0,            0,         1, RateOldRod,   ""},
    {A::txtEncRateGR,    "txtEncRateGR",    B::Rate,          1, F::Rate,          S::GoodRod,  0,            0,         1, RateGoodRod,  ""},
    {A::txtEncRateSR,    "txtEncRateSR",    B::Rate,          1, F::Rate,          S::SuperRod, 0,            0,         1, RateSuperRod, ""},
    // A walking slot is 8 bytes from byte 4: level word, 2 bytes, species word, 2 bytes.
    {A::cboPokeAll,      "cboPokeAll",      B::Species,      12, F::Species,       S::Walking,  8,            8,        12, Walking,      "species"},
    {A::txtLevelAll,     "txtLevelAll",     B::WalkingLevel, 12, F::WalkingLevel,  S::Walking,  4,            8,        12, Walking,      "level"},
    // Entries of 4 bytes: species word, 2 bytes. Bytes 140 to 163 lie between
    // the radar and the cartridge entries.
    {A::cboPokeTime,     "cboPokeTime",     B::Species,       6, F::Species,       S::Walking,  100,          4,         2, TimeOfDay,    "species"},
    {A::cboPokePR,       "cboPokePR",       B::Species,       4, F::Species,       S::Walking,  124,          4,         4, Radar,        "species"},
    {A::cboPokeDongle,   "cboPokeDongle",   B::Species,      10, F::Species,       S::Walking,  164,          4,         2, Games,        "species"},
    {A::cboPokeSurf,     "cboPokeSurf",     B::Species,       5, F::Species,       S::Surf,     WaterSpecies, WaterStep, 5, Surf,         "species"},
    {A::txtLevelMinSurf, "txtLevelMinSurf", B::MinimumLevel,  5, F::WaterMinLevel, S::Surf,     WaterMin,     WaterStep, 5, Surf,         "level_min"},
    {A::txtLevelMaxSurf, "txtLevelMaxSurf", B::MaximumLevel,  5, F::WaterMaxLevel, S::Surf,     WaterMax,     WaterStep, 5, Surf,         "level_max"},
    {A::cboPokeOR,       "cboPokeOR",       B::Species,       5, F::Species,       S::OldRod,   WaterSpecies, WaterStep, 5, OldRod,       "species"},
    {A::txtLevelMinOR,   "txtLevelMinOR",   B::MinimumLevel,  5, F::WaterMinLevel, S::OldRod,   WaterMin,     WaterStep, 5, OldRod,       "level_min"},
    {A::txtLevelMaxOR,   "txtLevelMaxOR",   B::MaximumLevel,  5, F::WaterMaxLevel, S::OldRod,   WaterMax,     WaterStep, 5, OldRod,       "level_max"},
    {A::cboPokeGR,       "cboPokeGR",       B::Species,       5, F::Species,       S::GoodRod,  WaterSpecies, WaterStep, 5, GoodRod,      "species"},
    {A::txtLevelMinGR,   "txtLevelMinGR",   B::MinimumLevel,  5, F::WaterMinLevel, S::GoodRod,  WaterMin,     WaterStep, 5, GoodRod,      "level_min"},
    {A::txtLevelMaxGR,   "txtLevelMaxGR",   B::MaximumLevel,  5, F::WaterMaxLevel, S::GoodRod,  WaterMax,     WaterStep, 5, GoodRod,      "level_max"},
    {A::cboPokeSR,       "cboPokeSR",       B::Species,       5, F::Species,       S::SuperRod, WaterSpecies, WaterStep, 5, SuperRod,     "species"},
    {A::txtLevelMinSR,   "txtLevelMinSR",   B::MinimumLevel,  5, F::WaterMinLevel, S::SuperRod, WaterMin,     WaterStep, 5, SuperRod,     "level_min"},
    {A::txtLevelMaxSR,   "txtLevelMaxSR",   B::MaximumLevel,  5, F::WaterMaxLevel, S::SuperRod, WaterMax,     WaterStep, 5, SuperRod,     "level_max"},
}};
// clang-format on

constexpr bool tableIsSound() {
    for (std::size_t i = 0; i < Table.size(); ++i) {
        const ControlArrayInfo& row = Table[i];
        const bool groupsCoverCount =
            row.perGroup > 0 && row.perGroup * static_cast<int>(row.groups.size()) == row.count;
        const bool speciesKindsAgree = (row.box == B::Species) == (row.field == F::Species);
        if (static_cast<std::size_t>(row.array) != i || !groupsCoverCount || !speciesKindsAgree) {
            return false;
        }
    }
    return true;
}
static_assert(tableIsSound(), "rows follow the enum, and each array's groups cover its elements");

} // namespace ControlArrays

[[nodiscard]] constexpr const ControlArrayInfo& infoOf(ControlArray array) {
    return ControlArrays::Table.at(static_cast<std::size_t>(array));
}

// "cboPokeAll", "txtEncRateWalk", ...
[[nodiscard]] constexpr std::string_view controlArrayName(ControlArray array) {
    return infoOf(array).name;
}
// False for the five single rate boxes.
[[nodiscard]] constexpr bool isIndexed(ControlArray array) {
    return infoOf(array).field != FieldKind::Rate;
}
// Number of elements: 1 for a rate box, 12 for cboPokeAll, 5 for cboPokeSurf, ...
[[nodiscard]] constexpr int elementCount(ControlArray array) {
    return infoOf(array).count;
}
[[nodiscard]] constexpr bool isSpeciesBox(ControlArray array) {
    return infoOf(array).box == BoxKind::Species;
}
// Species and walking levels are words; rates and water levels single bytes.
[[nodiscard]] constexpr int widthOf(FieldKind kind) {
    return kind == FieldKind::Species || kind == FieldKind::WalkingLevel ? 2 : 1;
}

// The heading group of one element, and its slot in that group counted from 1.
[[nodiscard]] const ElementGroup& groupOf(ControlRef box);
[[nodiscard]] int slotOf(ControlRef box);

} // namespace fernwick
