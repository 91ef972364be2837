// Builds the Pokédex's files for fixture ROMs: an encdata_ex of the game's
// shape with known extra encounters, the four map members of recognisable
// bytes, and area archives that match a given encounter archive or do not.
#pragma once

#include "data/formats/ExtraEncounters.h"
#include "data/game/GameTable.h"
#include "data/game/PokedexAreas.h"
#include "tests/support/FixtureRom.h"

#include <cstdint>
#include <vector>

namespace fernwick {

namespace FixturePokedex {

// The fixture's extra encounters as `game` reads them: Feebas (349) at Mt.
// Coronet B1F; honey trees led by Combee (415) and Munchlax (446) in
// Diamond's, Heracross (214) and Aipom (190) in Pearl's, Burmy (412) and
// Cherubi (420) in Platinum's; the Trophy Garden led by Clefairy and Jigglypuff
// (35, 39); the Great Marsh led by Yanma (193) before and Wooper (194) after the
// National Dex; two map dimensions and a few tiles, 36 coordinates.
[[nodiscard]] ExtraEncounters extraValues(DsGame game = DsGame::Diamond);

// encdata_ex.narc of the game: 12 members of the game's sizes holding
// extraValues(game); Diamond's and Pearl's hold both games' honey trees
// (members 2-4 Diamond's, 5-7 Pearl's), Platinum's its own in both places.
[[nodiscard]] std::vector<std::uint8_t> encdataEx(DsGame game = DsGame::Diamond);

// Members 0 to 3 of a Pokédex archive: bytes of odd lengths, so that a rebuild
// that loses or pads them is caught.
[[nodiscard]] std::vector<std::vector<std::uint8_t>> mapMembers();

// The 183 records of an encounter archive's bytes.
[[nodiscard]] std::vector<RecordBytes> records(const std::vector<std::uint8_t>& encounterArchive);

// The lists the rules give for an encounter archive and extra encounters.
[[nodiscard]] PokedexAreas::AreaLists listsFor(const std::vector<std::uint8_t>& encounterArchive,
                                               const ExtraEncounters& extra);
[[nodiscard]] PokedexAreas::AreaLists listsFor(const std::vector<std::uint8_t>& encounterArchive,
                                               DsGame game = DsGame::Diamond);

// A Pokédex archive whose lists match the encounter archive.
[[nodiscard]] std::vector<std::uint8_t> matching(const std::vector<std::uint8_t>& encounterArchive,
                                                 DsGame game = DsGame::Diamond);

// A Diamond ROM ("ADAE") around `diamond` whose Pokédex matches its encounters;
// `files` gives the room after the Pokédex archive (its bytes are filled in,
// encdata_ex's where none is given).
[[nodiscard]] FixtureRom diamondRom(const std::vector<std::uint8_t>& diamond,
                                    FixtureRom::PokedexFiles files = {});

// A ROM of `game` ("ADAE", "APAE", "CPUE") with the fixture's archives, its
// encdata_ex and a Pokédex that matches the encounters the game reads.
[[nodiscard]] FixtureRom gameRom(DsGame game, FixtureRom::PokedexFiles files = {});

} // namespace FixturePokedex

} // namespace fernwick
