/*
 * Builds, for each category and species, the list of areas the species is shown in, and turns such
 * lists into bytes, names and a short text of what changed. rebuild() pairs each record with the
 * RouteTable row of the same index, takes its species out with speciesOf() and hands them with
 * their area to a Builder, which sorts the lists and drops repeats at the end. changes() compares
 * two sets of lists and needs that ascending order; summary() words its result. The lists sit in
 * one flat vector that indexOf() addresses.
 */
#include "data/game/PokedexAreas.h"

#include "data/files/LittleEndian.h"
#include "data/game/SpeciesTable.h"
#include "data/record/RouteBlockLayout.h"

#include <algorithm>
#include <set>
#include <utility>

namespace fernwick {

namespace PokedexAreas {

namespace {

using RouteTable::AreaKind;
using RouteTable::PokedexArea;

// Records whose area is given special lists in the rules.
constexpr int MtCoronetB1F = 22;
// This and the number above are rows of RouteTable, not area numbers: row 22 counts for dungeon
// area 3, row 117 for dungeon area 14.
constexpr int TrophyGarden = 117;
// Where the honey trees stand, by area kind.
constexpr std::uint32_t HoneyTreeDungeonArea = 21;
// No row of RouteTable counts for field area 50 or for dungeon area 21 above, so areaName() can
// only give these two by number.
constexpr std::array<std::uint32_t, 20> HoneyTreeFieldAreas = {
    6, 7, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 34, 36, 37, 50};
constexpr std::uint32_t GreatMarshArea = 4; // a dungeon area

// Time-of-day slots: the day pair replaces walking slots 2 and 3, as does the
// night pair.
constexpr std::array<int, 2> ReplacedSlots = {2, 3};

// The lists of one category lie together: FieldDay (6) and species 25 give 6 * 495 + 25 = 2995.
// The species must be 0 to 494, since 495 under DungeonMorning would reach species 0 of
// DungeonDay.
std::size_t indexOf(PokedexCategory category, int species) {
    return static_cast<std::size_t>(category) * SpeciesCount + static_cast<std::size_t>(species);
}

// Collects the areas of each list as sets, sorted on the way out.
class Builder {
public:
    void add(PokedexCategory category, std::uint32_t species, std::uint32_t area) {
        // An empty slot (species 0) lists its area under species 0 as a
        // filled one lists it under its species.
        if (species >= SpeciesCount) {
            return; // a number no list has
        }
        added_[indexOf(category, static_cast<int>(species))].push_back(area);
    }
    // Each list in ascending order, each area once.
    [[nodiscard]] AreaLists lists() && {
        // The && lets this run only on an expiring builder, since its lists are moved out and it
        // is spent afterwards.
        AreaLists result;
        for (std::size_t i = 0; i < added_.size(); ++i) {
            std::vector<std::uint32_t>& areas = added_[i];
            // std::unique drops only equal neighbours, so the sort must come first: 3, 1, 3
            // becomes 1, 3, 3 and then 1, 3.
            std::sort(areas.begin(), areas.end());
            areas.erase(std::unique(areas.begin(), areas.end()), areas.end());
            result.lists[i] = std::move(areas);
        }
        return result;
    }

private:
    // The areas as they were added, a list's area as often as it was found.
    std::vector<std::vector<std::uint32_t>> added_ = std::vector<std::vector<std::uint32_t>>(ListCount);
};

// The species numbers of one record, by the part of the record they come from.
struct RecordSpecies {
    std::array<std::uint32_t, 12> walking{};
    std::array<std::uint32_t, 2> day{};
    std::array<std::uint32_t, 2> night{};
    std::array<std::uint32_t, 4> radar{};
    std::vector<std::uint32_t> water; // surf and the three rods
};

// Sorts the species fields of one record by the control that shows them. The at() calls throw if
// the layout gives an index beyond the size of its part.
RecordSpecies speciesOf(const RecordBytes& record) {
    RecordSpecies found;
    for (const RouteField& field : RouteBlockLayout::fields()) {
        if (field.kind != FieldKind::Species) {
            continue;
        }
        // A species is read at the width the window writes it, the low word
        // of its u32.
        const std::uint32_t species = LittleEndian::read(
            record, static_cast<std::size_t>(field.relativeOffset), static_cast<std::size_t>(field.width));
        const auto index = static_cast<std::size_t>(field.control.index);
        switch (field.control.array) {
        case ControlArray::cboPokeAll:
            found.walking.at(index) = species;
            break;
        case ControlArray::cboPokeTime:
            // Swarm pair, day pair, night pair.
            if (index == 2 || index == 3) {
                // Indices 2 and 3 become day 0 and 1, and 4 and 5 become night 0 and 1; the swarm
                // pair, 0 and 1, matches neither test and is dropped.
                found.day.at(index - 2) = species;
            } else if (index == 4 || index == 5) {
                found.night.at(index - 4) = species;
            }
            break;
        case ControlArray::cboPokePR:
            found.radar.at(index) = species;
            break;
        case ControlArray::cboPokeSurf:
        case ControlArray::cboPokeOR:
        case ControlArray::cboPokeGR:
        case ControlArray::cboPokeSR:
            // The source within the water group is not kept, as rebuild() treats all of these
            // alike.
            found.water.push_back(species);
            break;
        default:
            break; // cartridge slots are not shown
        }
    }
    return found;
}

} // namespace

// Relies on PokedexCategory holding the five dungeon values and then the five field values, each
// in the order of Time: field and Night give 5 + 2 = 7, FieldNight.
PokedexCategory category(AreaKind kind, Time time) {
    const int first = kind == AreaKind::Dungeon ? 0 : 5;
    return static_cast<PokedexCategory>(first + static_cast<int>(time));
}

AreaKind kindOf(PokedexCategory category) {
    return static_cast<int>(category) < 5 ? AreaKind::Dungeon : AreaKind::Field;
}

std::string categoryName(PokedexCategory category) {
    static constexpr std::array<std::string_view, 5> Times = {
        "morning", "day", "night", "special", "special (National Dex)"};
    // The remainder undoes the offset of 5 for field categories: FieldSpecialNational is 9, and 9
    // % 5 = 4 picks "special (National Dex)".
    return std::string(kindOf(category) == AreaKind::Dungeon ? "dungeon " : "field ") +
           std::string(Times.at(static_cast<std::size_t>(category) % 5));
}

const AreaList& AreaLists::of(PokedexCategory category, int species) const {
    return lists.at(indexOf(category, species));
}

AreaList& AreaLists::of(PokedexCategory category, int species) {
    return lists.at(indexOf(category, species));
}

AreaLists rebuild(std::span<const RecordBytes> records, const ExtraSpecies& extra) {
    Builder lists;
    // Records beyond the last row are ignored; with fewer records than rows, the rows left over
    // add nothing.
    const std::size_t rows = std::min<std::size_t>(records.size(), RouteTable::RowCount);
    for (std::size_t i = 0; i < rows; ++i) {
        const int row = static_cast<int>(i);
        // The records no map reads copy used ones; they add nothing.
        if (RouteTable::diamondPearlMap(row).empty()) {
            continue;
        }
        const PokedexArea area = RouteTable::pokedexArea(row);
        const auto number = static_cast<std::uint32_t>(area.number);
        const auto at = [&](Time time) { return category(area.kind, time); };
        const RecordSpecies species = speciesOf(records[i]);

        for (std::size_t slot = 0; slot < species.walking.size(); ++slot) {
            // Each walking slot counts for the morning. Slots 2 and 3 stop there, because the day
            // and night pairs below take their place at the other times.
            lists.add(at(Time::Morning), species.walking[slot], number);
            const bool replaced = std::find(ReplacedSlots.begin(), ReplacedSlots.end(),
                                            static_cast<int>(slot)) != ReplacedSlots.end();
            if (!replaced) {
                lists.add(at(Time::Day), species.walking[slot], number);
                lists.add(at(Time::Night), species.walking[slot], number);
            }
        }
        for (const std::uint32_t day : species.day) {
            lists.add(at(Time::Day), day, number);
        }
        for (const std::uint32_t night : species.night) {
            lists.add(at(Time::Night), night, number);
        }
        for (const std::uint32_t water : species.water) {
            for (const Time time : {Time::Morning, Time::Day, Time::Night}) {
                lists.add(at(time), water, number);
            }
        }
        for (const std::uint32_t radar : species.radar) {
            lists.add(at(Time::SpecialNational), radar, number);
        }
        // Species 0's special list holds every used record's area of its kind.
        lists.add(at(Time::Special), 0, number);

        if (row == MtCoronetB1F) {
            // Only the B1F record brings this species in, but the area added is number 3, which
            // all the Mt. Coronet rows share.
            lists.add(at(Time::Special), extra.feebas, number);
            lists.add(at(Time::SpecialNational), extra.feebas, number);
        }
        if (row == TrophyGarden) {
            for (const std::uint32_t daily : extra.trophyGarden) {
                lists.add(at(Time::SpecialNational), daily, number);
            }
        }
    }

    for (const std::uint32_t tree : extra.honeyTrees) {
        // A honey tree species goes into both special lists of both kinds, independent of the
        // records.
        for (const Time time : {Time::Special, Time::SpecialNational}) {
            lists.add(category(AreaKind::Dungeon, time), tree, HoneyTreeDungeonArea);
            for (const std::uint32_t area : HoneyTreeFieldAreas) {
                lists.add(category(AreaKind::Field, time), tree, area);
            }
        }
    }
    // Unlike the honey trees, each marsh group feeds one category, so a species wanted in both
    // lists must be in both groups.
    for (const std::uint32_t marsh : extra.greatMarsh) {
        lists.add(PokedexCategory::DungeonSpecial, marsh, GreatMarshArea);
    }
    for (const std::uint32_t marsh : extra.greatMarshNational) {
        lists.add(PokedexCategory::DungeonSpecialNational, marsh, GreatMarshArea);
    }
    return std::move(lists).lists();
}

// The 0 marks the end, so an area numbered 0 could not be read back. A list of 1 and 3 takes 12
// bytes, an empty list 4.
std::vector<std::uint8_t> encode(const AreaList& list) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 * (list.size() + 1));
    for (const std::uint32_t area : list) {
        LittleEndian::append(bytes, 4, area);
    }
    LittleEndian::append(bytes, 4, 0);
    return bytes;
}

