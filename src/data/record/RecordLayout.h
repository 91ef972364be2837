// The layout of one family of games' route records as one table: every run of
// fields with its offset, width, kind, section, slot groups, text-form key and
// member, the fields no box shows (the forms' chances, the Unown table), where
// each section starts and what its slots' chances are, and the value rules of
// each kind of box. A RecordLayout is a value: the record's fields, the text
// form, the rules, the chances and the surface's boxes are derived from the
// layout they are given; DiamondPearlPlatinum is the family the programs open.
#pragma once

#include "data/record/RecordGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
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

// Species and walking levels are words; rates and water levels single bytes.
[[nodiscard]] constexpr int widthOf(FieldKind kind) {
    return kind == FieldKind::Species || kind == FieldKind::WalkingLevel ? 2 : 1;
}

// What a field that no box shows holds.
enum class HiddenKind : std::uint8_t {
    FormRate,   // the chance of a form, a 32-bit word
    UnownTable, // which table of Unown forms the route uses
};

// A field of the record that no box of the window shows; the text form keeps it
// under its own key.
struct HiddenField {
    std::string_view key;
    HiddenKind kind;
    std::int32_t offset; // from the record's first byte
    int width;
};

// A section of the record: where it starts, and the chance in percent of each of
// its slots, slot 1 first.
struct SectionInfo {
    Section section;
    std::int32_t start;
    std::span<const int> chances;
};

// The lowest and the highest value a kind of number box keeps.
struct ValueRule {
    BoxKind box;
    std::int64_t lowest;
    std::int64_t highest;
};

struct RecordLayout {
    std::string_view family;
    RecordGeometry geometry;
    std::span<const SectionInfo> sections;    // in the order of Section
    std::span<const ControlArrayInfo> arrays; // in the order of ControlArray
    // The order in which a load reads and a save writes the fields: runs of arrays
    // of one length, walked element by element, every array of the run in turn.
    std::span<const std::span<const ControlArray>> loadOrder;
    std::span<const HiddenField> hidden;      // ascending offsets
    std::span<const ValueRule> rules;         // one per kind of number box

    [[nodiscard]] constexpr const ControlArrayInfo& array(ControlArray which) const {
        return arrays[static_cast<std::size_t>(which)];
    }
    [[nodiscard]] constexpr const SectionInfo& section(Section which) const {
        return sections[static_cast<std::size_t>(which)];
    }
    // The rule of a kind of number box; throws std::invalid_argument for a kind the
    // layout gives no rule, as a species box.
    [[nodiscard]] constexpr const ValueRule& rule(BoxKind box) const {
        for (const ValueRule& each : rules) {
            if (each.box == box) {
                return each;
            }
        }
        throw std::invalid_argument("the record layout has no value rule for this kind of box");
    }
    // The field no box shows that the text form keeps under key; none for another key.
    [[nodiscard]] constexpr const HiddenField* hiddenField(std::string_view key) const {
        for (const HiddenField& field : hidden) {
            if (field.key == key) {
                return &field;
            }
        }
        return nullptr;
    }
    // The offset of element `index` of an array from the record's first byte.
    [[nodiscard]] constexpr std::int32_t offsetOf(ControlRef box) const {
        const ControlArrayInfo& info = array(box.array);
        return section(info.section).start + info.first + info.step * box.index;
    }
    // The fields the boxes show, one per element of every array.
    [[nodiscard]] constexpr int boxFieldCount() const {
        int count = 0;
        for (const ControlArrayInfo& info : arrays) {
            count += info.count;
        }
        return count;
    }
};

