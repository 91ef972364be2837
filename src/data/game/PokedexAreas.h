// The in-game Pokédex's area lists (where each species is found) and the rules
// that rebuild them from the encounter records and the extra encounters of
// encdata_ex, as the retail files were built.
#pragma once

#include "data/game/RouteTable.h"
#include "data/record/RecordBytes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fernwick {

// The ten lists a species has, in the order of the archive's members: five of
// dungeon areas, then the same five of field areas.
enum class PokedexCategory {
    DungeonMorning,
    DungeonDay,
    DungeonNight,
    DungeonSpecial,
    DungeonSpecialNational, // special, once the National Dex is had
    FieldMorning,
    FieldDay,
    FieldNight,
    FieldSpecial,
    FieldSpecialNational,
};

namespace PokedexAreas {

inline constexpr int CategoryCount = 10;
inline constexpr int SpeciesCount = 495; // species 0 to 494 each have a list
inline constexpr int ListCount = CategoryCount * SpeciesCount;

// The time-of-day part of a category, the same for both kinds.
enum class Time { Morning, Day, Night, Special, SpecialNational };

[[nodiscard]] PokedexCategory category(RouteTable::AreaKind kind, Time time);
[[nodiscard]] RouteTable::AreaKind kindOf(PokedexCategory category);
// "field morning", "dungeon special (National Dex)".
[[nodiscard]] std::string categoryName(PokedexCategory category);

// Area numbers, ascending, each once.
using AreaList = std::vector<std::uint32_t>;

struct AreaLists {
    std::vector<AreaList> lists = std::vector<AreaList>(ListCount);

    [[nodiscard]] const AreaList& of(PokedexCategory category, int species) const;
    [[nodiscard]] AreaList& of(PokedexCategory category, int species);
    friend bool operator==(const AreaLists&, const AreaLists&) = default;
};

// The species of encdata_ex that the Pokédex shows besides the records'
// (ExtraEncounters::pokedexSpecies gives them from the file).
struct ExtraSpecies {
    std::uint32_t feebas = 0;                  // Mt. Coronet B1F's fishing spots
    std::vector<std::uint32_t> honeyTrees;     // the common and uncommon honey trees of the game
    std::vector<std::uint32_t> trophyGarden;   // the daily species
    std::vector<std::uint32_t> greatMarsh;     // before the National Dex
    std::vector<std::uint32_t> greatMarshNational;
};

// The 183 records' area lists: for each record a map uses, its walking,
// time-of-day, water and radar species in the categories of its area kind; the
// extra encounters at their places. An empty slot counts as species 0 does in
// the retail files, and species 0's special lists hold every used record's area
// of that kind. Swarm and cartridge species are not shown.
[[nodiscard]] AreaLists rebuild(std::span<const RecordBytes> records,
                                const ExtraSpecies& extra);

// A list as an archive member stores it: u32 numbers, little-endian, then a 0.
[[nodiscard]] std::vector<std::uint8_t> encode(const AreaList& list);
// Reads the u32 numbers of a member up to its 0 or its end, whichever is first.
[[nodiscard]] AreaList decode(std::span<const std::uint8_t> member);

// The name a user knows an area by: the route name of the records that count
// for it, without the part in brackets ("Mt. Coronet", "Route 201"), or
// "field area 50" where no record does.
[[nodiscard]] std::string areaName(RouteTable::PokedexArea area);

// What changed for one species between two sets of lists: the areas it is
// newly shown in, no longer shown in, and those whose categories changed.
struct SpeciesChange {
    int species = 0;
    std::vector<RouteTable::PokedexArea> gained;
    std::vector<RouteTable::PokedexArea> lost;
    std::vector<RouteTable::PokedexArea> moved;
};

// Species 1 to 494 whose lists differ, in species order.
[[nodiscard]] std::vector<SpeciesChange> changes(const AreaLists& before, const AreaLists& after);

// "+Pikachu (Route 201), −Starly (Route 201, Route 202), ~Bidoof (Route 203)";
// after `most` species, "and N more".
[[nodiscard]] std::string summary(const std::vector<SpeciesChange>& changes, std::size_t most = 8);

} // namespace PokedexAreas

} // namespace fernwick
