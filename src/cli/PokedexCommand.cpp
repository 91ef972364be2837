/*
 * Shows the areas the Pokédex holds for a species, compares the ROM's Pokédex with its encounters,
 * or rebuilds it, and answers with an exit code. runPokedex settles the arguments and the file's
 * mode before it opens the file, then takes one of two paths. A fix opens the file for writing and
 * commits a SaveTransaction without records; show and check read a PokedexRebuild::State and hand
 * it to printSpecies or check. On both paths an outcome other than Updated or Unchanged means
 * there is no Pokédex to work on and ends as Refused, while an ArchiveError ends as FileFailed.
 */
#include "cli/PokedexCommand.h"

#include "cli/ExitCode.h"
#include "cli/OutputFile.h"
#include "cli/InputFile.h"
#include "data/files/ArchiveError.h"
#include "data/formats/PokedexRebuild.h"
#include "data/formats/SaveTransaction.h"
#include "editor/SpeciesText.h"

#include <ostream>
#include <string_view>

namespace fernwick {

namespace {

using PokedexRebuild::Outcome;

// Why a file's Pokédex cannot be looked at, for what was asked of it ("show",
// "check"): a file that holds none is not asked to rebuild it.
std::string whyNot(const PokedexRebuild::State& state, std::string_view asked) {
    std::string reason;
    switch (state.outcome) {
    case Outcome::BareArchive:
        reason = "a bare encounter archive holds no Pokédex";
        break;
    case Outcome::NoPokedex:
        reason = "this ROM holds no " + state.missing;
        break;
    // With these two outcomes there is a Pokédex to look at, so runPokedex does not ask for a
    // reason; it would be empty.
    case Outcome::Unchanged:
    case Outcome::Updated:
        break;
    }
    return "Pokédex areas: " + reason + ", so there are none to " + std::string(asked) + ".";
}

// The kind is needed beside the number because areaName looks an area up by both. Areas 3 and 7
// come out as two names, each followed by its number in brackets; an empty list is "-".
std::string areasText(RouteTable::AreaKind kind, const PokedexAreas::AreaList& list) {
    if (list.empty()) {
        return "-";
    }
    std::string text;
    for (const std::uint32_t area : list) {
        text += (text.empty() ? "" : ", ") +
                PokedexAreas::areaName({kind, static_cast<int>(area)}) + " (" + std::to_string(area) + ")";
    }
    return text;
}

// Prints the lists the ROM holds now, not the rebuilt ones, so they may disagree with the
// encounters until a fix. The loop relies on the categories being numbered from 0 to CategoryCount
// - 1.
int printSpecies(const PokedexRebuild::State& state, std::uint32_t species, const Console& console) {
    console.out << SpeciesText::shownName(species) << " (" << species << ") in the Pok\u00e9dex:\n";
    for (int c = 0; c < PokedexAreas::CategoryCount; ++c) {
        const auto category = static_cast<PokedexCategory>(c);
        console.out << "  " << PokedexAreas::categoryName(category) << ": "
                    << areasText(PokedexAreas::kindOf(category), state.held.of(category, static_cast<int>(species)))
                    << '\n';
    }
    return ExitCode::Done;
}

// Expects a state whose outcome is Unchanged or Updated; the latter means here that a rebuild
// would alter the Pokédex. A mismatch returns Refused, so the exit code alone tells the two
// answers apart.
int check(const PokedexRebuild::State& state, const Console& console) {
    if (state.outcome == Outcome::Unchanged) {
        console.out << "the Pok\u00e9dex matches the encounters\n";
        return ExitCode::Done;
    }
    const auto changes = PokedexAreas::changes(state.held, state.rebuilt);
    console.out << "the Pok\u00e9dex differs from the encounters for "
                << changes.size() << (changes.size() == 1 ? " species" : " species") << ":\n";
    // summary takes a list of changes; giving it one at a time puts each species on its own line.
    for (const PokedexAreas::SpeciesChange& change : changes) {
        console.out << "  " << PokedexAreas::summary({change}) << '\n';
    }
    // The outcome can be Updated with no species to list; this line then explains the count of 0
    // above it.
    if (changes.empty()) {
        console.out << "  (only the lists of species 0 or the members' form)\n";
    }
    return ExitCode::Refused;
}

} // namespace

int runPokedex(const PokedexArguments& arguments, const Console& console) {
    std::optional<std::uint32_t> species;
    // With --check or --fix a SPECIES is not looked at, and species stays empty.
    if (!arguments.check && !arguments.fix) {
        if (arguments.species.empty()) {
            console.report({}, "name a SPECIES, or give --check or --fix");
            return ExitCode::Refused;
        }
        const SpeciesText::Argument given = SpeciesText::fromArgument(arguments.species);
        if (!given.species) {
            console.report({}, given.problem);
            return ExitCode::Refused;
        }
        species = given.species;
    }
    // Only a fix writes, so only a fix without --force asks about the mode; show and check work on
    // a read-only file.
    if (const auto refused = !arguments.fix || arguments.force ? std::nullopt
                                                                : OutputFile::forbiddenByMode(arguments.file)) {
        console.report(pathText(arguments.file), *refused + "; nothing was written");
        return ExitCode::Refused;
    }
    try {
        // Tested before check, so giving both flags rebuilds.
        if (arguments.fix) {
            // One opening for the reads and the writes: the Pokédex alone, as one transaction.
            const std::unique_ptr<OpenFile> file = console.files.open(arguments.file, FileAccess::Mode::ReadWrite);
            const EncounterFile found = InputFile::identify(*file, arguments.file, std::nullopt);
            // The empty list of records makes the Pokédex the only thing to commit. If commit
            // returns no result, a default Result stands in and its outcome is judged like any
            // other.
            const PokedexRebuild::Result result =
                SaveTransaction::commit(*file, found, {}, SaveTransaction::Pokedex::Rebuild).value_or(PokedexRebuild::Result{});
            if (result.outcome != Outcome::Updated && result.outcome != Outcome::Unchanged) {
                console.report(pathText(arguments.file), PokedexRebuild::message(result));
                return ExitCode::Refused;
            }
            console.out << (result.outcome == Outcome::Unchanged
                                ? std::string("the Pok\u00e9dex already matches the encounters; nothing was written")
                                : PokedexRebuild::message(result))
                        << '\n';
            return ExitCode::Done;
        }
        const InputFile input = InputFile::open(console.files, arguments.file, std::nullopt);
        const PokedexRebuild::State state = PokedexRebuild::read(*input.opened, input.found);
        if (state.outcome != Outcome::Updated && state.outcome != Outcome::Unchanged) {
            console.report(pathText(arguments.file), whyNot(state, arguments.check ? "check" : "show"));
            return ExitCode::Refused;
        }
        // species is read only when neither flag was given, which is the case in which it was
        // filled above.
        return arguments.check ? check(state, console) : printSpecies(state, *species, console);
    } catch (const ArchiveError& error) {
        // The error's own path is named, and mayHaveWritten decides whether the user is told that
        // the Pokédex may be half changed.
        console.report(pathText(error.path()),
                       error.reason() + (error.mayHaveWritten() ? "; the Pok\u00e9dex may be partly written"
                                                                : "; nothing was written"));
        return ExitCode::FileFailed;
    }
}

// Meant for an error raised before the first byte: the sentence says that nothing was written
// without asking mayHaveWritten.
std::string pokedexNotRebuilt(const ArchiveError& error) {
    return "the Pok\u00e9dex could not be rebuilt with the records: " + error.reason() +
           "; nothing was written (--no-pokedex writes the records alone)";
}

} // namespace fernwick
