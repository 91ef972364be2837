#include "ui/window/frmMain.h"

#include "ui/common/MainWindowLayout.h"
#include "ui/common/PlainText.h"
#include "ui/dialogs/SaveConflictQuestion.h"
#include "ui/dialogs/UnsavedQuestion.h"
#include "ui/dialogs/frmFindSpecies.h"
#include "ui/surface/EditingSurface.h"
#include "ui/surface/ViewportPane.h"
#include "ui/window/BoxEditing.h"
#include "ui/window/ChancesPanel.h"
#include "ui/window/ExtraPagesController.h"
#include "ui/window/FileCommands.h"
#include "ui/window/FileDrop.h"
#include "ui/window/HelpWindows.h"
#include "ui/window/MainMenus.h"
#include "ui/window/PokedexAfterSave.h"
#include "ui/window/ProblemMarks.h"
#include "ui/window/RecentFiles.h"
#include "ui/window/RouteFilter.h"
#include "ui/window/RouteCopyPaste.h"
#include "ui/window/RouteList.h"
#include "ui/window/RouteUndo.h"
#include "ui/window/RoutesSplitter.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/SurfaceScrollBar.h"
#include "ui/window/WindowCaption.h"
#include "ui/window/WindowFrame.h"
#include "ui/window/WindowSettings.h"
#include "ui/window/WindowSizing.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTimer>
#include <functional>

namespace fernwick {

namespace {

// A normal window that can be resized, minimised and maximised; not a tool
// window, so that it stays in the taskbar where users look for it.
constexpr Qt::WindowFlags WindowStyle = Qt::Window;

} // namespace

frmMain::frmMain(QWidget* parent) : frmMain(FileAccess::system(), parent) {}

frmMain::frmMain(FileAccess& files, QWidget* parent)
    : QMainWindow(parent, WindowStyle), session_(files) {
    setObjectName(QStringLiteral("frmMain"));
    setFont(MainWindowLayout::toFont(MainWindowLayout::WindowFont));
    const WindowFrame frame = WindowFrame::build(*this);
    status_ = frame.status;
    splRoutes_ = frame.splitter;
    txtFilter_ = frame.filter;
    lstRoutes_ = frame.list;
    picControls_ = frame.surface;
    HScroll_ = frame.scroll;
    createMenus();
    watchRouteList();
    createEditingSurface();
    createChancesPanel();
    createExtraPages(*frame.view);
    createCommands();
    setInitialState();
    help_ = new HelpWindows(*this);
    FileDrop::install(*this, [this](const QString& path) { openFile(path); });
    // The default size shows the whole surface and every route's name, where the screen has room.
    splRoutes_->setListWidth(WindowSizing::wholeRowsWidth(*lstRoutes_));
    WindowSizing::fitToScreen(
        *this, WindowSizing::wholeClientArea(splRoutes_->listWidth(), splRoutes_->handleWidth()));
    restoredSize_ = WindowSettings::restore(*this, *splRoutes_);
}

// The boxes and the list are destroyed after this part of the window: what
// they signal on the way must not reach it.
frmMain::~frmMain() {
    disconnect(picControls_, nullptr, this, nullptr);
    disconnect(picControls_, nullptr, boxes_, nullptr);
    disconnect(lstRoutes_, nullptr, this, nullptr);
    disconnect(extraPages_, nullptr, this, nullptr);
    delete undo_; // it follows the focus, which moves while the boxes go
}

// ---------------------------------------------------------------- menus

void frmMain::createMenus() {
    MainMenus::Handlers handlers;
    handlers.open = [this] { files_->open(); };
    handlers.save = [this] {
        if (extraPages_->shownRow() >= 0)
            extraPages_->save();
        else
            saveRoute();
    };
    handlers.saveAs = [this] { files_->saveAs(); };
    handlers.close = [this] { files_->close(); };
    handlers.exit = [this] { close(); }; // the program ends when its last window is gone
    handlers.find = [this] { mnuFind_Click(); };
    handlers.filter = [this] { mnuFilter_Click(); };
    handlers.revert = [this] { mnuRevert_Click(); };
    handlers.copyRoute = [this] { copyPaste_->copy(); };
    handlers.pasteRoute = [this] { copyPaste_->paste(); };
    handlers.howTo = [this] { help_->showHowTo(); };
    handlers.about = [this] { help_->showAbout(); };
    menus_ = MainMenus::create(*menuBar(), *this, handlers);
    recentFiles_ = new RecentFiles(
        *menus_.file, menus_.save, [this](const QString& path) { return openFile(path); }, this);
    pokedex_ = new PokedexAfterSave(*menus_.edit, this);
}

// ---------------------------------------------------------------- route list

void frmMain::watchRouteList() {
    // Selection, not the current row: Tab into the list moves the current row
    // to the top without selecting a route.
    connect(lstRoutes_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lstRoutes_->selectedItems().isEmpty())
            lstRoutes_Click();
    });
}

