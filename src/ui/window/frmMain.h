// The main window: its menus, the route list, the editing surface on its
// viewport and the scroll bar that shifts it (WindowFrame), wired to the
// RouteSession that holds the file in use, the route in the boxes and its edits.
#pragma once

#include "data/record/ControlArrays.h"
#include "editor/RouteRestore.h"
#include "editor/RouteSession.h"
#include "editor/UnsavedRoute.h"
#include "ui/dialogs/clsCommonDialog.h"
#include "ui/window/EditingWindow.h"
#include "ui/window/MainMenus.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QScrollBar;

namespace fernwick {

class BoxEditing;
class ChancesPanel;
class ExtraPagesController;
class FileCommands;
class HelpWindows;
class EditingSurface;
class RecentFiles;
class RouteFilter;
class RouteCopyPaste;
class RouteList;
class RouteUndo;
class RoutesSplitter;
class PokedexAfterSave;
class ProblemMarks;
class StatusMessages;
class frmFindSpecies;

class frmMain : public QMainWindow, public EditingWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    // Every file operation of loads and saves goes through `files`, which
    // outlives the window; the real file system for the constructor above.
    explicit frmMain(FileAccess& files, QWidget* parent = nullptr);
    ~frmMain() override;

    // The file chooser that Open asks for an archive; Qt's file dialog unless replaced.
    void setFileDialog(clsCommonDialog::DialogFunction dialog);
    // The archive in use: empty until the first Open that chose a file.
    [[nodiscard]] const QString& archivePath() const;

    // Opens the archive or ROM at path as File > Open does once a file is chosen:
    // a file that is neither is refused with a warning and the file in use stays;
    // unsaved edits of the route in the window are first asked about. A file that
    // can be read but not written is opened read-only. True when it was opened.
    bool openFile(const QString& path);

    // What Open found at archivePath(); nullptr until a file has been opened.
    [[nodiscard]] const EncounterFile* openedFile() const;
    // Selects the route list's row, which loads the route as a click on the row
    // does (unsaved edits are asked about first), and gives the box the focus in
    // the active window. False when that row's route is not in the boxes after all.
    bool showRouteBox(int row, ControlRef box);

    // The route in the window with its unsaved edits, as the boxes hold them;
    // nothing when it has none.
    [[nodiscard]] std::optional<UnsavedRoute> unsavedRoute() const override;
    // Opens the route's file, loads its route and gives the user's edits back
    // as unsaved edits over what the file holds now (RouteRestore). Throws
    // RouteError, a whole sentence, when the file cannot be opened or is not
    // the one the edits were made to (the window then is as it was), or when
    // the route could not be read (after the load's own warning).
    RouteRestore::Outcome restoreRoute(const UnsavedRoute& route) override;
    // Before the program ends: asks about unsaved edits as closing does. True
    // when it may end (no edits, Discard, or a save that succeeded).
    bool mayEnd() override { return mayLeaveRoute(); }
    [[nodiscard]] QWidget& widget() override { return *this; }

protected:
    void showEvent(QShowEvent* event) override;
    // The close box, Exit and Ctrl+Q: unsaved edits are asked about first.
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    // A row selected in the route list loads its route.
    void watchRouteList();
    void createEditingSurface();
    void createChancesPanel();
    // The route list's rows after the routes: the pages of the encounters no
    // route record holds, shown over the viewport's pane.
    void createExtraPages(QWidget& pane);
    // File > Open, Save As and Close and the restore of unsaved edits
    // (FileCommands); Edit > Copy Route and Paste Route (RouteCopyPaste).
    void createCommands();
    void setInitialState();

    // One handler per event; an event of a control array passes the element.
    void mnuFind_Click();
    void mnuFilter_Click(); // Ctrl+L: to the route filter
    void mnuRevert_Click();
    void lstRoutes_Click(); // a row was selected, by a click or with the arrow keys

