/*
 * Applies a patch to the encounter records of an archive or ROM and reports the result. readInput
 * sorts the patch into a Fernwick document, community records or encdata_ex values, and any
 * problem found there ends the run before the target is opened. importPatch and importRoutes
 * differ in how they check, but both go through checkAndWrite to editRecords, which opens,
 * identifies, reads, checks and then writes. Failures in that stretch travel as exceptions to
 * reportFailedWrite, which words them and picks the exit code; reportWritten words a success.
 * Mistakes in the patch are not exceptions: they are collected in the outcome and block the write.
 */
#include "cli/ImportCommand.h"

#include "cli/ChangeLine.h"
#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/OutputFile.h"
#include "cli/PokedexCommand.h"
#include "data/files/ArchiveError.h"
#include "data/formats/PersonalData.h"
#include "data/formats/RecordRange.h"
#include "data/record/RouteTextFields.h"
#include "editor/JsonText.h"
#include "editor/PatchWriter.h"
#include "editor/RouteJson.h"
#include "editor/RouteSelector.h"
#include "editor/SpeciesText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <functional>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <system_error>

namespace fernwick {

namespace {

// The mistakes of a refused patch shown one by one; past these, their count.
constexpr std::size_t MistakesShown = 100;

// Takes an errno value. Callers set errno to 0 before the operation, so 0 here means that nothing
// was recorded rather than success.
std::string systemReason(int error) {
    return error != 0 ? std::generic_category().message(error) : "the system gave no reason";
}

// The patch's text, from standard input for "-"; or why it cannot be read.
struct PatchText {
    // Set when the read succeeded, even if the patch is empty; when unset, `problem` holds the
    // reason.
    std::optional<std::string> text;
    std::string problem;
};

// Reads at most PatchLimit bytes and one more, to tell a patch that is too large
// without reading all of it (a device such as /dev/zero has no end).
std::optional<std::string> readBounded(std::istream& in, std::string& problem) {
    std::string text;
    std::array<char, 1 << 16> chunk{};
    // With <=, a patch of exactly PatchLimit bytes gets another read that finds its end, and a
    // longer one is noticed. As reads come in chunks of 65,536 bytes, the text can pass the limit
    // by up to one chunk before the loop stops.
    while (text.size() <= PatchLimit) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = in.gcount();
        // Appended before the stream is tested, because a short last read sets the fail state and
        // still delivers bytes. A patch of 70,000 bytes arrives as 65,536 and then 4,464 with the
        // stream failed; testing first would lose the tail.
        text.append(chunk.data(), static_cast<std::size_t>(got));
        if (got == 0 || !in) {
            break;
        }
    }
    if (text.size() > PatchLimit) {
        problem = "it is larger than " + std::string(PatchLimitText) + ", the most a patch may be";
        return std::nullopt;
    }
    // Tests bad() and not fail(), since reaching the end of the input also sets the fail bit.
    if (in.bad()) {
        problem = "it cannot be read: " + systemReason(errno);
        return std::nullopt;
    }
    return text;
}

// Declared ahead for readPatch, which hands it whatever is not standard input.
PatchText readPatchFile(const std::filesystem::path& path);

// Why a patch file of `size` bytes is not read.
std::string tooLarge(std::uintmax_t size) {
    return "it is " + std::to_string(size) + " bytes long; a patch may be at most " + std::string(PatchLimitText);
}

PatchText readPatch(const ImportArguments& arguments, const Console& console) {
    std::string problem;
    if (arguments.patch == "-") {
        // Cleared so that systemReason does not report an error left by an earlier call.
        errno = 0;
        std::optional<std::string> text = readBounded(console.in, problem);
        return {std::move(text), problem};
    }
    return readPatchFile(pathFromArgument(arguments.patch));
}

PatchText readPatchFile(const std::filesystem::path& path) {
    std::string problem;
    std::error_code error;
    // Checked first because opening a directory as a stream gives no clear reason on some
    // platforms. The error_code form does not throw for a missing path, which falls through to the
    // open below and gets its reason there.
    if (std::filesystem::is_directory(path, error)) {
        return {std::nullopt, "it is a directory, not a file"};
    }
    // A shortcut for ordinary files. Where the size cannot be told, as for a pipe, `error` is set,
    // the test is passed by, and readBounded enforces the limit while reading.
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > PatchLimit) {
        return {std::nullopt, tooLarge(size)};
    }
    errno = 0;
    // Binary, so that the bytes arrive unchanged on platforms that translate line ends in text
    // mode.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, systemReason(errno)};
    }
    std::optional<std::string> text = readBounded(in, problem);
    return {std::move(text), problem};
}

