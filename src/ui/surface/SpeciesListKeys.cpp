#include "ui/surface/SpeciesListKeys.h"

#include "ui/common/TypedKey.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace fernwick {

SpeciesListKeys::SpeciesListKeys(QComboBox& box, Dispatch dispatch)
    : QObject(&box), box_(box), list_(box.view()), dispatch_(std::move(dispatch)) {}

void SpeciesListKeys::install(QComboBox& box, Dispatch dispatch) {
    auto* keys = new SpeciesListKeys(box, std::move(dispatch));
    // Installed after the list's own filter, so it sees each key first.
    keys->list_->installEventFilter(keys);
}

void SpeciesListKeys::followList(QComboBox& box) {
    // The box's former list is gone, and its filters with it.
    for (SpeciesListKeys* keys : box.findChildren<SpeciesListKeys*>(Qt::FindDirectChildrenOnly)) {
        keys->list_ = box.view();
        keys->list_->installEventFilter(keys);
    }
}

QAction* SpeciesListKeys::windowCommandFor(const QKeyEvent& event) const {
    if (!(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return nullptr;
    const QKeySequence pressed(event.keyCombination());
    const QList<QAction*> commands = box_.window()->findChildren<QAction*>();
    for (QAction* command : commands) {
        if (command->isEnabled() && command->shortcuts().contains(pressed))
            return command;
    }
    return nullptr;
}

bool SpeciesListKeys::eventFilter(QObject* watched, QEvent* event) {
    // The list is compared by its address only: while the box is being
    // destroyed, its list still receives events.
    if (watched == list_ && event->type() == QEvent::KeyPress)
        return keyPressed(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool SpeciesListKeys::keyPressed(QKeyEvent& event) {
    // The open list holds the keyboard, so the window's shortcuts and Tab would
    // never reach it: a user who typed a name and pressed Ctrl+S would have saved
    // nothing. Such keys close the list and go where they go when it is closed.
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) {
        box_.hidePopup();
        QCoreApplication::sendEvent(&box_, &event);
        return true;
    }
    if (QAction* command = windowCommandFor(event)) {
        box_.hidePopup();
        command->trigger();
        return true;
    }
    // Ctrl+V and the other commands of the text field work on the text, as with
    // the list closed, rather than on the list's rows; the list stays open.
    if (TypedKey::isEditingShortcut(event)) {
        QCoreApplication::sendEvent(box_.lineEdit(), &event);
        return true;
    }
    const std::optional<int> code = TypedKey::codeOf(event);
    if (!code)
        return false; // the arrows, Page Up and Down, Home and End move through the list
    // The list closes first: Escape then gives the box back what it held
    // before the typing, and closing the list changes it no more.
    if (*code == TypedKey::Escape) {
        box_.hidePopup();
        dispatch_(event);
        return true;
    }
    const bool usedUp = dispatch_(event);
    switch (*code) {
    case TypedKey::Enter:
        // Having reached the box, Enter picks the highlighted row as in any
        // open list; with no row highlighted it only closes the list.
        if (usedUp)
            return true;
        if (!list_->currentIndex().isValid()) {
            box_.hidePopup();
            return true;
        }
        return false;
    default:
        // A key the dispatch lets through goes to the text field as typed.
        if (!usedUp)
            QCoreApplication::sendEvent(box_.lineEdit(), &event);
        return true;
    }
}

} // namespace fernwick
