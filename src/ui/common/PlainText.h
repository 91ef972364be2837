// Text from outside the program shown as the characters it holds: a file name,
// a reason the system gives, a route name read from a file. Qt renders text that
// looks like markup ("<h1 style=…>x.nds") in a message box, a label or a tooltip
// unless told otherwise; every message box of the window is made or passes
// here, titled "Fernwick", and shows its texts as plain text.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace fernwick {

namespace PlainText {

// Shows the box's text and informative text as they are. Call it once the
// texts are set.
void keepPlain(QMessageBox& box);

// A warning with OK alone, over parent, until it is closed.
void warn(QWidget* parent, const QString& text, const QString& title = QStringLiteral("Fernwick"));

// A question with the buttons, Enter giving defaultButton; the button
// clicked, or the box's escape button when it is closed otherwise.
[[nodiscard]] QMessageBox::StandardButton ask(QWidget* parent, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton);

// A tooltip that shows text as it is: tooltips have no plain text setting, so
// the text is escaped into markup that shows exactly it. Empty stays empty.
[[nodiscard]] QString toolTip(const QString& text);

} // namespace PlainText

} // namespace fernwick
