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
#include "editor/EncounterKinds.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

namespace fernwick {

namespace {

constexpr const char* FileHelp = "an encounter archive (NARC) or a Diamond, Pearl or Platinum ROM";
constexpr const char* RouteHelp = "a row of the route table (0 to 182), a route's name, its id (route_201) or a map "
                                   "that reads it (ROUTE_201)";

constexpr const char* GameHelp = "The game a bare archive is from, where its file name does not say "
                                 "(d_enc_data.narc, p_enc_data.narc, pl_enc_data.narc); a ROM's game "
                                 "code always decides";

// The --game option of a command, one of the games' JSON names in any case, as
// the archives' file names are matched.
void addGameOption(CLI::App& command, std::string& game) {
    std::vector<std::string> names;
    for (const GameTable::GameFacts& row : GameTable::games()) {
        names.emplace_back(row.jsonName);
    }
    command.add_option(std::string(InputFile::GameOption), game, GameHelp)->transform(CLI::IsMember(names, CLI::ignore_case));
}

// The commands, as the first argument names them.
constexpr std::string_view CommandNames[] = {
    "routes", "show",    "export",       "import",          "find",
    "diff",   "pokedex", "scale-levels", "replace-species", "randomize"};

constexpr const char* RoutesHelp =
    "the routes: rows, names, ids or maps as ROUTE takes them, ranges of rows "
    "(140-150) or all (the default)";

// A command that edits many routes at once, with the options they share.
CLI::App* addBulkCommand(CLI::App& app, const char* name, const char* help,
                         BulkArguments& arguments, std::string& file, bool levelsOnly) {
    CLI::App* command = app.add_subcommand(name, help);
    command->add_option("FILE", file, FileHelp)->required();
    command->add_option("--routes", arguments.routes, RoutesHelp);
    command->add_option("--kinds", arguments.kinds,
                        "the kinds of slots, joined by commas: " +
                            EncounterKinds::namesText(levelsOnly) + " (all unless given)");
    command->add_flag("--dry-run", arguments.dryRun, "Show the changes; write nothing");
    command->add_flag("--force", arguments.force,
                      "Write the file even when its mode forbids writing");
    if (!levelsOnly) {
        command->add_flag(
            "--no-pokedex", [&arguments](std::int64_t) { arguments.pokedex = false; },
            "Leave a ROM's Pok\u00e9dex areas as they are (by default they are rebuilt after the "
            "write)");
    }
    return command;
}

void printHelpHint(const Console& console) {
    console.err << "Run \"" << ProgramName << " --help\" for the commands, or \"" << ProgramName
                << " COMMAND --help\" for one.\n";
}

} // namespace

int runCommandLine(std::vector<std::string> arguments, const Console& console) {
    CLI::App app("Reads, exports and patches the wild encounters of Pokemon Diamond, Pearl and Platinum, in a bare "
                 "encounter archive or in the game's ROM.",
                 std::string(ProgramName));
    app.set_version_flag("--version", std::string(ProgramName) + " " + CliVersion::Text);
    app.require_subcommand(1);
    // The headings of the help in capitals, whichever release of CLI11 prints it.
    app.option_defaults()->group("OPTIONS");
    app.get_formatter()->label("Positionals", "POSITIONALS");

    std::string file;
    std::string other;
    std::string game;

    // A word where the command belongs is named as such, with the commands there are.
    const bool namesCommand = !arguments.empty() && !arguments.front().starts_with('-');
    if (namesCommand && std::none_of(std::begin(CommandNames), std::end(CommandNames),
                                     [&](std::string_view name) { return name == arguments.front(); })) {
        console.report(
            {}, "there is no command \"" + arguments.front() +
                    "\"; the commands are routes, show, export, import, find, diff, pokedex, "
                    "scale-levels, replace-species and randomize");
        printHelpHint(console);
        return ExitCode::Refused;
    }
    // Only the command that runs is set up, which is most of a short command's
    // start; the program's own help and the errors without a command have them all.
    const auto wanted = [&](std::string_view name) { return !namesCommand || arguments.front() == name; };

    RoutesArguments routes;
    CLI::App* routesCommand = nullptr;
    if (wanted("routes")) {
        routesCommand = app.add_subcommand("routes", "List the 183 routes: row, name, offset and the maps "
                                                     "of the games that use each record");
        routesCommand->add_option("FILE", file, FileHelp)->required();
        routesCommand->add_flag("--json", routes.json, "Write JSON");
    }

    ShowArguments show;
    CLI::App* showCommand = nullptr;
    if (wanted("show")) {
        showCommand = app.add_subcommand("show", "Show one route's slots, and each species' chance in "
                                                 "each condition");
        showCommand->add_option("FILE", file, FileHelp)->required();
        showCommand->add_option("ROUTE", show.route, RouteHelp)->required();
        showCommand->add_flag("--json", show.json, "Write the route as export writes it");
    }

    ExportArguments exports;
    std::string output;
    std::string species = "constants";
    std::string split;
    CLI::App* exportCommand = nullptr;
    if (wanted("export")) {
        exportCommand =
            app.add_subcommand("export", "Write routes as JSON, or their slots as a table in CSV, "
                                         "Markdown or HTML (every route unless some are named)");
        exportCommand->add_option("FILE", file, FileHelp)->required();
        exportCommand->add_option("ROUTE", exports.routes, RouteHelp);
        CLI::Option* outputOption =
            exportCommand->add_option("-o,--output", output, "Write the JSON to this file instead of standard output");
        exportCommand
            ->add_option("--split", split,
                         "Write the community's files into this folder, byte for byte as they keep them: "
                         "encounters_<id>.json, one per route's record; and from a ROM's encdata_ex the Feebas "
                         "of Mt. Coronet B1F (elusive_rod_encounter) and the Trophy Garden's daily species "
                         "(daily_encounters) in those two records' files, the honey trees in "
                         "encounters_honey_tree.json (common, uncommon, rare) and the Great Marsh's binoculars "
                         "in encounters_great_marsh_lookout.json (before_national_dex, after_national_dex, "
                         "binocular_coords)")
            ->excludes(outputOption);
        exportCommand->add_flag("--force", exports.force,
                                "Replace the output file even when it is an archive, a ROM or read-only");
        exportCommand->add_option("--species", species, "Write species as their constants or as numbers")
            ->check(CLI::IsMember({"constants", "numbers"}));
        exportCommand->add_option("--routes", exports.routeList, RoutesHelp);
        exportCommand
            ->add_option("--format", exports.format,
                         "json (the default), or a table of every route's "
                         "slots with species, levels and chances: csv, "
                         "markdown, or html (one file, nothing from outside)")
            ->check(CLI::IsMember({"json", "csv", "markdown", "html"}));
    }

    ImportArguments imports;
    bool noPokedex = false;
    CLI::App* importCommand = nullptr;
    if (wanted("import")) {
        importCommand = app.add_subcommand("import", "Apply a JSON patch: every value is checked first, "
                                                     "then all of them are written at once and flushed");
        importCommand->add_option("FILE", file, FileHelp)->required();
        importCommand->add_option("PATCH", imports.patch, "the patch: JSON as export writes it, with any subset of "
                                                          "its keys; one route as the window's Copy Route gives it; one "
                                                          "record as the community keeps it, or one of its two files "
                                                          "of encdata_ex; a folder of those; - reads standard input")
            ->required();
        importCommand->add_option("--route", imports.route, "the route of a patch that is one record in the "
                                                            "community's layout (else from its file's name)");
        importCommand->add_flag("--dry-run", imports.dryRun, "Check the patch and show its changes; write nothing");
        importCommand->add_flag("--force", imports.force, "Write the file even when its mode forbids writing");
        importCommand->add_flag("--no-pokedex", noPokedex,
                                "Leave a ROM's Pok\u00e9dex areas as they are (by default they are rebuilt after the write)");
    }

    PokedexArguments pokedex;
    CLI::App* pokedexCommand = nullptr;
    if (wanted("pokedex")) {
        pokedexCommand = app.add_subcommand("pokedex", "Show a species' areas in a ROM's Pok\u00e9dex, check "
                                                       "that the Pok\u00e9dex matches the encounters, or rebuild it");
        pokedexCommand->add_option("FILE", file, "a Diamond or Pearl ROM")->required();
        pokedexCommand->add_option("SPECIES", pokedex.species, "a constant (SPECIES_PIKACHU), a name in any case (Pikachu), the beginning of "
                                                                "one name alone (pika) or a number (1 to 493)");
        CLI::Option* checkFlag = pokedexCommand->add_flag(
            "--check", pokedex.check, "Exit 0 when the Pok\u00e9dex matches the encounters, 1 listing the species that differ");
        pokedexCommand->add_flag("--fix", pokedex.fix, "Rebuild the Pok\u00e9dex from the encounters")->excludes(checkFlag);
        pokedexCommand->add_flag("--force", pokedex.force, "With --fix: write the ROM even when its mode forbids writing");
    }

    FindArguments find;
    CLI::App* findCommand = nullptr;
    if (wanted("find")) {
        findCommand = app.add_subcommand("find", "List every place where a species can be met");
        findCommand->add_option("FILE", file, FileHelp)->required();
        findCommand->add_option("SPECIES", find.species, "a constant (SPECIES_STARLY), a name in any case (Starly), the beginning of one "
                                             "name alone (starl) or a number (1 to 493)")
            ->required();
        findCommand->add_flag("--json", find.json, "Write JSON");
    }

    bool diffJson = false;
    CLI::App* diffCommand = nullptr;
    if (wanted("diff")) {
        diffCommand = app.add_subcommand("diff", "List the fields whose values differ between two files; "
                                                 "exit 1 when there are any");
        diffCommand->add_option("A", file, FileHelp)->required();
        diffCommand->add_option("B", other, FileHelp)->required();
        diffCommand->add_flag("--json", diffJson, "Write JSON");
    }

    ScaleArguments scale;
    ReplaceArguments replace;
    RandomizeArguments randomize;
    CLI::App* const scaleCommand =
        !wanted("scale-levels")
            ? nullptr
            : addBulkCommand(app, "scale-levels",
                             "Multiply the levels of the chosen routes' walking and water slots by "
                             "a factor, or add to them, rounded half up and kept within 1 to 100",
                             scale.common, file, true);
    if (scaleCommand != nullptr) {
        CLI::Option* by = scaleCommand->add_option("--by", scale.by, "the factor, such as 1.5");
        scaleCommand->add_option("--add", scale.add, "the amount, such as 10 or -5")->excludes(by);
    }
    CLI::App* const replaceCommand =
        !wanted("replace-species")
            ? nullptr
            : addBulkCommand(app, "replace-species",
                             "Put species B in every chosen slot that holds species A, or with "
                             "--fill one species in the slots --slots names",
                             replace.common, file, false);
    if (replaceCommand != nullptr) {
        replaceCommand->add_option("A", replace.from, "the species replaced (as find takes it)");
        replaceCommand->add_option("B", replace.to, "the species that takes its place");
        replaceCommand->add_option("--fill", replace.fill,
                                   "the species put into every slot of --slots, whatever it holds");
        replaceCommand->add_option("--slots", replace.slots,
                                   "with --fill: the slots, as walking, walking:3 or surf:1-3 "
                                   "(counted from 1, as show counts them)");
    }
    CLI::App* const randomizeCommand =
        !wanted("randomize")
            ? nullptr
            : addBulkCommand(app, "randomize",
                             "Draw the chosen slots' species at random from a pool, the same for "
                             "the same seed and options on every machine; empty slots stay empty, "
                             "levels and rates are kept",
                             randomize.common, file, false);
    if (randomizeCommand != nullptr) {
        randomizeCommand
            ->add_option("--seed", randomize.seed,
                         "the seed, a whole number from 0 to 999999999999999999")
            ->required();
        randomizeCommand
            ->add_option(
                "--mode", randomize.mode,
                "slot: each slot draws its own species; game: each species becomes one other "
                "species everywhere; route: the same within each route, which keeps its shape")
            ->check(CLI::IsMember({"slot", "game", "route"}));
        randomizeCommand
            ->add_option("--pool", randomize.pool,
                         "the species drawn from (every species unless given)")
            ->delimiter(',');
        randomizeCommand->add_flag(
            "--no-legendaries", randomize.noLegendaries,
            "Leave the legendary and mythical species of generations 1 to 4 out of the pool");
        randomizeCommand->add_flag("--keep-type", randomize.keepType,
                                   "A slot's new species has its old one's primary type (from the "
                                   "ROM's base stats and types)");
        randomizeCommand
            ->add_option("--similar-strength", randomize.similarStrength,
                         "A slot's new species has a base stat total within this many percent of "
                         "its old one's (from the ROM)")
            ->check(CLI::Range(0, 1000));
    }

    for (CLI::App* command : {routesCommand, showCommand, exportCommand, importCommand, findCommand,
                              diffCommand, scaleCommand, replaceCommand, randomizeCommand}) {
        if (command != nullptr) {
            addGameOption(*command, game);
        }
    }
    app.get_help_ptr()->group("OPTIONS");
    for (CLI::App* command :
         {routesCommand, showCommand, exportCommand, importCommand, findCommand, diffCommand,
          pokedexCommand, scaleCommand, replaceCommand, randomizeCommand}) {
        if (command != nullptr) {
            command->get_help_ptr()->group("OPTIONS");
            command->group("COMMANDS");
        }
    }
    app.get_option("--version")->group("OPTIONS");

    try {
        // CLI11 takes the arguments last first.
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return app.exit(error, console.out, console.err); // --help, --version
        }
        console.report({}, error.what());
        printHelpHint(console);
        return ExitCode::Refused;
    }

