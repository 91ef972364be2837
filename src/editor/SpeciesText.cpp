/*
 * Converts between species numbers and the text a user reads or types. Output goes through
 * isKnown() first, so that a stored value outside the tables is written as a plain number. Input
 * is tried in a fixed order: number, exact constant, whole name, beginning of a name. Only when
 * all of these fail are close names looked up for the refusal, and each refusal comes back as text
 * in Argument::problem with no species set.
 */
#include "editor/SpeciesText.h"

#include "data/game/SpeciesTable.h"
#include "editor/CloseNames.h"
#include "editor/JsonText.h"
#include "editor/NumberText.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace fernwick {

namespace SpeciesText {

namespace {

// The species a refused beginning of a name lists by name; past these, their count.
constexpr std::size_t MostCandidates = 10;

} // namespace

// The table lookups here rely on this test before they narrow a stored value to SpeciesNumber; 0,
// the empty slot, counts as known.
bool isKnown(std::uint32_t species) {
    return species < static_cast<std::uint32_t>(SpeciesTable::NameCount);
}

std::string constantOrNumber(std::uint32_t species) {
    if (!isKnown(species)) {
        return std::to_string(species);
    }
    return std::string(SpeciesTable::constant(static_cast<SpeciesNumber>(species)));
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

// The table's finders answer with a negative number for no match, so 0 is a valid result here. A
// caller that must not take the empty slot has to refuse it itself, as fromArgument() does.
std::optional<SpeciesNumber> fromText(std::string_view text) {
    if (const SpeciesNumber number = SpeciesTable::findConstant(text); number >= 0) {
        return number;
    }
    if (const SpeciesNumber number = SpeciesTable::findName(text); number >= 0) {
        return number;
    }
    return std::nullopt;
}

Argument fromArgument(std::string_view text) {
    const std::string range = "a species number is 1 to " + std::to_string(SpeciesTable::NameCount - 1);
    // Text that reads as a number is settled inside this block, whether accepted or refused, and
    // is not looked up as a name.
    if (const std::optional<std::int64_t> number = StrictNumber(text)) {
        if (*number == 0) {
            return {std::nullopt, "0 is the empty slot, not a species; " + range};
        }
        // The cap comes before the narrowing cast: 4294967297 would otherwise wrap to 1 and pass
        // as a species, while 0xFFFFFFFF stays unknown. Negative numbers are sorted out first, so
        // the cast does not see them.
        if (*number < 0 || !isKnown(static_cast<std::uint32_t>(std::min<std::int64_t>(*number, 0xFFFFFFFF)))) {
            return {std::nullopt, "no species has the number " + std::string(text) + "; " + range};
        }
        return {static_cast<std::uint32_t>(*number), {}};
    }
    if (const std::optional<SpeciesNumber> number = fromText(text)) {
        if (*number == 0) {
            return {std::nullopt, JsonText::quote(text) + " is the empty slot, not a species"};
        }
        return {static_cast<std::uint32_t>(*number), {}};
    }
    // Whole names were matched above, so a name that also begins a longer one, such as Mew and
    // Mewtwo, is taken as itself and not refused as ambiguous.
    const std::vector<SpeciesNumber> begun = SpeciesTable::allWithPrefix(text);
    if (begun.size() == 1) {
        return {static_cast<std::uint32_t>(begun.front()), {}};
    }
    if (!begun.empty()) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < begun.size() && i < MostCandidates; ++i) {
            names.push_back(shownName(static_cast<std::uint32_t>(begun[i])));
        }
        std::string list;
        // With 12 matches the list holds ten names followed by "and 2 more"; with ten or fewer,
        // all of them are listed.
        if (begun.size() > MostCandidates) {
            for (const std::string& name : names) {
                list += name + ", ";
            }
            // Removes the ", " after the last name. The list holds ten names in this branch, so
            // the subtraction cannot go below zero.
            list.resize(list.size() - 2);
            list += " and " + std::to_string(begun.size() - MostCandidates) + " more";
        } else {
            list = CloseNames::listed(names);
        }
        return {std::nullopt, JsonText::quote(text) + " begins the names of " + std::to_string(begun.size()) +
                                  " species, " + list + "; give more of the name"};
    }
    const std::string near = didYouMean(text);
    return {std::nullopt, near.empty() ? JsonText::quote(text) + " is neither a species constant, a species name "
                                                                 "nor a number"
                                       : "no species " + JsonText::quote(text) + "; " + near};
}

std::string didYouMean(std::string_view text) {
    // The placeholder name of species 0 is never suggested.
    const std::vector<int> near = CloseNames::closest(text, SpeciesTable::NameCount - 1, [](int entry) {
        // Entries count from 0 and species from 1, so entry 24 stands for species 25. The same
        // shift is needed below, where the entries found are turned back into species.
        const auto number = static_cast<SpeciesNumber>(entry + 1);
        return std::vector<std::string_view>{SpeciesTable::name(number), SpeciesTable::constant(number)};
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
