/*
 * Puts the save conflict to the user in a message box and turns the button clicked into an answer.
 * onConflict passes the conflict's details on to ask, which builds the box, runs it and reads the
 * button back.
 */
#include "ui/dialogs/SaveConflictQuestion.h"

#include "editor/RouteConflict.h"
#include "ui/common/PlainText.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace fernwick {

SaveConflictQuestion::SaveConflictQuestion(QWidget* parent, QString routeName)
    : parent_(parent), routeName_(std::move(routeName)) {}

SaveQuestions::Answer SaveConflictQuestion::onConflict(const RouteConflict& conflict) {
    return ask(QString::fromStdString(conflict.details()), QStringLiteral("route"));
}

SaveQuestions::Answer SaveConflictQuestion::ask(const QString& details, const QString& reloaded) {
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Fernwick"),
        QStringLiteral("%1 was changed by another program since it was loaded.").arg(routeName_),
        QMessageBox::Save | QMessageBox::Reset | QMessageBox::Cancel, parent_);
    // Both texts go into one arg call, so a "%2" inside the details is not taken for a place
    // marker. With "route", the marker %2 is filled twice.
    box.setInformativeText(
        QStringLiteral("Both changed:\n%1\nOverwrite writes your values; Reload the %2 shows the "
                       "file's values and drops your changes to this %2.")
            .arg(details, reloaded));
    // Standard buttons under the texts of the question, so that the platform
    // keeps their order and roles.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Overwrite"));
    box.button(QMessageBox::Reset)->setText(QStringLiteral("&Reload the %1").arg(reloaded));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    PlainText::keepPlain(box);
    box.exec();
    // The buttons are compared by identity, since their captions were changed. With neither Save
    // nor Reset clicked, the answer is Cancel, which writes and reloads nothing.
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Save))
        return Answer::Overwrite;
    if (clicked == box.button(QMessageBox::Reset))
        return Answer::Reload;
    return Answer::Cancel;
}

} // namespace fernwick
