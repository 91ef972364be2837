/*
 * Builds a CLI11 parser from a table of commands, parses the arguments into one Parsed and runs
 * the command they name. An entry of Commands pairs a name with a set-up function, which ties
 * options to fields of Parsed before the parse, and a run function, which reads those fields after
 * it. In between, runCommandLine turns the FILE text into a path and hands the chosen game to the
 * argument structs. Errors of the command line end in ExitCode::Refused with a hint at the help,
 * while a command that runs decides its own exit code.
 */
#include "cli/CommandLine.h"

#include "cli/BulkCommands.h"
#include "cli/CliVersion.h"
#include "cli/DiffCommand.h"
#include "cli/ExitCode.h"
#include "cli/ExportCommand.h"
#include "cli/FindCommand.h"
#include "cli/ImportCommand.h"
#include "cli/InputFile.h"
#include "cli/PokedexCommand.h"
#include "cli/RoutesCommand.h"
#include "cli/ShowCommand.h"
#include "data/game/GameTable.h"
#include "data/game/RouteTable.h"
#include "editor/EncounterKinds.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fernwick {

namespace {

// Shared by the set-ups so that the same argument reads alike in the help of several commands. The
// pokedex command words its FILE itself, since it takes a ROM and no bare archive.
constexpr const char* FileHelp = "an encounter archive (NARC) or a Diamond, Pearl or Platinum ROM";
constexpr const char* RouteHelp = "a row of the route table (0 to 182), a route's name, its id (route_201) or a map "
                                   "that reads it (ROUTE_201)";

// For the --routes of export and of the commands that edit many routes, which takes ranges and
// "all" besides what ROUTE takes.
constexpr const char* RoutesHelp =
    "the routes: rows, names, ids or maps as ROUTE takes them, ranges of rows "
    "(140-150) or all (the default)";

constexpr const char* GameHelp = "The game a bare archive is from, where its file name does not say "
                                 "(d_enc_data.narc, p_enc_data.narc, pl_enc_data.narc); a ROM's game "
                                 "code always decides";

// The --game option of a command, one of the games' JSON names in any case, as
// the archives' file names are matched.
void addGameOption(CLI::App& command, std::string& game) {
    // Taken from the game table, so the names accepted here cannot drift from those that
    // GameTable::fromJsonName looks up after the parse.
    std::vector<std::string> names;
    for (const GameTable::GameFacts& row : GameTable::games()) {
        names.emplace_back(row.jsonName);
    }
    // transform, unlike check, replaces what was typed by the matching entry of the list, so
    // parsed.game ends up in the table's own spelling whatever case the user wrote.
    command.add_option(std::string(InputFile::GameOption), game, GameHelp)->transform(CLI::IsMember(names, CLI::ignore_case));
}

// Everything the command line gives, one command's arguments among them.
struct Parsed {
    // The FILE of whichever command runs, and A for diff. It stays text until the parse is over
    // and then becomes the path given to run.
    std::string file;
    // B of diff, the one command with two files.
    std::string other;
    std::string game;
    RoutesArguments routes;
    ShowArguments show;
    ExportArguments exports;
    // The output, species and split texts are export's, held as typed until runExportCommand makes
    // paths and a SpeciesStyle of them. An empty output or split means the option was not given.
    std::string output;
    std::string species = "constants";
    std::string split;
    ImportArguments imports;
    // Import's flag as the user gives it, the opposite of the field in ImportArguments;
    // runImportCommand turns it round.
    bool noPokedex = false;
    PokedexArguments pokedex;
    FindArguments find;
    // Diff has no argument struct of its own here; runDiffCommand puts one together from file,
    // other, game and this flag.
    bool diffJson = false;
    ScaleArguments scale;
    ReplaceArguments replace;
    RandomizeArguments randomize;
};

// Runs a command whose arguments need only the file's path besides what was parsed.
template <auto Arguments, auto Run>
int runOn(Parsed& parsed, const std::filesystem::path& path, const Console& console) {
    // Arguments is a pointer to a member of Parsed and Run a function, both fixed at compile time,
    // so an instance has the plain signature that Command::run needs. For example,
    // runOn<&Parsed::find, runFind> sets parsed.find.file and calls runFind with parsed.find.
    auto& arguments = parsed.*Arguments;
    arguments.file = path;
    return Run(arguments, console);
}

void setUpRoutes(CLI::App& command, Parsed& parsed) {
    // CLI11 keeps a reference to the field and fills it during the parse. Nothing can be read from
    // Parsed in a set-up, and it must outlive app.parse.
    command.add_option("FILE", parsed.file, FileHelp)->required();
    command.add_flag("--json", parsed.routes.json, "Write JSON");
}


void setUpShow(CLI::App& command, Parsed& parsed) {
    command.add_option("FILE", parsed.file, FileHelp)->required();
    // No check is attached, because the text may be a row, a route, a map or a page's name; it
    // goes on to runShow as typed.
    command
        .add_option("ROUTE", parsed.show.route,
                    std::string(RouteHelp) +
                        "; or a page of encdata_ex, by the window's name in any case or its short form: "
                        "\"Honey trees\" (honey-trees), \"Great Marsh (daily)\" (great-marsh), "
                        "\"Trophy Garden (daily)\" (trophy-garden), \"Mt. Coronet B1F (Feebas)\" (feebas)")
        ->required();
    command.add_flag("--json", parsed.show.json, "Write the route as export writes it");
}


void setUpExport(CLI::App& command, Parsed& parsed) {
    command.add_option("FILE", parsed.file, FileHelp)->required();
    // Not required: export without a ROUTE is a valid call and covers every route.
    command.add_option("ROUTE", parsed.exports.routes, RouteHelp);
    // Kept in a variable because --split must exclude it: one names a single output file, the
    // other a folder of them.
    CLI::Option* outputOption =
        command.add_option("-o,--output", parsed.output, "Write the JSON to this file instead of standard output");
    command
        .add_option("--split", parsed.split,
                    "Write the community's files into this folder, byte for byte as they keep them: "
                    "encounters_<id>.json, one per route's record; and from a ROM's encdata_ex the Feebas "
                    "of Mt. Coronet B1F (elusive_rod_encounter) and the Trophy Garden's daily species "
                    "(daily_encounters) in those two records' files, the honey trees in "
                    "encounters_honey_tree.json (common, uncommon, rare) and the Great Marsh's binoculars "
                    "in encounters_great_marsh_lookout.json (before_national_dex, after_national_dex, "
                    "binocular_coords)")
        ->excludes(outputOption);
    command.add_flag("--force", parsed.exports.force,
                     "Replace the output file even when it is an archive, a ROM or read-only");
    command.add_option("--species", parsed.species, "Write species as their constants or as numbers")
        ->check(CLI::IsMember({"constants", "numbers"}));
    // A list of its own beside the positional ROUTE, because its entries may be ranges.
    command.add_option("--routes", parsed.exports.routeList, RoutesHelp);
    // The check runs only on a value that was given; without the option the field keeps what
    // ExportArguments starts with.
    command
        .add_option("--format", parsed.exports.format,
                    "json (the default), or a table of every route's "
                    "slots with species, levels and chances: csv, "
                    "markdown, or html (one file, nothing from outside)")
        ->check(CLI::IsMember({"json", "csv", "markdown", "html"}));
}

int runExportCommand(Parsed& parsed, const std::filesystem::path& path, const Console& console) {
    parsed.exports.file = path;
    // An option left out leaves its text empty, and exports.output is then not touched, so no path
    // is ever made of an empty text.
    if (!parsed.output.empty()) {
        parsed.exports.output = pathFromArgument(parsed.output);
    }
    if (!parsed.split.empty()) {
        parsed.exports.split = pathFromArgument(parsed.split);
    }
    // The parser accepts only "constants" and "numbers", and Parsed starts with "constants", so
    // whatever is not "numbers" means constants.
    parsed.exports.species = parsed.species == "numbers" ? SpeciesStyle::Numbers : SpeciesStyle::Constants;
    return runExport(parsed.exports, console);
}

void setUpImport(CLI::App& command, Parsed& parsed) {
    command.add_option("FILE", parsed.file, FileHelp)->required();
    // Goes into the import's arguments as given, with no path made of it here, since it may be "-"
    // for standard input. CLI11 takes a lone "-" as a positional, not as an option.
    command
        .add_option("PATCH", parsed.imports.patch, "the patch: JSON as export writes it, with any subset of "
                                                   "its keys; one route as the window's Copy Route gives it; one "
                                                   "record as the community keeps it, or one of its two files "
                                                   "of encdata_ex; a folder of those; - reads standard input")
        ->required();
    command.add_option("--route", parsed.imports.route, "the route of a patch that is one record in the "
                                                        "community's layout (else from its file's name)");
    command.add_flag("--dry-run", parsed.imports.dryRun, "Check the patch and show its changes; write nothing");
    command.add_flag("--force", parsed.imports.force, "Write the file even when its mode forbids writing");
    command.add_flag("--no-pokedex", parsed.noPokedex,
                     "Leave a ROM's Pok\u00e9dex areas as they are (by default they are rebuilt after the write)");
}

int runImportCommand(Parsed& parsed, const std::filesystem::path& path, const Console& console) {
    parsed.imports.file = path;
    // The flag says leave, the field says rebuild: without --no-pokedex, noPokedex is false and
    // pokedex becomes true.
    parsed.imports.pokedex = !parsed.noPokedex;
    return runImport(parsed.imports, console);
}

void setUpFind(CLI::App& command, Parsed& parsed) {
    command.add_option("FILE", parsed.file, FileHelp)->required();
    // Required here, while pokedex can do without a species: find would have nothing to look for.
    command
        .add_option("SPECIES", parsed.find.species, "a constant (SPECIES_STARLY), a name in any case (Starly), the "
                                                    "beginning of one name alone (starl) or a number (1 to 493)")
        ->required();
    command.add_flag("--json", parsed.find.json, "Write JSON");
}


void setUpDiff(CLI::App& command, Parsed& parsed) {
    // A takes the place of FILE, so it arrives in runDiffCommand as the ready path; B is still
    // text there and is converted on the spot.
    command.add_option("A", parsed.file, FileHelp)->required();
    command.add_option("B", parsed.other, FileHelp)->required();
    command.add_flag("--json", parsed.diffJson, "Write JSON");
}

int runDiffCommand(Parsed& parsed, const std::filesystem::path& path, const Console& console) {
    // The values are matched by position: A, B, game, JSON. The game is looked up here because
    // Parsed holds no diff arguments for runCommandLine to put it into.
    return runDiff({path, pathFromArgument(parsed.other), GameTable::fromJsonName(parsed.game), parsed.diffJson},
                   console);
}

void setUpPokedex(CLI::App& command, Parsed& parsed) {
    command.add_option("FILE", parsed.file, "a Diamond or Pearl ROM")->required();
    command.add_option("SPECIES", parsed.pokedex.species,
                       "a constant (SPECIES_PIKACHU), a name in any case (Pikachu), the beginning of "
                       "one name alone (pika) or a number (1 to 493)");
    // Kept so that --fix can exclude it: --check only compares and reports, --fix writes, and one
    // call may ask for just one of them.
    CLI::Option* checkFlag = command.add_flag(
        "--check", parsed.pokedex.check, "Exit 0 when the Pok\u00e9dex matches the encounters, 1 listing the species that differ");
    command.add_flag("--fix", parsed.pokedex.fix, "Rebuild the Pok\u00e9dex from the encounters")->excludes(checkFlag);
    command.add_flag("--force", parsed.pokedex.force, "With --fix: write the ROM even when its mode forbids writing");
}


// The options that the commands editing many routes at once share.
void setUpBulk(CLI::App& command, BulkArguments& arguments, std::string& file, bool levelsOnly) {
    // The file text goes to Parsed as for the other commands, not into arguments; runBulk later
    // puts the finished path into the shared part.
    command.add_option("FILE", file, FileHelp)->required();
    command.add_option("--routes", arguments.routes, RoutesHelp);
    // The names come from EncounterKinds, so the help offers just the kinds this command takes. No
    // delimiter is set: the commas stay in the text, and EncounterKinds::choose deals with them.
    command.add_option("--kinds", arguments.kinds,
                       "the kinds of slots, joined by commas: " + EncounterKinds::namesText(levelsOnly) +
                           " (all unless given)");
    command.add_flag("--dry-run", arguments.dryRun, "Show the changes; write nothing");
    command.add_flag("--force", arguments.force, "Write the file even when its mode forbids writing");
    // A command that changes only levels has no species to carry into the Pokédex, so it does not
    // offer the flag.
    if (!levelsOnly) {
        // A callback instead of a bound bool, because giving the flag must clear a field that
        // starts as true. The reference it holds is to a part of Parsed, which is still alive when
        // the parse calls it.
        command.add_flag(
            "--no-pokedex", [&arguments](std::int64_t) { arguments.pokedex = false; },
            "Leave a ROM's Pok\u00e9dex areas as they are (by default they are rebuilt after the "
            "write)");
    }
}

void setUpScale(CLI::App& command, Parsed& parsed) {
    setUpBulk(command, parsed.scale.common, parsed.file, true);
    CLI::Option* by = command.add_option("--by", parsed.scale.by, "the factor, such as 1.5");
    // CLI11 applies excludes in both directions, so the order of the two options does not matter.
    // Both stay text; runScaleLevels reads the number and refuses a call that gives neither.
    command.add_option("--add", parsed.scale.add, "the amount, such as 10 or -5")->excludes(by);
}

void setUpReplace(CLI::App& command, Parsed& parsed) {
    setUpBulk(command, parsed.replace.common, parsed.file, false);
    // Neither A nor B is marked as required, because --fill stands in for both. Which combinations
    // are valid is decided in runReplaceSpecies.
    command.add_option("A", parsed.replace.from, "the species replaced (as find takes it)");
    command.add_option("B", parsed.replace.to, "the species that takes its place");
    command.add_option("--fill", parsed.replace.fill, "the species put into every slot of --slots, whatever it holds");
    command.add_option("--slots", parsed.replace.slots,
                       "with --fill: the slots, as walking, walking:3 or surf:1-3 "
                       "(counted from 1, as show counts them)");
}

void setUpRandomize(CLI::App& command, Parsed& parsed) {
    setUpBulk(command, parsed.randomize.common, parsed.file, false);
    // Bound as text, so that runRandomize can limit its length and quote it as typed when it
    // refuses it.
    command.add_option("--seed", parsed.randomize.seed, "the seed, a whole number from 0 to 999999999999999999")
        ->required();
    // Without the option the mode stays "slot", as RandomizeArguments starts it. The check is what
    // lets runRandomize treat any text other than game and route as slot.
    command
        .add_option("--mode", parsed.randomize.mode,
                    "slot: each slot draws its own species; game: each species becomes one other "
                    "species everywhere; route: the same within each route, which keeps its shape")
        ->check(CLI::IsMember({"slot", "game", "route"}));
    // Split at commas by the parser, so "starly,bidoof" arrives as two texts, which runRandomize
    // looks up one by one.
    command.add_option("--pool", parsed.randomize.pool, "the species drawn from (every species unless given)")
        ->delimiter(',');
    command.add_flag("--no-legendaries", parsed.randomize.noLegendaries,
                     "Leave the legendary and mythical species of generations 1 to 4 out of the pool");
    command.add_flag("--keep-type", parsed.randomize.keepType,
                     "A slot's new species has its old one's primary type (from the "
                     "ROM's base stats and types)");
    // The field is an optional that stays empty unless the option is given, which keeps "no limit"
    // apart from 0, a limit that asks for an equal total. Both ends of the range are allowed.
    command
        .add_option("--similar-strength", parsed.randomize.similarStrength,
                    "A slot's new species has a base stat total within this many percent of "
                    "its old one's (from the ROM)")
        ->check(CLI::Range(0, 1000));
}

// Runs a command that edits many routes at once: its shared arguments take the
// file's path.
template <auto Arguments, auto Run>
int runBulk(Parsed& parsed, const std::filesystem::path& path, const Console& console) {
    // Like runOn, but for the structs that keep the path in their common part, where runOn would
    // find no file member to set.
    auto& arguments = parsed.*Arguments;
    arguments.common.file = path;
    return Run(arguments, console);
}

// One command: the name the first argument gives, its line in the help ("{routes}"
// stands for the number of routes), whether it takes --game, and its set-up and run.
struct Command {
    // Compared exactly with the first argument, so case matters and a shortened name is not
    // accepted.
    std::string_view name;
    std::string_view summary;
    // False for pokedex alone: it works on a ROM, whose game code decides, so it gets no --game
    // option and parsed.game stays empty.
    bool takesGame;
    // Plain function pointers, which let the table be constexpr. setUp is called before the parse
    // and run after it, with the same Parsed.
    void (*setUp)(CLI::App&, Parsed&);
    int (*run)(Parsed&, const std::filesystem::path&, const Console&);
};

// clang-format off
constexpr Command Commands[] = {
    {"routes", "List the {routes} routes: row, name, offset and the maps of the games that use each record",
     true, setUpRoutes, runOn<&Parsed::routes, runRoutes>},
    {"show", "Show one route's slots, and each species' chance in each condition; or a page of encdata_ex",
     true, setUpShow, runOn<&Parsed::show, runShow>},
    {"export", "Write routes as JSON, or their slots as a table in CSV, Markdown or HTML (every route unless some "
               "are named)",
     true, setUpExport, runExportCommand},
    {"import", "Apply a JSON patch: every value is checked first, then all of them are written at once and flushed",
     true, setUpImport, runImportCommand},
    {"find", "List every place where a species can be met, the routes' slots and encdata_ex's",
     true, setUpFind, runOn<&Parsed::find, runFind>},
    {"diff", "List the fields and encdata_ex slots whose values differ between two files; exit 1 when there are any",
     true, setUpDiff, runDiffCommand},
    {"pokedex", "Show a species' areas in a ROM's Pok\u00e9dex, check that the Pok\u00e9dex matches the encounters, "
                "or rebuild it",
     false, setUpPokedex, runOn<&Parsed::pokedex, runPokedex>},
    {"scale-levels", "Multiply the levels of the chosen routes' walking and water slots by a factor, or add to them, "
                     "rounded half up and kept within 1 to 100",
     true, setUpScale, runBulk<&Parsed::scale, runScaleLevels>},
    {"replace-species", "Put species B in every chosen slot that holds species A, or with --fill one species in the "
                        "slots --slots names",
     true, setUpReplace, runBulk<&Parsed::replace, runReplaceSpecies>},
    {"randomize", "Draw the chosen slots' species at random from a pool, the same for the same seed and options on "
                  "every machine; empty slots stay empty, levels and rates are kept",
     true, setUpRandomize, runBulk<&Parsed::randomize, runRandomize>},
};
// clang-format on

std::string summaryOf(const Command& command) {
    std::string summary(command.summary);
    // A summary without the placeholder comes back unchanged. With 183 rows, "List the {routes}
    // routes" reads "List the 183 routes".
    if (const auto at = summary.find("{routes}"); at != std::string::npos) {
        summary.replace(at, std::string_view("{routes}").size(), std::to_string(RouteTable::RowCount));
    }
    return summary;
}

// "routes, show, export, …, replace-species and randomize".
std::string commandList() {
    std::string list;
    for (std::size_t i = 0; i < std::size(Commands); ++i) {
        // The first name gets no separator, the last " and ", those between ", ". As the first is
        // tested before the last, a table of one command would give its bare name.
        list += i == 0 ? "" : i + 1 == std::size(Commands) ? " and " : ", ";
        list += Commands[i].name;
    }
    return list;
}

// Follows the errors of the command line itself; a command that refuses its input later is not
// followed by this hint.
void printHelpHint(const Console& console) {
    console.err << "Run \"" << ProgramName << " --help\" for the commands, or \"" << ProgramName
                << " COMMAND --help\" for one.\n";
}

} // namespace

