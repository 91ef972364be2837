/*
 * Turns the form's reads and writes into calls on the editing surface's widgets, converting
 * between std::string and QString. The widget is looked up anew on each call and no text is kept
 * here, so a read returns what the box holds at that moment.
 */
#include "ui/WidgetRouteForm.h"

#include "ui/EditingSurface.h"

#include <QComboBox>
#include <QLineEdit>

namespace fernwick {

// Null when the ref names another kind of widget; callers use the result unchecked, so they must
// pass a number box.
QLineEdit* WidgetRouteForm::numberBox(ControlRef box) const {
    return qobject_cast<QLineEdit*>(surface_.box(box));
}

QComboBox* WidgetRouteForm::speciesBox(ControlRef box) const {
    return qobject_cast<QComboBox*>(surface_.box(box));
}

std::string WidgetRouteForm::text(ControlRef box) const {
    return numberBox(box)->text().toStdString();
}

void WidgetRouteForm::setText(ControlRef box, const std::string& text) {
    numberBox(box)->setText(QString::fromStdString(text));
}

void WidgetRouteForm::showStoredText(ControlRef box, const std::string& text) {
    surface_.showStoredText(box, QString::fromStdString(text));
}

void WidgetRouteForm::showSpecies(ControlRef box, SpeciesNumber number) {
    // Sets the text field to the entry's name even when the row was already
    // selected and the user has typed over it since.
    speciesBox(box)->setCurrentIndex(number);
}

void WidgetRouteForm::showSpeciesText(ControlRef box, const std::string& text) {
    QComboBox* species = speciesBox(box);
    // Deselecting comes first because it clears the text field, which would lose text set before
    // it.
    species->setCurrentIndex(-1);
    species->setEditText(QString::fromStdString(text));
}

// The row number serves as the species number; -1 means no entry is selected, as after
// showSpeciesText().
SpeciesNumber WidgetRouteForm::selectedSpecies(ControlRef box) const {
    return speciesBox(box)->currentIndex();
}

std::string WidgetRouteForm::speciesText(ControlRef box) const {
    return speciesBox(box)->currentText().toStdString();
}

} // namespace fernwick
