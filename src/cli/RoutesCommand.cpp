/*
 * Lists the whole route table, as JSON or as text, without reading a single record's contents. The
 * opened file supplies the game, which decides the maps, and the place of its archive, which
 * decides the offsets in the file. Both printers walk the rows in ascending order and build their
 * whole result before writing, so an ArchiveError on the way leaves the output empty. runRoutes
 * picks the printer and turns that error into an exit code.
 */
#include "cli/RoutesCommand.h"

#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/TextTable.h"
#include "data/files/ArchiveError.h"
#include "data/game/RouteTable.h"
#include "editor/JsonText.h"
#include "editor/RouteJson.h"

#include <ostream>

namespace fernwick {

namespace {

void printJson(std::ostream& out, const EncounterFile& found) {
    Json routes = Json::array();
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        Json route = Json::object();
        const ArchiveOffset block = RouteTable::blockOffset(row);
        route["row"] = row;
        route["name"] = std::string(RouteTable::name(row));
        route["id"] = std::string(RouteTable::id(row));
        route["offset"] = block;
        // For a bare archive this equals "offset", since the archive starts at byte 0 of the file;
        // in a ROM it is further on by the archive's start.
        route["file_offset"] = found.recordOffset(block);
        Json maps = Json::array();
        // found.game must hold a value by now, as the maps differ by game. A record without maps
        // gives an empty array here, where the table shows "-".
        for (const std::string_view map : RouteTable::maps(row, found.game.value())) {
            maps.push_back(std::string(map));
        }
        route["maps"] = std::move(maps);
        routes.push_back(std::move(route));
    }
    Json document = Json::object();
    document["source"] = RouteJson::source(found);
    document["routes"] = std::move(routes);
    // With the replace handler, bytes that are not valid UTF-8 come out as U+FFFD instead of
    // making dump throw.
    out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

void printTable(std::ostream& out, const EncounterFile& found) {
    using Align = TextTable::Align;
    const bool rom = found.kind == EncounterFile::Kind::Rom;
    std::vector<TextTable::Column> columns = {{"row", Align::Right}, {"name"}, {"id"}, {"offset", Align::Right}};
    if (rom) {
        columns.push_back({"in the ROM", Align::Right});
    }
    // The maps are the game's own: Platinum names its maps in its own way.
    columns.push_back({std::string(found.gameName()) + " maps"});
    TextTable table(std::move(columns));
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        const ArchiveOffset block = RouteTable::blockOffset(row);
        std::string maps;
        for (const std::string_view map : RouteTable::maps(row, found.game.value())) {
            maps += (maps.empty() ? "" : ", ") + std::string(map);
        }
        std::vector<std::string> cells = {std::to_string(row), std::string(RouteTable::name(row)),
                                          std::string(RouteTable::id(row)), std::to_string(block)};
        // This must follow the same condition as the heading above, or the maps would land under
        // the wrong column.
        if (rom) {
            cells.push_back(std::to_string(found.recordOffset(block)));
        }
        cells.push_back(maps.empty() ? "-" : maps);
        table.addRow(std::move(cells));
    }
    table.print(out);
}

} // namespace

int runRoutes(const RoutesArguments& arguments, const Console& console) {
    try {
        const InputFile input = InputFile::open(console.files, arguments.file, arguments.game);
        if (arguments.json) {
            printJson(console.out, input.found);
        } else {
            printTable(console.out, input.found);
        }
        return ExitCode::Done;
    } catch (const ArchiveError& error) {
        // Other exceptions, such as std::bad_alloc, pass through to the caller.
        return reportUnreadFile(console, error);
    }
}

} // namespace fernwick
