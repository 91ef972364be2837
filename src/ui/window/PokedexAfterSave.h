// The window's part of the Pokédex rebuild: the preference that turns it on and
// off (a checkable Edit menu item kept in the user's settings), which each save
// of a route follows (the rebuild goes into the save's own transaction), and the
// line the status bar shows for it.
#pragma once

#include "data/formats/SaveTransaction.h"
#include "editor/SaveOutcome.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace fernwick {

class PokedexAfterSave final : public QObject {
public:
    // Adds "Rebuild Pokédex areas after saving" (mnuRebuildPokedex) to `menu`,
    // checked as the user last left it, on when never set.
    PokedexAfterSave(QMenu& menu, QObject* parent);

    // Whether the next save is to rebuild a ROM's Pokédex with its record.
    [[nodiscard]] SaveTransaction::Pokedex forSave() const;

    // The status bar's words for what the Pokédex's part of a save did; empty
    // when there is nothing to say. A file with nothing to rebuild says so after
    // its first save only.
    [[nodiscard]] QString statusAfter(const SaveOutcome& saved);
    // A file was opened: its first save says again why nothing is rebuilt.
    void fileOpened() { toldWhyNot_ = false; }

    [[nodiscard]] bool enabled() const;

private:
    QAction* item_ = nullptr;
    bool toldWhyNot_ = false;
};

} // namespace fernwick
