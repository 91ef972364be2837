/*
 * Turns an unknown key into a question naming the known keys nearest to it. Two searches run in
 * turn: the same underscore-separated words in another order, then, only if that finds nothing,
 * closeness of spelling through CloseNames. The hits are quoted and joined into one phrase, which
 * stays empty when both searches fail.
 */
#include "editor/KeyNames.h"

#include "editor/CloseNames.h"
#include "editor/JsonText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace fernwick {

namespace KeyNames {

namespace {

// The words of a key between its underscores, in lower case and sorted.
std::vector<std::string> wordsOf(std::string_view key) {
    std::vector<std::string> words(1);
    for (const char c : key) {
        if (c == '_') {
            words.emplace_back();
        } else {
            // std::tolower is undefined for negative values, which a plain char may hold for bytes
            // outside ASCII, hence the unsigned char.
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    // Sorted, "min_level" and "level_min" both become {"level", "min"} and compare equal.
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

std::string didYouMean(std::string_view text, std::span<const std::string_view> known) {
    std::vector<std::string> items;
    // The same words in another order first: no spelling is closer than that.
    const std::vector<std::string> words = wordsOf(text);
    // A key without an underscore has no words to reorder and goes straight to the spelling
    // search.
    if (words.size() > 1) {
        for (const std::string_view key : known) {
            if (wordsOf(key) == words && key != text) {
                items.push_back(JsonText::quote(key));
            }
        }
    }
    if (items.empty()) {
        const std::vector<int> near = CloseNames::closest(text, static_cast<int>(known.size()), [&](int entry) {
            return std::vector<std::string_view>{known[static_cast<std::size_t>(entry)]};
        });
        for (const int entry : near) {
            items.push_back(JsonText::quote(known[static_cast<std::size_t>(entry)]));
        }
    }
    return items.empty() ? std::string() : "did you mean " + CloseNames::listed(items) + "?";
}

std::string withSuggestion(std::string reason, std::string_view text, std::span<const std::string_view> known) {
    const std::string near = didYouMean(text, known);
    return near.empty() ? reason : reason + "; " + near;
}

} // namespace KeyNames

} // namespace fernwick
