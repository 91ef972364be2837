// The commands that edit many routes at once, each as one transaction of the
// import's (editRecords): only the changed fields' bytes are written, a file
// that is not what is expected is refused before a byte is, and --dry-run
// writes nothing and lists what would change.
//   fernwick-cli scale-levels FILE (--by FACTOR | --add N) [--routes …] [--kinds …]
//   fernwick-cli replace-species FILE (A B | --fill B --slots …) [--routes …] [--kinds …]
//   fernwick-cli randomize FILE --seed N [--mode slot|game|route] [--pool …]
//       [--no-legendaries] [--keep-type] [--similar-strength PERCENT] [--routes …] [--kinds …]
#pragma once

#include "cli/Console.h"
#include "data/game/GameTable.h"
#include "editor/Randomizer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fernwick {

// What every one of the commands takes.
struct BulkArguments {
    std::filesystem::path file;
    std::vector<std::string> routes; // as RouteList takes them; every route when empty
    std::vector<std::string> kinds;  // as EncounterKinds takes them; every kind when empty
    bool dryRun = false;
    bool force = false;  // write the file even when its mode forbids writing
    bool pokedex = true; // rebuild a ROM's Pokédex after a change of species
    std::optional<DsGame> game =
        std::nullopt; // from --game: the game of a bare archive whose name says none
};

struct ScaleArguments {
    BulkArguments common;
    std::string by;  // a factor, or empty
    std::string add; // an amount, or empty
};

struct ReplaceArguments {
    BulkArguments common;
    std::string from; // the species replaced, or empty with --fill
    std::string to;
    std::string fill; // the species put into --slots
    std::vector<std::string> slots;
};

struct RandomizeArguments {
    BulkArguments common;
    std::string seed;
    std::string mode = "slot";
    std::vector<std::string> pool; // species; every species when empty
    bool noLegendaries = false;
    bool keepType = false;
    std::optional<int> similarStrength;
};

[[nodiscard]] int runScaleLevels(const ScaleArguments& arguments, const Console& console);
[[nodiscard]] int runReplaceSpecies(const ReplaceArguments& arguments, const Console& console);
[[nodiscard]] int runRandomize(const RandomizeArguments& arguments, const Console& console);

} // namespace fernwick
