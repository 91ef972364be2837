/*
 * Resolves the route text to a row first, so a route that can't be resolved is refused before the
 * file is opened. The row then goes either to the exporter, for JSON, or to a read of its one
 * record that RouteSummary prints.
 */
#include "cli/ShowCommand.h"

#include "cli/ExitCode.h"
#include "cli/ExportCommand.h"
#include "cli/InputFile.h"
#include "cli/RouteSummary.h"
#include "data/files/ArchiveError.h"
#include "data/game/RouteTable.h"
#include "editor/RouteSelector.h"

namespace fernwick {

int runShow(const ShowArguments& arguments, const Console& console) {
    const RouteSelector::Choice choice = RouteSelector::choose(arguments.route);
    if (!choice.row) {
        console.report(pathText(arguments.file), choice.problem);
        return ExitCode::Refused;
    }
    try {
        if (arguments.json) {
            // The exporter takes a list of rows, so one route is a list of one.
            const int rows[] = {*choice.row};
            console.out << exportText(
                exportRoutes(console.files, arguments.file, rows, SpeciesStyle::Constants, arguments.game));
            return ExitCode::Done;
        }
        // Not const, because readRecord takes the open file by a non-const reference.
        InputFile input = InputFile::open(console.files, arguments.file, arguments.game);
        const RecordBytes record = input.found.readRecord(*input.opened, RouteTable::blockOffset(*choice.row));
        RouteSummary::print(console.out, *choice.row, record, input.found);
        return ExitCode::Done;
    } catch (const ArchiveError& error) {
        return reportUnreadFile(console, error);
    }
}

} // namespace fernwick
