#include "ui/SpeciesNameIndex.h"

#include <algorithm>

namespace fernwick {

SpeciesNameIndex::SpeciesNameIndex(const QStringList& names) {
    sorted_.reserve(static_cast<std::size_t>(names.size()));
    for (int row = 0; row < names.size(); ++row)
        sorted_.push_back({names[row].toCaseFolded(), row});
    std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
        return a.folded != b.folded ? a.folded < b.folded : a.row < b.row;
    });
}

int SpeciesNameIndex::find(const QString& text) const {
    const QString folded = text.toCaseFolded();
    // The names that begin with the text follow one another from the first
    // that is not below it; a name equal to it comes first among them.
    auto at = std::lower_bound(sorted_.begin(), sorted_.end(), folded,
                               [](const Entry& entry, const QString& wanted) { return entry.folded < wanted; });
    if (at != sorted_.end() && at->folded == folded)
        return at->row;
    int first = -1;
    for (; at != sorted_.end() && at->folded.startsWith(folded); ++at) {
        if (first < 0 || at->row < first)
            first = at->row;
    }
    return first;
}

} // namespace fernwick
