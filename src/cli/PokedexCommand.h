// fernwick-cli pokedex FILE SPECIES | --check | --fix: the in-game Pokédex's
// areas of a species with their route names, whether the ROM's Pokédex matches
// its encounters, and its rebuild; and the rebuild after an import.
#pragma once

#include "cli/Console.h"
#include "data/formats/EncounterFile.h"

#include <filesystem>
#include <string>

namespace fernwick {

struct PokedexArguments {
    std::filesystem::path file;
    std::string species; // empty with --check or --fix
    bool check = false;
    bool fix = false;
};

[[nodiscard]] int runPokedex(const PokedexArguments& arguments, const Console& console);

// After import wrote to `found`: rebuilds its Pokédex and prints what changed;
// a file with nothing to rebuild (a bare archive, a ROM without the Pokédex's
// files, Platinum) passes in silence: "pokedex --check" tells why. Returns the
// exit status: Done, or FileFailed when the rebuild failed.
[[nodiscard]] int rebuildPokedexAfterImport(const EncounterFile& found, const Console& console);

} // namespace fernwick
