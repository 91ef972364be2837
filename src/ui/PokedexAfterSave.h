// The window's part of the Pokédex rebuild: the preference that turns it on and
// off (a checkable Edit menu item kept in the user's settings), and the rebuild
// after each save of a route, with the line the status bar shows.
#pragma once

#include "data/formats/EncounterFile.h"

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

    struct Outcome {
        QString status;  // for the status bar; empty when there is nothing to say
        QString warning; // the rebuild failed: what, on which file, why
    };

    // Called after a route was saved to `file`: rebuilds the Pokédex unless the
    // preference is off. When the rebuild rewrote the ROM, `file` is what the
    // ROM is now, so that the next save finds the file it expects. A file with
    // nothing to rebuild says so after its first save only.
    [[nodiscard]] Outcome afterSave(EncounterFile& file);
    // A file was opened: its first save says again why nothing is rebuilt.
    void fileOpened() { toldWhyNot_ = false; }

    [[nodiscard]] bool enabled() const;

private:
    QAction* item_ = nullptr;
    bool toldWhyNot_ = false;
};

} // namespace fernwick
