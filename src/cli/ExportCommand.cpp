/*
 * Reads encounter records from one file and writes them as a JSON document, as a table, or as one
 * JSON file per record in a folder. runExport first turns the route arguments into row numbers
 * without duplicates, then refuses what would overwrite the wrong file, and reads the input after
 * that. An empty list of rows stands for every row all the way down to readChosen, which fills it
 * in. Reading failures travel as ArchiveError up to runExport or writeSplit, where they become an
 * exit status.
 */
#include "cli/ExportCommand.h"

#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/OutputFile.h"
#include "data/files/ArchiveError.h"
#include "data/files/FileReplacement.h"
#include "data/formats/RecordRange.h"
#include "data/game/RouteTable.h"
#include "editor/EncounterTable.h"
#include "editor/RouteList.h"
#include "editor/RouteSelector.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

namespace fernwick {

namespace {

// Compares the files and not the spelling of their paths, so a relative path or a link to the
// input is recognised too. A path that does not exist yet counts as a different file, which is the
// usual case for a new output.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// The chosen rows (every row when none are) and their records, with one read.
struct ChosenRecords {
    EncounterFile found;
    std::vector<int> rows;
    // Runs parallel to rows: records[i] belongs to rows[i], which is a table row's position and
    // not its row number unless every row was read.
    std::vector<RecordBytes> records;
};

// Reads the whole range once and picks from it, keeping the order of rows. For rows 12 and 3,
// records[0] is that of row 12.
ChosenRecords readChosen(FileAccess& files, const std::filesystem::path& path, std::span<const int> rows,
                         std::optional<DsGame> game) {
    InputFile input = InputFile::open(files, path, game);
    const RecordRange::Records all = RecordRange::readAll(*input.opened, input.found);
    ChosenRecords chosen{input.found, std::vector<int>(rows.begin(), rows.end()), {}};
    // Empty means every row: the list becomes 0 to RowCount - 1.
    if (chosen.rows.empty()) {
        chosen.rows.resize(static_cast<std::size_t>(RouteTable::RowCount));
        std::iota(chosen.rows.begin(), chosen.rows.end(), 0);
    }
    for (const int row : chosen.rows) {
        chosen.records.push_back(all.at(static_cast<std::size_t>(row)));
    }
    return chosen;
}

// Replaces the file at path with text; the reason when it cannot.
int writeWhole(const Console& console, const std::filesystem::path& path, std::string_view text,
               FileReplacement::Link link) {
    // The link argument decides what happens to a symbolic link at path: split files refuse it, -o
    // follows it.
    try {
        FileReplacement::replace(path, text, {link});
    } catch (const ArchiveError& error) {
        console.report(pathText(path), error.reason());
        return ExitCode::FileFailed;
    }
    return ExitCode::Done;
}

// Writes each record of rows (every record when it is empty) to its own file
// in folder, made if it is missing.
int writeSplit(const ExportArguments& arguments, const Console& console, std::vector<int> rows) {
    // Dereferenced without a check, so the caller must have made sure that split is set, as
    // runExport does.
    const std::filesystem::path& folder = *arguments.split;
    ChosenRecords chosen;
    try {
        // Reads every row even if few are wanted: the loop below indexes the records by row
        // number, so record 5 has to sit at position 5. It also comes before the folder is made,
        // so an unreadable input leaves no new folder behind.
        chosen = readChosen(console.files, arguments.file, {}, arguments.game);
    } catch (const ArchiveError& error) {
        return reportUnreadFile(console, error);
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The returned value of create_directories is of no use here, since it is false for a folder
    // that already exists; the error and the kind of the path decide instead.
    if (error || !std::filesystem::is_directory(folder)) {
        console.report(pathText(folder), "it is not a folder and cannot be made one" +
                                             (error ? ": " + error.message() : std::string()));
        return ExitCode::FileFailed;
    }
    if (rows.empty()) {
        rows = chosen.rows;
    }
    for (const int row : rows) {
        const std::filesystem::path path = folder / RouteJson::communityFileName(row);
        const Json record = RouteJson::communityRecord(row, chosen.records.at(static_cast<std::size_t>(row)),
                                                       arguments.species);
        // A file of the folder is replaced where it stands, never through a
        // symbolic link, which could lead out of the folder.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            console.report(pathText(path), "it is a symbolic link, and the export writes into the folder alone; "
                                           "remove the link or give another folder. The files before it were "
                                           "written");
            return ExitCode::Refused;
        }
        if (!arguments.force) {
            if (const std::optional<std::string> kind = OutputFile::recognised(console.files, path)) {
                console.report(pathText(path), "it is " + *kind + "; give another folder, or --force to replace "
                                                                  "it. The files before it were written");
                return ExitCode::Refused;
            }
            if (const auto refused = OutputFile::forbiddenByMode(path)) {
                console.report(pathText(path), *refused + ". The files before it were written");
                return ExitCode::Refused;
            }
        }
        // The first file that fails ends the export with its status; files written before it stay
        // in the folder.
        if (const int written = writeWhole(console, path, communityText(record), FileReplacement::Link::Refuse);
            written != ExitCode::Done) {
            return written;
        }
    }
    return ExitCode::Done;
}

// The table of the rows' slots in the format asked for, the rows in the order
// of the route list.
std::string tableText(FileAccess& files, const ExportArguments& arguments, std::vector<int> rows) {
    // Sorted in a copy, so a table lists rows 12 and 3 as 3 and 12, while the JSON document keeps
    // the order in which they were named.
    std::sort(rows.begin(), rows.end());
    const ChosenRecords chosen = readChosen(files, arguments.file, rows, arguments.game);
    const std::vector<EncounterTable::Row> table =
        EncounterTable::rows(chosen.rows, chosen.records);
    if (arguments.format == "csv") {
        return EncounterTable::csv(table);
    }
    if (arguments.format == "markdown") {
        return EncounterTable::markdown(table);
    }
    // Reached by whatever format is not csv or markdown, so a new format needs its own branch
    // above this line.
    return EncounterTable::html(table, "Wild encounters of " +
                                           std::string(chosen.found.gameName()) + ": " +
                                           pathText(arguments.file.filename()));
}

} // namespace

