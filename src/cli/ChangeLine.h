// One line per changed field, as import and diff print them:
// "row 140 Route 201: land_rate 30 → 45",
// "row 140 Route 201: land_encounters[2].species SPECIES_BIDOOF → SPECIES_STARLY".
#pragma once

#include "data/record/RouteTextFields.h"

#include <cstdint>
#include <string>

namespace fernwick {

namespace ChangeLine {

// A field's value as the lines show it: a species as its constant, else the number.
[[nodiscard]] std::string valueText(const TextField& field, std::uint32_t value);

[[nodiscard]] std::string line(int row, const TextField& field, std::uint32_t before, std::uint32_t after);

} // namespace ChangeLine

} // namespace fernwick
