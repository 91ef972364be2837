// One mistake of a patch: where it is in the JSON, and what is wrong there.
#pragma once

#include <string>

namespace fernwick {

struct Mistake {
    // "routes[0].land_encounters[2].level", or "line 3, column 7" for text that is
    // not JSON; empty for the patch as a whole.
    std::string place;
    std::string reason;

    friend bool operator==(const Mistake&, const Mistake&) = default;
};

} // namespace fernwick
