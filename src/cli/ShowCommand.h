// fernwick-cli show FILE ROUTE: one route as a table of its slots, with the total
// chance of each species in each condition.
#pragma once

#include "cli/Console.h"

#include <filesystem>
#include <string>

namespace fernwick {

struct ShowArguments {
    std::filesystem::path file;
    std::string route; // a row or a name
};

[[nodiscard]] int runShow(const ShowArguments& arguments, const Console& console);

} // namespace fernwick
