#include "ui/window/FileCommands.h"

#include "editor/RouteSession.h"
#include "ui/common/FileNameBytes.h"
#include "ui/common/RouteListRows.h"
#include "ui/dialogs/GameQuestion.h"
#include "ui/dialogs/SaveAs.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/ExtraPagesController.h"
#include "ui/window/MainMenus.h"
#include "ui/window/PokedexAfterSave.h"
#include "ui/window/RecentFiles.h"
#include "ui/window/RouteList.h"
#include "ui/window/RouteUndo.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/WindowCaption.h"

#include <QDir>
#include <QFileInfo>

namespace fernwick {

FileCommands::FileCommands(const Pieces& parts, Window window, QObject* parent)
    : QObject(parent), parts_(parts), window_(std::move(window)) {}

void FileCommands::setFileDialog(clsCommonDialog::DialogFunction dialog) {
    fileDialog_ = std::move(dialog);
}

// Open checks what the file is by its bytes, a bare encounter archive or the
// game's ROM, and remembers where the archive lies; a route's record is read
// when the route is selected. A file that is neither is refused with a warning,
// and the file in use before stays in use.
void FileCommands::open() {
    // A chooser of its own each time; it starts in the folder of the file opened last.
    clsCommonDialog chooser(fileDialog_);
    const QString path = chooser.ShowOpen(
        &parts_.window, QStringLiteral("Open a ROM or encounter archive"), RecentFiles::lastFolder(),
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
bool FileCommands::openFile(const QString& path) {
    OpenedArchive found;
    try {
        found = parts_.session.open(FileNameBytes::toPath(path));
    } catch (const RouteError& error) {
        // A bare encdata_ex.narc holds the pages after the routes alone.
        const ExtraPagesController::BareOpen bare =
            ExtraPagesController::openBare(parts_.session.files(), parts_.window, path);
        if (bare.named) {
            if (!bare.file || !window_.mayLeaveRoute())
                return false;
            takeFile(path, *bare.file);
            return true;
        }
        window_.fail(QStringLiteral("Could not open %1").arg(QFileInfo(path).fileName()),
                     QString::fromUtf8(error.what()));
        return false;
    }
    // A bare archive whose name says no game: the user says, or the Open is cancelled.
    if (!found.game) {
        found.game = GameQuestion::ask(&parts_.window, path);
        if (!found.game)
            return false;
    }
    if (!window_.mayLeaveRoute())
        return false;
    takeFile(path, found);
    return true;
}

void FileCommands::takeFile(const QString& path, const OpenedArchive& found) {
    useFile(path, found);
    window_.leaveRoute();
    parts_.recent.add(path);
    parts_.status.say(WindowCaption::opened(path_, parts_.session.file(), parts_.session.readOnly(),
                                            ExtraPagesController::bareFileText(parts_.session.file())));
}

// The file in use from now on, and whether it can be written.
void FileCommands::useFile(const QString& path, const OpenedArchive& found) {
    RouteSession& session = parts_.session;
    session.use(found);
    RouteListRows::setGame(parts_.list, found.game);
    path_ = path;
    const bool readOnly = session.readOnly();
    parts_.menus.fileInUse(true, readOnly, path);
    parts_.status.setReadOnly(readOnly);
    parts_.surface.setReadOnly(readOnly);
    // Another file: the route's history starts again from what it shows.
    parts_.undo.clear();
    if (session.isLoaded())
        parts_.undo.routeLoaded(session.record().blockOffset());
    parts_.undo.setEditable(session.isLoaded() && !readOnly);
    parts_.pokedex.fileOpened();
    parts_.extraPages.fileChanged(readOnly);
}

// The window as at start, with no file: unsaved edits are asked about first.
void FileCommands::close() {
    if (path_.isEmpty() || !window_.mayLeaveRoute())
        return;
    const QString name = QFileInfo(path_).fileName();
    window_.leaveRoute();
    parts_.extraPages.fileClosed();
    path_.clear();
    parts_.session.close();
    parts_.menus.fileInUse(false);
    parts_.status.setReadOnly(false);
    parts_.surface.setReadOnly(false);
    parts_.list.setEnabled(false);
    window_.updateCaption();
    parts_.status.say(QStringLiteral("Closed %1").arg(name));
}

// A copy of the file in use, with the route in the boxes saved into it; the
// window goes on with the copy, which can be written even where the file in
// use could not.
void FileCommands::saveAs() {
    if (path_.isEmpty())
        return;
    const QString target = SaveAs::askForPath(fileDialog_, &parts_.window, path_);
    if (target.isEmpty())
        return;
    RouteSession& session = parts_.session;
    const QString name = QFileInfo(target).fileName();
    const QString problem = SaveAs::copy(session.files(), path_, target);
    if (!problem.isEmpty()) {
        window_.fail(QStringLiteral("Could not copy the file to %1").arg(name),
                     QStringLiteral("Could not copy \u201C%1\u201D to \u201C%2\u201D: %3. Nothing was "
                                    "changed.")
                         .arg(QDir::toNativeSeparators(path_), QDir::toNativeSeparators(target),
                              problem));
        return;
    }
    OpenedArchive copied;
    try {
        copied = session.open(FileNameBytes::toPath(target));
    } catch (const RouteError& error) {
        window_.fail(QStringLiteral("Could not open the copy %1").arg(name),
                     QString::fromUtf8(error.what()));
        return;
    }
    // A copy whose name says no game is of the game the file in use is of.
    if (!copied.game)
        copied.game = session.file().game;
    useFile(target, copied);
    parts_.recent.add(target);
    parts_.menus.routeShown(session.isLoaded(), session.readOnly());
    window_.updateCaption();
    if (parts_.extraPages.shownRow() >= 0) {
        parts_.extraPages.save();
        return;
    }
    if (!session.isLoaded()) {
        parts_.status.say(QStringLiteral("Copied the file to %1; editing the copy").arg(name));
        return;
    }
    if (SaveOutcome saved; window_.saveRoute(&saved))
        parts_.status.say(
            QStringLiteral("Copied the file to %1 and saved %2 there: %3")
                .arg(name, window_.loadedRouteName(), QString::fromStdString(saved.writtenText())));
}

RouteRestore::Outcome FileCommands::restore(const UnsavedRoute& route) {
    const QString path = FileNameBytes::decode(QByteArray::fromStdString(route.archivePath));
    RouteSession& session = parts_.session;
    const OpenedArchive found = session.openFor(route, FileNameBytes::toPath(path));
    if (!window_.mayLeaveRoute())
        throw RouteError("The route in the window was kept.", false);
    takeFile(path, found);
    parts_.list.setCurrentRow(route.row);
    if (session.loadedRow() != route.row)
        throw RouteError(route.routeName + " could not be read (see the warning before).", false);
    RouteRestore::Outcome outcome;
    window_.replaceBoxes([&] { outcome = session.restore(parts_.surface.routeForm(), route); });
    parts_.status.say(QStringLiteral("Restored the unsaved changes to %1 of %2; Save Route writes them")
                          .arg(QString::fromStdString(route.routeName), QFileInfo(path).fileName()));
    return outcome;
}

} // namespace fernwick