// Lets ArchiveError through to its caller; an empty rows exports every row.
Json exportRoutes(FileAccess& files, const std::filesystem::path& path, std::span<const int> rows,
                  SpeciesStyle species, std::optional<DsGame> game) {
    const ChosenRecords chosen = readChosen(files, path, rows, game);
    return RouteJson::document(chosen.found, chosen.rows, chosen.records, species);
}

// Indents by two spaces, keeps characters beyond ASCII as they are and replaces invalid UTF-8
// instead of throwing.
std::string exportText(const Json& document) {
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The same as exportText but indented by four spaces; writeSplit uses it for its files.
std::string communityText(const Json& record) {
    return record.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The first problem ends the command, and every check here runs before the input is read.
int runExport(const ExportArguments& arguments, const Console& console) {
    std::vector<int> rows;
    for (const std::string& route : arguments.routes) {
        const RouteSelector::Choice choice = RouteSelector::choose(route);
        if (!choice.row) {
            console.report(pathText(arguments.file), choice.problem);
            return ExitCode::Refused;
        }
        // A route named twice is exported once, where it was first named.
        if (std::find(rows.begin(), rows.end(), *choice.row) == rows.end()) {
            rows.push_back(*choice.row);
        }
    }
    // The list adds to the routes named one by one: if those gave rows 4 and 2 and the list gives
    // 2 and 7, the result is 4, 2, 7.
    if (!arguments.routeList.empty()) {
        const RouteList::Choice listed = RouteList::choose(arguments.routeList);
        if (!listed.problem.empty()) {
            console.report(pathText(arguments.file), listed.problem);
            return ExitCode::Refused;
        }
        for (const int row : listed.rows) {
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
                rows.push_back(row);
            }
        }
    }
    if (arguments.split && arguments.format != "json") {
        console.report(pathText(*arguments.split),
                       "--split writes the community's JSON files; a table of --format " +
                           arguments.format + " goes to -o or standard output");
        return ExitCode::Refused;
    }
    // Returns before the checks on output, which concern a single file; writeSplit makes the
    // matching checks for each of its own files.
    if (arguments.split) {
        return writeSplit(arguments, console, rows);
    }
    // Placed outside the force test below, so that even --force cannot replace the input with its
    // own export.
    if (arguments.output && sameFile(*arguments.output, arguments.file)) {
        console.report(pathText(*arguments.output), "it is the file the routes are read from; the export would "
                                                    "replace it. Nothing was written");
        return ExitCode::Refused;
    }
    if (arguments.output && !arguments.force) {
        if (const std::optional<std::string> kind = OutputFile::recognised(console.files, *arguments.output)) {
            console.report(pathText(*arguments.output), "it is " + *kind +
                                                            "; give another name, or --force to replace it. "
                                                            "Nothing was written");
            return ExitCode::Refused;
        }
        if (const auto refused = OutputFile::forbiddenByMode(*arguments.output)) {
            console.report(pathText(*arguments.output), *refused + "; nothing was written");
            return ExitCode::Refused;
        }
    }
    // The text is complete before the output is touched, so a failed read leaves an existing
    // output file as it was.
    std::string text;
    try {
        text = arguments.format == "json"
                   ? exportText(exportRoutes(console.files, arguments.file, rows, arguments.species,
                                             arguments.game))
                   : tableText(console.files, arguments, rows);
    } catch (const ArchiveError& error) {
        return reportUnreadFile(console, error);
    }
    if (!arguments.output) {
        console.out << text;
        // A stream buffers what it is given, so a full disk or a closed pipe may show only at the
        // flush; without it the command could report Done for lost output.
        if (const std::optional<std::string> problem = console.flushOut()) {
            console.report("standard output", "the export cannot be written: " + *problem);
            console.forgetOutFailure();
            return ExitCode::FileFailed;
        }
        return ExitCode::Done;
    }
    // -o names its file: a symbolic link there is followed to the file it leads to.
    return writeWhole(console, *arguments.output, text, FileReplacement::Link::Follow);
}

} // namespace fernwick
