// fernwick-cli find FILE SPECIES [--json]: every place over the 183 routes where a
// species can be met.
#pragma once

#include "cli/Console.h"

#include <filesystem>
#include <string>

namespace fernwick {

struct FindArguments {
    std::filesystem::path file;
    std::string species; // a constant, a name or a stored number
    bool json = false;
};

[[nodiscard]] int runFind(const FindArguments& arguments, const Console& console);

} // namespace fernwick
