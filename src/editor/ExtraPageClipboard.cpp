/*
 * Turns the species lists of one page into JSON text and back. Reading stops at once when the text
 * is no object or belongs to another page; after that, mistakes are gathered so that one pass
 * reports them together. The lists are complete only when there are no mistakes, since a refused
 * slot leaves its list short.
 */
#include "editor/ExtraPageClipboard.h"

#include "editor/SpeciesText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fernwick {

namespace ExtraPageClipboard {

std::string write(std::string_view page, const std::vector<List>& lists) {
    // The ordered type keeps "page" first and the lists as given; the plain one would sort the
    // keys.
    nlohmann::ordered_json object;
    object["page"] = std::string(page);
    for (const List& list : lists) {
        nlohmann::ordered_json species = nlohmann::ordered_json::array();
        for (const std::uint32_t value : list.species) {
            if (SpeciesText::isKnown(value))
                species.push_back(SpeciesText::constantOrNumber(value));
            else
                species.push_back(value);
        }
        object[list.key] = std::move(species);
    }
    return object.dump(2) + "\n";
}

Read read(std::string_view text, std::string_view page, const std::vector<List>& expected) {
    Read read;
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        read.mistakes.push_back("The text is not a JSON object.");
        return read;
    }
    const auto named = object.find("page");
    // The order matters: the iterator is dereferenced only once found, and get would throw on a
    // value that is no string.
    if (named == object.end() || !named->is_string() || named->get<std::string>() != page) {
        read.mistakes.push_back("The object is not of the page \"" + std::string(page) + "\": its \"page\" is " +
                                (named == object.end() ? std::string("missing") : named->dump()) + ".");
        return read;
    }
    for (auto field = object.begin(); field != object.end(); ++field) {
        const bool known = field.key() == "page" ||
                           std::any_of(expected.begin(), expected.end(),
                                       [&](const List& list) { return list.key == field.key(); });
        if (!known)
            read.mistakes.push_back("\"" + field.key() + "\" is no list of the page.");
    }
    for (const List& list : expected) {
        // Added before the checks, so a refused list still holds its place in the order of
        // `expected`.
        List& taken = read.lists.emplace_back(List{list.key, {}});
        const auto values = object.find(list.key);
        if (values == object.end() || !values->is_array() || values->size() != list.species.size()) {
            read.mistakes.push_back("\"" + list.key + "\" must be a list of " + std::to_string(list.species.size()) +
                                    " species.");
            continue;
        }
        for (std::size_t slot = 0; slot < values->size(); ++slot) {
            const nlohmann::json& value = (*values)[slot];
            std::optional<std::uint32_t> species;
            // Compared in 64 bits before narrowing: 4294967297 is refused rather than wrapped to
            // 1. Negative numbers and fractions are not unsigned, so they are refused too.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 493)
                species = value.get<std::uint32_t>();
            else if (value.is_string())
                if (const auto number = SpeciesText::fromText(value.get<std::string>()))
                    species = static_cast<std::uint32_t>(*number);
            if (!species) {
                read.mistakes.push_back("\"" + list.key + "\", slot " + std::to_string(slot + 1) + ": " +
                                        value.dump() + " is not a species.");
                continue;
            }
            taken.species.push_back(*species);
        }
    }
    return read;
}

} // namespace ExtraPageClipboard

} // namespace fernwick
