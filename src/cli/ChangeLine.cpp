#include "cli/ChangeLine.h"

#include "data/game/SpeciesTable.h"
#include "editor/RouteSelector.h"
#include "editor/SpeciesText.h"

namespace fernwick {

namespace ChangeLine {

namespace {

// valueText appended to text.
void appendValue(std::string& text, const TextField& field, std::uint32_t value) {
    if (RouteTextFields::isSpecies(field) && SpeciesText::isKnown(value)) {
        text += SpeciesTable::constant(static_cast<SpeciesNumber>(value));
    } else {
        text += std::to_string(value);
    }
}

} // namespace

std::string valueText(const TextField& field, std::uint32_t value) {
    return RouteTextFields::isSpecies(field) ? SpeciesText::constantOrNumber(value) : std::to_string(value);
}

std::string line(int row, const TextField& field, std::uint32_t before, std::uint32_t after) {
    // Made in one string: an import prints a line for each of up to thousands of changes.
    std::string text;
    text.reserve(96);
    RouteSelector::appendLabel(text, row);
    text += ": ";
    RouteTextFields::appendPath(text, field);
    text += ' ';
    appendValue(text, field, before);
    text += " \u2192 ";
    appendValue(text, field, after);
    return text;
}

} // namespace ChangeLine

} // namespace fernwick