// ---------------------------------------------------------------- editing surface

void frmMain::createEditingSurface() {
    marks_ = std::make_unique<ProblemMarks>(*picControls_, session_);
    undo_ = new RouteUndo(*menus_.edit, menus_.find, *picControls_, session_.record(),
                          session_.history(), this);
    undo_->setFinishEdit([this] { finishEditInFocusedBox(); });
    undo_->setReplacing([this](const std::function<void()>& change) {
        fillBoxes(change);
        boxesReplaced();
        status_->boxesReplaced();
    });
    connect(picControls_, &EditingSurface::formChanged, this, [this] {
        if (loading_)
            return;
        undo_->changeFinished();
        updateModifiedMark();
    });
    connect(picControls_, &EditingSurface::refusedWhileReadOnly, this, [this] {
        status_->say(QStringLiteral("%1 is read-only: its routes can be looked at, not changed. "
                                    "File \u203A Save As\u2026 makes a copy to edit.")
                         .arg(QFileInfo(archivePath()).fileName()));
    });
}

void frmMain::createChancesPanel() {
    chances_ = new ChancesPanel(picControls_->routeForm(), this);
    boxes_ = new BoxEditing(
        {*picControls_, session_, *marks_, *undo_, *chances_, *status_}, loading_,
        [this] { updateModifiedMark(); }, this);
    chances_->dockInto(*this, *menus_.help);
}

void frmMain::createExtraPages(QWidget& pane) {
    extraPages_ = new ExtraPagesController(
        *lstRoutes_, pane, session_.files(), session_.fileInUse(), *pokedex_, *status_,
        {menus_.save, menus_.revert, menus_.copyRoute, menus_.pasteRoute}, *this);
    connect(extraPages_, &ExtraPagesController::changed, this, &frmMain::updateCaption);
}

void frmMain::createCommands() {
    const auto failed = [this](const QString& said, const QString& warning) { fail(said, warning); };
    FileCommands::Window window;
    window.mayLeaveRoute = [this] { return mayLeaveRoute(); };
    window.leaveRoute = [this] { enterArchiveOpenState(); };
    window.updateCaption = [this] { updateCaption(); };
    window.saveRoute = [this](SaveOutcome* outcome) { return saveRoute(outcome); };
    window.loadedRouteName = [this] { return loadedRouteName(); };
    window.replaceBoxes = [this](const std::function<void()>& change) {
        fillBoxes(change);
        boxesReplaced();
    };
    window.fail = failed;
    files_ = new FileCommands({*this, session_, menus_, *lstRoutes_, *picControls_, *undo_, *pokedex_,
                               *extraPages_, *recentFiles_, *status_},
                              std::move(window), this);
    copyPaste_ = std::make_unique<RouteCopyPaste>(
        RouteCopyPaste::Pieces{session_, *picControls_, *extraPages_, *status_},
        RouteCopyPaste::Window{[this] { finishEditInFocusedBox(); }, [this] { return loadedRouteName(); },
                               [this](const std::function<void()>& fill) { fillBoxes(fill); },
                               [this] { boxesReplaced(); }, failed});
}

void frmMain::setInitialState() {
    setWindowTitle(QStringLiteral("Fernwick"));
    lstRoutes_->setEnabled(false);
    menus_.fileInUse(false);
    menus_.routeShown(false, false);
    HScroll_->setValue(0);
}

void frmMain::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        // A window that comes back to where it was is not moved.
        if (!restoredSize_)
            WindowSizing::centreOnScreen(*this);
    }
    QMainWindow::showEvent(event);
}

// ---------------------------------------------------------------- handlers

void frmMain::setFileDialog(clsCommonDialog::DialogFunction dialog) {
    files_->setFileDialog(std::move(dialog));
}

const QString& frmMain::archivePath() const {
    return files_->path();
}

const EncounterFile* frmMain::openedFile() const {
    return archivePath().isEmpty() ? nullptr : &session_.file();
}

bool frmMain::openFile(const QString& path) {
    return files_->openFile(path);
}

void frmMain::fail(const QString& said, const QString& warning) {
    status_->say(said);
    PlainText::warn(this, warning);
}

bool frmMain::showRouteBox(int row, ControlRef box) {
    if (!isEnabled() || openedFile() == nullptr || row < 0 || row >= lstRoutes_->count())
        return false;
    lstRoutes_->setCurrentRow(row);
    if (session_.loadedRow() != row)
        return false;
    activateWindow();
    raise();
    if (QWidget* target = picControls_->box(box))
        target->setFocus(Qt::OtherFocusReason);
    return true;
}