// The arguments must come without the program's own name, since the first one is taken for the
// command. They are taken by value because they are reversed before the parse.
int runCommandLine(std::vector<std::string> arguments, const Console& console) {
    CLI::App app("Reads, exports and patches the wild encounters of Pokemon Diamond, Pearl and Platinum, in a bare "
                 "encounter archive or in the game's ROM.",
                 std::string(ProgramName));
    app.set_version_flag("--version", std::string(ProgramName) + " " + CliVersion::Text);
    // Exactly one command must be given. Without this rule a call with no command would pass the
    // parse, and the loop at the end would find nothing to run.
    app.require_subcommand(1);
    // The headings of the help in capitals, whichever release of CLI11 prints it.
    app.option_defaults()->group("OPTIONS");
    app.get_formatter()->label("Positionals", "POSITIONALS");

    // A word where the command belongs is named as such, with the commands there are.
    const bool namesCommand = !arguments.empty() && !arguments.front().starts_with('-');
    // This also guards the loop below: an unknown word would match no entry there and leave the
    // app without a single command, and the user without the list of names.
    if (namesCommand && std::none_of(std::begin(Commands), std::end(Commands),
                                     [&](const Command& command) { return command.name == arguments.front(); })) {
        console.report({}, "there is no command \"" + arguments.front() + "\"; the commands are " + commandList());
        printHelpHint(console);
        return ExitCode::Refused;
    }

    // Only the command that runs is set up, which is most of a short command's
    // start; the program's own help and the errors without a command have them all.
    Parsed parsed;
    // Pairs each entry with the CLI11 subcommand made from it, to find after the parse which one
    // was used. The App pointers are owned by app and stay valid as long as it does.
    std::vector<std::pair<const Command*, CLI::App*>> added;
    for (const Command& command : Commands) {
        if (namesCommand && arguments.front() != command.name) {
            continue;
        }
        CLI::App* sub = app.add_subcommand(std::string(command.name), summaryOf(command));
        // The command's own options are added first, so --game follows them in the help.
        command.setUp(*sub, parsed);
        if (command.takesGame) {
            addGameOption(*sub, parsed.game);
        }
        sub->get_help_ptr()->group("OPTIONS");
        sub->group("COMMANDS");
        added.emplace_back(&command, sub);
    }
    // The flags for help and version existed before the default group was set above, so they are
    // moved into it by hand.
    app.get_help_ptr()->group("OPTIONS");
    app.get_option("--version")->group("OPTIONS");

    // The reversal waits until now because the code above reads the command from the front; after
    // it, arguments.front() is no longer the command.
    try {
        // CLI11 takes the arguments last first.
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version, so the exit code tells them from real
        // errors: 0 means there is just something to print.
        if (error.get_exit_code() == 0) {
            return app.exit(error, console.out, console.err); // --help, --version
        }
        // No file is at fault, so the report has an empty subject. CLI11's own exit code is not
        // passed on; a parse error ends as Refused like any other refusal.
        console.report({}, error.what());
        printHelpHint(console);
        return ExitCode::Refused;
    }

    const std::filesystem::path path = pathFromArgument(parsed.file);
    const std::optional<DsGame> chosen = GameTable::fromJsonName(parsed.game);
    // Set in all of these at once, which costs nothing since a single command runs. Diff looks the
    // game up for itself, and pokedex takes none.
    parsed.routes.game = parsed.show.game = parsed.exports.game = parsed.imports.game = parsed.find.game = chosen;
    parsed.scale.common.game = parsed.replace.common.game = parsed.randomize.common.game = chosen;
    // Holds one entry when the first argument named a command, otherwise all of them;
    // require_subcommand(1) makes sure that exactly one counts as parsed.
    for (const auto& [command, sub] : added) {
        if (sub->parsed()) {
            return command->run(parsed, path, console);
        }
    }
    return ExitCode::Refused; // require_subcommand(1) lets no parse through without one
}

} // namespace fernwick
