// The species type-ahead on a combo box of its own, outside the editing
// surface: each key that types a character goes through AutoCompleteKeyPress
// before the box sees it, with its list open or closed, as in the surface's boxes.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QComboBox;
class QKeyEvent;
class QStringListModel;

namespace fernwick {

class SpeciesNameIndex;

class SpeciesTypeAhead final : public QObject {
public:
    // Makes `box` an editable species box listing every species in table order,
    // without Qt's own completion, with the type-ahead on its keys (which takes
    // former names too), for as long as the box lives.
    static void install(QComboBox& box);
    // The same on a box of a page of many: it shows `names`, the one list
    // that page's boxes share, whose prefix search reads `index`, and takes
    // the quick list on its first focus. While `refuses` returns true, a key
    // that types a character is swallowed instead.
    static void install(QComboBox& box, QStringListModel& names, const SpeciesNameIndex& index,
                        std::function<bool()> refuses);
    ~SpeciesTypeAhead() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpeciesTypeAhead(QComboBox& box, const SpeciesNameIndex* index, std::function<bool()> refuses);
    // Puts the type-ahead on the keys of the box, which lists the species already.
    static SpeciesTypeAhead* attach(QComboBox& box, const SpeciesNameIndex* index, std::function<bool()> refuses);
    // True when the key press is used up here: swallowed, or replaced by the
    // type-ahead's code and that key sent on to the box instead.
    bool keyPressed(QKeyEvent& event);

    QComboBox& box_;
    const SpeciesNameIndex* index_;
    std::unique_ptr<SpeciesNameIndex> ownIndex_; // the index of a box of its own
    std::function<bool()> refuses_;
    bool redelivering_ = false; // a replaced key is on its way to the box
};

} // namespace fernwick
