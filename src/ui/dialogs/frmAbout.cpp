/*
 * Builds the About window from fixed places in twips and leaves the frame, the labels and the
 * closing rules to HelpWindow. The constructor prepares the window, creates the controls and then
 * fills in the description and the version. OK and Esc share one path: reject() clicks the button,
 * whose handler enables the main window and closes this one. A close from the window system goes
 * to closeEvent instead, where HelpWindow::closing deals with the main window.
 */
#include "ui/dialogs/frmAbout.h"

#include "ProgramVersion.h"
#include "ui/dialogs/HelpWindow.h"
#include "ui/common/TextColour.h"
#include "ui/common/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace fernwick {

namespace {

// The layout, in twips of the client area.
constexpr TwipsSize ClientArea{4335, 1410};
// Left, top, width, height: the button ends at 3840 + 420 = 4260 of 4335 twips across and 1095 +
// 290 = 1385 of 1410 down.
constexpr TwipsRect cmdOKPlace{3840, 1095, 420, 290};
constexpr TwipsPoint Line1From{90, 1035};
constexpr TwipsPoint Line1To{4200, 1035};
constexpr TwipsRect lblDescriptionPlace{240, 360, 1365, 195};
constexpr TwipsRect lblTitlePlace{120, 0, 3540, 345};
constexpr TwipsRect lblVersionPlace{3720, 120, 645, 225};
constexpr TwipsRect lblThanksPlace{120, 1125, 2520, 195};
// The licence, in small type between the title and the version.
constexpr TwipsRect lblLicencePlace{1500, 150, 2160, 165};
constexpr double TitlePoints = 14.25;
constexpr double LicencePoints = 6.75;

} // namespace

frmAbout::frmAbout(QWidget* mainWindow) : QDialog(nullptr), mainWindow_(mainWindow) {
    HelpWindow::prepare(*this, QStringLiteral("About"), ClientArea, mainWindow);
    createControls();
    // After createControls, since it writes to labels made there.
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::createControls() {
    lblTitle_ = HelpWindow::addLabel(*this, QStringLiteral("lblTitle"), lblTitlePlace);
    lblTitle_->setFont(HelpWindow::programFont(TitlePoints));
    lblTitle_->setText(QStringLiteral("Fernwick"));
    setTextColour(*lblTitle_, Qt::black);
    // Fitted last, as the size depends on both the font and the text.
    HelpWindow::fitLabel(*lblTitle_);

    lblVersion_ = HelpWindow::addLabel(*this, QStringLiteral("lblVersion"), lblVersionPlace);

    lblDescription_ =
        HelpWindow::addLabel(*this, QStringLiteral("lblDescription"), lblDescriptionPlace);
    setTextColour(*lblDescription_, QApplication::palette().color(QPalette::Shadow));

    Line1_ = HelpWindow::addLine(*this, QStringLiteral("Line1"), Line1From, Line1To);

    lblThanks_ = HelpWindow::addLabel(*this, QStringLiteral("lblThanks"), lblThanksPlace);
    lblThanks_->setText(QStringLiteral("Thanks to all who documented the format."));
    setTextColour(*lblThanks_,
                  QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    HelpWindow::fitLabel(*lblThanks_);

    lblLicence_ = HelpWindow::addLabel(*this, QStringLiteral("lblLicence"), lblLicencePlace);
    lblLicence_->setFont(HelpWindow::programFont(LicencePoints));
    lblLicence_->setText(QStringLiteral("Released under the MIT licence."));
    setTextColour(*lblLicence_, QApplication::palette().color(QPalette::Shadow));
    HelpWindow::fitLabel(*lblLicence_);

    cmdOK_ = HelpWindow::addOkButton(*this, QStringLiteral("cmdOK"), cmdOKPlace);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load() {
    lblDescription_->setText(QStringLiteral("This tool edits the wild Pokémon in Pokémon\n"
                                            "Diamond, Pearl and Platinum, and their\n"
                                            "Pokédex areas.      [the Fernwick developers]"));
    HelpWindow::fitLabel(*lblDescription_);
    lblVersion_->setText(
        QStringLiteral("v%1.%2").arg(ProgramVersion::Major).arg(ProgramVersion::Minor));
}

void frmAbout::cmdOK_Click() {
    // The close() below comes from the program, for which HelpWindow::closing enables nothing, so
    // the main window has to be enabled here.
    HelpWindow::enableMainWindow(mainWindow_);
    close();
}

void frmAbout::reject() {
    cmdOK_->click();
}

// QDialog's handling would end in reject() and so in a click on OK, which would enable the main
// window even when the program closes this one.
void frmAbout::closeEvent(QCloseEvent* event) {
    // Not QDialog's own handling, which would reject() the window.
    HelpWindow::closing(*event, mainWindow_);
}

} // namespace fernwick
