/*
 * Puts together extra encounters and area lists known in advance and wraps them into archives and
 * whole ROMs. extraValues is the common source: encdataEx encodes its values, while listsFor hands
 * its species to PokedexAreas::rebuild with the records cut from an encounter archive, so the two
 * agree when asked for the same game. matching joins such lists with the map members into a
 * Pokédex archive, and diamondRom and gameRom pass the results to FixtureRom. No state is kept
 * between calls.
 */
#include "tests/support/FixturePokedex.h"

#include "data/formats/NarcMembers.h"
#include "data/formats/PokedexArchive.h"

#include <algorithm>
#include <numeric>

namespace fernwick::FixturePokedex {

namespace {

// Fills `out` from `first` on, then counting up from `from`.
template <std::size_t N>
void counting(std::array<ExtraEncounters::Species, N>& out, std::initializer_list<std::uint32_t> first,
          std::uint32_t from) {
    // The count starts at index 0 and `first` then overwrites the front, so {415, 446} from 265
    // gives 415, 446, 267, 268 and so on, not 265 after 446. `first` must not be longer than the
    // array.
    std::iota(out.begin(), out.end(), from);
    std::copy(first.begin(), first.end(), out.begin());
}

// Yields 22 bytes, low byte first: three u32 values, then the five tiles. Tile 585 (0x0249)
// becomes 49 02.
std::vector<std::uint8_t> tilesMember() {
    // Two map dimensions (u32), then five u16 tile numbers.
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t value : {2u, 228u, 300u}) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    for (const std::uint16_t tile : {585, 586, 617, 1033, 1658}) {
        bytes.push_back(static_cast<std::uint8_t>(tile));
        bytes.push_back(static_cast<std::uint8_t>(tile >> 8));
    }
    return bytes;
}

// Yields 144 bytes, four for each x and y pair, low byte first. x runs from 100 to 205 and y from
// 700 to 875; pair 1 is (103, 705), stored as 67 00 C1 02.
std::vector<std::uint8_t> coordinatesMember() {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t i = 0; i < 36; ++i) {
        const std::uint16_t x = static_cast<std::uint16_t>(100 + 3 * i);
        const std::uint16_t y = static_cast<std::uint16_t>(700 + 5 * i);
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8),
                                   static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(y >> 8)});
    }
    return bytes;
}

} // namespace

// Only the honey trees depend on the game; Feebas, the garden, the marsh, the tiles and the
// coordinates are the same for all three.
ExtraEncounters extraValues(DsGame game) {
    ExtraEncounters values;
    values.feebas = 349;
    switch (game) {
    case DsGame::Diamond:
        counting(values.honeyCommon, {415, 446}, 265);
        counting(values.honeyUncommon, {266}, 300);
        counting(values.honeyRare, {446}, 310);
        break;
    case DsGame::Pearl:
        counting(values.honeyCommon, {214, 190}, 270);
        counting(values.honeyUncommon, {267}, 320);
        counting(values.honeyRare, {214}, 330);
        break;
    case DsGame::Platinum:
        counting(values.honeyCommon, {412, 420}, 280);
        counting(values.honeyUncommon, {268}, 340);
        counting(values.honeyRare, {420}, 350);
        break;
    }
    counting(values.trophyGarden, {35, 39}, 100);
    counting(values.marshBefore, {193}, 150);
    counting(values.marshAfter, {194}, 200);
    values.feebasTiles = tilesMember();
    values.binocularCoordinates = coordinatesMember();
    return values;
}

std::vector<std::uint8_t> encdataEx(DsGame game) {
    std::vector<std::vector<std::uint8_t>> members =
        ExtraEncountersFile::encode(extraValues(game), game, {});
    if (game != DsGame::Platinum) {
        // Both tables of honey trees, each game's in its own members.
        const DsGame other = game == DsGame::Diamond ? DsGame::Pearl : DsGame::Diamond;
        // Each pass takes the members of the pass before as its base, so the honey trees of both
        // games end up in one set. The game asked for is encoded last.
        members = ExtraEncountersFile::encode(extraValues(other), other, members);
        members = ExtraEncountersFile::encode(extraValues(game), game, members);
    }
    NarcMembers narc;
    narc.members = std::move(members);
    return narc.build();
}

