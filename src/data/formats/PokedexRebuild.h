// The Pokédex's area archive of a ROM kept in step with its encounters: read
// the archive and encdata_ex from the ROM and rebuild the area lists from the
// records as they are or as a save will leave them; SaveTransaction writes the
// archive back, only when it differs.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/ExtraEncounters.h"
#include "data/formats/NdsRom.h"
#include "data/formats/PokedexArchive.h"
#include "data/game/PokedexAreas.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fernwick {

namespace PokedexRebuild {

// The path of the Pokédex's area archive in the ROM of game code `gameCode`
// (Diamond "ADA…", Pearl "APA…", Platinum "CPU…"); empty for any other.
[[nodiscard]] std::string_view archivePath(std::string_view gameCode);

// Why a file's Pokédex is not rebuilt, or what its rebuild did.
enum class Outcome {
    BareArchive, // a bare encounter archive holds no Pokédex
    NoPokedex,   // a ROM without the Pokédex's archive or encdata_ex
    Unchanged,   // the Pokédex already shows what the encounters give
    Updated,     // the archive was rewritten
};

// The ROM's Pokédex as it is, and as the rules give it.
struct State {
    Outcome outcome = Outcome::BareArchive;
    std::string missing; // the file a NoPokedex ROM lacks
    std::optional<PokedexArchive> archive;
    std::uint16_t fileId = 0;
    PokedexAreas::AreaLists held;    // what the ROM's archive shows now
    PokedexAreas::AreaLists rebuilt; // what the encounters give
    std::optional<ExtraEncountersFile> extra; // encdata_ex, with the pending pieces over it
};

// Reads the Pokédex of the file `found` describes through `file` (its header,
// FAT entries, the Pokédex archive, encdata_ex and the 183 records, with the
// pieces of `pending` laid over the records and encdata_ex as a save is to
// write them; a piece elsewhere changes neither). The
// outcome is Unchanged or Updated-to-be for a ROM whose Pokédex can be rebuilt.
// Throws ArchiveError(path, reason) for a file that cannot be read or an
// archive that is not one.
[[nodiscard]] State read(OpenFile& file, const EncounterFile& found, std::span<const SpanWrite> pending = {});

// What a rebuild did, or why there was nothing to rebuild (SaveTransaction
// makes it with a save, or with no record at all to rebuild the Pokédex alone).
struct Result {
    Outcome outcome = Outcome::BareArchive;
    std::string missing;
    std::vector<PokedexAreas::SpeciesChange> changes;
    std::optional<FilePlacement> placement; // where the archive was written
};

// One line for the user: "Pokédex areas updated: +Pikachu (Route 201)", or why
// nothing was rebuilt; empty for Unchanged.
[[nodiscard]] std::string message(const Result& result);

} // namespace PokedexRebuild

} // namespace fernwick
