// fernwick-cli export FILE [ROUTE…] [--routes …] [-o OUT [--force] | --split DIR]
// [--species numbers] [--format json|csv|markdown|html]: routes as the JSON document
// that import reads back, one file per record in the community's layout, or a
// table of their slots for reading (EncounterTable), in the order of the route
// list. OUT is replaced whole or not at all, and never when it is an archive or
// a ROM, unless --force.
#pragma once

#include "cli/Console.h"
#include "data/files/FileAccess.h"
#include "data/game/GameTable.h"
#include "editor/JsonText.h"
#include "editor/RouteJson.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fernwick {

struct ExportArguments {
    std::filesystem::path file;
    std::vector<std::string> routes; // rows or names; every route when empty
    std::vector<std::string> routeList; // from --routes: as RouteList takes them (ranges, all)
    std::string format =
        "json"; // or "csv", "markdown", "html": a table of the slots (EncounterTable)
    std::optional<std::filesystem::path> output;
    std::optional<std::filesystem::path> split; // a folder for one file per record
    bool force = false; // replace an output file that is an archive or a ROM
    SpeciesStyle species = SpeciesStyle::Constants;
    std::optional<DsGame> game = std::nullopt; // from --game: the game of a bare archive whose name says none
};

[[nodiscard]] int runExport(const ExportArguments& arguments, const Console& console);

// The export document of the rows given (every row when rows is empty) of the
// file at path, read with one read of its records; game as --game gives it.
// Throws ArchiveError, GameNotGiven for a bare archive whose game is not known.
[[nodiscard]] Json exportRoutes(FileAccess& files, const std::filesystem::path& path, std::span<const int> rows,
                                SpeciesStyle species, std::optional<DsGame> game = std::nullopt);

// The document as the export writes it: two-space indents, UTF-8, a final line break.
[[nodiscard]] std::string exportText(const Json& document);

// A record's file in the community's layout as the split export writes it:
// four-space indents, as their files are, and a final line break.
[[nodiscard]] std::string communityText(const Json& record);

} // namespace fernwick
