/*
 * Carries the route form's reads and writes straight to the widgets of the editing surface,
 * converting between QString and UTF-8. It keeps no values of its own, so a read gives what the
 * widget holds at that moment. The number methods need a reference to a line edit and the species
 * methods one to a combo box, since the cast's result is used as it comes.
 */
#include "ui/surface/WidgetRouteForm.h"

#include "ui/surface/EditingSurface.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace fernwick {

namespace {

// The text as UTF-8; a text of ASCII alone, as a number box holds, without
// the detour through a QByteArray.
std::string utf8Of(const QString& text) {
    // One byte is set aside for each UTF-16 unit, which is exact only for ASCII; the first other
    // unit drops this buffer and converts the whole text.
    std::string ascii(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit >= 0x80)
            return text.toStdString();
        ascii[static_cast<std::size_t>(i)] = static_cast<char>(unit);
    }
    return ascii;
}

} // namespace

QLineEdit* WidgetRouteForm::numberBox(ControlRef box) const {
    return qobject_cast<QLineEdit*>(surface_.box(box));
}

QComboBox* WidgetRouteForm::speciesBox(ControlRef box) const {
    return qobject_cast<QComboBox*>(surface_.box(box));
}

std::string WidgetRouteForm::text(ControlRef box) const {
    return utf8Of(numberBox(box)->text());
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
    // Deselecting clears the text field, so it must come before the text is set. Afterwards
    // selectedSpecies gives -1 while speciesText gives this text.
    species->setCurrentIndex(-1);
    species->setEditText(QString::fromStdString(text));
}

SpeciesNumber WidgetRouteForm::selectedSpecies(ControlRef box) const {
    return speciesBox(box)->currentIndex();
}

void WidgetRouteForm::showFormWord(FormWords::Word word, std::uint32_t stored) {
    QComboBox* list = surface_.formBox(word);
    const std::optional<std::string> problem = FormWords::storedProblem(word, stored);
    surface_.setStoredFormProblem(word, problem ? QString::fromStdString(*problem) : QString());
    QStringList entries;
    for (const FormWords::Choice& choice : FormWords::choices(word))
        entries << QString::fromUtf8(choice.text.data(), static_cast<qsizetype>(choice.text.size()));
    const std::optional<int> choice = FormWords::choiceOf(word, stored);
    // The extra entry goes last, which keeps the choices at their own indexes. With 3 choices it
    // is row 3, selected below, and formChoice reports it as no choice.
    if (!choice)
        entries << QString::fromStdString(FormWords::otherText(word, stored));
    {
        // One change event for the whole load of the list, at the end.
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(entries);
        // Filling an empty list selects row 0 by itself. Back at -1, the selection after the block
        // is a real change even for choice 0, so its event is raised.
        list->setCurrentIndex(-1);
    }
    list->setCurrentIndex(choice ? *choice : static_cast<int>(entries.size()) - 1);
}

std::optional<int> WidgetRouteForm::formChoice(FormWords::Word word) const {
    const int index = surface_.formBox(word)->currentIndex();
    // No selection and the stored value's own entry give the same answer, so a caller cannot tell
    // them apart by it.
    if (index < 0 || index >= static_cast<int>(FormWords::choices(word).size()))
        return std::nullopt;
    return index;
}

void WidgetRouteForm::pickFormChoice(FormWords::Word word, int choice) {
    // Picking the entry already selected changes nothing and raises no change event.
    surface_.formBox(word)->setCurrentIndex(choice);
}

std::string WidgetRouteForm::speciesText(ControlRef box) const {
    return utf8Of(speciesBox(box)->currentText());
}

} // namespace fernwick
