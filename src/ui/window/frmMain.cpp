#include "ui/window/frmMain.h"

#include "editor/RouteClipboard.h"
#include "ui/common/FileNameBytes.h"
#include "ui/common/MainWindowLayout.h"
#include "ui/common/PlainText.h"
#include "ui/common/RouteListRows.h"
#include "ui/dialogs/GameQuestion.h"
#include "ui/dialogs/SaveAs.h"
#include "ui/dialogs/SaveConflictQuestion.h"
#include "ui/dialogs/UnsavedQuestion.h"
#include "ui/dialogs/frmFindSpecies.h"
#include "ui/surface/EditingSurface.h"
#include "ui/surface/ViewportPane.h"
#include "ui/window/BoxEditing.h"
#include "ui/window/ChancesPanel.h"
#include "ui/window/ExtraPagesController.h"
#include "ui/window/FileDrop.h"
#include "ui/window/HelpWindows.h"
#include "ui/window/MainMenus.h"
#include "ui/window/PokedexAfterSave.h"
#include "ui/window/ProblemMarks.h"
#include "ui/window/RecentFiles.h"
#include "ui/window/RouteFilter.h"
#include "ui/window/RouteList.h"
#include "ui/window/RouteUndo.h"
#include "ui/window/RoutesSplitter.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/SurfaceScrollBar.h"
#include "ui/window/WindowCaption.h"
#include "ui/window/WindowFrame.h"
#include "ui/window/WindowSettings.h"
#include "ui/window/WindowSizing.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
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
    handlers.open = [this] { mnuOpen_Click(); };
    handlers.save = [this] {
        if (extraPages_->shownRow() >= 0)
            extraPages_->save();
        else
            saveRoute();
    };
    handlers.saveAs = [this] { mnuSaveAs_Click(); };
    handlers.close = [this] { mnuClose_Click(); };
    handlers.exit = [this] { close(); }; // the program ends when its last window is gone
    handlers.find = [this] { mnuFind_Click(); };
    handlers.filter = [this] { mnuFilter_Click(); };
    handlers.revert = [this] { mnuRevert_Click(); };
    handlers.copyRoute = [this] { mnuCopyRoute_Click(); };
    handlers.pasteRoute = [this] { mnuPasteRoute_Click(); };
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
        {
            const QScopedValueRollback replacing(loading_, true);
            change();
        }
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
                         .arg(QFileInfo(ArchivePath_).fileName()));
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
    fileDialog_ = std::move(dialog);
}

void frmMain::fail(const QString& said, const QString& warning) {
    status_->say(said);
    PlainText::warn(this, warning);
}

// Open checks what the file is by its bytes, a bare encounter archive or the
// game's ROM, and remembers where the archive lies; a route's record is read
// when the route is selected. A file that is neither is refused with a warning,
// and the file in use before stays in use.
void frmMain::mnuOpen_Click() {
    // A chooser of its own each time; it starts in the folder of the file opened last.
    clsCommonDialog chooser(fileDialog_);
    const QString path = chooser.ShowOpen(
        this, QStringLiteral("Open a ROM or encounter archive"), RecentFiles::lastFolder(),
        QStringLiteral("Encounter archives and ROMs (*.narc *.nds)|*.narc;*.nds|Encounter archives "
                       "(*.narc)|*.narc|"
                       "DS ROMs (*.nds)|*.nds|All files (*.*)|*.*"),
        clsCommonDialog::OFN_FILEMUSTEXIST);
    if (path.isEmpty())
        return;
    openFile(path);
}

// The file is checked before anything is asked: a file Open refuses gives the
// route in the window no reason to be left.
bool frmMain::openFile(const QString& path) {
    OpenedArchive found;
    try {
        found = session_.open(FileNameBytes::toPath(path));
    } catch (const RouteError& error) {
        // A bare encdata_ex.narc holds the pages after the routes alone.
        const ExtraPagesController::BareOpen bare = ExtraPagesController::openBare(session_.files(), *this, path);
        if (bare.named) {
            if (!bare.file || !mayLeaveRoute())
                return false;
            takeFile(path, *bare.file);
            return true;
        }
        fail(QStringLiteral("Could not open %1").arg(QFileInfo(path).fileName()),
             QString::fromUtf8(error.what()));
        return false;
    }
    // A bare archive whose name says no game: the user says, or the Open is cancelled.
    if (!found.game) {
        found.game = GameQuestion::ask(this, path);
        if (!found.game)
            return false;
    }
    if (!mayLeaveRoute())
        return false;
    takeFile(path, found);
    return true;
}

void frmMain::takeFile(const QString& path, const OpenedArchive& found) {
    useFile(path, found);
    enterArchiveOpenState();
    recentFiles_->add(path);
    status_->say(WindowCaption::opened(ArchivePath_, session_.file(), session_.readOnly(),
                                       ExtraPagesController::bareFileText(session_.file())));
}

// The file in use from now on, and whether it can be written.
void frmMain::useFile(const QString& path, const OpenedArchive& found) {
    session_.use(found);
    RouteListRows::setGame(*lstRoutes_, found.game);
    ArchivePath_ = path;
    const bool readOnly = session_.readOnly();
    menus_.fileInUse(true, readOnly, path);
    status_->setReadOnly(readOnly);
    picControls_->setReadOnly(readOnly);
    // Another file: the route's history starts again from what it shows.
    undo_->clear();
    if (session_.isLoaded())
        undo_->routeLoaded(session_.record().blockOffset());
    undo_->setEditable(session_.isLoaded() && !readOnly);
    pokedex_->fileOpened();
    extraPages_->fileChanged(readOnly);
}

