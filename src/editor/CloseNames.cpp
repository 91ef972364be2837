/*
 * Finds the entries whose names lie near a mistyped text and words a choice as a phrase. For each
 * entry closest gets the names from namesOf, measures them with distance and keeps the smallest
 * count of edits; a sort and a cut then leave the entries that tie for the fewest. listed only
 * joins texts that are already chosen.
 */
#include "editor/CloseNames.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace fernwick {

namespace CloseNames {

namespace {

char lower(char c) {
    // tolower takes only EOF and values that fit an unsigned char, so a byte above 127 must lose
    // its sign first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool beginsWith(std::string_view text, std::string_view start) {
    return start.size() <= text.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) { return lower(a) == lower(b); });
}

} // namespace

int distance(std::string_view a, std::string_view b) {
    std::vector<int> previous(b.size() + 1);
    std::vector<int> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            // The cheapest of dropping a's character, adding b's, or pairing the two, which costs
            // nothing when they match.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
        }
        std::swap(previous, current);
    }
    // The swap left the last finished row in previous; with an empty a it is still the starting
    // row, which gives b's length.
    return previous[b.size()];
}

std::vector<int> closest(std::string_view text, int count,
                         const std::function<std::vector<std::string_view>(int)>& namesOf) {
    constexpr int ShortestBeginning = 4;
    const int allowed = std::max(1, static_cast<int>(text.size()) / 4);
    struct Near {
        int entry;
        int edits;
    };
    std::vector<Near> near;
    for (int entry = 0; entry < count; ++entry) {
        int best = -1;
        for (const std::string_view name : namesOf(entry)) {
            if (name.empty()) {
                continue;
            }
            int edits = distance(text, name);
            // A shared beginning admits a name whatever its edits, but they still rank it: "rout"
            // is 5 edits from "Route 201" where 1 is allowed, and the name stays in, behind any
            // closer one.
            const bool begins = (text.size() >= ShortestBeginning && beginsWith(name, text)) ||
                                (name.size() >= ShortestBeginning && beginsWith(text, name));
            if (edits > allowed && !begins) {
                continue;
            }
            if (best < 0 || edits < best) {
                best = edits;
            }
        }
        if (best >= 0) {
            near.push_back({entry, best});
        }
    }
    // Only the closest: "rout 201" is Route 201's, not Route 202's as well.
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.edits < b.edits; });
    std::vector<int> entries;
    for (std::size_t i = 0; i < near.size() && i < static_cast<std::size_t>(MostSuggestions); ++i) {
        if (near[i].edits == near.front().edits) {
            entries.push_back(near[i].entry);
        }
    }
    return entries;
}

std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += i + 1 == items.size() ? " or " : ", ";
        }
        text += items[i];
    }
    return text;
}

} // namespace CloseNames

} // namespace fernwick
