// The species list of the boxes, sorted by name ignoring case, so that the
// type-ahead finds the entry a typed text completes to in a few comparisons
// instead of reading every name through the list's model; and the names the
// species had before, for a text that no name of the list begins with.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fernwick {

class SpeciesNameIndex {
public:
    // The names in the order of the list: names[row] is the entry of row.
    // formerNames[row], where given, is the name the entry had before; a
    // former name equal to the name, or empty, is none.
    explicit SpeciesNameIndex(const QStringList& names, const QStringList& formerNames = {});

    // The former names of the species, in table order: the second list of a
    // box that lists every species in table order.
    [[nodiscard]] static QStringList formerSpeciesNames();

    // The row whose whole name is `text` ignoring case, else the first row
    // from the top whose name begins with it ignoring case; -1 when none does.
    // The same row as a combo box's findText with Qt::MatchFixedString, then
    // with Qt::MatchStartsWith.
    [[nodiscard]] int find(const QString& text) const;
    // The same among the former names ("Shellg" finds Shelgon's row); -1 when none does.
    [[nodiscard]] int findFormer(const QString& text) const;

private:
    // Names sorted for the search, each with its row.
    class Sorted {
    public:
        void add(const QString& name, int row);
        void sort();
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

    Sorted names_;
    Sorted formerNames_;
};

} // namespace fernwick
