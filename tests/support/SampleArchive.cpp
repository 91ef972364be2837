#include "tests/support/SampleArchive.h"

#include "data/game/RouteTable.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace fernwick::SampleArchive {

namespace {

using Species = std::uint16_t;
using A = ControlArray;

// Four species of one kind of place, from low to high, and the levels they come at.
struct Band {
    std::array<Species, 4> grass;
    int lowest;
};

// Meadows and forests; Starly, Bidoof, Kricketot, Shinx first.
constexpr std::array<Band, 4> FieldBands = {{
    {{396, 399, 401, 403}, 2},  // Starly, Bidoof, Kricketot, Shinx
    {{397, 404, 406, 427}, 14}, // Staravia, Luxio, Budew, Buneary
    {{434, 431, 77, 315}, 28},  // Stunky, Glameow, Ponyta, Roselia
    {{398, 405, 459, 460}, 48}, // Staraptor, Luxray, Snover, Abomasnow
}};

// Caves and buildings.
constexpr std::array<Band, 4> CaveBands = {{
    {{41, 74, 66, 95}, 6},     // Zubat, Geodude, Machop, Onix
    {{42, 75, 433, 436}, 20},  // Golbat, Graveler, Chingling, Bronzor
    {{67, 307, 202, 443}, 34}, // Machoke, Meditite, Wobbuffet, Gible
    {{169, 437, 308, 444}, 52}, // Crobat, Bronzong, Medicham, Gabite
}};

// Which of a band's four species each walking slot holds.
constexpr std::array<int, 12> SlotSpecies = {0, 1, 0, 1, 2, 2, 0, 1, 3, 3, 2, 3};

constexpr Species Magikarp = 129;
constexpr std::array<Species, 5> Surfing = {72, 422, 278, 54, 73}; // Tentacool, Shellos, Wingull, Psyduck, Tentacruel
constexpr std::array<Species, 5> GoodRod = {129, 118, 129, 118, 339};  // Magikarp, Goldeen, Barboach
constexpr std::array<Species, 5> SuperRod = {130, 119, 456, 457, 340}; // Gyarados, Seaking, Finneon, Lumineon, Whiscash

// The games of the slots in the second cartridge slot, two entries each:
// Ruby, Sapphire, Emerald, FireRed, LeafGreen.
constexpr std::array<Species, 10> Cartridges = {261, 261, 263, 263, 280, 280, 16, 16, 19, 19};

void set(FixtureArchive& archive, int row, A array, int index, int value) {
    archive.setField(row, {array, index}, static_cast<std::uint16_t>(value));
}

void setWaterSection(FixtureArchive& archive, int row, std::array<A, 4> boxes, int rate,
                     const std::array<Species, 5>& species, int lowest) {
    set(archive, row, boxes[0], 0, rate);
    for (int slot = 0; slot < 5; ++slot) {
        const int min = lowest + slot;
        set(archive, row, boxes[1], slot, species[static_cast<std::size_t>(slot)]);
        set(archive, row, boxes[2], slot, min);
        set(archive, row, boxes[3], slot, min + 5 + slot);
    }
}

// Walking slots, the swarm, day, night, radar and cartridge species of a band.
void setWalking(FixtureArchive& archive, int row, int rate, const Band& band) {
    set(archive, row, A::txtEncRateWalk, 0, rate);
    for (int slot = 0; slot < 12; ++slot) {
        const int which = SlotSpecies[static_cast<std::size_t>(slot)];
        set(archive, row, A::cboPokeAll, slot, band.grass[static_cast<std::size_t>(which)]);
        set(archive, row, A::txtLevelAll, slot, band.lowest + which + slot % 2);
    }
    const std::array<Species, 6> times = {band.grass[3], band.grass[3], band.grass[0],
                                          band.grass[1], band.grass[2], band.grass[3]};
    for (int i = 0; i < 6; ++i) {
        set(archive, row, A::cboPokeTime, i, times[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 4; ++i) {
        set(archive, row, A::cboPokePR, i, band.grass[static_cast<std::size_t>(3 - i)]);
    }
    for (int i = 0; i < 10; ++i) {
        set(archive, row, A::cboPokeDongle, i, Cartridges[static_cast<std::size_t>(i)]);
    }
}

// Route 201 as a new player meets it: Kricketot only in walking slot 11.
void setRoute201(FixtureArchive& archive, int row) {
    constexpr std::array<Species, 12> species = {396, 399, 396, 399, 396, 399,
                                                 396, 399, 396, 399, 401, 399};
    constexpr std::array<int, 12> levels = {2, 2, 3, 3, 2, 3, 3, 2, 4, 4, 3, 4};
    set(archive, row, A::txtEncRateWalk, 0, 30);
    for (int slot = 0; slot < 12; ++slot) {
        set(archive, row, A::cboPokeAll, slot, species[static_cast<std::size_t>(slot)]);
        set(archive, row, A::txtLevelAll, slot, levels[static_cast<std::size_t>(slot)]);
    }
    // Swarm Doduo; day Starly and Bidoof; night Hoothoot; radar Nidoran and Pidgey.
    constexpr std::array<Species, 6> times = {84, 84, 396, 399, 163, 163};
    for (int i = 0; i < 6; ++i) {
        set(archive, row, A::cboPokeTime, i, times[static_cast<std::size_t>(i)]);
    }
    constexpr std::array<Species, 4> radar = {29, 32, 16, 16};
    for (int i = 0; i < 4; ++i) {
        set(archive, row, A::cboPokePR, i, radar[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 10; ++i) {
        set(archive, row, A::cboPokeDongle, i, Cartridges[static_cast<std::size_t>(i)]);
    }
}

[[nodiscard]] bool isTown(std::string_view name) {
    return name.find("City") != std::string_view::npos ||
           name.find("Town") != std::string_view::npos;
}

} // namespace

FixtureArchive build() {
    FixtureArchive archive;
    auto& bytes = archive.bytes();
    for (std::size_t at = static_cast<std::size_t>(RouteTable::FirstBlockOffset); at < bytes.size();
         ++at) {
        bytes[at] = 0;
    }
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (RouteTable::id(row) == "route_201") {
            setRoute201(archive, row);
            continue;
        }
        const bool cave = RouteTable::pokedexArea(row).kind == RouteTable::AreaKind::Dungeon;
        const auto& bands = cave ? CaveBands : FieldBands;
        const Band& band = bands[static_cast<std::size_t>(row * 5 % 4)];
        if (!isTown(RouteTable::name(row))) {
            setWalking(archive, row, cave ? 10 : 15 + 5 * (row % 4), band);
        }
        // Every third place has water: surf, and the three rods.
        if (row % 3 == 1) {
            const int lowest = band.lowest + 5;
            setWaterSection(archive, row,
                            {A::txtEncRateSurf, A::cboPokeSurf, A::txtLevelMinSurf, A::txtLevelMaxSurf},
                            30, Surfing, lowest);
            setWaterSection(archive, row,
                            {A::txtEncRateOR, A::cboPokeOR, A::txtLevelMinOR, A::txtLevelMaxOR}, 25,
                            {Magikarp, Magikarp, Magikarp, Magikarp, Magikarp}, 3);
            setWaterSection(archive, row,
                            {A::txtEncRateGR, A::cboPokeGR, A::txtLevelMinGR, A::txtLevelMaxGR}, 50,
                            GoodRod, 10);
            setWaterSection(archive, row,
                            {A::txtEncRateSR, A::cboPokeSR, A::txtLevelMinSR, A::txtLevelMaxSR}, 75,
                            SuperRod, lowest > 30 ? lowest : 30);
        }
    }
    return archive;
}

} // namespace fernwick::SampleArchive
