// fernwick-cli import FILE PATCH [--dry-run]: a JSON patch checked in full, then
// written route by route, each as one transaction, with one flush; or with
// --dry-run only shown.
#pragma once

#include "cli/Console.h"
#include "cli/PatchChecker.h"
#include "data/EncounterFile.h"
#include "data/FileAccess.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace fernwick {

struct ImportArguments {
    std::filesystem::path file;
    std::string patch; // a path, or "-" for standard input
    bool dryRun = false;
    bool pokedex = true; // rebuild a ROM's Pokédex after writing (--no-pokedex: not)
};

[[nodiscard]] int runImport(const ImportArguments& arguments, const Console& console);

struct ImportOutcome {
    EncounterFile found;
    PatchCheck check;
    bool written = false; // false for a dry run, a refused patch and one that changes nothing
};

// Checks patchText against the file at path, opened for reading; unless dryRun, or
// the patch has mistakes or changes nothing, then writes it (PatchWriter::write).
// Throws ArchiveError when the file cannot be read or written.
[[nodiscard]] ImportOutcome importPatch(FileAccess& files, const std::filesystem::path& path,
                                        std::string_view patchText, bool dryRun);

} // namespace fernwick
