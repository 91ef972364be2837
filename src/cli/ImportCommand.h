// fernwick-cli import FILE PATCH [--route ROUTE] [--dry-run]: a JSON patch checked
// in full, then written as one transaction, with one write of the bytes of its
// fields and one flush; or with --dry-run only shown. Every value the patch gives
// is written, also one the file holds already, so that running an import again
// after a failed write or flush puts all of it on the disk; no other byte is. The
// patch is Fernwick's document, one record in the community's layout (its route
// from --route or from its file's name, encounters_<id>.json), one of the
// community's two files of encdata_ex, or a folder of such files, each a regular
// file (a FIFO or a device there is refused).
#pragma once

#include "cli/Console.h"
#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/PokedexRebuild.h"
#include "data/formats/SaveTransaction.h"
#include "data/game/GameTable.h"
#include "editor/ExtraEncountersJson.h"
#include "editor/PatchChecker.h"
#include "editor/SaveOutcome.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fernwick {

// The largest patch read: an export of every route is about 100 KiB.
inline constexpr std::size_t PatchLimit = std::size_t{64} << 20;
inline constexpr std::string_view PatchLimitText = "64 MiB (67108864 bytes)";

struct ImportArguments {
    std::filesystem::path file;
    std::string patch; // a path, or "-" for standard input
    bool dryRun = false;
    std::optional<DsGame> game = std::nullopt; // from --game: the game of a bare archive whose name says none
    bool pokedex = true; // rebuild a ROM's Pokédex after writing (--no-pokedex: not)
    std::string route; // the route of a record in the community's layout; empty: from the file's name
    bool force = false; // write the file even when its mode forbids writing
};

[[nodiscard]] int runImport(const ImportArguments& arguments, const Console& console);

// A value of encdata_ex a patch gives: a file of its own or a key of a record's
// file (ExtraEncountersJson), where it stands.
struct ExtraGiven {
    ExtraEncountersJson::Group group = ExtraEncountersJson::Group::HoneyTree;
    Json value;
    std::string place;
};

struct ImportOutcome {
    EncounterFile found;
    PatchCheck check;
    std::vector<ExtraEncountersJson::Change> extraChanges; // the species of encdata_ex it changes
    bool extraLeftOut = false; // encdata_ex's values were given to a bare archive, which holds none
    // What the write did, as the window's save tells it: `wrote` is false for
    // a dry run, a refused patch and one that gives no field; `pokedex` is
    // what the Pokédex's part of the write did.
    SaveOutcome saved;
};

// Opens the file at path once (for reading only on a dry run), identifies it, reads
// its records once and checks patchText against them; unless dryRun, or the patch
// has mistakes or gives no field, then writes it (PatchWriter::write), with a
// ROM's Pokédex in the same transaction when `pokedex` is Rebuild. game as
// --game gives it. Throws ArchiveError when the file cannot be opened, read or
// used, GameNotGiven for a bare archive whose game is not known,
// SaveTransaction::PokedexNotRebuilt when the Pokédex cannot be rebuilt (nothing
// written), PatchWriteError when the write fails.
[[nodiscard]] ImportOutcome importPatch(FileAccess& files, const std::filesystem::path& path,
                                        std::string_view patchText, bool dryRun,
                                        std::optional<DsGame> game = std::nullopt,
                                        SaveTransaction::Pokedex pokedex = SaveTransaction::Pokedex::Leave);

// The same for a patch already read by JsonText::parse, with the values of
// encdata_ex its routes give (as importRoutes takes them).
[[nodiscard]] ImportOutcome importPatch(FileAccess& files, const std::filesystem::path& path,
                                        JsonText::Parsed patch, bool dryRun,
                                        std::optional<DsGame> game = std::nullopt,
                                        SaveTransaction::Pokedex pokedex = SaveTransaction::Pokedex::Leave,
                                        std::span<const ExtraGiven> extra = {});

// The same for route objects given one by one (records in the community's
// layout), with the values of encdata_ex given beside them: laid over the ROM's
// and written, the changed bytes alone, in the same transaction.
[[nodiscard]] ImportOutcome importRoutes(FileAccess& files, const std::filesystem::path& path,
                                         std::span<const PatchRoute> routes, bool dryRun,
                                         std::optional<DsGame> game = std::nullopt,
                                         SaveTransaction::Pokedex pokedex = SaveTransaction::Pokedex::Leave,
                                         std::span<const ExtraGiven> extra = {});

// The transaction of an import and of every edit of many routes at once: opens
// the file at path once (for reading only on a dry run), identifies it, reads
// its records once and has `edit` make the changes from them (with the opened
// file and what it is, for what else an edit reads there, such as a ROM's base
// stats); unless dryRun, or the changes have mistakes or give no field, then
// writes them (PatchWriter::write), with a ROM's Pokédex in the same
// transaction when `pokedex` is Rebuild, and the values `extra` gives of a
// ROM's encdata_ex that differ from it. Throws as importPatch does, and
// whatever `edit` throws (before anything is written).
using RecordEdit = std::function<PatchCheck(OpenFile& file, const EncounterFile& found,
                                            std::span<const RecordBytes> records)>;
[[nodiscard]] ImportOutcome
editRecords(FileAccess& files, const std::filesystem::path& path, bool dryRun,
            std::optional<DsGame> game, const RecordEdit& edit,
            SaveTransaction::Pokedex pokedex = SaveTransaction::Pokedex::Leave,
            std::span<const ExtraGiven> extra = {});

// Runs `write` (an import's or an edit's editRecords) into `outcome`; when it
// throws, says on the console what failed and what became of `file` ("run the
// same <command> again" where that finishes a write cut short) and gives the
// exit code. None when it succeeded.
[[nodiscard]] std::optional<int> reportFailedWrite(const Console& console,
                                                   const std::filesystem::path& file,
                                                   std::string_view command,
                                                   const std::function<ImportOutcome()>& write,
                                                   ImportOutcome& outcome);

// Says what a write that succeeded (or a dry run) changed: a line per changed
// field, then how many changes to how many routes were written, or would be on
// a dry run; `unchanged` when nothing changes; then what the Pokédex's part did.
// Gives Done, also when standard output fails after the file was written.
[[nodiscard]] int reportWritten(const Console& console, const std::filesystem::path& file,
                                const ImportOutcome& outcome, bool dryRun,
                                std::string_view unchanged);

} // namespace fernwick
