#include "cli/ImportCommand.h"

#include "cli/ChangeLine.h"
#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/PatchWriter.h"
#include "cli/PokedexCommand.h"
#include "data/ArchiveError.h"
#include "data/RouteTextFields.h"

#include <cerrno>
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

ImportOutcome importPatch(FileAccess& files, const std::filesystem::path& path, std::string_view patchText,
                          bool dryRun) {
    ImportOutcome outcome;
    {
        InputFile input = InputFile::open(files, path);
        outcome.found = input.found;
        outcome.check = PatchChecker::check(patchText, *input.opened, input.found);
    }
    if (dryRun || !outcome.check.mistakes.empty() || outcome.check.routes.empty()) {
        return outcome;
    }
    PatchWriter::write(files, outcome.found, outcome.check.routes);
    outcome.written = true;
    return outcome;
}

int runImport(const ImportArguments& arguments, const Console& console) {
    const PatchText patch = readPatch(arguments, console);
    if (!patch.text) {
        console.report(patchName(arguments), patch.problem);
        return ExitCode::FileFailed;
    }
    ImportOutcome outcome;
    try {
        outcome = importPatch(console.files, arguments.file, *patch.text, arguments.dryRun);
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
        if (arguments.pokedex) {
            return rebuildPokedexAfterImport(outcome.found, console);
        }
    }
    return ExitCode::Done;
}

} // namespace fernwick
