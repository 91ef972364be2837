// Several routes given at once, as the bulk edits take them: "all", a row range
// ("140-150"), or any route RouteSelector takes (a row, a name, an id, a map).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace fernwick {

namespace RouteList {

// The rows chosen in ascending order, each once, or why a text names none.
struct Choice {
    std::vector<int> rows;
    std::string problem;
};

// Every row when texts is empty or one of them is "all".
[[nodiscard]] Choice choose(std::span<const std::string> texts);

} // namespace RouteList

} // namespace fernwick
