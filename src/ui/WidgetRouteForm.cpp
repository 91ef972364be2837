#include "ui/WidgetRouteForm.h"

#include "ui/frmMain.h"

#include <QComboBox>
#include <QLineEdit>

namespace fernwick {

std::string WidgetRouteForm::text(ControlRef box) const {
    return window_.numberBox(box)->text().toStdString();
}

void WidgetRouteForm::setText(ControlRef box, const std::string& text) {
    window_.numberBox(box)->setText(QString::fromStdString(text));
}

void WidgetRouteForm::showSpecies(ControlRef box, SpeciesNumber number) {
    // Sets the text field to the entry's name even when the row was already
    // selected and the user has typed over it since.
    window_.speciesBox(box)->setCurrentIndex(number);
}

void WidgetRouteForm::showSpeciesText(ControlRef box, const std::string& text) {
    QComboBox* species = window_.speciesBox(box);
    species->setCurrentIndex(-1);
    species->setEditText(QString::fromStdString(text));
}

SpeciesNumber WidgetRouteForm::selectedSpecies(ControlRef box) const {
    return window_.speciesBox(box)->currentIndex();
}

std::string WidgetRouteForm::speciesText(ControlRef box) const {
    return window_.speciesBox(box)->currentText().toStdString();
}

} // namespace fernwick
