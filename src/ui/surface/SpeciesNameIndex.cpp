/*
 * Prefix search over a list of names by binary search. The constructor files each name under its
 * case-folded form with its row, current and former names apart, and sorts both lists once;
 * sorting also builds the tables of lowest rows that a search reads. So names are added first,
 * then sorted, and only then searched, and a search changes nothing.
 */
#include "ui/surface/SpeciesNameIndex.h"

#include "data/game/SpeciesTable.h"

#include <algorithm>

namespace fernwick {

SpeciesNameIndex::SpeciesNameIndex(const QStringList& names, const QStringList& formerNames) {
    for (int row = 0; row < names.size(); ++row) {
        names_.add(names[row], row);
        // The former list may be shorter than the names. This comparison minds case, so a former
        // name that differs only in case is kept.
        if (row < formerNames.size() && !formerNames[row].isEmpty() && formerNames[row] != names[row])
            formerNames_.add(formerNames[row], row);
    }
    names_.sort();
    formerNames_.sort();
}

QStringList SpeciesNameIndex::formerSpeciesNames() {
    QStringList names;
    names.reserve(SpeciesTable::NameCount);
    // Each number gets an entry, even an empty one: leaving one out would shift the later names to
    // wrong rows.
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number) {
        const std::string_view name = SpeciesTable::formerName(number);
        names.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    return names;
}

int SpeciesNameIndex::find(const QString& text) const {
    return names_.find(text);
}

int SpeciesNameIndex::findFormer(const QString& text) const {
    return formerNames_.find(text);
}

void SpeciesNameIndex::Sorted::add(const QString& name, int row) {
    sorted_.push_back({name.toCaseFolded(), row});
}

void SpeciesNameIndex::Sorted::sort() {
    std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
        return a.folded != b.folded ? a.folded < b.folded : a.row < b.row;
    });
    // firstRows_[k][i]: the first row among the 2^k entries from sorted position i.
    std::vector<int> rows;
    rows.reserve(sorted_.size());
    for (const Entry& entry : sorted_)
        rows.push_back(entry.row);
    firstRows_.push_back(std::move(rows));
    // Each level comes from the one before: the lowest row of 4 entries from i is the lower of the
    // pairs at i and i + 2. Five entries give levels of 5, 4 and 2 positions. The push may move
    // the vectors that halves refers into, so it comes last.
    for (std::size_t span = 2; span <= sorted_.size(); span *= 2) {
        const std::vector<int>& halves = firstRows_.back();
        std::vector<int> level(sorted_.size() - span + 1);
        for (std::size_t i = 0; i < level.size(); ++i)
            level[i] = std::min(halves[i], halves[i + span / 2]);
        firstRows_.push_back(std::move(level));
    }
}

int SpeciesNameIndex::Sorted::find(const QString& text) const {
    const QString folded = text.toCaseFolded();
    // The names that begin with the text follow one another from the first
    // that is not below it; a name equal to it comes first among them.
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), folded,
                                     [](const Entry& entry, const QString& wanted) { return entry.folded < wanted; });
    // A whole name wins over a longer one higher in the list: "mew" gives Mew even where Mewtwo
    // stands above it.
    if (at != sorted_.end() && at->folded == folded)
        return at->row;
    const auto end = std::partition_point(at, sorted_.end(),
                                          [&folded](const Entry& entry) { return entry.folded.startsWith(folded); });
    if (at == end)
        return -1;
    // The first row of the run: two spans of a power of two cover it.
    const auto from = static_cast<std::size_t>(at - sorted_.begin());
    const auto count = static_cast<std::size_t>(end - at);
    std::size_t level = 0;
    // Finds the largest power of two within the run. For 5 entries that is 4, and the spans start
    // at from and from + 1; their overlap does not alter a minimum.
    while ((std::size_t{2} << level) <= count)
        ++level;
    const std::vector<int>& spans = firstRows_[level];
    return std::min(spans[from], spans[from + count - (std::size_t{1} << level)]);
}

} // namespace fernwick
