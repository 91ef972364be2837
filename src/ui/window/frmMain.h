// The main window: File and Help, the route list, the editing surface on its
// viewport, the scroll bar that shifts the surface, and the archive in use.
#pragma once

#include "data/record/ControlArrays.h"
#include "data/record/RouteBlockLayout.h"
#include "editor/RouteRecord.h"
#include "editor/RouteRestore.h"
#include "editor/UnsavedRoute.h"
#include "ui/dialogs/clsCommonDialog.h"

#include <QMainWindow>
#include <QPointer>
#include <bitset>
#include <optional>

class QAction;
class QKeyEvent;
class QListWidget;
class QMenu;
class QScrollBar;

namespace fernwick {

class ChancesPanel;
class ExtraPagesController;
class EditingSurface;
class RecentFiles;
class RouteFilter;
class RouteUndo;
class RoutesSplitter;
class PokedexAfterSave;
class StatusMessages;
class ViewportPane;
class frmFindSpecies;

class frmMain : public QMainWindow {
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
    [[nodiscard]] const QString& archivePath() const { return ArchivePath_; }

    // Opens the archive or ROM at path as File > Open does once a file is chosen:
    // a file that is neither is refused with a warning and the file in use stays;
    // unsaved edits of the route in the window are first asked about. A file that
    // can be read but not written is opened read-only. True when it was opened.
    bool openFile(const QString& path);

    // What Open found at archivePath(); nullptr until a file has been opened.
    [[nodiscard]] const EncounterFile* openedFile() const {
        return ArchivePath_.isEmpty() ? nullptr : &archive_;
    }
    // Selects the route list's row, which loads the route as a click on the row
    // does (unsaved edits are asked about first), and gives the box the focus in
    // the active window. False when that row's route is not in the boxes after all.
    bool showRouteBox(int row, ControlRef box);

