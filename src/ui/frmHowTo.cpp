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
    // A blank line between any two steps, none after the last.
    const QStringList steps{
        QStringLiteral("» Get yourself NitroExplorer, a NDS ROM browser which can export AND "
                       "import NARC archives."),
        QStringLiteral("» Browse, once you've opened your Diamond or Pearl ROM in NitroExplorer, "
                       "to 'fielddata - encountdata'."),
        QStringLiteral("» Export the NARC archive [d_enc_data.narc' for Diamond and "
                       "'p_enc_data.narc' for Pearl]."),
        QStringLiteral("» Open that NARC file in Fernwick."),
        QStringLiteral("» Pick the route by its map's name, edit it (its FORMS too) and save."),
        QStringLiteral("» Import the edited NARC in your ROM using NitroExplorer."),
        QStringLiteral("» You're done. Test the changes you made."),
    };
    lblHowTo_->setText(steps.join(QStringLiteral("\n\n")));
    HelpWindow::fitLabel(*lblHowTo_);
}

void frmHowTo::cmdOk_Click() {
    HelpWindow::enableMainWindow(mainWindow_);
    close();
}

void frmHowTo::keyPressEvent(QKeyEvent* event) {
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
