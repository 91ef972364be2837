// fernwick-cli diff A B [--json]: the field-level differences between the
// encounters of two files, archive or ROM in any pairing, of one game or of two (a
// first line then says the games differ); exit 0 when their records are equal, 1
// when they differ.
#pragma once

#include "cli/Console.h"
#include "data/game/GameTable.h"

#include <filesystem>
#include <optional>

namespace fernwick {

struct DiffArguments {
    std::filesystem::path a;
    std::filesystem::path b;
    std::optional<DsGame> game = std::nullopt; // from --game: the game of a bare archive whose name says none
    bool json = false;
};

[[nodiscard]] int runDiff(const DiffArguments& arguments, const Console& console);

} // namespace fernwick
