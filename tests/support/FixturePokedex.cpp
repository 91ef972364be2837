#include "tests/support/FixturePokedex.h"

#include "data/formats/NarcMembers.h"
#include "data/formats/PokedexArchive.h"

#include <algorithm>

namespace fernwick::FixturePokedex {

namespace {

std::vector<std::uint8_t> u32s(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t value : values) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    return bytes;
}

} // namespace

std::vector<std::uint8_t> encdataEx() {
    NarcMembers narc;
    narc.members = {
        u32s({349, 20, 25}),          // 0 Feebas and its levels
        u32s({0x11111111}),           // 1
        u32s({415, 415}),             // 2 Combee
        u32s({446}),                  // 3 Munchlax
        u32s({0x44444444}),           // 4
        u32s({214}),                  // 5 Heracross
        u32s({190}),                  // 6 Aipom
        u32s({0x77777777}),           // 7
        u32s({35, 39}),               // 8 Clefairy, Jigglypuff
        u32s({194}),                  // 9 Wooper
        u32s({193}),                  // 10 Yanma
    };
    return narc.build();
}

std::vector<std::vector<std::uint8_t>> mapMembers() {
    std::vector<std::vector<std::uint8_t>> members;
    for (std::size_t i = 0; i < PokedexArchive::KeptMembers; ++i) {
        std::vector<std::uint8_t> member(37 + 10 * i);
        for (std::size_t at = 0; at < member.size(); ++at) {
            member[at] = static_cast<std::uint8_t>(0xA0 + i * 7 + at);
        }
        members.push_back(std::move(member));
    }
    return members;
}

std::vector<RecordBytes> records(const std::vector<std::uint8_t>& encounterArchive) {
    std::vector<RecordBytes> all(RouteTable::RowCount);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto at = static_cast<std::ptrdiff_t>(RouteTable::FirstBlockOffset + RecordLength * i);
        std::copy_n(encounterArchive.begin() + at, RecordLength, all[i].begin());
    }
    return all;
}

PokedexAreas::AreaLists listsFor(const std::vector<std::uint8_t>& encounterArchive,
                                 PokedexAreas::Game game) {
    const NarcMembers extra = NarcMembers::parse(encdataEx(), "encdata_ex.narc", "it");
    return PokedexAreas::rebuild(
        records(encounterArchive),
        PokedexAreas::ExtraEncounters::fromEncdataEx(game, extra.members, "encdata_ex.narc"));
}

std::vector<std::uint8_t> matching(const std::vector<std::uint8_t>& encounterArchive,
                                   PokedexAreas::Game game) {
    return PokedexArchive::make(mapMembers(), listsFor(encounterArchive, game)).build();
}

FixtureRom diamondRom(const std::vector<std::uint8_t>& diamond, FixtureRom::PokedexFiles files) {
    files.pokedex = matching(diamond);
    files.encdataEx = encdataEx();
    return FixtureRom("ADAE", diamond, FixtureArchive().bytes(), 0, std::move(files));
}

} // namespace fernwick::FixturePokedex
