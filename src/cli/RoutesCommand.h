// fernwick-cli routes FILE [--json]: the 183 routes with their rows, names,
// offsets and the maps of the games that use each record.
#pragma once

#include "cli/Console.h"
#include "data/game/GameTable.h"

#include <filesystem>
#include <optional>

namespace fernwick {

struct RoutesArguments {
    std::filesystem::path file;
    bool json = false;
    std::optional<DsGame> game = std::nullopt; // from --game: the game of a bare archive whose name says none
};

[[nodiscard]] int runRoutes(const RoutesArguments& arguments, const Console& console);

} // namespace fernwick
