#include "cli/ChangeLine.h"

#include "editor/RouteSelector.h"
#include "editor/SpeciesText.h"

namespace fernwick {

namespace ChangeLine {

std::string valueText(const TextField& field, std::uint32_t value) {
    return RouteTextFields::isSpecies(field) ? SpeciesText::constantOrNumber(value) : std::to_string(value);
}

std::string line(int row, const TextField& field, std::uint32_t before, std::uint32_t after) {
    return RouteSelector::label(row) + ": " + RouteTextFields::path(field) + " " + valueText(field, before) +
           " \u2192 " + valueText(field, after);
}

} // namespace ChangeLine

} // namespace fernwick
