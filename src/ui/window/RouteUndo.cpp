#include "ui/window/RouteUndo.h"

#include "ui/surface/EditingSurface.h"
#include "ui/common/MainWindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>

namespace fernwick {

RouteUndo::RouteUndo(QMenu& menu, QAction* before, EditingSurface& surface,
                     const RouteRecord& record, RouteHistory& history, QObject* parent)
    : QObject(parent), surface_(surface), form_(surface.routeForm()), record_(record),
      history_(history) {
    undo_ = new QAction(QStringLiteral("&Undo"), &menu);
    undo_->setObjectName(QStringLiteral("mnuUndo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction(QStringLiteral("&Redo"), &menu);
    redo_->setObjectName(QStringLiteral("mnuRedo"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menu.insertAction(before, undo_);
    menu.insertAction(before, redo_);
    menu.insertSeparator(before);
    connect(undo_, &QAction::triggered, this, [this] { step(false); });
    connect(redo_, &QAction::triggered, this, [this] { step(true); });
    for (const ControlRef box : MainWindowLayout::tabOrder()) {
        if (auto* species = qobject_cast<QComboBox*>(surface.box(box)))
            connect(species, &QComboBox::activated, this, &RouteUndo::changeFinished);
    }
    // The focus going into the box's own list and back is no leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const std::optional<ControlRef> box = surface_.boxOf(old);
        if (box && MainWindowLayout::isSpeciesBox(box->array) && surface_.boxOf(now) != box)
            changeFinished();
    });
    updateActions();
}

void RouteUndo::routeLoaded(std::int64_t blockOffset) {
    if (history_.isStarted() && blockOffset == route_) {
        history_.record(form_);
    } else {
        history_.start(form_);
        route_ = blockOffset;
    }
    updateActions();
}

void RouteUndo::clear() {
    history_.clear();
    route_ = -1;
    updateActions();
}

void RouteUndo::changeFinished() {
    if (history_.record(form_))
        updateActions();
}

void RouteUndo::saved() {
    history_.replaceShown(form_);
}

void RouteUndo::restoreBox(ControlRef box) {
    history_.restoreBox(form_, box);
}

void RouteUndo::setEditable(bool editable) {
    editable_ = editable;
    surface_.setUndoByWindow(editable);
    updateActions();
}

// The edit in the box with the focus is finished first, so that Ctrl+Z right
// after typing takes back what was typed.
void RouteUndo::step(bool forward) {
    if (finishEdit_)
        finishEdit_();
    if (forward ? !history_.canRedo() : !history_.canUndo())
        return;
    const auto change = [this, forward] {
        if (forward)
            history_.redo(form_, record_);
        else
            history_.undo(form_, record_);
    };
    replacing_ ? replacing_(change) : change();
    updateActions();
}

// Undo stays on while a route can be edited: a value being typed is a step
// not yet taken, which Ctrl+Z takes back.
void RouteUndo::updateActions() {
    undo_->setEnabled(editable_ && history_.isStarted());
    redo_->setEnabled(editable_ && history_.canRedo());
}

} // namespace fernwick
