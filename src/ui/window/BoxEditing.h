// What the main window does as the user works a box: the rules of the rate and
// level boxes as a key is typed, the text changes and the focus leaves, the
// species boxes' type-ahead, Escape giving a box back what it held, and after
// every change the session's edits, the box's mark, the chances and the
// status line brought up to date.
#pragma once

#include "data/record/ControlArrays.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace fernwick {

class ChancesPanel;
class EditingSurface;
class ProblemMarks;
class RouteSession;
class RouteUndo;
class StatusMessages;

class BoxEditing final : public QObject {
public:
    struct Parts {
        EditingSurface& surface;
        RouteSession& session;
        ProblemMarks& marks;
        RouteUndo& undo;
        ChancesPanel& chances;
        StatusMessages& status;
    };

    // Takes the surface's box events. While `loading` is true the window is
    // filling the boxes itself: the session still learns of each change, and
    // nothing else follows. `editsChanged` runs after a change, for the
    // caption's mark of unsaved edits.
    BoxEditing(const Parts& parts, const bool& loading, std::function<void()> editsChanged,
               QObject* parent);

    // Every change of a box's text or selection passes here, the rules' own
    // changes included, so the boxes that differ from the route as loaded or
    // last saved are known one box at a time, and a typed key costs one box's check.
    void boxChanged(ControlRef box);
    // Runs the focus-lost rules of the box with the focus (`focus`) as if the
    // focus had left it, so that a save writes what the box shows once left.
    void finishEditIn(QWidget* focus);

private:
    // A key-typed handler gets the typed character's code before the box does
    // and returns the code the box is to process; 0 swallows the key.
    int numberBoxKeyTyped(ControlRef box, int code);
    int speciesBoxKeyTyped(ControlRef box, int code);
    void numberBoxTextChanged(ControlRef box);
    void numberBoxFocusLost(ControlRef box);
    [[nodiscard]] QString boxText(ControlRef box) const;

    Parts parts_;
    const bool& loading_;
    std::function<void()> editsChanged_;
    // The species box the type-ahead is changing for one key, and whether it
    // changed: the box is checked once, when the key is done.
    std::optional<ControlRef> typingBox_;
    bool typedChange_ = false;
};

} // namespace fernwick
