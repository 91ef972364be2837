// The species list of the boxes, sorted by name ignoring case, so that the
// type-ahead finds the entry a typed text completes to in a few comparisons
// instead of reading every name through the list's model.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fernwick {

class SpeciesNameIndex {
public:
    // The names in the order of the list: names[row] is the entry of row.
    explicit SpeciesNameIndex(const QStringList& names);

    // The row whose whole name is `text` ignoring case, else the first row
    // from the top whose name begins with it ignoring case; -1 when none does.
    // The same row as a combo box's findText with Qt::MatchFixedString, then
    // with Qt::MatchStartsWith.
    [[nodiscard]] int find(const QString& text) const;

private:
    struct Entry {
        QString folded; // the name case-folded
        int row;
    };
    std::vector<Entry> sorted_; // by folded name, then by row
    // For each power of two 2^k, the first row among the 2^k entries of sorted_
    // from each position: the first row of any run of entries in two looks.
    std::vector<std::vector<int>> firstRows_;
};

} // namespace fernwick
