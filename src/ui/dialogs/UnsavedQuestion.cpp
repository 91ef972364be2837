/*
 * Words the question by whether the file can be saved, shows it through PlainText::ask and maps
 * the standard button that comes back to an Answer.
 */
#include "ui/dialogs/UnsavedQuestion.h"

#include "ui/common/PlainText.h"

#include <QMessageBox>

namespace fernwick {

namespace UnsavedQuestion {

Answer ask(QWidget* parent, const QString& routeName, bool readOnly) {
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    if (readOnly) {
        // Save is not among the buttons here, so a read-only file does not lead to Answer::Save.
        answer = PlainText::ask(
            parent,
            QStringLiteral("Discard the changes to %1? The file is open read-only, so "
                           "they cannot be saved.")
                .arg(routeName),
            QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
    } else {
        answer = PlainText::ask(parent, QStringLiteral("Save the changes to %1?").arg(routeName),
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                QMessageBox::Save);
    }
    switch (answer) {
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    // Cancel and whatever else the box may return end here, so edits are given up only on an
    // explicit Discard.
    default:
        return Answer::Cancel;
    }
}

} // namespace UnsavedQuestion

} // namespace fernwick