AreaList decode(std::span<const std::uint8_t> member) {
    AreaList list;
    // A tail of fewer than four bytes is left unread: ten bytes without a 0 give two numbers.
    for (std::size_t at = 0; at + 4 <= member.size(); at += 4) {
        const std::uint32_t area = LittleEndian::read32(member, at);
        if (area == 0) {
            break;
        }
        list.push_back(area);
    }
    return list;
}

// Joins the names of the used rows that count for the area, in row order. Dungeon area 10 has
// Sendoff Spring and the Turnback Cave rooms, so it reads "Sendoff Spring / Turnback Cave".
std::string areaName(PokedexArea area) {
    std::vector<std::string> names;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        const PokedexArea other = RouteTable::pokedexArea(row);
        if (other.kind != area.kind || other.number != area.number ||
            RouteTable::diamondPearlMap(row).empty()) {
            continue;
        }
        std::string name(RouteTable::name(row));
        if (const std::size_t bracket = name.find(" ["); bracket != std::string::npos) {
            // Cutting before the comparison below is what makes the rows of one place fall
            // together: "Great Marsh [Area 1]" and "Great Marsh [Area 2]" both become "Great
            // Marsh".
            name.erase(bracket);
        }
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    if (names.empty()) {
        return std::string(area.kind == AreaKind::Dungeon ? "dungeon" : "field") + " area " +
               std::to_string(area.number);
    }
    std::string joined = names.front();
    for (std::size_t i = 1; i < names.size(); ++i) {
        joined += " / " + names[i];
    }
    return joined;
}

