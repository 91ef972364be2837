// The main window's File, Edit and Help menus with their items, names,
// shortcuts and tooltips, each item calling the window's handler for it.
// The menus' other parts (Open Recent, Undo and Redo, the Pokédex
// preference, View) are added by their own classes.
#pragma once

#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace fernwick {

struct MainMenus {
    // What each item does when chosen.
    struct Handlers {
        std::function<void()> open, save, saveAs, close, exit;
        std::function<void()> find, filter, revert, copyRoute, pasteRoute;
        std::function<void()> howTo, about;
    };

    // Adds the menus to `bar`; the handlers are called in the context of `receiver`.
    [[nodiscard]] static MainMenus create(QMenuBar& bar, QObject& receiver,
                                          const Handlers& handlers);

    // The items that need a file, Save As and Close, on or off; Save's tooltip
    // says why it is off while the file at `path` is open read-only.
    void fileInUse(bool inUse, bool readOnly = false, const QString& path = QString()) const;
    // The items that need a route in the boxes: Revert and Copy Route, and
    // Save and Paste Route where the file can be written.
    void routeShown(bool shown, bool readOnly) const;

    QMenu* file = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* close = nullptr;
    QAction* sep1 = nullptr;
    QAction* exit = nullptr;
    QMenu* edit = nullptr;
    QAction* find = nullptr;
    QAction* filter = nullptr;
    QAction* revert = nullptr;
    QAction* copyRoute = nullptr;
    QAction* pasteRoute = nullptr;
    QMenu* help = nullptr;
    QAction* howTo = nullptr;
    QAction* about = nullptr;
};

} // namespace fernwick
