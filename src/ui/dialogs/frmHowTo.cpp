/*
 * Builds and runs a help window that shows fixed instructions in one label above a line and an OK
 * button. The constructor prepares the window, creates the controls and then fills in the text, in
 * that order. Sizing, control creation and close handling go through HelpWindow. The main window,
 * disabled by its own handler before this one is created, is enabled again through the pointer
 * kept here.
 */
#include "ui/dialogs/frmHowTo.h"

#include "ui/dialogs/HelpWindow.h"
#include "ui/common/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace fernwick {

namespace {

// The layout, in twips of the client area.
constexpr TwipsSize ClientArea{10500, 6060};
// The button starts 120 twips below the line (5520 + 120 = 5640) and ends at 5930, inside the
// client height of 6060.
constexpr TwipsRect cmdOkPlace{120, 5640, 10275, 290};
constexpr TwipsPoint Line1From{120, 5520};
constexpr TwipsPoint Line1To{10380, 5520};
// Room for about one line only; Form_Load fits the label once it has its text.
constexpr TwipsRect lblHowToPlace{120, 120, 2415, 195};

} // namespace

// The dialog has no Qt parent, so the main window's destruction does not delete it. mainWindow_ is
// a QPointer and turns null if the main window goes first.
frmHowTo::frmHowTo(QWidget* mainWindow) : QDialog(nullptr), mainWindow_(mainWindow) {
    HelpWindow::prepare(*this, QStringLiteral("HowTo"), ClientArea, mainWindow);
    createControls();
    // Needs lblHowTo_, so it must follow createControls().
    Form_Load();
}

frmHowTo::~frmHowTo() = default;

void frmHowTo::createControls() {
    lblHowTo_ = HelpWindow::addLabel(*this, QStringLiteral("lblHowTo"), lblHowToPlace);
    Line1_ = HelpWindow::addLine(*this, QStringLiteral("Line1"), Line1From, Line1To);
    cmdOk_ = HelpWindow::addOkButton(*this, QStringLiteral("cmdOk"), cmdOkPlace);
    connect(cmdOk_, &QPushButton::clicked, this, &frmHowTo::cmdOk_Click);
}

void frmHowTo::Form_Load() {
    // The steps with Fernwick as it is, every menu and panel among them: the
    // ROM opened, edited and saved in place. A step may go on on a second,
    // indented line; a blank line between any two steps, none after the last.
    const QStringList steps{
        QString::fromUtf8(
            "» Open a Diamond, Pearl or Platinum ROM (.nds) or its encounter archive (.narc) with\n"
            "   File \u203A Open\u2026 or Open Recent, or drop it on the window. The window is "
            "empty until then."),
        QString::fromUtf8("» Pick a route in the list; Ctrl+L filters the list by name, record id "
                          "or map, Down goes\n"
                          "   to the route shown in the list: the loaded one, or else the first."),
        QString::fromUtf8("» Edit its rates, species, levels and forms; the status bar tells what "
                          "each rule changed.\n"
                          "   \"??????????\" is species 0, the empty slot: nothing is met there."),
        QString::fromUtf8("» Edit \u203A Undo (Ctrl+Z) takes back each change of the route, Redo "
                          "(Ctrl+Shift+Z) makes it again;\n"
                          "   Revert Route shows the route as the file holds it."),
        QString::fromUtf8("» Edit \u203A Find species (Ctrl+F) lists the routes and boxes that "
                          "hold a species; a double\n"
                          "   click goes there. Copy Route and Paste Route carry a whole route, "
                          "forms included, as JSON."),
        QString::fromUtf8(
            "» View \u203A Chances shows each species' chance in percent: by time of day, in a "
            "swarm, with\n"
            "   the radar, with each game in the second slot, surfing and with each rod."),
        QString::fromUtf8("» Save the route with File \u203A Save Route (Ctrl+S); Save As\u2026 "
                          "writes a copy instead. With\n"
                          "   Edit \u203A Rebuild Pok\u00e9dex areas after saving, the "
                          "Pok\u00e9dex's maps follow the routes."),
        QString::fromUtf8("» Fernwick writes into the file itself: keep a copy of the original "
                          "ROM, and test the\n"
                          "   changes in an emulator. File \u203A Close puts the file away."),
        QString::fromUtf8("» For many routes at once: fernwick-cli export writes them as JSON, "
                          "import reads your edits."),
        QString::fromUtf8(
            "» Help \u203A HowTo (F1) shows this window, Help \u203A About the program's version."),
    };
    // Ten steps give nine separators; the first newline of each ends a step, the second makes the
    // blank line.
    lblHowTo_->setText(steps.join(QStringLiteral("\n\n")));
    HelpWindow::fitLabel(*lblHowTo_);
}

// A close made by code does not enable the main window, so OK does it first. That enabling also
// makes frmMain::changeEvent give the focus back to the control that had it.
void frmHowTo::cmdOk_Click() {
    HelpWindow::enableMainWindow(mainWindow_);
    close();
}

void frmHowTo::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject() on this key, so it is accepted here and never reaches the base class.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // Other keys keep the dialog's usual handling, such as Enter pressing the default button.
    QDialog::keyPressEvent(event);
}

void frmHowTo::closeEvent(QCloseEvent* event) {
    // Not QDialog's own handling, which would reject() the window.
    HelpWindow::closing(*event, mainWindow_);
}

} // namespace fernwick
