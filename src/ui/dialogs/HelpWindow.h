// What the About and How-To windows share: a fixed tool window with the
// program's icon and font, a grey separator line, an OK button, labels.
#pragma once

#include "ui/common/Twips.h"

#include <QFont>

class QCloseEvent;
class QDialog;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace fernwick {

namespace HelpWindow {

// Gives window its caption, the program's icon, the main window's font, a fixed
// client area with only a close box in a narrow title bar, deletion on
// close, and a place centred on mainWindow (on the screen without one).
void prepare(QDialog& window, const QString& caption, TwipsSize clientArea,
             const QWidget* mainWindow);

// Moves window so that it stands centred over mainWindow (over the screen
// without one).
void centreOver(QWidget& window, const QWidget* mainWindow);

// The family of the main window's font, at this size, in normal weight.
[[nodiscard]] QFont programFont(double points);

// A one-pixel grey line from one point up to (not including) another of the
// same height.
QWidget* addLine(QWidget& window, const QString& name, TwipsPoint from, TwipsPoint to);

// The OK button in the small font; the window's default button (Enter).
QPushButton* addOkButton(QWidget& window, const QString& name, TwipsRect place);

// A label at place; a label that grows to fit its text is sized with
// fitLabel once its text is set.
QLabel* addLabel(QWidget& window, const QString& name, TwipsRect place);
void fitLabel(QLabel& label);

// The main window takes clicks and keys again once its help window goes.
void enableMainWindow(QWidget* mainWindow);

// A help window closing: only a close the user asks for (close box, Alt+F4)
// comes from the window system and enables mainWindow; the program closing
// the window enables nothing. The closing is never refused.
void closing(QCloseEvent& event, QWidget* mainWindow);

} // namespace HelpWindow

} // namespace fernwick
