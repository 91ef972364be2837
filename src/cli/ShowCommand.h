// fernwick-cli show FILE ROUTE [--json]: one route as a table of its slots, with
// the total chance of each species in each condition; or as export's document of
// that one route.
#pragma once

#include "cli/Console.h"
#include "data/game/GameTable.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fernwick {

struct ShowArguments {
    std::filesystem::path file;
    std::string route; // a row, a name, an id or a map
    bool json = false;
    std::optional<DsGame> game = std::nullopt; // from --game: the game of a bare archive whose name says none
};

[[nodiscard]] int runShow(const ShowArguments& arguments, const Console& console);

} // namespace fernwick
