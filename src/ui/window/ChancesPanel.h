// View > Chances: a dockable panel beside the editing surface with each species
// of the route in the boxes and its total chance in percent in every condition
// a route's summary shows: the morning, the day, the night, a swarm, the radar,
// each game in the second slot, surfing and each rod. The kinds whose rate is 0
// are left out, and species 0, the game's empty slot, is named "(empty)". It
// follows the boxes as they change, while it is shown.
#pragma once

#include "editor/RouteForm.h"

#include <QDockWidget>

class QMainWindow;
class QMenu;
class QTableWidget;
class QTimer;

namespace fernwick {

class ChancesPanel final : public QDockWidget {
    Q_OBJECT
public:
    // The row heading of the slots that hold species 0.
    static inline const QString EmptySlotName = QStringLiteral("(empty)");

    // Reads the boxes through `form`, which outlives the panel. Starts hidden.
    ChancesPanel(const RouteForm& form, QWidget* parent);

    // The boxes changed: the table is brought up to date once the event that
    // changed them is done, so that a load changing 109 boxes fills it once.
    void boxesChanged();
    // No route is in the boxes: the table is emptied.
    void clear();
    // Fills the table from the boxes at once.
    void refresh();
    // Docks the panel, hidden, at the right of `window`, and adds the View
    // menu, whose Chances item shows and hides it, before the menu `before`.
    void dockInto(QMainWindow& window, QMenu& before);
    // The width that shows the title, the row headings and every column whole.
    [[nodiscard]] int readableWidth() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const RouteForm& form_;
    QTableWidget* table_ = nullptr;
    QTimer* pending_ = nullptr;
    bool routeShown_ = false;
};

} // namespace fernwick
