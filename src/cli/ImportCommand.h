// fernwick-cli import FILE PATCH [--route ROUTE] [--dry-run]: a JSON patch checked
// in full, then written route by route, each as one transaction, with one flush;
// or with --dry-run only shown. The patch is Fernwick's document, one record in
// the community's layout (its route from --route or from its file's name,
// encounters_<id>.json), or a folder of such files.
#pragma once

#include "cli/Console.h"
#include "cli/PatchChecker.h"
#include "data/EncounterFile.h"
#include "data/FileAccess.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace fernwick {

struct ImportArguments {
    std::filesystem::path file;
    std::string patch; // a path, or "-" for standard input
    bool dryRun = false;
    std::string route; // the route of a record in the community's layout; empty: from the file's name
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

// The same for route objects given one by one (records in the community's layout).
[[nodiscard]] ImportOutcome importRoutes(FileAccess& files, const std::filesystem::path& path,
                                         std::span<const PatchRoute> routes, bool dryRun);

} // namespace fernwick
