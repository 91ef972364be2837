/*
 * Converts between stored species numbers and the texts used for them. Writing goes through
 * isKnown first, so a number outside the tables comes out as digits and is not used as an index.
 * Reading tries a number, then a constant, then a name; didYouMean supplies a hint for a text that
 * matched nothing.
 */
#include "editor/SpeciesText.h"

#include "data/game/SpeciesConstants.h"
#include "data/game/SpeciesTable.h"
#include "editor/CloseNames.h"
#include "editor/NumberText.h"

#include <limits>
#include <vector>

namespace fernwick {

namespace SpeciesText {

bool isKnown(std::uint32_t species) {
    return species < static_cast<std::uint32_t>(SpeciesTable::NameCount);
}

std::string constantOrNumber(std::uint32_t species) {
    if (!isKnown(species)) {
        // The bare digits can be given back to fromArgument, which accepts numbers that name no
        // species.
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
    // Both lookups report a miss as a negative number. Zero is a valid species, so the test has to
    // be >= 0 and not > 0.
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
        // A number too large for 32 bits, from 4294967296 up, is refused here, since the cast
        // below would wrap it to another value. It is not tried as a name afterwards.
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

std::string didYouMean(std::string_view text) {
    // The placeholder name of species 0 is never suggested.
    const std::vector<int> near = CloseNames::closest(text, SpeciesTable::NameCount - 1, [](int entry) {
        // Entries count from 0 but stand for species from 1 up, so entry 24 is species 25. The
        // loop over the results has to add the same 1.
        const auto number = static_cast<SpeciesNumber>(entry + 1);
        return std::vector<std::string_view>{SpeciesTable::name(number), SpeciesConstants::constant(number)};
    });
    if (near.empty()) {
        return {};
    }
    std::vector<std::string> items;
    for (const int entry : near) {
        const auto number = static_cast<std::uint32_t>(entry + 1);
        items.push_back(shownName(number) + " (" + constantOrNumber(number) + ", " + std::to_string(number) + ")");
    }
    return "did you mean " + CloseNames::listed(items) + "?";
}

} // namespace SpeciesText

} // namespace fernwick