// A reason and what became of the file, as one sentence.
std::string joined(std::string reason, std::string_view outcome) {
    // Drops the reason's closing periods so that the outcome can follow: "It is locked." and
    // "nothing was written" become "It is locked; nothing was written".
    while (!reason.empty() && reason.back() == '.') {
        reason.pop_back();
    }
    return reason + "; " + std::string(outcome);
}

// Whether parsed JSON is one record in the community's layout rather than
// Fernwick's document, which lists its routes under "routes".
bool isCommunityRecord(const Json& value) {
    // Either key alone is enough to send an object to the document's check, which can say what
    // else is wrong. An empty object counts as a record.
    return value.is_object() && !value.contains("routes") && !value.contains("format");
}

// The row of a community record's file: "encounters_route_201.json" is row 140's.
std::optional<int> rowOfFileName(const std::filesystem::path& path) {
    const std::string name = pathText(path.filename());
    constexpr std::string_view Prefix = "encounters_";
    constexpr std::string_view Suffix = ".json";
    // With <=, a name with nothing between prefix and suffix is turned away, so the id below has
    // at least one character.
    if (name.size() <= Prefix.size() + Suffix.size() || !name.starts_with(Prefix) || !name.ends_with(Suffix)) {
        return std::nullopt;
    }
    // For "encounters_route_201.json" the name has 25 characters, the prefix 11 and the suffix 5,
    // which leaves the 9 of "route_201".
    return RouteSelector::rowWithId(
        std::string_view(name).substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size()));
}

// The patch as read: Fernwick's document (or the mistakes that keep it from
// being read as JSON, for its check to name), or records in the community's
// layout, each with its place and row; or what keeps it from being read.
struct PatchInput {
    // Set even when the text failed to parse; the Parsed then carries the mistakes and no value.
    std::optional<JsonText::Parsed> document;
    std::vector<Json> records;
    // Each object pointer stays null until runImport sets it, because `records` may still grow and
    // move its elements.
    std::vector<PatchRoute> routes; // records[i] for routes[i]
    std::vector<ExtraGiven> extra;  // encdata_ex's values, from its files and the records' keys
    // One entry is enough to stop the import; readers of folders go on collecting so that a single
    // run names them all.
    std::vector<std::string> problems;
    // Chooses the exit code: true for a file or folder that could not be read, false for content
    // that was read and refused.
    bool fileFailed = false;
};

