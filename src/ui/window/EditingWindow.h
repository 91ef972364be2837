// What ending the program and the next start need of the main window: the
// route it holds with unsaved edits, the question about them, and giving
// kept edits back. The window hands itself to UnsavedWork and RecoveryFile
// as this, so that they need nothing else of it.
#pragma once

#include "editor/RouteRestore.h"
#include "editor/UnsavedRoute.h"

#include <optional>

class QWidget;

namespace fernwick {

class EditingWindow {
public:
    EditingWindow() = default;
    EditingWindow(const EditingWindow&) = delete;
    EditingWindow& operator=(const EditingWindow&) = delete;

    // The window itself: the parent of the questions, watched for its end.
    [[nodiscard]] virtual QWidget& widget() = 0;
    // The route in the window with its unsaved edits, as the boxes hold them;
    // nothing when it has none.
    [[nodiscard]] virtual std::optional<UnsavedRoute> unsavedRoute() const = 0;
    // Opens the route's file, loads its route and gives the edits back as
    // unsaved edits. Throws RouteError, a whole sentence.
    virtual RouteRestore::Outcome restoreRoute(const UnsavedRoute& route) = 0;
    // Asks about unsaved edits as closing does; true when the program may end.
    virtual bool mayEnd() = 0;

protected:
    ~EditingWindow() = default;
};

} // namespace fernwick
