// fernwick-cli import FILE PATCH [--dry-run]: a JSON patch checked in full, then
// written route by route, each as one transaction, with one flush; or with
// --dry-run only shown.
#pragma once

#include "cli/Console.h"
#include "data/GameTable.h"
#include "cli/PatchChecker.h"
#include "data/EncounterFile.h"
#include "data/FileAccess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

struct ImportArguments {
    std::filesystem::path file;
    std::string patch; // a path, or "-" for standard input
    bool dryRun = false;
    std::optional<DsGame> game = std::nullopt; // from --game: the game of a bare archive whose name says none
};

[[nodiscard]] int runImport(const ImportArguments& arguments, const Console& console);

struct ImportOutcome {
    EncounterFile found;
    PatchCheck check;
    bool written = false; // false for a dry run, a refused patch and one that changes nothing
};

// Checks patchText against the file at path, opened for reading; unless dryRun, or
// the patch has mistakes or changes nothing, then writes it (PatchWriter::write).
// game as --game gives it. Throws ArchiveError when the file cannot be read or
// written, GameNotGiven for a bare archive whose game is not known.
[[nodiscard]] ImportOutcome importPatch(FileAccess& files, const std::filesystem::path& path,
                                        std::string_view patchText, bool dryRun,
                                        std::optional<DsGame> game = std::nullopt);

} // namespace fernwick
