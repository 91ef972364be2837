// Which route a user means: a row of the route table (0 to 182) or a name that
// only one row has. Names repeat ("Solaceon Ruins" is eighteen rows), so a name
// of several rows is refused with the rows that have it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace RouteSelector {

// The row chosen, or why none is, in words.
struct Choice {
    std::optional<int> row;
    std::string problem;
};

// A route given on the command line: decimal digits are a row, any other text a name.
[[nodiscard]] Choice choose(std::string_view text);
// A route given by its row number.
[[nodiscard]] Choice byRow(std::uint64_t row);
// A route given by its name, which must be the name of one row exactly, ignoring
// the case of ASCII letters.
[[nodiscard]] Choice byName(std::string_view name);

// The rows whose name equals text, ignoring the case of ASCII letters.
[[nodiscard]] std::vector<int> rowsNamed(std::string_view text);

// "row 140 Route 201", as every line about a route starts.
[[nodiscard]] std::string label(int row);

} // namespace RouteSelector

} // namespace fernwick
