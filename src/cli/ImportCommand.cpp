#include "cli/ImportCommand.h"

#include "cli/ChangeLine.h"
#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/PatchWriter.h"
#include "cli/PokedexCommand.h"
#include "data/RecordRange.h"
#include "data/ArchiveError.h"
#include "data/RouteTextFields.h"

#include <array>
#include <algorithm>
#include <cerrno>
#include <new>
#include <istream>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <system_error>

namespace fernwick {

namespace {

// The mistakes of a refused patch shown one by one; past these, their count.
constexpr std::size_t MistakesShown = 100;

std::string systemReason(int error) {
    return error != 0 ? std::generic_category().message(error) : "the system gave no reason";
}

// The patch's text, from standard input for "-"; or why it cannot be read.
struct PatchText {
    std::optional<std::string> text;
    std::string problem;
};

// Reads at most PatchLimit bytes and one more, to tell a patch that is too large
// without reading all of it (a device such as /dev/zero has no end).
std::optional<std::string> readBounded(std::istream& in, std::string& problem) {
    std::string text;
    std::array<char, 1 << 16> chunk{};
    while (text.size() <= PatchLimit) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        text.append(chunk.data(), static_cast<std::size_t>(got));
        if (got == 0 || !in) {
            break;
        }
    }
    if (text.size() > PatchLimit) {
        problem = "it is larger than " + std::string(PatchLimitText) + ", the most a patch may be";
        return std::nullopt;
    }
    if (in.bad()) {
        problem = "it cannot be read: " + systemReason(errno);
        return std::nullopt;
    }
    return text;
}

PatchText readPatch(const ImportArguments& arguments, const Console& console) {
    std::string problem;
    if (arguments.patch == "-") {
        errno = 0;
        std::optional<std::string> text = readBounded(console.in, problem);
        return {std::move(text), problem};
    }
    const std::filesystem::path path = pathFromArgument(arguments.patch);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return {std::nullopt, "it is a directory, not a file"};
    }
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > PatchLimit) {
        return {std::nullopt, "it is " + std::to_string(size) + " bytes long; a patch may be at most " +
                                  std::string(PatchLimitText)};
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, systemReason(errno)};
    }
    std::optional<std::string> text = readBounded(in, problem);
    return {std::move(text), problem};
}

// A reason and what became of the file, as one sentence.
std::string joined(std::string reason, std::string_view outcome) {
    while (!reason.empty() && reason.back() == '.') {
        reason.pop_back();
    }
    return reason + "; " + std::string(outcome);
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
                          bool dryRun, std::optional<DsGame> game) {
    // One opening, one identification and one read of the records serve the
    // check and the write; so the write starts from what was checked.
    ImportOutcome outcome;
    const std::unique_ptr<OpenFile> file =
        files.open(path, dryRun ? FileAccess::Mode::Read : FileAccess::Mode::ReadWrite);
    outcome.found = InputFile::identify(*file, path, game);
    const std::vector<RecordBytes> records = RecordRange::readAll(*file, outcome.found);
    outcome.check = PatchChecker::check(patchText, records);
    if (dryRun || !outcome.check.mistakes.empty() || outcome.check.given.empty()) {
        return outcome;
    }
    PatchWriter::write(*file, outcome.found, records, outcome.check);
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
        outcome = importPatch(console.files, arguments.file, *patch.text, arguments.dryRun, arguments.game);
    } catch (const GameNotGiven& error) {
        console.report(pathText(error.path()), joined(error.reason(), "nothing was written"));
        return ExitCode::Refused;
    } catch (const std::bad_alloc&) {
        console.report(pathText(arguments.file), "there is not enough memory to check the patch; nothing was written");
        return ExitCode::FileFailed;
    } catch (const ArchiveError& error) {
        console.report(pathText(error.path()),
                       joined(error.reason(), error.mayHaveWritten() ? "the file may be partly written"
                                                                     : "nothing was written"));
        return ExitCode::FileFailed;
    } catch (const PatchWriteError& error) {
        using Outcome = PatchWriteError::Outcome;
        const std::string advice = error.outcome() == Outcome::NothingWritten ? ""
                                   : error.outcome() == Outcome::PartlyWritten
                                       ? "; run the same import again to write them all"
                                       : "; run the same import again to write and flush them";
        console.report(pathText(error.path()), joined(error.reason(), error.written()) + advice);
        return ExitCode::FileFailed;
    }
    const PatchCheck& check = outcome.check;
    if (!check.mistakes.empty()) {
        const std::size_t shown = std::min(check.mistakes.size(), MistakesShown);
        for (std::size_t i = 0; i < shown; ++i) {
            const Mistake& mistake = check.mistakes[i];
            console.report(patchName(arguments), mistake.place.empty() ? mistake.reason
                                                                       : mistake.place + ": " + mistake.reason);
        }
        if (shown < check.mistakes.size()) {
            console.report(patchName(arguments), "and " + counted(check.mistakes.size() - shown, "more mistake",
                                                                  "more mistakes"));
        }
        console.report(pathText(arguments.file), "the patch was refused (" +
                                                     counted(check.mistakes.size(), "mistake", "mistakes") +
                                                     "); nothing was written");
        return ExitCode::Refused;
    }
    std::string summary;
    if (check.routes.empty()) {
        summary = "no changes: the file holds every value the patch gives";
        console.out << summary;
        if (outcome.written) {
            // Written all the same: a run after a failed write or flush puts them on the disk.
            console.out << "; " << counted(check.given.size(), "field was", "fields were")
                        << " written again and flushed";
        }
        console.out << '\n';
    } else {
        printChanges(console.out, check);
        summary = counted(check.changeCount(), "change", "changes") + " to " +
                  counted(check.routes.size(), "route", "routes");
        if (arguments.dryRun) {
            console.out << "dry run: " << summary << "; nothing was written\n";
        } else {
            console.out << summary << " written\n";
        }
    }
    if (const std::optional<std::string> problem = console.flushOut(); problem && outcome.written) {
        // The file holds the patch: a script must not take the import for failed.
        console.report("standard output", "the report cannot be written (" + *problem + "), but " +
                                              pathText(arguments.file) + " was written and flushed: " + summary);
        console.forgetOutFailure();
    }
    if (outcome.written && arguments.pokedex) {
        return rebuildPokedexAfterImport(outcome.found, console);
    }
    return ExitCode::Done;
}

} // namespace fernwick
