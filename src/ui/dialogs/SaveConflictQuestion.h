// The question a save asks when another program changed, since the load, a
// field the user changed too: "Route 201 was changed by another program since
// it was loaded." with Overwrite, Reload the route and Cancel.
#pragma once

#include <QString>

class QWidget;

namespace fernwick {

class RouteConflict;

namespace SaveConflictQuestion {

enum class Answer { Overwrite, Reload, Cancel };

// Asks, with the fields both changed as the details; Cancel is the default, so
// that Enter and Escape leave the file and the boxes as they are.
[[nodiscard]] Answer ask(QWidget* parent, const QString& routeName, const RouteConflict& conflict);

} // namespace SaveConflictQuestion

} // namespace fernwick
