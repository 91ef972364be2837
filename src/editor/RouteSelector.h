// Which route a user means: a row of the route table (0 to 182), its name, its id
// ("route_201"), a map constant that names one record ("ROUTE_201"), or a name the
// window gave it before ("Solaceon Ruins"). A former name several rows had is
// refused with the rows that had it; a text that names nothing gets the closest
// routes as suggestions.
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

// A route given on the command line: decimal digits are a row, any other text a
// name, an id, a map constant or a former name.
[[nodiscard]] Choice choose(std::string_view text);
// A route given by its row number.
[[nodiscard]] Choice byRow(std::uint64_t row);
// A route given by any text but its row: its name or a former name (ignoring the
// case of ASCII letters), its id or a map constant.
[[nodiscard]] Choice byName(std::string_view name);

// The rows text names: the row of that name, else the rows of that former name,
// ignoring the case of ASCII letters.
[[nodiscard]] std::vector<int> rowsNamed(std::string_view text);

// The row whose id is text exactly ("route_201"); none for any other text.
[[nodiscard]] std::optional<int> rowWithId(std::string_view text);

// "row 140 Route 201", as every line about a route starts.
[[nodiscard]] std::string label(int row);
// The same label appended to text.
void appendLabel(std::string& text, int row);

// "Route 201 (route_201, row 140)", as a suggestion names a route.
[[nodiscard]] std::string suggestion(int row);

} // namespace RouteSelector

} // namespace fernwick
