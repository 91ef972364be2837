// fernwick-cli diff A B [--json]: the field-level differences between the encounters of
// two files, archive or ROM in any pairing; exit 0 when they are equal, 1 when
// they differ.
#pragma once

#include "cli/Console.h"

#include <filesystem>

namespace fernwick {

struct DiffArguments {
    std::filesystem::path a;
    std::filesystem::path b;
    bool json = false;
};

[[nodiscard]] int runDiff(const DiffArguments& arguments, const Console& console);

} // namespace fernwick
