// The marks of the main window's boxes: a box whose text a save would refuse is
// marked and its tooltip says why (the session's words), and a stored level
// above 100 shows its note the same way, though a save keeps it. Only the boxes
// that show a mark are looked at again when the marks are cleared.
#pragma once

#include "data/record/ControlArrays.h"
#include "data/record/RouteBlockLayout.h"

#include <QString>
#include <bitset>
#include <cstddef>

class QWidget;

namespace fernwick {

class EditingSurface;
class RouteSession;

class ProblemMarks {
public:
    ProblemMarks(EditingSurface& surface, const RouteSession& session);

    // The box's mark as what it holds now calls for: a problem, a stored
    // level's note, or none.
    void show(ControlRef box);
    // Every box's mark as after a load: a stored level's note, or none.
    void clearAll();
    // The same for the boxes that show a mark: every other box's mark is known
    // to be empty already, as each change of a box brings its mark up to date.
    void clearShown();

private:
    void mark(std::size_t field, QWidget& widget, const QString& text);
    void clear(std::size_t field);

    EditingSurface& surface_;
    const RouteSession& session_;
    std::bitset<RouteBlockLayout::FieldCount> marked_;
};

} // namespace fernwick
