/*
 * Builds the File, Edit and Help menus of a menu bar and switches their commands on and off as
 * files and routes come and go. The caller runs create once and keeps the returned pointers; a
 * chosen command runs the handler it was given. After that, fileInUse follows the file and
 * routeShown the route, and both must be called to keep the menus right, as each sets different
 * commands.
 */
#include "ui/window/MainMenus.h"

#include "ui/common/PlainText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace fernwick {

namespace {

// The bar owns the menu it makes, so the pointer is valid only as long as the bar.
QMenu* addMenu(QMenuBar& bar, const char* name, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The menu owns the item. An empty key sequence gives it no shortcut, as for Revert Route and
// About.
QAction* addItem(QMenu& menu, QObject& receiver, const char* name, const QString& caption,
                 const QKeySequence& shortcut, const std::function<void()>& handler) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    // The lambda keeps its own copy of the handler, so the Handlers given to create may go
    // afterwards. With the receiver as context, Qt drops the connection when the receiver is
    // destroyed. The handler must hold a function, since calling an empty std::function throws.
    QObject::connect(item, &QAction::triggered, &receiver, [handler] { handler(); });
    return item;
}

} // namespace

// Sets no enabled states: a new QAction is enabled, so every command can be chosen until fileInUse
// and routeShown have run.
MainMenus MainMenus::create(QMenuBar& bar, QObject& receiver, const Handlers& handlers) {
    MainMenus menus;
    menus.file = addMenu(bar, "mnuFile", QStringLiteral("&File"));
    QMenu& file = *menus.file;
    file.setToolTipsVisible(true); // Save tells why it is off for a read-only file
    menus.open = addItem(file, receiver, "mnuOpen", QStringLiteral("&Open\u2026"),
                         QKeySequence(Qt::CTRL | Qt::Key_O), handlers.open);
    menus.save = addItem(file, receiver, "mnuSave", QStringLiteral("&Save Route"),
                         QKeySequence(Qt::CTRL | Qt::Key_S), handlers.save);
    menus.saveAs = addItem(file, receiver, "mnuSaveAs", QStringLiteral("Save &As\u2026"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), handlers.saveAs);
    menus.saveAs->setToolTip(QStringLiteral(
        "Copies the file to a new name, saves the route there and goes on editing the copy."));
    menus.close = addItem(file, receiver, "mnuClose", QStringLiteral("&Close"),
                          QKeySequence(Qt::CTRL | Qt::Key_W), handlers.close);
    menus.sep1 = file.addSeparator();
    menus.sep1->setObjectName(QStringLiteral("mnuSep1"));
    menus.exit = addItem(file, receiver, "mnuExit", QStringLiteral("&Exit"),
                         QKeySequence(Qt::CTRL | Qt::Key_Q), handlers.exit);

    menus.edit = addMenu(bar, "mnuEdit", QStringLiteral("&Edit"));
    QMenu& edit = *menus.edit;
    menus.find = addItem(edit, receiver, "mnuFind", QStringLiteral("&Find species..."),
                         QKeySequence(Qt::CTRL | Qt::Key_F), handlers.find);
    menus.filter = addItem(edit, receiver, "mnuFilter", QStringLiteral("Filter rou&tes"),
                           QKeySequence(Qt::CTRL | Qt::Key_L), handlers.filter);
    edit.addSeparator();
    menus.revert = addItem(edit, receiver, "mnuRevert", QStringLiteral("Re&vert Route"),
                           QKeySequence(), handlers.revert);
    menus.revert->setToolTip(QStringLiteral(
        "Shows the route as the file holds it; Edit \u203A Undo gives its edits back."));
    // Shift keeps this apart from Ctrl+C, the usual key for copying text in a box; Paste Route
    // does the same with Ctrl+V.
    menus.copyRoute = addItem(edit, receiver, "mnuCopyRoute", QStringLiteral("&Copy Route"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), handlers.copyRoute);
    menus.copyRoute->setToolTip(QStringLiteral(
        "Puts the route in the boxes on the clipboard as the JSON of fernwick-cli export."));
    menus.pasteRoute = addItem(edit, receiver, "mnuPasteRoute", QStringLiteral("&Paste Route"),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), handlers.pasteRoute);
    menus.pasteRoute->setToolTip(QStringLiteral(
        "Fills the boxes with a route copied as JSON, checked as fernwick-cli import checks it; "
        "Save Route writes it."));
    // QMenu shows no tool tips of its items unless told to.
    edit.setToolTipsVisible(true);

    menus.help = addMenu(bar, "mnuHelp", QStringLiteral("&Help"));
    menus.howTo = addItem(*menus.help, receiver, "mnuHowTo", QStringLiteral("&HowTo"),
                          QKeySequence(Qt::Key_F1), handlers.howTo);
    menus.about = addItem(*menus.help, receiver, "mnuAbout", QStringLiteral("&About"),
                          QKeySequence(), handlers.about);
    return menus;
}

// Changes only the text on Save, not whether it is enabled, which routeShown decides. Any file
// that can be written, or none, clears the text left by a read-only one.
void MainMenus::fileInUse(bool inUse, bool readOnly, const QString& path) const {
    save->setToolTip(
        inUse && readOnly
            ? PlainText::toolTip(
                  QStringLiteral("\u201C%1\u201D can be read but not written, so it is open "
                                 "read-only: its routes can be looked at, not saved. File "
                                 "\u203A Save As\u2026 saves into a copy.")
                      .arg(path))
            : QString());
    // Stays enabled for a read-only file, as the way to a copy that can be saved.
    saveAs->setEnabled(inUse);
    close->setEnabled(inUse);
}

// A route shown from a read-only file, (true, true), leaves Revert and Copy on, with Save and
// Paste off; with no route shown, all four are off.
void MainMenus::routeShown(bool shown, bool readOnly) const {
    save->setEnabled(shown && !readOnly);
    revert->setEnabled(shown);
    copyRoute->setEnabled(shown);
    pasteRoute->setEnabled(shown && !readOnly);
}

} // namespace fernwick
