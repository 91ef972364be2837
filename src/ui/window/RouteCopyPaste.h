// Edit > Copy Route and Paste Route: the route in the boxes, as a save would
// write it, to the clipboard as JSON, and a text of the clipboard into the boxes.
#pragma once

#include <QString>
#include <functional>

namespace fernwick {

class EditingSurface;
class ExtraPagesController;
class RouteSession;
class StatusMessages;

class RouteCopyPaste final {
public:
    struct Pieces {
        RouteSession& session;
        EditingSurface& surface;
        ExtraPagesController& extraPages;
        StatusMessages& status;
    };
    // What the window does around a copy or a paste.
    struct Window {
        // Runs the focus-lost rules of the box with the focus, so that what it
        // shows once left is what is copied or pasted over.
        std::function<void()> finishEdit;
        // The route list's name of the route in the boxes; empty for none.
        std::function<QString()> loadedRouteName;
        // Runs `fill`, which gives every box a value at once, with the boxes'
        // events taken as a load's; what it throws goes on to the caller.
        std::function<void(const std::function<void()>& fill)> fillBoxes;
        // Every box was given a value at once: the window follows once.
        std::function<void()> boxesReplaced;
        // A command that failed: the status line says so, and a warning tells why.
        std::function<void(const QString& said, const QString& warning)> fail;
    };

    RouteCopyPaste(const Pieces& parts, Window window);

    void copy();
    void paste();

private:
    Pieces parts_;
    Window window_;
};

} // namespace fernwick
