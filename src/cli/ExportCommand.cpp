#include "cli/ExportCommand.h"

#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/OutputFile.h"
#include "editor/RouteSelector.h"
#include "data/ArchiveError.h"
#include "data/RecordRange.h"
#include "data/RouteTable.h"

#include <algorithm>
#include <numeric>
#include <ostream>
#include <optional>
#include <system_error>

namespace fernwick {

namespace {

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace

Json exportRoutes(FileAccess& files, const std::filesystem::path& path, std::span<const int> rows,
                  SpeciesStyle species, std::optional<DsGame> game) {
    InputFile input = InputFile::open(files, path, game);
    const std::vector<RecordBytes> all = RecordRange::readAll(*input.opened, input.found);
    std::vector<int> chosen(rows.begin(), rows.end());
    if (chosen.empty()) {
        chosen.resize(static_cast<std::size_t>(RouteTable::RowCount));
        std::iota(chosen.begin(), chosen.end(), 0);
    }
    std::vector<RecordBytes> records;
    for (const int row : chosen) {
        records.push_back(all.at(static_cast<std::size_t>(row)));
    }
    return RouteJson::document(input.found, chosen, records, species);
}

std::string exportText(const Json& document) {
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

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
    }
    std::string text;
    try {
        text = exportText(exportRoutes(console.files, arguments.file, rows, arguments.species, arguments.game));
    } catch (const GameNotGiven& error) {
        console.report(pathText(error.path()), error.reason());
        return ExitCode::Refused;
    } catch (const ArchiveError& error) {
        console.report(pathText(error.path()), error.reason());
        return ExitCode::FileFailed;
    }
    if (!arguments.output) {
        console.out << text;
        if (const std::optional<std::string> problem = console.flushOut()) {
            console.report("standard output", "the export cannot be written: " + *problem);
            console.forgetOutFailure();
            return ExitCode::FileFailed;
        }
        return ExitCode::Done;
    }
    if (const std::optional<std::string> problem = OutputFile::replace(*arguments.output, text)) {
        console.report(pathText(*arguments.output), *problem);
        return ExitCode::FileFailed;
    }
    return ExitCode::Done;
}

} // namespace fernwick
