// fernwick-cli show FILE ROUTE: one route as a table of its slots, with the total
// chance of each species in each condition.
#pragma once

#include "cli/Console.h"
#include "data/GameTable.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fernwick {

struct ShowArguments {
    std::filesystem::path file;
    std::string route; // a row or a name
    std::optional<DsGame> game = std::nullopt; // from --game: the game of a bare archive whose name says none
};

[[nodiscard]] int runShow(const ShowArguments& arguments, const Console& console);

} // namespace fernwick
