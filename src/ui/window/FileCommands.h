// File > Open, Save As and Close, and the restore of a route's unsaved edits:
// the file the window has in use, how a file is chosen and checked before it
// is taken, and the window's menus, list and boxes brought to the file taken.
#pragma once

#include "editor/RouteRestore.h"
#include "editor/UnsavedRoute.h"
#include "ui/dialogs/clsCommonDialog.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace fernwick {

class EditingSurface;
class ExtraPagesController;
class MainMenus;
class PokedexAfterSave;
class RecentFiles;
class RouteList;
class RouteSession;
class RouteUndo;
class StatusMessages;
struct OpenedArchive;
struct SaveOutcome;

class FileCommands final : public QObject {
public:
    struct Pieces {
        QWidget& window; // the owner of the questions and warnings
        RouteSession& session;
        const MainMenus& menus;
        RouteList& list;
        EditingSurface& surface;
        RouteUndo& undo;
        PokedexAfterSave& pokedex;
        ExtraPagesController& extraPages;
        RecentFiles& recent;
        StatusMessages& status;
    };
    // What the window does around a file command.
    struct Window {
        // With unsaved edits, asks whether to save them; true when the command may go on.
        std::function<bool()> mayLeaveRoute;
        // Gives up the route or page shown: empty boxes, no row selected.
        std::function<void()> leaveRoute;
        std::function<void()> updateCaption;
        // Saves the route in the boxes; false, after its warning, when it failed.
        std::function<bool(SaveOutcome* outcome)> saveRoute;
        // The route list's name of the route in the boxes; empty for none.
        std::function<QString()> loadedRouteName;
        // Runs `change`, which gives every box a value at once, as a load does,
        // and brings the window up to date with the boxes once.
        std::function<void(const std::function<void()>& change)> replaceBoxes;
        // A command that failed: the status line says so, and a warning tells why.
        std::function<void(const QString& said, const QString& warning)> fail;
    };

    FileCommands(const Pieces& parts, Window window, QObject* parent);

    // The file chooser that Open and Save As ask; Qt's file dialog unless replaced.
    void setFileDialog(clsCommonDialog::DialogFunction dialog);
    // The file in use as Open was given it; empty before the first Open and after Close.
    [[nodiscard]] const QString& path() const { return path_; }

    // File > Open: asks for a file and opens it as openFile does.
    void open();
    // Opens the archive or ROM at path as File > Open does once a file is chosen:
    // a file that is neither is refused with a warning and the file in use stays;
    // unsaved edits of the route in the window are first asked about. A file that
    // can be read but not written is opened read-only. True when it was opened.
    bool openFile(const QString& path);
    // File > Save As: a copy of the file in use, and the route in the boxes saved there.
    void saveAs();
    // File > Close: the window as at start, with no file.
    void close();
    // Opens the route's file, loads its route and gives the user's edits back
    // as unsaved edits over what the file holds now (RouteRestore). Throws
    // RouteError, a whole sentence, when the file cannot be opened or is not
    // the one the edits were made to (the window then is as it was), or when
    // the route could not be read (after the load's own warning).
    RouteRestore::Outcome restore(const UnsavedRoute& route);

private:
    // Takes the file at path, as Open found it, as the file in use: read-only
    // when it cannot be written.
    void useFile(const QString& path, const OpenedArchive& found);
    // useFile, and the window as after Open: no route loaded, the file among
    // the recent ones, the status line saying what was opened.
    void takeFile(const QString& path, const OpenedArchive& found);

    Pieces parts_;
    Window window_;
    QString path_;
    clsCommonDialog::DialogFunction fileDialog_ = &clsCommonDialog::qtFileDialog;
};

} // namespace fernwick
