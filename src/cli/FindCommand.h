// fernwick-cli find FILE SPECIES [--json]: every place over the 183 routes where a
// species can be met.
#pragma once

#include "cli/Console.h"
#include "data/game/GameTable.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fernwick {

struct FindArguments {
    std::filesystem::path file;
    std::string species; // a constant, a name or a stored number
    bool json = false;
    std::optional<DsGame> game = std::nullopt; // from --game: the game of a bare archive whose name says none
};

[[nodiscard]] int runFind(const FindArguments& arguments, const Console& console);

} // namespace fernwick
