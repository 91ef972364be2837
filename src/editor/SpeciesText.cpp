#include "editor/SpeciesText.h"

#include "data/SpeciesConstants.h"
#include "data/SpeciesTable.h"
#include "editor/NumberText.h"

#include <limits>

namespace fernwick {

namespace SpeciesText {

bool isKnown(std::uint32_t species) {
    return species < static_cast<std::uint32_t>(SpeciesTable::NameCount);
}

std::string constantOrNumber(std::uint32_t species) {
    if (!isKnown(species)) {
        return std::to_string(species);
    }
    return std::string(SpeciesConstants::constant(static_cast<SpeciesNumber>(species)));
}

std::string shownName(std::uint32_t species) {
    if (!isKnown(species)) {
        // Appended rather than built with operator+: GCC 12 at -O3 reports a false
        // overlap in the inlined copy of "#" + std::to_string(species).
        std::string text(1, '#');
        text += std::to_string(species);
        return text;
    }
    return std::string(SpeciesTable::name(static_cast<SpeciesNumber>(species)));
}

std::optional<SpeciesNumber> fromText(std::string_view text) {
    if (const SpeciesNumber number = SpeciesConstants::find(text); number >= 0) {
        return number;
    }
    if (const SpeciesNumber number = SpeciesTable::findName(text); number >= 0) {
        return number;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> fromArgument(std::string_view text) {
    if (const std::optional<std::int64_t> number = StrictNumber(text)) {
        if (*number > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*number);
    }
    if (const std::optional<SpeciesNumber> number = fromText(text)) {
        return static_cast<std::uint32_t>(*number);
    }
    return std::nullopt;
}

} // namespace SpeciesText

} // namespace fernwick