// Both sets must hold ascending lists, as rebuild() gives them. Species 0 is passed over, since it
// stands for empty slots.
std::vector<SpeciesChange> changes(const AreaLists& before, const AreaLists& after) {
    using Key = std::pair<int, std::uint32_t>; // kind, number
    const auto areaOf = [](const Key& key) {
        return PokedexArea{static_cast<AreaKind>(key.first), static_cast<int>(key.second)};
    };
    std::vector<SpeciesChange> found;
    for (int species = 1; species < SpeciesCount; ++species) {
        // Most species keep every list: theirs are compared and left.
        bool same = true;
        for (int c = 0; c < CategoryCount && same; ++c) {
            const auto cat = static_cast<PokedexCategory>(c);
            same = before.of(cat, species) == after.of(cat, species);
        }
        if (same) {
            continue;
        }
        // These gather areas over all categories. The kind is part of the key because field area 3
        // and dungeon area 3 are different places.
        std::set<Key> was;
        std::set<Key> is;
        std::set<Key> touched;
        for (int c = 0; c < CategoryCount; ++c) {
            const auto cat = static_cast<PokedexCategory>(c);
            const int kind = static_cast<int>(kindOf(cat));
            const AreaList& old = before.of(cat, species);
            const AreaList& now = after.of(cat, species);
            for (const std::uint32_t area : old) {
                was.insert({kind, area});
            }
            for (const std::uint32_t area : now) {
                is.insert({kind, area});
            }
            std::vector<std::uint32_t> differing;
            // Gives the areas found in just one of the two lists, and is only defined for sorted
            // input.
            std::set_symmetric_difference(old.begin(), old.end(), now.begin(), now.end(),
                                          std::back_inserter(differing));
            for (const std::uint32_t area : differing) {
                touched.insert({kind, area});
            }
        }
        if (touched.empty()) {
            continue;
        }
        SpeciesChange change;
        change.species = species;
        // An area that goes from DungeonMorning to DungeonDay is in both was and is, so it counts
        // as moved; so does one that only gains or loses a category.
        for (const Key& key : touched) {
            if (!was.contains(key)) {
                change.gained.push_back(areaOf(key));
            } else if (!is.contains(key)) {
                change.lost.push_back(areaOf(key));
            } else {
                change.moved.push_back(areaOf(key));
            }
        }
        found.push_back(std::move(change));
    }
    return found;
}

