/*
 * Turns the parsed options of three commands into one edit of the chosen routes' records and runs
 * it as a single transaction. A command first checks its own options and, if one is bad, reports
 * it and returns ExitCode::Refused without reaching runEdit. What passes is captured by a lambda
 * of type Edit and handed to runEdit, which chooses the rows, heeds the file's mode, calls
 * editRecords and prints the notes and the result. In the helpers that return an optional, an
 * empty one means that the refusal has already been reported, so a caller just returns.
 */
#include "cli/BulkCommands.h"

#include "cli/ExitCode.h"
#include "cli/ImportCommand.h"
#include "cli/OutputFile.h"
#include "data/formats/PersonalData.h"
#include "editor/EncounterKinds.h"
#include "editor/LevelScaling.h"
#include "editor/NumberText.h"
#include "editor/RouteList.h"
#include "editor/SpeciesReplacement.h"
#include "editor/SpeciesText.h"

#include <functional>
#include <ostream>

namespace fernwick {

namespace {

// An edit of the chosen rows' records.
using Edit =
    std::function<BulkEdit(OpenFile& file, const EncounterFile& found,
                           std::span<const RecordBytes> records, std::span<const int> rows)>;

// The routes chosen, the mode's guard, the transaction and its report, as every
// one of the commands has them.
int runEdit(const BulkArguments& arguments, const Console& console, std::string_view command,
            const Edit& edit, SaveTransaction::Pokedex pokedex) {
    // A route text that cannot be read refuses the whole command at this point, before the edit is
    // called, which is why the message can say that nothing was written.
    const RouteList::Choice routes = RouteList::choose(arguments.routes);
    if (!routes.problem.empty()) {
        console.report(pathText(arguments.file), routes.problem + "; nothing was written");
        return ExitCode::Refused;
    }
    // The mode is asked about only when it matters: a dry run writes nothing, and --force
    // overrides the mode, so both skip the check with an empty optional.
    if (const auto refused = arguments.dryRun || arguments.force
                                 ? std::nullopt
                                 : OutputFile::forbiddenByMode(arguments.file)) {
        console.report(pathText(arguments.file), *refused + "; nothing was written");
        return ExitCode::Refused;
    }
    // Both live outside the lambdas below because the edit's result is split: its check goes back
    // to editRecords, while its notes are carried out by reference to be printed at the end.
    std::vector<std::string> notes;
    ImportOutcome outcome;
    // Passed on uncalled, with the outcome beside it, so that reportFailedWrite makes the call and
    // can turn a failure into an exit code.
    const auto write = [&] {
        // The command's own Pokédex choice counts only while arguments.pokedex is true;
        // --no-pokedex turns it into Leave.
        return editRecords(
            console.files, arguments.file, arguments.dryRun, arguments.game,
            [&](OpenFile& file, const EncounterFile& found, std::span<const RecordBytes> records) {
                BulkEdit done = edit(file, found, records, routes.rows);
                notes = std::move(done.notes);
                // The explicit move matters: a member of a local variable is not moved on return
                // by itself and would be copied.
                return std::move(done.check);
            },
            arguments.pokedex ? pokedex : SaveTransaction::Pokedex::Leave);
    };
    if (const std::optional<int> failed =
            reportFailedWrite(console, arguments.file, command, write, outcome)) {
        return *failed;
    }
    // A failed write has returned above, so notes appear only for an edit that went through, a dry
    // run's included.
    for (const std::string& note : notes) {
        console.out << "note: " << note << '\n';
    }
    return reportWritten(console, arguments.file, outcome, arguments.dryRun,
                         "no changes: no chosen slot's value differs from what the file holds");
}

// The kinds of --kinds, or the refusal's exit code.
std::optional<EncounterKinds::Choice> chosenKinds(const BulkArguments& arguments,
                                                  const Console& console, bool levelsOnly) {
    EncounterKinds::Choice kinds = EncounterKinds::choose(arguments.kinds, levelsOnly);
    if (!kinds.problem.empty()) {
        console.report(pathText(arguments.file), kinds.problem + "; nothing was written");
        return std::nullopt;
    }
    return kinds;
}

// The option's name goes before the problem, as in "--fill: ..." or "A: ...", so that a user who
// gave several species sees which one was refused.
std::optional<std::uint32_t> species(const Console& console, const BulkArguments& arguments,
                                     std::string_view option, const std::string& text) {
    const SpeciesText::Argument given = SpeciesText::fromArgument(text);
    if (!given.species) {
        console.report(pathText(arguments.file),
                       std::string(option) + ": " + given.problem + "; nothing was written");
    }
    return given.species;
}

} // namespace

int runScaleLevels(const ScaleArguments& arguments, const Console& console) {
    const std::optional<EncounterKinds::Choice> kinds =
        chosenKinds(arguments.common, console, true);
    if (!kinds) {
        return ExitCode::Refused;
    }
    // Equal emptiness means both were given or neither was, and either is refused. The parser's
    // excludes stops the two options together, but a call with neither gets as far as this.
    if (arguments.by.empty() == arguments.add.empty()) {
        console.report(pathText(arguments.common.file),
                       "give --by FACTOR to multiply the levels or --add N to add "
                       "to them; nothing was written");
        return ExitCode::Refused;
    }
    // Exactly one text is non-empty by now, so looking at --by alone tells which of the two
    // readers applies. The message below makes the same test to name the right option.
    const std::optional<LevelScaling::Scale> scale = arguments.by.empty()
                                                         ? LevelScaling::amount(arguments.add)
                                                         : LevelScaling::factor(arguments.by);
    if (!scale) {
        console.report(pathText(arguments.common.file),
                       arguments.by.empty()
                           ? "--add: \"" + arguments.add +
                                 "\" is no whole number from -100 to 100; nothing was written"
                           : "--by: \"" + arguments.by +
                                 "\" is no factor above 0 (such as 1.5, with at most six "
                                 "places after the point); nothing was written");
        return ExitCode::Refused;
    }
    // The lambda refers to kinds and scale, locals of this function, which is sound because
    // runEdit calls it before returning. Only levels change, so the Pokédex is left as it is.
    return runEdit(
        arguments.common, console, "scale-levels",
        [&](OpenFile&, const EncounterFile&, std::span<const RecordBytes> records,
            std::span<const int> rows) {
            return LevelScaling::scale(records, rows, *kinds, *scale);
        },
        SaveTransaction::Pokedex::Leave);
}

int runReplaceSpecies(const ReplaceArguments& arguments, const Console& console) {
    const BulkArguments& common = arguments.common;
    const bool filling = !arguments.fill.empty();
    // With A and B the first comparison is false == true, which passes; with --fill and A it is
    // true == true, and with neither false == false, both refused. The last part catches A without
    // B.
    if (filling == !arguments.from.empty() || (!filling && arguments.to.empty())) {
        console.report(pathText(common.file),
                       "give the species to replace and the one that takes its place (A B), "
                       "or --fill B with --slots; nothing was written");
        return ExitCode::Refused;
    }
    // Both forms need a species to put in, so it is read once, before they part; filling picks its
    // text and the name shown in an error.
    const std::optional<std::uint32_t> to =
        species(console, common, filling ? "--fill" : "B", filling ? arguments.fill : arguments.to);
    if (!to) {
        return ExitCode::Refused;
    }
    if (filling) {
        const EncounterKinds::SlotChoice slots = EncounterKinds::chooseSlots(arguments.slots);
        if (!slots.problem.empty()) {
            console.report(pathText(common.file), slots.problem + "; nothing was written");
            return ExitCode::Refused;
        }
        // No species is looked for on this path: the slots named are given the new species
        // whatever they hold. Returning inside the block keeps slots alive while the edit runs.
        return runEdit(
            common, console, "replace-species",
            [&](OpenFile&, const EncounterFile&, std::span<const RecordBytes> records,
                std::span<const int> rows) {
                return SpeciesReplacement::fill(records, rows, slots.chosen, *to);
            },
            SaveTransaction::Pokedex::Rebuild);
    }
    const std::optional<std::uint32_t> from = species(console, common, "A", arguments.from);
    const std::optional<EncounterKinds::Choice> kinds = chosenKinds(common, console, false);
    // Tested together after both were read, so a bad A and a bad --kinds are both reported in one
    // run.
    if (!from || !kinds) {
        return ExitCode::Refused;
    }
    return runEdit(
        common, console, "replace-species",
        [&](OpenFile&, const EncounterFile&, std::span<const RecordBytes> records,
            std::span<const int> rows) {
            return SpeciesReplacement::replace(records, rows, *kinds, *from, *to);
        },
        SaveTransaction::Pokedex::Rebuild);
}

int runRandomize(const RandomizeArguments& arguments, const Console& console) {
    const BulkArguments& common = arguments.common;
    const std::optional<EncounterKinds::Choice> kinds = chosenKinds(common, console, false);
    if (!kinds) {
        return ExitCode::Refused;
    }
    Randomizer::Options options;
    const std::optional<std::int64_t> seed = StrictNumber(arguments.seed);
    // Eighteen nines are below the largest int64, about 9.22e18, so a text within this length
    // fits. Characters are counted, not value: nineteen characters are refused even when most are
    // leading zeros.
    if (!seed || arguments.seed.size() > 18) {
        console.report(pathText(common.file), "--seed: \"" + arguments.seed +
                                                  "\" is no whole number from 0 to "
                                                  "999999999999999999; nothing was written");
        return ExitCode::Refused;
    }
    options.seed = static_cast<std::uint64_t>(*seed);
    // Anything but game and route falls to Slot; the command line lets only slot, game and route
    // through.
    options.mode = arguments.mode == "game"    ? Randomizer::Mode::Game
                   : arguments.mode == "route" ? Randomizer::Mode::Route
                                               : Randomizer::Mode::Slot;
    // The first text that names no species ends the command. The others are kept in the order
    // given, repeats included.
    for (const std::string& text : arguments.pool) {
        const std::optional<std::uint32_t> one = species(console, common, "--pool", text);
        if (!one) {
            return ExitCode::Refused;
        }
        options.pool.push_back(*one);
    }
    options.noLegendaries = arguments.noLegendaries;
    options.keepType = arguments.keepType;
    options.similarStrength = arguments.similarStrength;
    // Asked only once the options are filled in, since the pool depends on them: a --pool of
    // nothing but legendary species is empty under --no-legendaries, and there would be nothing to
    // draw.
    if (Randomizer::poolOf(options).empty()) {
        console.report(pathText(common.file),
                       "the pool holds no species once the legendary and mythical ones are "
                       "left out; nothing was written");
        return ExitCode::Refused;
    }
    return runEdit(
        common, console, "randomize",
        [&](OpenFile& file, const EncounterFile& found, std::span<const RecordBytes> records,
            std::span<const int> rows) {
            // Read inside the transaction because it needs the open file and what was found in it,
            // and only if the options call for it. Declared outside the if so that the pointer
            // given to randomize stays valid; nullptr means it was not needed.
            std::optional<PersonalData> personal;
            if (Randomizer::needsPersonalData(options)) {
                personal = PersonalData::read(file, found);
            }
            return Randomizer::randomize(records, rows, *kinds, options,
                                         personal ? &*personal : nullptr);
        },
        SaveTransaction::Pokedex::Rebuild);
}

} // namespace fernwick
