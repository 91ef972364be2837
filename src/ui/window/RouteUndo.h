// Edit > Undo and Edit > Redo of the main window: the route's history
// (RouteHistory) and the two menu items that walk it, Ctrl+Z and
// Ctrl+Shift+Z or Ctrl+Y. The window says when a change is finished (a box
// left, a species picked, a paste, a revert, a form chosen), and gets each
// step back as the boxes being given values all at once.
#pragma once

#include "editor/RouteHistory.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;

namespace fernwick {

class EditingSurface;
class RouteForm;
class RouteRecord;

class RouteUndo final : public QObject {
    Q_OBJECT
public:
    // Puts Undo and Redo at the top of `menu`, before `before`. A species
    // box's change is finished when a name is picked from its list or the
    // focus leaves it; the window says when the other changes are.
    // The steps are kept in `history`, which outlives this.
    RouteUndo(QMenu& menu, QAction* before, EditingSurface& surface, const RouteRecord& record,
              RouteHistory& history, QObject* parent);

    // Run before a step is taken back or done again: the box with the focus
    // finishes its edit, which may add a step.
    void setFinishEdit(std::function<void()> finish) { finishEdit_ = std::move(finish); }
    // Runs `change`, which gives boxes other values, as a paste does: the
    // window sees the boxes replaced once, not one change per box.
    void setReplacing(std::function<void(const std::function<void()>&)> replacing) {
        replacing_ = std::move(replacing);
    }

    // The route whose record starts at blockOffset is in the boxes, as loaded:
    // another route starts a history of its own; the same route loaded again
    // (Revert, or a reload after a conflict) is a step of its history.
    void routeLoaded(std::int64_t blockOffset);
    // No route in the boxes, or another file in use: no history.
    void clear();
    // A change is finished: what the boxes show is a step, if it differs.
    void changeFinished();
    // A save took values of another program into the boxes: they are the
    // state shown, not a step.
    void saved();
    // Escape in a box: it shows again what it held before its edit began.
    void restoreBox(ControlRef box);
    // While false (a read-only file, no route), Undo and Redo are off, and
    // the boxes keep their own undo of their typing.
    void setEditable(bool editable);

    [[nodiscard]] QAction* undoAction() const { return undo_; }
    [[nodiscard]] QAction* redoAction() const { return redo_; }

private:
    // Undo (forward false) or Redo.
    void step(bool forward);
    void updateActions();

    EditingSurface& surface_;
    RouteForm& form_;
    const RouteRecord& record_;
    RouteHistory& history_;
    std::int64_t route_ = -1;
    bool editable_ = false;
    std::function<void()> finishEdit_;
    std::function<void(const std::function<void()>&)> replacing_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

} // namespace fernwick