    // The route in the window with its unsaved edits, as the boxes hold them;
    // nothing when it has none.
    [[nodiscard]] std::optional<UnsavedRoute> unsavedRoute() const;
    // Opens the route's file, loads its route and gives the user's edits back
    // as unsaved edits over what the file holds now (RouteRestore). Throws
    // RouteError, a whole sentence, when the file cannot be opened or is not
    // the one the edits were made to (the window then is as it was), or when
    // the route could not be read (after the load's own warning).
    RouteRestore::Outcome restoreRoute(const UnsavedRoute& route);
    // Before the program ends: asks about unsaved edits as closing does. True
    // when it may end (no edits, Discard, or a save that succeeded).
    bool mayEnd() { return mayLeaveRoute(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The close box, Exit and Ctrl+Q: unsaved edits are asked about first.
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpWindow();
    void createMenus();
    void createRouteList();
    void createEditingSurface();
    void createScrollBar();
    void createChancesPanel();
    void setTabOrderOfControls();
    void setInitialState();

    QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, void (frmMain::*handler)());
    bool scrollBarKeyPressed(const QKeyEvent& event);

    // One handler per event; an event of a control array passes the element.
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuClose_Click();
    void mnuExit_Click();
    void mnuHowTo_Click();
    void mnuAbout_Click();
    void mnuFind_Click();
    void mnuFilter_Click(); // Ctrl+L: to the route filter
    void mnuRevert_Click();
    void mnuCopyRoute_Click();
    void mnuPasteRoute_Click();
    void lstRoutes_Click(); // a row was selected, by a click or with the arrow keys
    void HScroll_Change();
    // A key-typed handler gets the typed character's code before the box does
    // and returns the code the box is to process; 0 swallows the key.
    int numberBoxKeyTyped(ControlRef box, int code);
    void numberBoxTextChanged(ControlRef box);
    void numberBoxEdited(ControlRef box);
    void numberBoxFocusLost(ControlRef box);
    int speciesBoxKeyTyped(ControlRef box, int code);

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
    [[nodiscard]] QString openedMessage() const;
    // "3 bytes written", "nothing had changed, no byte written".
    [[nodiscard]] static QString writtenText(std::size_t written);
    // Takes the file at path, as Open found it, as the file in use: read-only
    // when it cannot be written.
    void useFile(const QString& path, const OpenedArchive& found);
    // useFile, and the window as after Open: no route loaded, the file among
    // the recent ones, the status line saying what was opened.
    void takeFile(const QString& path, const OpenedArchive& found);
    void boxesReplaced();
    void boxChanged(ControlRef box);
    void showProblem(ControlRef box);
    // Clears every box's problem mark; a stored level above 100 keeps its note.
    void clearProblems();
    // The same for the boxes that show a mark: every other box's mark is known
    // to be empty already, as each change of a box brings its mark up to date.
    void clearShownProblems();
    // Shows the mark of a box, by field index: a problem, a stored level's
    // note, or none.
    void mark(std::size_t field, QWidget& widget, const QString& text);
    // The box's mark as after a load: a stored level's note, or none.
    void clearMark(std::size_t field);
    [[nodiscard]] QString boxText(ControlRef box) const;
    [[nodiscard]] bool routeHasEdits() const;
    // Runs the focus-lost rules of the box with the focus as if the focus had
    // left it, so that a save writes what the box shows once left.
    void finishEditInFocusedBox();
    // Loads the route of the list's row into the boxes; false, after its
    // warning, when it could not be read.
    bool loadRoute(int row);
    // Shows the page of the list's row in place of a route (ExtraPagesController).
    void showExtraPage(int row);
    // Saves the route in the window; false, after its warning, when it failed.
    // A field another program changed too brings the question: Overwrite,
    // Reload the route (false) or Cancel (false).
    bool saveRoute();
    // Before the route in the window is given up: with unsaved edits, asks
    // whether to save them. True when the caller may go on (no edits, Discard,
    // or a save that succeeded), false for Cancel or a save that failed.
    bool mayLeaveRoute();
    // Selects the row of the route in the boxes again, or none, after the list
    // moved its selection to a route that was not loaded.
    void showLoadedRowInList();
    void disableForHelpWindow();
    void showWarning(const QString& message);

    QWidget* client_ = nullptr; // the client area below the menu bar
    QMenu* mnuFile_ = nullptr;
    QAction* mnuOpen_ = nullptr;
    QAction* mnuSave_ = nullptr;
    QAction* mnuSaveAs_ = nullptr;
    QAction* mnuClose_ = nullptr;
    QAction* mnuSep1_ = nullptr;
    QAction* mnuExit_ = nullptr;
    RecentFiles* recentFiles_ = nullptr; // File > Open Recent
    QMenu* mnuEdit_ = nullptr;
    QAction* mnuFind_ = nullptr;
    QAction* mnuFilter_ = nullptr;
    PokedexAfterSave* pokedex_ = nullptr; // Edit > Rebuild Pokédex areas after saving
    QAction* mnuRevert_ = nullptr;
    QAction* mnuCopyRoute_ = nullptr;
    QAction* mnuPasteRoute_ = nullptr;
    RouteUndo* undo_ = nullptr; // Edit > Undo and Redo
    frmFindSpecies* findSpecies_ = nullptr; // made when first asked for, then kept
    QMenu* mnuView_ = nullptr;
    ChancesPanel* chances_ = nullptr; // View > Chances
    QMenu* mnuHelp_ = nullptr;
    QAction* mnuHowTo_ = nullptr;
    QAction* mnuAbout_ = nullptr;
    RoutesSplitter* splRoutes_ = nullptr; // the route list's pane | the viewport's pane
    QWidget* picRoutes_ = nullptr;
    ViewportPane* picView_ = nullptr;
    RouteFilter* txtFilter_ = nullptr;
    QListWidget* lstRoutes_ = nullptr;
    QWidget* picMain_ = nullptr; // the viewport
    EditingSurface* picControls_ = nullptr;
    QScrollBar* HScroll_ = nullptr;
    StatusMessages* status_ = nullptr;
    ExtraPagesController* extraPages_ = nullptr; // the route list's rows after the routes

    FileAccess* files_ = nullptr; // what loads, saves and pastes read and write through
    QString ArchivePath_;
    OpenedArchive archive_; // what Open found at ArchivePath_, and which file it was
    bool readOnly_ = false; // ArchivePath_ could be read but not written at Open
    RouteRecord route_;
    int loadedRow_ = -1; // the route list's row of the route in the boxes, -1 for none
    bool settlingRouteList_ = false; // the list's selection is being given back
    bool loading_ = false;           // a route is being read into the boxes
    // The species box the type-ahead is changing for one key, and whether it
    // changed: the box is checked once, when the key is done.
    std::optional<ControlRef> typingBox_;
    bool typedChange_ = false;
    // The rate and level boxes the user changed since their focus-lost rules
    // last ran, by field index: only these are mended when left.
    std::bitset<RouteBlockLayout::FieldCount> editedBoxes_;
    // The boxes whose value differs from the route as loaded or last saved.
    std::bitset<RouteBlockLayout::FieldCount> differingBoxes_;
    // The boxes that show a problem mark or a stored level's note.
    std::bitset<RouteBlockLayout::FieldCount> markedBoxes_;
    clsCommonDialog::DialogFunction fileDialog_ = &clsCommonDialog::qtFileDialog;

    bool shownBefore_ = false;
    bool restoredSize_ = false; // the size and place came from the user's settings
    // The control that had the focus when a help window disabled the window.
    QPointer<QWidget> focusBeforeHelp_;
};

} // namespace fernwick
