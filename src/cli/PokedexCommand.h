// fernwick-cli pokedex FILE SPECIES | --check | --fix: the in-game Pokédex's
// areas of a species with their route names, whether the ROM's Pokédex matches
// its encounters, and its rebuild; and import's words for a rebuild it refused.
#pragma once

#include "cli/Console.h"
#include "data/files/ArchiveError.h"
#include "data/formats/EncounterFile.h"

#include <filesystem>
#include <string>

namespace fernwick {

struct PokedexArguments {
    std::filesystem::path file;
    std::string species; // empty with --check or --fix
    bool check = false;
    bool fix = false;
    bool force = false; // with fix: write the ROM even when its mode forbids writing
};

[[nodiscard]] int runPokedex(const PokedexArguments& arguments, const Console& console);

// Why import refused a write whose Pokédex cannot be rebuilt, as one sentence
// ending with the way to write the records alone.
[[nodiscard]] std::string pokedexNotRebuilt(const ArchiveError& error);

} // namespace fernwick