// The route as the file holds it now, loaded again without a question.
void frmMain::mnuRevert_Click() {
    if (extraPages_->shownRow() >= 0)
        extraPages_->revert();
    if (!session_.isLoaded())
        return;
    finishEditInFocusedBox(); // what was typed is a step Undo gives back
    const QString route = loadedRouteName();
    if (showRoute(session_.loadedRow(), [this] { session_.revert(picControls_->routeForm()); }))
        status_->say(QStringLiteral("Reverted %1 to what %2 holds")
                         .arg(route, QFileInfo(archivePath()).fileName()));
}

void frmMain::fillBoxes(const std::function<void()>& fill) {
    const QScopedValueRollback filling(loading_, true);
    fill();
}

// Every box was given a value at once (a paste, a restore): which boxes
// differ, their marks, the chances and the caption follow once.
void frmMain::boxesReplaced() {
    session_.boxesReplaced(picControls_->routeForm());
    for (const ControlRef box : MainWindowLayout::tabOrder())
        marks_->show(box);
    chances_->boxesChanged();
    updateCaption();
    undo_->changeFinished(); // a paste or a restore is one step
}

std::optional<UnsavedRoute> frmMain::unsavedRoute() const {
    if (!session_.isLoaded())
        return std::nullopt;
    return session_.unsaved(picControls_->routeForm(),
                            QFileInfo(archivePath()).fileName().toStdString(),
                            loadedRouteName().toStdString());
}

RouteRestore::Outcome frmMain::restoreRoute(const UnsavedRoute& route) {
    return files_->restore(route);
}

void frmMain::mnuFilter_Click() {
    txtFilter_->setFocus(Qt::ShortcutFocusReason);
    txtFilter_->selectAll();
}

// Not modal: the finder stays open beside the window, and each search reads
// the file open at that moment.
void frmMain::mnuFind_Click() {
    if (findSpecies_ == nullptr) {
        findSpecies_ = new frmFindSpecies(*this, session_.files(), [this] { return openedFile(); });
        connect(findSpecies_, &frmFindSpecies::routeBoxChosen, this, &frmMain::showRouteBox);
    } else {
        findSpecies_->search();
    }
    findSpecies_->show();
    findSpecies_->raise();
    findSpecies_->activateWindow();
}

// The route list, Save and its separator, and the editing surface; the Open,
// Exit and Help menus and the scroll bar are never disabled.
void frmMain::SetControlsEnabled(bool enabled) {
    lstRoutes_->setEnabled(enabled);
    menus_.routeShown(enabled, session_.readOnly());
    menus_.sep1->setEnabled(enabled);
    picControls_->setEditable(enabled);
    undo_->setEditable(enabled && !session_.readOnly());
    updateCaption();
}

// The boxes are emptied, as after a load that failed, so that none goes on
// showing a value of the file given up; Save waits for a route.
void frmMain::enterArchiveOpenState() {
    extraPages_->leave();
    picControls_->clearBoxes();
    marks_->clearAll();
    chances_->clear();
    session_.unload();
    undo_->clear();
    SetControlsEnabled(false);
    lstRoutes_->setEnabled(true);
    // No route of this archive is loaded, so no row stands selected: selecting
    // any row, the one selected before included, loads it.
    lstRoutes_->clearSelection();
}

void frmMain::lstRoutes_Click() {
    const QList<QListWidgetItem*> selected = lstRoutes_->selectedItems();
    if (selected.isEmpty())
        return;
    const QListWidgetItem& row = *selected.front();
    const int picked = lstRoutes_->row(&row);
    // The row of the route in the boxes, selected again when a question about
    // its edits was cancelled.
    if (picked == session_.loadedRow() || picked == extraPages_->shownRow() || lstRoutes_->settling())
        return;
    if (!mayLeaveRoute()) {
        showLoadedRowInList();
        return;
    }
    if (ExtraPagesController::isPageRow(picked)) {
        showExtraPage(picked);
        return;
    }
    loadRoute(picked);
}

// No route stays in the boxes; a page that could not be read leaves none
// shown. The page's row is selected again once it shows, which is then the
// row shown and no pick.
void frmMain::showExtraPage(int row) {
    enterArchiveOpenState();
    if (extraPages_->show(row))
        lstRoutes_->setCurrentRow(row);
    else
        showLoadedRowInList();
    updateCaption();
}

bool frmMain::loadRoute(int picked) {
    return showRoute(picked, [this, picked] { session_.load(picControls_->routeForm(), picked); });
}

