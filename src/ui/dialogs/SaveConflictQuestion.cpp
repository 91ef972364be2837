#include "ui/dialogs/SaveConflictQuestion.h"

#include "editor/RouteConflict.h"
#include "ui/common/PlainText.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace fernwick {

namespace SaveConflictQuestion {

Answer ask(QWidget* parent, const QString& routeName, const RouteConflict& conflict) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Fernwick"),
                    QStringLiteral("%1 was changed by another program since it was loaded.").arg(routeName),
                    QMessageBox::Save | QMessageBox::Reset | QMessageBox::Cancel, parent);
    box.setInformativeText(
        QStringLiteral("Both changed:\n%1\nOverwrite writes your values; Reload the route shows the "
                       "file's values and drops your changes to this route.")
            .arg(QString::fromStdString(conflict.details())));
    // Standard buttons under the texts of the question, so that the platform
    // keeps their order and roles.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Overwrite"));
    box.button(QMessageBox::Reset)->setText(QStringLiteral("&Reload the route"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    PlainText::keepPlain(box);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Save))
        return Answer::Overwrite;
    if (clicked == box.button(QMessageBox::Reset))
        return Answer::Reload;
    return Answer::Cancel;
}

} // namespace SaveConflictQuestion

} // namespace fernwick
