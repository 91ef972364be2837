/*
 * Prints what one argument names, either a page of extra encounters or a single route, as a table
 * or as JSON. The argument is tried as an extra page first and only then as a route. Both paths
 * read through console.files, write results to console.out and turn an ArchiveError into a
 * reported exit code. Other exceptions pass through to the caller.
 */
#include "cli/ShowCommand.h"

#include "cli/ExitCode.h"
#include "cli/ExportCommand.h"
#include "cli/ExtraPages.h"
#include "cli/InputFile.h"
#include "cli/RouteSummary.h"
#include "cli/TextTable.h"
#include "data/files/ArchiveError.h"
#include "data/game/RouteTable.h"
#include "editor/EncounterTable.h"
#include "editor/RouteSelector.h"

#include <ostream>

namespace fernwick {

namespace {

// The encdata_ex of the file: a bare encdata_ex.narc's, a ROM's arc/encdata_ex.narc;
// none for a ROM without one or a bare encounter archive.
std::optional<ExtraEncountersFile> extraOf(const ShowArguments& arguments, const Console& console) {
    // A bare encdata_ex file is recognised before InputFile::open, which serves the other inputs.
    if (ExtraPages::isBareFile(arguments.file)) {
        return ExtraPages::readBare(console.files, arguments.file, arguments.game);
    }
    InputFile input = InputFile::open(console.files, arguments.file, arguments.game);
    return ExtraEncountersFile::find(*input.opened, input.found);
}

// "Honey trees", then a table of each list's slots and their species.
void printPage(std::ostream& out, ExtraPages::Page page, const ExtraEncounters& values) {
    out << ExtraPages::name(page) << '\n';
    using Align = TextTable::Align;
    TextTable table({{"list"}, {"slot", Align::Right}, {"species"}});
    for (const ExtraPages::List& list : ExtraPages::lists(page, values)) {
        for (std::size_t at = 0; at < list.species.size(); ++at) {
            // A list without a name of its own shows the page's short name, so the first column is
            // not left blank. Slots count from 1 on screen: index 0 prints as "1".
            table.addRow({list.name.empty() ? std::string(ExtraPages::shortName(page)) : std::string(list.name),
                          std::to_string(at + 1), EncounterTable::speciesName(list.species[at])});
        }
    }
    table.print(out);
}

int showPage(const ShowArguments& arguments, ExtraPages::Page page, const Console& console) {
    try {
        const std::optional<ExtraEncountersFile> extra = extraOf(arguments, console);
        // An empty optional means the file was read but holds no such data, which is a refusal; a
        // file that cannot be read arrives as an ArchiveError below.
        if (!extra) {
            console.report(pathText(arguments.file),
                           "it holds no " + std::string(ExtraEncountersFile::RomPath) + ", so no \"" +
                               std::string(ExtraPages::name(page)) +
                               "\": those lie in a Diamond, Pearl or Platinum ROM or a bare " +
                               std::string(ExtraEncountersFile::FileName) + ", never in an encounter archive.");
            return ExitCode::Refused;
        }
        if (arguments.json) {
            console.out << exportText(ExtraEncountersJson::value(ExtraPages::group(page), extra->values(),
                                                                 SpeciesStyle::Constants));
        } else {
            printPage(console.out, page, extra->values());
        }
        return ExitCode::Done;
    } catch (const ArchiveError& error) {
        return reportUnreadFile(console, error);
    }
}

} // namespace

int runShow(const ShowArguments& arguments, const Console& console) {
    if (const std::optional<ExtraPages::Page> page = ExtraPages::fromArgument(arguments.route)) {
        return showPage(arguments, *page, console);
    }
    const RouteSelector::Choice choice = RouteSelector::choose(arguments.route);
    // The route is settled before the file is opened, so an unknown or unclear one is refused
    // without touching the disk.
    if (!choice.row) {
        console.report(pathText(arguments.file), choice.problem);
        return ExitCode::Refused;
    }
    try {
        if (arguments.json) {
            // The export takes a list of rows, so the single route goes in as an array of one.
            const int rows[] = {*choice.row};
            // The document is built in full before anything is output, so an ArchiveError while
            // exporting leaves no partial JSON.
            console.out << exportText(
                exportRoutes(console.files, arguments.file, rows, SpeciesStyle::Constants, arguments.game));
            return ExitCode::Done;
        }
        InputFile input = InputFile::open(console.files, arguments.file, arguments.game);
        // The row becomes a byte offset within the archive, not the file: row 2 gives 1516 + 2 *
        // 424 = 2364. In a ROM, readRecord works from where the archive starts.
        const RecordBytes record = input.found.readRecord(*input.opened, RouteTable::blockOffset(*choice.row));
        RouteSummary::print(console.out, *choice.row, record, input.found);
        return ExitCode::Done;
    } catch (const ArchiveError& error) {
        return reportUnreadFile(console, error);
    }
}

} // namespace fernwick