    // Switches the window between "nothing to edit" and "a route to edit": the
    // route list, Save and its separator, and the editing surface. Disabling
    // also gives the caption back its bare "Fernwick" ("Fernwick (read-only)"
    // for a file that cannot be written).
    void SetControlsEnabled(bool enabled);
    void enterArchiveOpenState();
    // "Fernwick - Route 201 - diamond.nds (Diamond)", with Qt's modified mark
    // after the route while it has unsaved edits and "(read-only)" for a file
    // that cannot be written; "Fernwick - diamond.nds (Diamond)" while no
    // route is loaded, "Fernwick" before a file is open.
    void updateCaption();
    // The caption again when a change changed whether the route has unsaved edits.
    void updateModifiedMark();
    // The route list's name of the route in the boxes; empty for none.
    [[nodiscard]] QString loadedRouteName() const;
    // Runs `fill`, which gives every box a value at once, with the boxes'
    // events taken as a load's (a paste, a restore, an undo).
    void fillBoxes(const std::function<void()>& fill);
    void boxesReplaced();
    [[nodiscard]] bool routeHasEdits() const;
    // Runs the focus-lost rules of the box with the focus as if the focus had
    // left it, so that a save writes what the box shows once left.
    void finishEditInFocusedBox();
    // Loads the route of the list's row into the boxes; false, after its
    // warning, when it could not be read.
    bool loadRoute(int row);
    // Runs `load`, which reads the route of the list's row into the boxes, and
    // brings the window up to date with it; false, after its warning, when it
    // could not be read.
    bool showRoute(int row, const std::function<void()>& load);
    // Shows the page of the list's row in place of a route (ExtraPagesController).
    void showExtraPage(int row);
    // Saves the route in the window; false, after its warning, when it failed.
    // A field another program changed too brings the question: Overwrite,
    // Reload the route (false) or Cancel (false). What the save did goes to
    // `outcome`, when given.
    bool saveRoute(SaveOutcome* outcome = nullptr);
    // Before the route in the window is given up: with unsaved edits, asks
    // whether to save them. True when the caller may go on (no edits, Discard,
    // or a save that succeeded), false for Cancel or a save that failed.
    bool mayLeaveRoute();
    // Selects the row of the route in the boxes again, or none, after the list
    // moved its selection to a route that was not loaded.
    void showLoadedRowInList();
    // A command that failed: the status line says so, and a warning tells why.
    void fail(const QString& said, const QString& warning);

    MainMenus menus_;           // File, Edit and Help
    RecentFiles* recentFiles_ = nullptr;  // File > Open Recent
    PokedexAfterSave* pokedex_ = nullptr; // Edit > Rebuild Pokédex areas after saving
    RouteUndo* undo_ = nullptr; // Edit > Undo and Redo
    frmFindSpecies* findSpecies_ = nullptr; // made when first asked for, then kept
    ChancesPanel* chances_ = nullptr;     // View > Chances
    RoutesSplitter* splRoutes_ = nullptr; // the route list's pane | the viewport's pane
    RouteFilter* txtFilter_ = nullptr;
    RouteList* lstRoutes_ = nullptr;
    EditingSurface* picControls_ = nullptr;
    BoxEditing* boxes_ = nullptr; // the rules and updates as the user works a box
    QScrollBar* HScroll_ = nullptr;
    HelpWindows* help_ = nullptr; // Help > HowTo and About
    StatusMessages* status_ = nullptr;
    ExtraPagesController* extraPages_ = nullptr; // the route list's rows after the routes
    FileCommands* files_ = nullptr; // the file in use: Open, Save As, Close and the restore

    // The file in use, the route in the boxes and its edits; every load, save
    // and paste reads and writes through the FileAccess the window was given.
    RouteSession session_;
    std::unique_ptr<ProblemMarks> marks_;
    std::unique_ptr<RouteCopyPaste> copyPaste_; // Edit > Copy Route and Paste Route
    bool loading_ = false; // a route is being read into the boxes

    bool shownBefore_ = false;
    bool restoredSize_ = false; // the size and place came from the user's settings
};

} // namespace fernwick