std::vector<std::vector<std::uint8_t>> mapMembers() {
    std::vector<std::vector<std::uint8_t>> members;
    for (std::size_t i = 0; i < PokedexArchive::KeptMembers; ++i) {
        // The lengths 37, 47, 57 and so on are odd and differ from each other, and the first byte
        // moves by 7 per member (A0, A7, AE), so swapped, cut or padded members show up in a
        // comparison.
        std::vector<std::uint8_t> member(37 + 10 * i);
        for (std::size_t at = 0; at < member.size(); ++at) {
            member[at] = static_cast<std::uint8_t>(0xA0 + i * 7 + at);
        }
        members.push_back(std::move(member));
    }
    return members;
}

// Cuts the records out at fixed places, record i at 1516 + RecordLength * i, without reading the
// NARC framing. The bytes must therefore have the fixture's framing and reach to the end of the
// last record.
std::vector<RecordBytes> records(const std::vector<std::uint8_t>& encounterArchive) {
    std::vector<RecordBytes> all(RouteTable::RowCount);
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::copy_n(encounterArchive.begin() + static_cast<std::ptrdiff_t>(1516 + RecordLength * i),
                    RecordLength, all[i].begin());
    }
    return all;
}

PokedexAreas::AreaLists listsFor(const std::vector<std::uint8_t>& encounterArchive, const ExtraEncounters& extra) {
    return PokedexAreas::rebuild(records(encounterArchive), extra.pokedexSpecies());
}

PokedexAreas::AreaLists listsFor(const std::vector<std::uint8_t>& encounterArchive, DsGame game) {
    return listsFor(encounterArchive, extraValues(game));
}

// `game` selects only the extra encounters; the caller has to pass the encounter archive that this
// game reads.
std::vector<std::uint8_t> matching(const std::vector<std::uint8_t>& encounterArchive, DsGame game) {
    return PokedexArchive::make(mapMembers(), listsFor(encounterArchive, game)).build();
}

FixtureRom diamondRom(const std::vector<std::uint8_t>& diamond, FixtureRom::PokedexFiles files) {
    // Any Pokédex the caller put in `files` is replaced. A given encdata_ex is kept, but the lists
    // are still built from Diamond's extraValues, so they match that archive only if it holds the
    // same species.
    files.pokedex = matching(diamond);
    if (files.encdataEx.empty()) {
        files.encdataEx = encdataEx(DsGame::Diamond);
    }
    return FixtureRom("ADAE", diamond, FixtureArchive().bytes(), 0, std::move(files));
}

FixtureRom gameRom(DsGame game, FixtureRom::PokedexFiles files) {
    files.encdataEx = encdataEx(game);
    switch (game) {
    case DsGame::Diamond:
        // encdata_ex is already filled in here, so diamondRom leaves it as it is.
        return diamondRom(FixtureArchive().bytes(), std::move(files));
    case DsGame::Pearl: {
        // Pearl's archive has shifted record bytes while Diamond's stays plain, so lists built
        // from the wrong one of the two come from other bytes.
        const std::vector<std::uint8_t> pearl = FixtureRom::gameArchive(FixtureRom::Archive::Pearl);
        files.pokedex = matching(pearl, game);
        files.pokedexName = "zukan_enc_pearl.narc";
        return FixtureRom("APAE", FixtureArchive().bytes(), pearl, 0, std::move(files));
    }
    case DsGame::Platinum:
        break;
    }
    // The constructor adds this same gameArchive to an image whose code starts with CPU, so the
    // lists have to be built from it and not from the two archives passed below.
    files.pokedex = matching(FixtureRom::gameArchive(FixtureRom::Archive::Platinum), game);
    files.pokedexName = "zukan_enc_platinum.narc";
    return FixtureRom("CPUE", FixtureArchive().bytes(), FixtureArchive().bytes(), 0, std::move(files));
}

} // namespace fernwick::FixturePokedex
