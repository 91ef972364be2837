// The rows of the main window's route list: one per route, in the order of the
// route table, each carrying its block offset and telling on hovering what a row
// of the narrow list cannot show, its full name and the game maps that read it.
#pragma once

#include "data/game/GameTable.h"

#include <QString>

#include <optional>

class QListWidget;

namespace fernwick {

namespace RouteListRows {

// The row's full name, its record and block offset, and the maps of `game` whose
// wild encounters the record is (of every game while none is known); for a record
// no map reads, a note that the game never shows what it holds.
[[nodiscard]] QString toolTip(int row, std::optional<DsGame> game);

// Adds the 183 rows to an empty list: each shows the route's name, shortened in
// the middle where it is wider than the list, so that the part in brackets that
// tells rows apart stays in sight, and keeps the block offset as Qt::UserRole.
void fill(QListWidget& list);

// The game whose maps the rows of a filled list name from now on.
void setGame(QListWidget& list, std::optional<DsGame> game);

// Adds a row after the routes' for a page of encounters that no route record
// holds: `title` shown, `toolTip` on hovering, -1 as Qt::UserRole (no block).
void addPage(QListWidget& list, const QString& title, const QString& toolTip);

// Whether a row of the list is a route's, not a page's.
[[nodiscard]] bool isRoute(int row);

} // namespace RouteListRows

} // namespace fernwick
