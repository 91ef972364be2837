// The species type-ahead on a combo box of its own, outside the editing
// surface: each key that types a character goes through AutoCompleteKeyPress
// before the box sees it, with its list open or closed, as in the surface's boxes.
#pragma once

#include <QObject>

class QComboBox;
class QKeyEvent;

namespace fernwick {

class SpeciesTypeAhead final : public QObject {
public:
    // Makes `box` an editable species box listing every species in table order,
    // without Qt's own completion, with the type-ahead on its keys, for as long
    // as the box lives.
    static void install(QComboBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SpeciesTypeAhead(QComboBox& box);
    // True when the key press is used up here: swallowed, or replaced by the
    // type-ahead's code and that key sent on to the box instead.
    bool keyPressed(QKeyEvent& event);

    QComboBox& box_;
    bool redelivering_ = false; // a replaced key is on its way to the box
};

} // namespace fernwick
