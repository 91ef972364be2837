#include "cli/ImportCommand.h"

#include "cli/ChangeLine.h"
#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/JsonText.h"
#include "cli/PatchWriter.h"
#include "cli/RouteJson.h"
#include "cli/RouteSelector.h"
#include "data/ArchiveError.h"
#include "data/RouteTextFields.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <system_error>

namespace fernwick {

namespace {

std::string systemReason(int error) {
    return error != 0 ? std::generic_category().message(error) : "the system gave no reason";
}

// The patch's text, from standard input for "-"; or why it cannot be read.
struct PatchText {
    std::optional<std::string> text;
    std::string problem;
};

PatchText readPatch(const ImportArguments& arguments, const Console& console) {
    if (arguments.patch == "-") {
        std::ostringstream text;
        text << console.in.rdbuf();
        if (console.in.bad()) {
            return {std::nullopt, "it cannot be read"};
        }
        return {text.str(), {}};
    }
    const std::filesystem::path path = pathFromArgument(arguments.patch);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return {std::nullopt, "it is a directory, not a file"};
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, systemReason(errno)};
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return {std::nullopt, "it cannot be read: " + systemReason(errno)};
    }
    return {std::move(text), {}};
}

// Text read from a file; or why it cannot be read.
PatchText readFile(const std::filesystem::path& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, systemReason(errno)};
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return {std::nullopt, "it cannot be read: " + systemReason(errno)};
    }
    return {std::move(text), {}};
}

// Whether parsed JSON is one record in the community's layout rather than
// Fernwick's document, which lists its routes under "routes".
bool isCommunityRecord(const Json& value) {
    return value.is_object() && !value.contains("routes") && !value.contains("format");
}

// The row of a community record's file: "encounters_route_201.json" is row 140's.
std::optional<int> rowOfFileName(const std::filesystem::path& path) {
    const std::string name = pathText(path.filename());
    constexpr std::string_view Prefix = "encounters_";
    constexpr std::string_view Suffix = ".json";
    if (name.size() <= Prefix.size() + Suffix.size() || !name.starts_with(Prefix) || !name.ends_with(Suffix)) {
        return std::nullopt;
    }
    return RouteSelector::rowWithId(
        std::string_view(name).substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size()));
}

// The patch as read: the text of Fernwick's document, or records in the
// community's layout, each with its place and row; or what keeps it from being read.
struct PatchInput {
    std::optional<std::string> document;
    std::vector<Json> records;
    std::vector<PatchRoute> routes; // records[i] for routes[i]
    std::vector<std::string> problems;
    bool fileFailed = false;
};

void addRecord(PatchInput& input, Json record, std::string place, std::optional<int> row) {
    input.records.push_back(std::move(record));
    input.routes.push_back({nullptr, std::move(place), row});
}

PatchInput readFolder(const std::filesystem::path& folder, const ImportArguments& arguments) {
    PatchInput input;
    if (!arguments.route.empty()) {
        input.problems.push_back("--route names the route of one file; the files of a folder are named by "
                                 "their routes");
        return input;
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = pathText(entry.path().filename());
        if (name.starts_with("encounters_") && name.ends_with(".json")) {
            files.push_back(entry.path());
        }
    }
    if (error) {
        input.problems.push_back("the folder cannot be read: " + error.message());
        input.fileFailed = true;
        return input;
    }
    if (files.empty()) {
        input.problems.push_back("the folder holds no file named encounters_<id>.json");
        input.fileFailed = true;
        return input;
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string name = pathText(file.filename());
        const PatchText text = readFile(file);
        if (!text.text) {
            input.problems.push_back(name + ": " + text.problem);
            input.fileFailed = true;
            continue;
        }
        JsonText::Parsed parsed = JsonText::parse(*text.text);
        if (!parsed.value) {
            for (const Mistake& mistake : parsed.mistakes) {
                input.problems.push_back(name + ": " + (mistake.place.empty() ? "" : mistake.place + ": ") +
                                         mistake.reason);
            }
            continue;
        }
        const std::optional<int> row = rowOfFileName(file);
        if (!row) {
            input.problems.push_back(name + ": no route has the id of this file's name");
            continue;
        }
        addRecord(input, std::move(*parsed.value), name, row);
    }
    return input;
}