namespace RecordLayouts {

namespace DiamondPearlPlatinumRows {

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
inline constexpr std::array<ControlArrayInfo, ControlArrayCount> Arrays = {{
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

// The walking section from byte 0, then the four water sections, each starting
// with its rate: the 44 bytes after the surf section belong to no section.
inline constexpr int WalkingChances[] = {20, 20, 10, 10, 10, 10, 5, 5, 4, 4, 1, 1};
inline constexpr int SurfAndOldRodChances[] = {60, 30, 5, 4, 1};
inline constexpr int GoodAndSuperRodChances[] = {40, 40, 15, 4, 1};
inline constexpr std::array<SectionInfo, SectionCount> Sections = {{
    {S::Walking, 0, WalkingChances},
    {S::Surf, 204, SurfAndOldRodChances},
    {S::OldRod, 292, SurfAndOldRodChances},
    {S::GoodRod, 336, GoodAndSuperRodChances},
    {S::SuperRod, 380, GoodAndSuperRodChances},
}};

// The load and save order: the five rates; walking species and level of slots 0
// to 11; the time-of-day, radar and cartridge species; then for slot 0 to 4 of
// surf, old, good and super rod in turn: species, minimum level, maximum level.
inline constexpr ControlArray Rates[] = {A::txtEncRateWalk, A::txtEncRateSurf, A::txtEncRateOR, A::txtEncRateGR,
                                         A::txtEncRateSR};
inline constexpr ControlArray WalkingSlots[] = {A::cboPokeAll, A::txtLevelAll};
inline constexpr ControlArray TimeOfDaySlots[] = {A::cboPokeTime};
inline constexpr ControlArray RadarSlots[] = {A::cboPokePR};
inline constexpr ControlArray CartridgeSlots[] = {A::cboPokeDongle};
inline constexpr ControlArray WaterSlots[] = {
    A::cboPokeSurf, A::txtLevelMinSurf, A::txtLevelMaxSurf, A::cboPokeOR, A::txtLevelMinOR, A::txtLevelMaxOR,
    A::cboPokeGR,   A::txtLevelMinGR,   A::txtLevelMaxGR,   A::cboPokeSR, A::txtLevelMinSR, A::txtLevelMaxSR};
inline constexpr std::array<std::span<const ControlArray>, 6> LoadOrder = {
    Rates, WalkingSlots, TimeOfDaySlots, RadarSlots, CartridgeSlots, WaterSlots};

// The six fields between the radar species and the games' species that no box of
// the window shows: the chances of the forms and the table of the Unown.
inline constexpr std::array<HiddenField, 6> Hidden = {{
    {"rate_form0", HiddenKind::FormRate, 140, 4},
    {"rate_form1", HiddenKind::FormRate, 144, 4},
    {"rate_form2", HiddenKind::FormRate, 148, 4},
    {"rate_form3", HiddenKind::FormRate, 152, 4},
    {"rate_form4", HiddenKind::FormRate, 156, 4},
    {"unown_table", HiddenKind::UnownTable, 160, 4},
}};

// Rates 0 to 255, levels 1 to 100; a water slot's minimum and maximum are partners.
inline constexpr std::array<ValueRule, 5> Rules = {{
    {B::Rate, 0, 255},
    {B::SurfRate, 0, 255},
    {B::WalkingLevel, 1, 100},
    {B::MinimumLevel, 1, 100},
    {B::MaximumLevel, 1, 100},
}};

} // namespace DiamondPearlPlatinumRows

inline constexpr RecordLayout DiamondPearlPlatinum{
    "Diamond, Pearl and Platinum",      DiamondPearlPlatinumGeometry,   DiamondPearlPlatinumRows::Sections,
    DiamondPearlPlatinumRows::Arrays,   DiamondPearlPlatinumRows::LoadOrder, DiamondPearlPlatinumRows::Hidden,
    DiamondPearlPlatinumRows::Rules};

} // namespace RecordLayouts

// The most bytes a record of any family has, for the checks below.
inline constexpr std::int32_t MostRecordBytes = 1024;

// Whether a layout holds together: its rows follow ControlArray and its sections
// Section, each array's groups cover its elements, species boxes are species
// fields, every number box has its value rule, the load order walks every array once in runs of one length, and no two
// fields share a byte or reach outside the record.
[[nodiscard]] constexpr bool isSound(const RecordLayout& layout) {
    if (layout.geometry.recordLength > MostRecordBytes) {
        return false;
    }
    for (std::size_t i = 0; i < layout.sections.size(); ++i) {
        if (static_cast<std::size_t>(layout.sections[i].section) != i) {
            return false;
        }
    }
    for (std::size_t i = 0; i < layout.arrays.size(); ++i) {
        const ControlArrayInfo& row = layout.arrays[i];
        const bool groupsCoverCount =
            row.perGroup > 0 && row.perGroup * static_cast<int>(row.groups.size()) == row.count;
        const bool speciesKindsAgree = (row.box == BoxKind::Species) == (row.field == FieldKind::Species);
        bool ruled = row.box == BoxKind::Species;
        for (const ValueRule& rule : layout.rules) {
            ruled = ruled || rule.box == row.box;
        }
        if (static_cast<std::size_t>(row.array) != i || !groupsCoverCount || !speciesKindsAgree || !ruled) {
            return false;
        }
    }
    std::array<int, ControlArrayCount> walked{};
    for (const auto run : layout.loadOrder) {
        for (const ControlArray array : run) {
            if (layout.array(array).count != layout.array(run.front()).count) {
                return false;
            }
            ++walked.at(static_cast<std::size_t>(array));
        }
    }
    for (std::size_t i = 0; i < layout.arrays.size(); ++i) {
        if (walked.at(i) != 1) {
            return false;
        }
    }
    std::array<bool, MostRecordBytes> covered{};
    const auto cover = [&](std::int32_t at, int width) {
        for (int i = 0; i < width; ++i) {
            if (at + i < 0 || at + i >= layout.geometry.recordLength || covered.at(static_cast<std::size_t>(at + i))) {
                return false;
            }
            covered.at(static_cast<std::size_t>(at + i)) = true;
        }
        return true;
    };
    for (const ControlArrayInfo& row : layout.arrays) {
        for (int index = 0; index < row.count; ++index) {
            if (!cover(layout.offsetOf({row.array, index}), widthOf(row.field))) {
                return false;
            }
        }
    }
    for (const HiddenField& field : layout.hidden) {
        if (!cover(field.offset, field.width)) {
            return false;
        }
    }
    return true;
}
static_assert(isSound(RecordLayouts::DiamondPearlPlatinum));

} // namespace fernwick