// The window as at start, with no file: unsaved edits are asked about first.
void frmMain::mnuClose_Click() {
    if (ArchivePath_.isEmpty() || !mayLeaveRoute())
        return;
    const QString name = QFileInfo(ArchivePath_).fileName();
    enterArchiveOpenState();
    extraPages_->fileClosed();
    ArchivePath_.clear();
    session_.close();
    menus_.fileInUse(false);
    status_->setReadOnly(false);
    picControls_->setReadOnly(false);
    lstRoutes_->setEnabled(false);
    updateCaption();
    status_->say(QStringLiteral("Closed %1").arg(name));
}

// A copy of the file in use, with the route in the boxes saved into it; the
// window goes on with the copy, which can be written even where the file in
// use could not.
void frmMain::mnuSaveAs_Click() {
    if (ArchivePath_.isEmpty())
        return;
    const QString target = SaveAs::askForPath(fileDialog_, this, ArchivePath_);
    if (target.isEmpty())
        return;
    const QString name = QFileInfo(target).fileName();
    const QString problem = SaveAs::copy(session_.files(), ArchivePath_, target);
    if (!problem.isEmpty()) {
        fail(QStringLiteral("Could not copy the file to %1").arg(name),
             QStringLiteral("Could not copy \u201C%1\u201D to \u201C%2\u201D: %3. Nothing was "
                            "changed.")
                 .arg(QDir::toNativeSeparators(ArchivePath_), QDir::toNativeSeparators(target),
                      problem));
        return;
    }
    OpenedArchive copied;
    try {
        copied = session_.open(FileNameBytes::toPath(target));
    } catch (const RouteError& error) {
        fail(QStringLiteral("Could not open the copy %1").arg(name),
             QString::fromUtf8(error.what()));
        return;
    }
    // A copy whose name says no game is of the game the file in use is of.
    if (!copied.game)
        copied.game = session_.file().game;
    useFile(target, copied);
    recentFiles_->add(target);
    menus_.routeShown(session_.isLoaded(), session_.readOnly());
    updateCaption();
    if (extraPages_->shownRow() >= 0) {
        extraPages_->save();
        return;
    }
    if (!session_.isLoaded()) {
        status_->say(QStringLiteral("Copied the file to %1; editing the copy").arg(name));
        return;
    }
    if (SaveOutcome saved; saveRoute(&saved))
        status_->say(
            QStringLiteral("Copied the file to %1 and saved %2 there: %3")
                .arg(name, loadedRouteName(), QString::fromStdString(saved.writtenText())));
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
                         .arg(route, QFileInfo(ArchivePath_).fileName()));
}

// What a save would write: the file's record with the boxes laid over it.
void frmMain::mnuCopyRoute_Click() {
    if (extraPages_->shownRow() >= 0)
        extraPages_->copy();
    if (!session_.isLoaded())
        return;
    finishEditInFocusedBox();
    const QString route = loadedRouteName();
    std::string copied;
    try {
        copied = session_.copyText(picControls_->routeForm());
    } catch (const RouteError& error) {
        fail(QStringLiteral("Could not copy %1").arg(route), QString::fromUtf8(error.what()));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(copied));
    status_->say(QStringLiteral("Copied %1 to the clipboard as JSON").arg(route));
}

// The values go into the boxes only; Save Route writes them.
void frmMain::mnuPasteRoute_Click() {
    if (extraPages_->shownRow() >= 0)
        extraPages_->paste();
    if (!session_.isLoaded() || session_.readOnly())
        return;
    finishEditInFocusedBox();
    const QString route = loadedRouteName();
    const QString text = QGuiApplication::clipboard()->text();
    RouteClipboard::Pasted pasted;
    try {
        // A text that is taken fills the boxes at once, as a load does.
        const QScopedValueRollback filling(loading_, true);
        pasted = session_.paste(picControls_->routeForm(), text.toStdString());
    } catch (const RouteError& error) {
        fail(QStringLiteral("Could not paste into %1").arg(route), QString::fromUtf8(error.what()));
        return;
    }
    if (!pasted.mistakes.empty()) {
        fail(QStringLiteral("Could not paste into %1").arg(route),
             QString::fromStdString(pasted.refusedText(route.toStdString())));
        return;
    }
    boxesReplaced();
    status_->say(QString::fromStdString(pasted.takenText(route.toStdString())));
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
                            QFileInfo(ArchivePath_).fileName().toStdString(),
                            loadedRouteName().toStdString());
}

RouteRestore::Outcome frmMain::restoreRoute(const UnsavedRoute& route) {
    const QString path = FileNameBytes::decode(QByteArray::fromStdString(route.archivePath));
    const OpenedArchive found = session_.openFor(route, FileNameBytes::toPath(path));
    if (!mayLeaveRoute())
        throw RouteError("The route in the window was kept.", false);
    takeFile(path, found);
    lstRoutes_->setCurrentRow(route.row);
    if (session_.loadedRow() != route.row)
        throw RouteError(route.routeName + " could not be read (see the warning before).", false);
    RouteRestore::Outcome outcome;
    {
        const QScopedValueRollback restoring(loading_, true);
        outcome = session_.restore(picControls_->routeForm(), route);
    }
    boxesReplaced();
    status_->say(QStringLiteral("Restored the unsaved changes to %1 of %2; Save Route writes them")
                     .arg(QString::fromStdString(route.routeName), QFileInfo(path).fileName()));
    return outcome;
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
                     .arg(row.text(), QFileInfo(ArchivePath_).fileName()));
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
    setWindowTitle(WindowCaption::title(shown, modified, ArchivePath_, session_.file(), session_.readOnly()));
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
