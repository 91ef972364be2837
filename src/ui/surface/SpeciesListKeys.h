// Typing on while a species box's list is open: the open list takes the
// keyboard, so the keys that type a character are handed from the list to the
// box's own key-typed dispatch, as if typed into its text field; Tab and the
// window's shortcuts close the list and do what they do with the list closed;
// the text field's own shortcuts (Ctrl+V, Ctrl+A...) go to the text field.
#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;
class QAction;
class QComboBox;
class QKeyEvent;

namespace fernwick {

class SpeciesListKeys final : public QObject {
    Q_OBJECT
public:
    // The box's key-typed dispatch: true when it used the key press up
    // (swallowed it, or sent the box a replacement), false when the key is to go
    // on to the box as typed.
    using Dispatch = std::function<bool(QKeyEvent& event)>;

    // Watches the list of `box` for as long as the box lives.
    static void install(QComboBox& box, Dispatch dispatch);
    // Watches the list the box has now, after it was given another.
    static void followList(QComboBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpeciesListKeys(QComboBox& box, Dispatch dispatch);
    bool keyPressed(QKeyEvent& event);
    // The enabled command of the window whose shortcut the key is, if any.
    [[nodiscard]] QAction* windowCommandFor(const QKeyEvent& event) const;

    QComboBox& box_;
    QAbstractItemView* list_;
    Dispatch dispatch_;
};

} // namespace fernwick
