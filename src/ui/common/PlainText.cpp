#include "ui/common/PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace fernwick {

namespace PlainText {

void keepPlain(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    // The box's format reaches its text alone: the informative text has a
    // label of its own, which keeps rendering markup unless told.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

void warn(QWidget* parent, const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    keepPlain(box);
    box.exec();
}

QMessageBox::StandardButton ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Fernwick"), text, buttons, parent);
    box.setDefaultButton(defaultButton);
    keepPlain(box);
    box.exec();
    return box.standardButton(box.clickedButton());
}

QString toolTip(const QString& text) {
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace PlainText

} // namespace fernwick
