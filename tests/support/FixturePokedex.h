// Builds the Pokédex's files for fixture ROMs: an encdata_ex with known extra
// encounters, the four map members of recognisable bytes, and area archives
// that match a given encounter archive or do not.
#pragma once

#include "data/game/PokedexAreas.h"
#include "tests/support/FixtureRom.h"

#include <cstdint>
#include <vector>

namespace fernwick {

namespace FixturePokedex {

// Eleven members of u32 species: Feebas (349) first in member 0, honey trees
// Combee and Munchlax in 2 and 3 (Diamond's), Heracross and Aipom in 5 and 6
// (Pearl's), the Trophy Garden's Clefairy and Jigglypuff in 8, the Great
// Marsh's Wooper (National Dex, 9) and Yanma (10); the others hold filler.
[[nodiscard]] std::vector<std::uint8_t> encdataEx();

// Members 0 to 3 of a Pokédex archive: bytes of odd lengths, so that a rebuild
// that loses or pads them is caught.
[[nodiscard]] std::vector<std::vector<std::uint8_t>> mapMembers();

// The 183 records of an encounter archive's bytes.
[[nodiscard]] std::vector<RecordBytes> records(const std::vector<std::uint8_t>& encounterArchive);

// The lists the rules give for an encounter archive and encdataEx().
[[nodiscard]] PokedexAreas::AreaLists listsFor(const std::vector<std::uint8_t>& encounterArchive,
                                               PokedexAreas::Game game = PokedexAreas::Game::Diamond);

// A Pokédex archive whose lists match the encounter archive.
[[nodiscard]] std::vector<std::uint8_t> matching(const std::vector<std::uint8_t>& encounterArchive,
                                                 PokedexAreas::Game game = PokedexAreas::Game::Diamond);

// A Diamond ROM ("ADAE") around `diamond` whose Pokédex matches its encounters;
// `files` gives the room after the Pokédex archive (its bytes are filled in).
[[nodiscard]] FixtureRom diamondRom(const std::vector<std::uint8_t>& diamond,
                                    FixtureRom::PokedexFiles files = {});

} // namespace FixturePokedex

} // namespace fernwick