namespace {

std::string speciesName(int species) {
    if (species < SpeciesTable::NameCount) {
        return std::string(SpeciesTable::name(species));
    }
    std::string text = "#";
    text += std::to_string(species);
    return text;
}

// Different areas can share a name, as field areas 15 and 16 are both "Route 204", so each name is
// written once.
std::string areaNames(const std::vector<PokedexArea>& areas) {
    std::vector<std::string> names;
    for (const PokedexArea& area : areas) {
        std::string name = areaName(area);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

} // namespace

// The limit counts parts, and a species with both gained and lost areas makes two. Ten parts with
// a limit of 8 give eight and then " and 2 more"; no changes give an empty text.
std::string summary(const std::vector<SpeciesChange>& changes, std::size_t most) {
    std::vector<std::string> parts;
    for (const SpeciesChange& change : changes) {
        const std::string name = speciesName(change.species);
        // "+Name (areas)": built by appending, one piece at a time.
        const auto part = [&](std::string_view mark, const std::vector<PokedexArea>& areas) {
            std::string text(mark);
            text += name;
            text += " (";
            text += areaNames(areas);
            text += ")";
            parts.push_back(std::move(text));
        };
        if (!change.gained.empty()) {
            part("+", change.gained);
        }
        if (!change.lost.empty()) {
            part("\u2212", change.lost);
        }
        // Moved areas are told only for a species that neither gained nor lost one.
        if (change.gained.empty() && change.lost.empty()) {
            part("~", change.moved);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size() && i < most; ++i) {
        text += (i == 0 ? "" : ", ") + parts[i];
    }
    if (parts.size() > most) {
        text += " and " + std::to_string(parts.size() - most) + " more";
    }
    return text;
}

} // namespace PokedexAreas

} // namespace fernwick
