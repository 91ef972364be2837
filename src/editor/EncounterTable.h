// The routes' slots as a table for reading outside the program: one row per
// route and kind of encounter that is met there (a kind whose rate is 0 is
// left out, as show leaves it out), each slot with its species, levels and
// chance as show gives them; written as CSV, Markdown or one HTML file that
// needs nothing from outside it.
#pragma once

#include "data/record/RecordBytes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace EncounterTable {

struct Cell {
    std::string species; // "Starly", "(empty)" for species 0, "#512" for a number no species has
    std::string levels;  // "3", or "20-30" on the water
    int percent = 0;     // the chance of the slot it is met in
};

struct Row {
    int row = 0;
    std::string route; // "Route 201"
    std::string kind; // "grass", "swarm", "day", "night", "radar", "Ruby", …, "surf", "old rod", …
    std::vector<Cell> cells; // slot 1 first
};

// The most slots of a row: the grass's 12.
inline constexpr std::size_t MostSlots = 12;

// A species as show names it (species 0, the game's empty slot, as the
// window's chances panel names it), and a slot's levels as show gives them.
[[nodiscard]] std::string speciesName(std::uint32_t species);
[[nodiscard]] std::string levelsText(std::uint32_t minimum, std::uint32_t maximum);

// The rows of `routes` in the order given; records[i] is the record of routes[i].
[[nodiscard]] std::vector<Row> rows(std::span<const int> routes,
                                    std::span<const RecordBytes> records);

// A header line, then per row: row, route, kind, and species, levels and chance
// of slots 1 to 12 (empty past a kind's last slot); fields quoted where they
// hold a comma, a quote or a line break; lines end with CRLF.
[[nodiscard]] std::string csv(std::span<const Row> rows);
// One table; a cell of a slot reads "Starly (3, 20%)".
[[nodiscard]] std::string markdown(std::span<const Row> rows);
// A whole HTML document titled `title`, its style inside it, every text escaped.
[[nodiscard]] std::string html(std::span<const Row> rows, std::string_view title);

} // namespace EncounterTable

} // namespace fernwick