PatchInput readInput(const ImportArguments& arguments, const Console& console) {
    PatchInput input;
    if (arguments.patch != "-") {
        const std::filesystem::path path = pathFromArgument(arguments.patch);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            return readFolder(path, arguments);
        }
    }
    const PatchText text = readPatch(arguments, console);
    if (!text.text) {
        input.problems.push_back(text.problem);
        input.fileFailed = true;
        return input;
    }
    // A record in the community's layout is told by its shape; anything else is
    // read as Fernwick's document, whose check names what is wrong with it.
    JsonText::Parsed parsed = JsonText::parse(*text.text);
    if (!parsed.value || !isCommunityRecord(*parsed.value)) {
        if (!arguments.route.empty()) {
            input.problems.push_back("--route names the route of a record in the community's layout; this "
                                     "patch is not one");
            return input;
        }
        input.document = *text.text;
        return input;
    }
    std::optional<int> row;
    if (!arguments.route.empty()) {
        const RouteSelector::Choice choice = RouteSelector::choose(arguments.route);
        if (!choice.row) {
            input.problems.push_back("--route: " + choice.problem);
            return input;
        }
        row = choice.row;
    } else if (arguments.patch != "-") {
        row = rowOfFileName(pathFromArgument(arguments.patch));
    }
    if (!row) {
        input.problems.push_back("a record without its route: give --route, or name the file "
                                 "encounters_<id>.json after its route's id");
        return input;
    }
    addRecord(input, std::move(*parsed.value), {}, row);
    return input;
}

std::string patchName(const ImportArguments& arguments) {
    return arguments.patch == "-" ? std::string("standard input") : arguments.patch;
}

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

void printChanges(std::ostream& out, const PatchCheck& check) {
    for (const RouteChange& route : check.routes) {
        for (const FieldChange& change : route.changes) {
            const TextField& field = RouteTextFields::fields().at(static_cast<std::size_t>(change.field));
            out << ChangeLine::line(route.row, field, change.before, change.after) << '\n';
        }
    }
}

} // namespace

namespace {

ImportOutcome checkAndWrite(FileAccess& files, const std::filesystem::path& path, bool dryRun,
                            const std::function<PatchCheck(OpenFile&, const EncounterFile&)>& check) {
    ImportOutcome outcome;
    {
        InputFile input = InputFile::open(files, path);
        outcome.found = input.found;
        outcome.check = check(*input.opened, input.found);
    }
    if (dryRun || !outcome.check.mistakes.empty() || outcome.check.routes.empty()) {
        return outcome;
    }
    PatchWriter::write(files, outcome.found, outcome.check.routes);
    outcome.written = true;
    return outcome;
}

} // namespace

ImportOutcome importPatch(FileAccess& files, const std::filesystem::path& path, std::string_view patchText,
                          bool dryRun) {
    return checkAndWrite(files, path, dryRun, [&](OpenFile& file, const EncounterFile& found) {
        return PatchChecker::check(patchText, file, found);
    });
}

ImportOutcome importRoutes(FileAccess& files, const std::filesystem::path& path, std::span<const PatchRoute> routes,
                           bool dryRun) {
    return checkAndWrite(files, path, dryRun, [&](OpenFile& file, const EncounterFile& found) {
        return PatchChecker::check(routes, file, found);
    });
}

int runImport(const ImportArguments& arguments, const Console& console) {
    PatchInput patch = readInput(arguments, console);
    if (!patch.problems.empty()) {
        for (const std::string& problem : patch.problems) {
            console.report(patchName(arguments), problem);
        }
        return patch.fileFailed ? ExitCode::FileFailed : ExitCode::Refused;
    }
    for (std::size_t i = 0; i < patch.routes.size(); ++i) {
        patch.routes[i].object = &patch.records[i];
    }
    ImportOutcome outcome;
    try {
        outcome = patch.document ? importPatch(console.files, arguments.file, *patch.document, arguments.dryRun)
                                 : importRoutes(console.files, arguments.file, patch.routes, arguments.dryRun);
    } catch (const ArchiveError& error) {
        console.report(pathText(error.path()),
                       error.reason() + (error.mayHaveWritten() ? "; the file may be partly written"
                                                                : "; nothing was written"));
        return ExitCode::FileFailed;
    }
    const PatchCheck& check = outcome.check;
    if (!check.mistakes.empty()) {
        for (const Mistake& mistake : check.mistakes) {
            console.report(patchName(arguments), mistake.place.empty() ? mistake.reason
                                                                       : mistake.place + ": " + mistake.reason);
        }
        console.report(pathText(arguments.file), "the patch was refused (" +
                                                     counted(check.mistakes.size(), "mistake", "mistakes") +
                                                     "); nothing was written");
        return ExitCode::Refused;
    }
    if (check.routes.empty()) {
        console.out << "no changes: the file holds every value the patch gives\n";
        return ExitCode::Done;
    }
    printChanges(console.out, check);
    const std::string summary =
        counted(check.changeCount(), "change", "changes") + " to " + counted(check.routes.size(), "route", "routes");
    if (arguments.dryRun) {
        console.out << "dry run: " << summary << "; nothing was written\n";
    } else {
        console.out << summary << " written\n";
    }
    return ExitCode::Done;
}

} // namespace fernwick
