// fernwick-cli routes FILE [--json]: the 183 routes with their rows, names,
// offsets and the maps of the games that use each record.
#pragma once

#include "cli/Console.h"

#include <filesystem>

namespace fernwick {

struct RoutesArguments {
    std::filesystem::path file;
    bool json = false;
};

[[nodiscard]] int runRoutes(const RoutesArguments& arguments, const Console& console);

} // namespace fernwick