// A file of a patch folder, through the file boundary: opened without waiting
// for a FIFO's other end, and refused with its kind named unless it is a
// regular file (a symbolic link is followed for this read, and what it leads to
// is judged the same way). Unlike a patch named on the command line, which may
// be a pipe, a FIFO in a folder is there by mistake.
PatchText readFolderFile(FileAccess& files, const std::filesystem::path& path) {
    try {
        const std::unique_ptr<OpenFile> file = files.open(path, FileAccess::Mode::Read);
        // Tested before the buffer is allocated, so an enormous file costs no memory.
        if (file->size() > PatchLimit) {
            return {std::nullopt, tooLarge(file->size())};
        }
        std::string text(static_cast<std::size_t>(file->size()), '\0');
        file->readAt(0, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
        return {std::move(text), {}};
    } catch (const ArchiveError& error) {
        // The reason alone, without the path: readFolder puts the file's name in front.
        return {std::nullopt, error.reason()};
    }
}

// The keys of encdata_ex in a route (as Mt. Coronet B1F's and the Trophy
// Garden's files carry them) are checked with encdata_ex; the route's check
// passes them by.
void takeExtraKeys(PatchInput& input, const Json& route, const std::string& place) {
    // A route that is not an object has no keys to take; it is left for the route's own check to
    // name.
    if (!route.is_object()) {
        return;
    }
    for (const auto& [key, value] : route.items()) {
        if (const std::optional<ExtraEncountersJson::Group> group = ExtraEncountersJson::groupOfKey(key)) {
            // The place joins the route's place and the key, so a mistake in the value points to
            // where it stood in the patch.
            input.extra.push_back({*group, value, JsonText::member(place, key)});
        }
    }
}

void addRecord(PatchInput& input, Json record, std::string place, std::optional<int> row) {
    // Must run before the record is moved from on the next line.
    takeExtraKeys(input, record, place);
    input.records.push_back(std::move(record));
    input.routes.push_back({nullptr, std::move(place), row});
}

PatchInput readFolder(const std::filesystem::path& folder, const ImportArguments& arguments, FileAccess& access) {
    PatchInput input;
    // One route cannot apply to many files, so the option is refused before the folder is listed.
    if (!arguments.route.empty()) {
        input.problems.push_back("--route names the route of one file; the files of a folder are named by "
                                 "their routes");
        return input;
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = pathText(entry.path().filename());
        // The filter covers encdata_ex's files as well: they are picked up here only if their
        // names have this form too.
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
    // Directory iteration has no fixed order; sorting keeps the order of records and messages the
    // same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string name = pathText(file.filename());
        const PatchText text = readFolderFile(access, file);
        if (!text.text) {
            input.problems.push_back(name + ": " + text.problem);
            input.fileFailed = true;
            // Goes on to the next file so that the user sees the problems of the whole folder at
            // once. The import is refused all the same, as `problems` is no longer empty.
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
        // Tested before the route id, because a file of encdata_ex is named for its group and
        // would otherwise be refused as having no route.
        if (const std::optional<ExtraEncountersJson::Group> group = ExtraEncountersJson::groupOfFileName(name)) {
            input.extra.push_back({*group, std::move(*parsed.value), name});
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
    // "-" stands for standard input, so a folder of that name is not looked for.
    if (arguments.patch != "-") {
        const std::filesystem::path path = pathFromArgument(arguments.patch);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            return readFolder(path, arguments, console.files);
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
    // Which group such a file holds is told by its name alone, so standard input, which has none,
    // cannot supply one this way.
    if (parsed.value && arguments.patch != "-") {
        const std::string name = pathText(pathFromArgument(arguments.patch).filename());
        if (const std::optional<ExtraEncountersJson::Group> group = ExtraEncountersJson::groupOfFileName(name)) {
            input.extra.push_back({*group, std::move(*parsed.value), name});
            return input;
        }
    }
    if (!parsed.value || !isCommunityRecord(*parsed.value)) {
        if (!arguments.route.empty()) {
            input.problems.push_back("--route names the route of a record in the community's layout; this "
                                     "patch is not one");
            return input;
        }
        // A document that did not parse, or whose "routes" is not an array, is passed on untouched
        // for its check to refuse.
        if (parsed.value && parsed.value->is_object() && parsed.value->contains("routes") &&
            (*parsed.value)["routes"].is_array()) {
            const Json& routes = (*parsed.value)["routes"];
            for (std::size_t i = 0; i < routes.size(); ++i) {
                // Taken while the value is still here: `parsed` is moved into the input below. The
                // place reads "routes[0]" for the first route.
                takeExtraKeys(input, routes[i], "routes[" + std::to_string(i) + "]");
            }
        }
        input.document = std::move(parsed);
        return input;
    }
    std::optional<int> row;
    // --route wins over the file's name, which is consulted only when the option is absent.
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
    // A route as the window's Copy Route gives it names its route itself, by its
    // row, name and id; the check holds them to --route or the file's name.
    const bool namesItsRoute = parsed.value->contains("row") || parsed.value->contains("name") ||
                               parsed.value->contains("id");
    if (!row && !namesItsRoute) {
        input.problems.push_back("a record without its route: give --route, or name the file "
                                 "encounters_<id>.json after its route's id");
        return input;
    }
    // The place is empty because the patch is a single record: there is no file or index to tell
    // it apart from others.
    addRecord(input, std::move(*parsed.value), {}, row);
    return input;
}


std::string patchName(const ImportArguments& arguments) {
    return arguments.patch == "-" ? std::string("standard input") : arguments.patch;
}

// Takes the singular for exactly 1, so 0 gives "0 changes".
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

void printChanges(std::ostream& out, const ImportOutcome& outcome) {
    for (const RouteChange& route : outcome.check.routes) {
        for (const FieldChange& change : route.changes) {
            // change.field is an index into the table of text fields; at() throws if the two ever
            // disagree instead of reading past the end.
            const TextField& field = RouteTextFields::fields().at(static_cast<std::size_t>(change.field));
            out << ChangeLine::line(route.row, field, change.before, change.after) << '\n';
        }
    }
    for (const ExtraEncountersJson::Change& change : outcome.extraChanges) {
        out << "encdata_ex " << change.place << ": " << SpeciesText::constantOrNumber(change.before) << " \u2192 "
            << SpeciesText::constantOrNumber(change.after) << '\n';
    }
}

} // namespace

namespace {

// Lays the values given for encdata_ex over the ROM's and returns the pieces
// that write the changed ones; a mistake for each value that cannot be taken.
// A bare archive holds no encdata_ex: its values are left out, and said so.
std::vector<ExtraEncountersFile::Piece> checkExtra(OpenFile& file, std::span<const ExtraGiven> extra,
                                                   ImportOutcome& outcome) {
    if (extra.empty()) {
        return {};
    }
    if (outcome.found.kind != EncounterFile::Kind::Rom) {
        // A flag and not a mistake, so the patch's route values are still written and
        // reportWritten mentions the rest.
        outcome.extraLeftOut = true;
        return {};
    }
    const std::optional<ExtraEncountersFile> held = ExtraEncountersFile::find(file, outcome.found);
    if (!held) {
        // Here the values have nowhere to go, and this mistake blocks the write of the routes as
        // well.
        outcome.check.mistakes.push_back({"", "the ROM holds no " + std::string(ExtraEncountersFile::RomPath) +
                                                  ", where the honey trees, the Trophy Garden's daily species, "
                                                  "the Great Marsh's and Mt. Coronet's Feebas that the patch "
                                                  "gives belong"});
        return {};
    }
    // A working copy shared by all groups given; the values read from the ROM stay as they were
    // for the comparison at the end.
    ExtraEncounters after = held->values();
    // The routes' check may already have left mistakes in the list, so only growth from here on
    // tells that an encdata_ex value was refused.
    const std::size_t mistakesBefore = outcome.check.mistakes.size();
    for (const ExtraGiven& given : extra) {
        ExtraEncountersJson::apply(given.group, given.value, given.place, after, outcome.extraChanges,
                                   outcome.check.mistakes);
    }
    if (outcome.check.mistakes.size() != mistakesBefore) {
        // Some groups may have been applied before another failed; clearing keeps a refused patch
        // from listing changes that will not happen.
        outcome.extraChanges.clear();
        return {};
    }
    return held->changes(held->values(), after);
}

} // namespace

// The shared path of an edit: `edit` decides the changes from the records as read, and nothing is
// written unless it and checkExtra leave the mistakes empty. Failures to open, read or write leave
// as exceptions, so a returned outcome means that the run either finished or declined to write.
ImportOutcome editRecords(FileAccess& files, const std::filesystem::path& path, bool dryRun,
                          std::optional<DsGame> game, const RecordEdit& edit,
                          SaveTransaction::Pokedex pokedex, std::span<const ExtraGiven> extra) {
    // One opening, one identification and one read of the records serve the
    // check and the write; so the write starts from what was checked.
    ImportOutcome outcome;
    // A dry run asks for reading alone, so it also works on a file that may not be written.
    const std::unique_ptr<OpenFile> file =
        files.open(path, dryRun ? FileAccess::Mode::Read : FileAccess::Mode::ReadWrite);
    outcome.found = InputFile::identify(*file, path, game);
    const RecordRange::Records records = RecordRange::readAll(*file, outcome.found);
    // Assigns the whole check, so it has to come before checkExtra, which appends its mistakes to
    // it.
    outcome.check = edit(*file, outcome.found, records);
    const std::vector<ExtraEncountersFile::Piece> extraPieces = checkExtra(*file, extra, outcome);
    // Tests the fields given, not the fields changed: a patch whose values are all in the file
    // already is still written, which lets a repeated run complete an earlier failed write.
    if (dryRun || !outcome.check.mistakes.empty() || (outcome.check.given.empty() && extraPieces.empty())) {
        return outcome;
    }
    outcome.saved.pokedex = PatchWriter::write(*file, outcome.found, records, outcome.check, pokedex,
                                               ExtraEncountersFile::spans(extraPieces));
    // Set once the write has returned; if it throws, no outcome reaches the caller.
    outcome.saved.wrote = true;
    return outcome;
}

namespace {

// Adapts a check that needs only the records to editRecords, whose callback also receives the open
// file and what was identified.
ImportOutcome checkAndWrite(FileAccess& files, const std::filesystem::path& path, bool dryRun,
                            std::optional<DsGame> game,
                            const std::function<PatchCheck(std::span<const RecordBytes>)>& check,
                            SaveTransaction::Pokedex pokedex, std::span<const ExtraGiven> extra = {}) {
    return editRecords(
        files, path, dryRun, game,
        [&](OpenFile&, const EncounterFile&, std::span<const RecordBytes> records) {
            return check(records);
        },
        pokedex, extra);
}

} // namespace

// Takes the patch as text and passes no encdata_ex values, so this form changes route records
// alone.
ImportOutcome importPatch(FileAccess& files, const std::filesystem::path& path, std::string_view patchText,
                          bool dryRun, std::optional<DsGame> game, SaveTransaction::Pokedex pokedex) {
    return checkAndWrite(
        files, path, dryRun, game,
        [&](std::span<const RecordBytes> records) { return PatchChecker::check(patchText, records); }, pokedex);
}

ImportOutcome importPatch(FileAccess& files, const std::filesystem::path& path, JsonText::Parsed patch, bool dryRun,
                          std::optional<DsGame> game, SaveTransaction::Pokedex pokedex,
                          std::span<const ExtraGiven> extra) {
    // The parsed patch is moved into the check, so the callback may run once only; editRecords
    // calls it once.
    return checkAndWrite(
        files, path, dryRun, game,
        [&](std::span<const RecordBytes> records) { return PatchChecker::check(std::move(patch), records); },
        pokedex, extra);
}

// The routes point to their JSON and do not own it, so the caller must set the pointers and keep
// the records alive until this returns.
ImportOutcome importRoutes(FileAccess& files, const std::filesystem::path& path, std::span<const PatchRoute> routes,
                           bool dryRun, std::optional<DsGame> game, SaveTransaction::Pokedex pokedex,
                           std::span<const ExtraGiven> extra) {
    return checkAndWrite(
        files, path, dryRun, game,
        [&](std::span<const RecordBytes> records) { return PatchChecker::check(routes, records); }, pokedex,
        extra);
}

int runImport(const ImportArguments& arguments, const Console& console) {
    // Asked before the patch is read, so the user does not feed a long patch through standard
    // input only to be refused. --force passes over the mode, and a dry run has no need of it.
    if (const auto refused = arguments.dryRun || arguments.force ? std::nullopt
                                                                     : OutputFile::forbiddenByMode(arguments.file)) {
        console.report(pathText(arguments.file), *refused + "; nothing was written");
        return ExitCode::Refused;
    }
    PatchInput patch = readInput(arguments, console);
    if (!patch.problems.empty()) {
        for (const std::string& problem : patch.problems) {
            console.report(patchName(arguments), problem);
        }
        // One unreadable file among the problems is enough for FileFailed, even if others were
        // about content.
        return patch.fileFailed ? ExitCode::FileFailed : ExitCode::Refused;
    }
    for (std::size_t i = 0; i < patch.routes.size(); ++i) {
        // Safe to point now: `records` is complete and is not resized again.
        patch.routes[i].object = &patch.records[i];
    }
    ImportOutcome outcome;
    const SaveTransaction::Pokedex pokedex =
        arguments.pokedex ? SaveTransaction::Pokedex::Rebuild : SaveTransaction::Pokedex::Leave;
    if (const std::optional<int> failed = reportFailedWrite(
            console, arguments.file, "import",
            [&] {
                // The document is moved out, so this callback can run only once. A patch of
                // nothing but encdata_ex files has no document and goes through importRoutes with
                // an empty list of routes.
                return patch.document
                           ? importPatch(console.files, arguments.file, std::move(*patch.document),
                                         arguments.dryRun, arguments.game, pokedex, patch.extra)
                           : importRoutes(console.files, arguments.file, patch.routes,
                                          arguments.dryRun, arguments.game, pokedex, patch.extra);
            },
            outcome)) {
        return *failed;
    }
    const PatchCheck& check = outcome.check;
    if (!check.mistakes.empty()) {
        // With 250 mistakes, 100 are printed, followed by "and 150 more mistakes"; the closing
        // line still gives the full 250.
        const std::size_t shown = std::min(check.mistakes.size(), MistakesShown);
        for (std::size_t i = 0; i < shown; ++i) {
            const Mistake& mistake = check.mistakes[i];
            console.report(patchName(arguments), mistake.place.empty()
                                                     ? mistake.reason
                                                     : mistake.place + ": " + mistake.reason);
        }
        if (shown < check.mistakes.size()) {
            console.report(patchName(arguments), "and " + counted(check.mistakes.size() - shown,
                                                                  "more mistake", "more mistakes"));
        }
        // Reported against the target file, while the mistakes above are reported against the
        // patch, so each message names the file it is about.
        console.report(pathText(arguments.file),
                       "the patch was refused (" +
                           counted(check.mistakes.size(), "mistake", "mistakes") +
                           "); nothing was written");
        return ExitCode::Refused;
    }
    return reportWritten(console, arguments.file, outcome, arguments.dryRun,
                         "no changes: the file holds every value the patch gives");
}

// Runs `write` and turns its exceptions into a message and an exit code. An empty result means
// success with `outcome` filled; after a failure `outcome` keeps what it held before. `command` is
// used in the advice to run again.
std::optional<int> reportFailedWrite(const Console& console, const std::filesystem::path& file,
                                     std::string_view command,
                                     const std::function<ImportOutcome()>& write,
                                     ImportOutcome& outcome) {
    // Handlers are tried from the top, so those with their own exit code or wording stand before
    // the general ArchiveError, which would take them if their types derive from it.
    try {
        outcome = write();
    } catch (const GameNotGiven& error) {
        console.report(pathText(error.path()), joined(error.reason(), "nothing was written"));
        return ExitCode::Refused;
    } catch (const PersonalData::Missing& error) {
        console.report(pathText(error.path()), joined(error.reason(), "nothing was written"));
        return ExitCode::Refused;
    } catch (const std::bad_alloc&) {
        console.report(pathText(file),
                       "there is not enough memory to check the changes; nothing was written");
        return ExitCode::FileFailed;
    } catch (const SaveTransaction::PokedexNotRebuilt& error) {
        console.report(pathText(error.path()), pokedexNotRebuilt(error));
        return ExitCode::FileFailed;
    } catch (const ArchiveError& error) {
        // The error itself knows whether writing had begun, so the message does not promise an
        // untouched file when bytes may have gone out.
        console.report(pathText(error.path()),
                       joined(error.reason(), error.mayHaveWritten() ? "the file may be partly written"
                                                                     : "nothing was written"));
        return ExitCode::FileFailed;
    } catch (const PatchWriteError& error) {
        using Outcome = PatchWriteError::Outcome;
        // The advice depends on how far the write came. With `command` "import", a partial write
        // ends in "; run the same import again to write them all", and when nothing was written no
        // advice is added.
        const std::string again = "; run the same " + std::string(command) + " again to write ";
        const std::string advice = error.outcome() == Outcome::NothingWritten ? ""
                                   : error.outcome() == Outcome::PartlyWritten
                                       ? again + "them all"
                                       : again + "and flush them";
        console.report(pathText(error.path()), joined(error.reason(), error.written()) + advice);
        return ExitCode::FileFailed;
    }
    return std::nullopt;
}

int reportWritten(const Console& console, const std::filesystem::path& file,
                  const ImportOutcome& outcome, bool dryRun, std::string_view unchanged) {
    const PatchCheck& check = outcome.check;
    std::string summary;
    // True when the patch brought no new value, which does not mean that nothing was written.
    if (check.routes.empty() && outcome.extraChanges.empty()) {
        summary = std::string(unchanged);
        console.out << summary;
        if (outcome.saved.wrote) {
            // Written all the same: a run after a failed write or flush puts them on the disk.
            console.out << "; " << counted(check.given.size(), "field was", "fields were")
                        << " written again and flushed";
        }
        console.out << '\n';
    } else {
        printChanges(console.out, outcome);
        if (!check.routes.empty()) {
            summary = counted(check.changeCount(), "change", "changes") + " to " +
                      counted(check.routes.size(), "route", "routes");
        }
        if (!outcome.extraChanges.empty()) {
            // Joins both halves when both exist: "3 changes to 2 routes and 1 change to
            // encdata_ex". With no route changed, the second half stands alone without " and ".
            summary += (summary.empty() ? "" : " and ") +
                       counted(outcome.extraChanges.size(), "change", "changes") + " to encdata_ex";
        }
        if (dryRun) {
            console.out << "dry run: " << summary << "; nothing was written\n";
        } else {
            console.out << summary << " written\n";
        }
    }
    // Said after the summary and also in a dry run, because leaving values out is not an error and
    // would otherwise go unnoticed.
    if (outcome.extraLeftOut) {
        console.out << "the values of encdata_ex the patch gives (honey trees, Trophy Garden, Great Marsh, "
                       "Feebas) were left out: a bare encounter archive holds none\n";
    }
    // The message is printed only for a Pokédex that was updated; other outcomes pass without a
    // line.
    if (outcome.saved.pokedex &&
        outcome.saved.pokedex->outcome == PokedexRebuild::Outcome::Updated) {
        console.out << PokedexRebuild::message(*outcome.saved.pokedex) << '\n';
    }
    // Flushed here, so a full disk or closed pipe shows up while it can still be set against what
    // happened to the file. If nothing was written, the failure is left recorded in the console
    // and not forgotten.
    if (const std::optional<std::string> problem = console.flushOut();
        problem && outcome.saved.wrote) {
        // The file holds the patch: a script must not take the import for failed.
        console.report("standard output", "the report cannot be written (" + *problem + "), but " +
                                              pathText(file) +
                                              " was written and flushed: " + summary);
        console.forgetOutFailure();
    }
    return ExitCode::Done;
}

} // namespace fernwick