    const std::filesystem::path path = pathFromArgument(file);
    const std::optional<DsGame> chosen = GameTable::fromJsonName(game);
    routes.game = show.game = exports.game = imports.game = find.game = chosen;
    scale.common.game = replace.common.game = randomize.common.game = chosen;
    scale.common.file = replace.common.file = randomize.common.file = path;
    const auto ran = [](const CLI::App* command) { return command != nullptr && command->parsed(); };
    if (ran(routesCommand)) {
        routes.file = path;
        return runRoutes(routes, console);
    }
    if (ran(showCommand)) {
        show.file = path;
        return runShow(show, console);
    }
    if (ran(exportCommand)) {
        exports.file = path;
        if (!output.empty()) {
            exports.output = pathFromArgument(output);
        }
        if (!split.empty()) {
            exports.split = pathFromArgument(split);
        }
        exports.species = species == "numbers" ? SpeciesStyle::Numbers : SpeciesStyle::Constants;
        return runExport(exports, console);
    }
    if (ran(importCommand)) {
        imports.file = path;
        imports.pokedex = !noPokedex;
        return runImport(imports, console);
    }
    if (ran(findCommand)) {
        find.file = path;
        return runFind(find, console);
    }
    if (ran(pokedexCommand)) {
        pokedex.file = path;
        return runPokedex(pokedex, console);
    }
    if (ran(scaleCommand)) {
        return runScaleLevels(scale, console);
    }
    if (ran(replaceCommand)) {
        return runReplaceSpecies(replace, console);
    }
    if (ran(randomizeCommand)) {
        return runRandomize(randomize, console);
    }
    return runDiff({path, pathFromArgument(other), chosen, diffJson}, console);
}

} // namespace fernwick