bool frmMain::showRoute(int picked, const std::function<void()>& load) {
    const QListWidgetItem& row = *lstRoutes_->item(picked);
    extraPages_->leave();
    SetControlsEnabled(true);
    try {
        // The caption and its mark are brought up to date once the whole route is in.
        const QScopedValueRollback loading(loading_, true);
        load();
    } catch (const RouteError& error) {
        status_->say(QStringLiteral("Could not load %1").arg(row.text()));
        // A route that could not be read whole is never left to be saved, and
        // no box goes on showing a value of another route.
        enterArchiveOpenState();
        PlainText::warn(this, QString::fromUtf8(error.what()));
        showLoadedRowInList();
        return false;
    }
    txtFilter_->reveal(picked);
    marks_->clearAll(); // what the file holds saves as it is
    undo_->routeLoaded(session_.record().blockOffset());
    chances_->boxesChanged();
    updateCaption();
    status_->say(QStringLiteral("Loaded %1 from %2")
                     .arg(row.text(), QFileInfo(archivePath()).fileName()));
    return true;
}

void frmMain::showLoadedRowInList() {
    lstRoutes_->showOnly(session_.isLoaded() ? session_.loadedRow() : extraPages_->shownRow());
}

// A save that succeeds says nothing; one that fails leaves the window as it
// is, so that the user can mend the boxes or the file and save again.
bool frmMain::saveRoute(SaveOutcome* outcome) {
    if (session_.isLoaded())
        finishEditInFocusedBox();
    const QString route = loadedRouteName();
    RouteSession::Saved saved;
    try {
        SaveConflictQuestion question(this, route);
        saved = session_.save(picControls_->routeForm(), question, pokedex_->forSave());
    } catch (const RouteError& error) {
        // A write that may be partly done leaves the route unsaved: the
        // record keeps its fields as edits until a save has flushed them.
        fail(route.isEmpty() ? QStringLiteral("Nothing was saved")
                             : QStringLiteral("%1 was not saved").arg(route),
             QString::fromUtf8(error.what()));
        return false;
    }
    switch (saved.ended) {
    case RouteSession::Saved::Ended::Reload:
        loadRoute(session_.loadedRow());
        return false;
    case RouteSession::Saved::Ended::Cancelled:
        status_->say(QStringLiteral("%1 was not saved").arg(route));
        return false;
    case RouteSession::Saved::Ended::Saved:
        break;
    }
    undo_->saved();
    marks_->clearShown(); // a save that succeeded refused nothing
    updateCaption();
    QString said = QStringLiteral("Saved %1: %2")
                       .arg(route, QString::fromStdString(saved.outcome.writtenText()));
    if (!saved.outcome.keptFromFile.empty())
        said += QStringLiteral(". ") + QString::fromStdString(saved.outcome.keptText());
    // The Pokédex went into the same transaction as the route.
    const QString pokedex = pokedex_->statusAfter(saved.outcome);
    if (!pokedex.isEmpty())
        said += QStringLiteral("; ") + pokedex;
    status_->say(said);
    if (outcome != nullptr)
        *outcome = saved.outcome;
    return true;
}

QString frmMain::loadedRouteName() const {
    return session_.isLoaded() ? lstRoutes_->item(session_.loadedRow())->text() : QString();
}

void frmMain::finishEditInFocusedBox() {
    boxes_->finishEditIn(focusWidget());
}

bool frmMain::routeHasEdits() const {
    return session_.hasEdits(picControls_->routeForm());
}

bool frmMain::mayLeaveRoute() {
    if (!extraPages_->mayLeave())
        return false;
    if (!routeHasEdits())
        return true;
    switch (UnsavedQuestion::ask(this, loadedRouteName(), session_.readOnly())) {
    case UnsavedQuestion::Answer::Save:
        return saveRoute();
    case UnsavedQuestion::Answer::Discard:
        return true;
    case UnsavedQuestion::Answer::Cancel:
        break;
    }
    return false;
}

void frmMain::updateModifiedMark() {
    if (routeHasEdits() != isWindowModified())
        updateCaption();
}

void frmMain::updateCaption() {
    const bool modified = routeHasEdits() || extraPages_->hasEdits();
    if (!modified)
        setWindowModified(false);
    const QString shown = session_.isLoaded() ? loadedRouteName() : extraPages_->shownTitle();
    setWindowTitle(WindowCaption::title(shown, modified, archivePath(), session_.file(), session_.readOnly()));
    if (modified)
        setWindowModified(true);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!mayLeaveRoute()) {
        event->ignore();
        return;
    }
    WindowSettings::store(*this, *splRoutes_);
    QMainWindow::closeEvent(event);
}

} // namespace fernwick
