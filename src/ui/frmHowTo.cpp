/*
 * Shows a fixed list of steps in a dialog with a line and an OK button, built with the HelpWindow
 * helpers. The constructor prepares the window, creates the controls and then has Form_Load()
 * write the steps into the label, which must exist by then. OK enables the main window and closes
 * this one, while Esc is swallowed in keyPressEvent().
 */
#include "ui/frmHowTo.h"

#include "ui/HelpWindow.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace fernwick {

namespace {

// The layout, in twips of the client area.
constexpr TwipsSize ClientArea{9240, 3240};
constexpr TwipsRect cmdOkPlace{120, 2880, 9015, 290};
constexpr TwipsPoint Line1From{120, 2760};
constexpr TwipsPoint Line1To{9120, 2760};
// The height of 195 is that of a single line, far less than the steps take; Form_Load() fits the
// label once its text is in.
constexpr TwipsRect lblHowToPlace{120, 120, 2415, 195};

} // namespace

frmHowTo::frmHowTo(QWidget* mainWindow) : QDialog(nullptr), mainWindow_(mainWindow) {
    HelpWindow::prepare(*this, QStringLiteral("HowTo"), ClientArea, mainWindow);
    createControls();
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
    // The steps with Fernwick as it is: the ROM opened, edited and saved in
    // place. A blank line between any two steps, none after the last.
    const QStringList steps{
        QString::fromUtf8("» Open the game's ROM (.nds) with File \u203A Open\u2026, or drop it on the window."),
        QString::fromUtf8("» Pick a route in the list; Ctrl+L filters the list by name, record id or map."),
        QString::fromUtf8("» Edit its rates, species, levels and forms; the status bar tells what each rule changed."),
        QString::fromUtf8("» Save the route with File \u203A Save Route (Ctrl+S); Save As\u2026 writes a copy instead."),
        QString::fromUtf8("» Fernwick writes into the file itself: keep a copy of the original ROM."),
        QString::fromUtf8("» Test the changes in an emulator."),
        QString::fromUtf8("» For many routes at once: fernwick-cli export writes them as JSON, import reads your edits."),
    };
    // Seven steps joined this way have six blank lines between them, 13 lines in all if none
    // wraps.
    lblHowTo_->setText(steps.join(QStringLiteral("\n\n")));
    HelpWindow::fitLabel(*lblHowTo_);
}

void frmHowTo::cmdOk_Click() {
    HelpWindow::enableMainWindow(mainWindow_);
    close();
}

void frmHowTo::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer this key with reject(). Accepting the event and returning keeps the
    // window open and stops the key from going further; other keys keep the dialog's usual
    // handling.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmHowTo::closeEvent(QCloseEvent* event) {
    // Not QDialog's own handling, which would reject() the window.
    HelpWindow::closing(*event, mainWindow_);
}

} // namespace fernwick
