/*
 * Gives the help windows a common look and a common way to open and close. prepare() sets up a
 * fixed-size window and centres it, the add functions place child controls given in twips, and
 * closing() hands the main window back. The window owns the controls, so they go when it deletes
 * itself.
 */
#include "ui/dialogs/HelpWindow.h"

#include "ui/common/MainWindowLayout.h"
#include "ui/common/ProgramIcon.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace fernwick {

namespace HelpWindow {

void prepare(QDialog& window, const QString& caption, TwipsSize clientArea,
             const QWidget* mainWindow) {
    // Changing the flags hides a window already shown, so this belongs before show().
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    // Closing deletes the window, so it must be created with new.
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(caption);
    window.setWindowIcon(ProgramIcon());
    window.setFont(programFont(MainWindowLayout::WindowFont.points));
    window.setFixedSize(Twips::toPixels(clientArea));
    // Qt's dialogs grow a size grip of their own; a fixed window has none.
    window.setSizeGripEnabled(false);

    // Comes after the size is fixed, as centring reads it.
    centreOver(window, mainWindow);
}

// With neither a main window nor a screen, the window goes to 0, 0.
void centreOver(QWidget& window, const QWidget* mainWindow) {
    QRect area = window.rect();
    if (mainWindow != nullptr)
        area.moveCenter(mainWindow->frameGeometry().center());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area.moveCenter(screen->availableGeometry().center());
    window.move(area.topLeft());
}

QFont programFont(double points) {
    QFont font = MainWindowLayout::toFont({MainWindowLayout::WindowFont.family, points});
    font.setWeight(QFont::Normal);
    return font;
}

QWidget* addLine(QWidget& window, const QString& name, TwipsPoint from, TwipsPoint to) {
    auto* line = new QWidget(&window);
    line->setObjectName(name);
    const QPoint start = Twips::toPixels(from);
    const QPoint end = Twips::toPixels(to);
    // Always level: the top of `to` is ignored. The width is the difference of the rounded ends,
    // so 100 to 200 twips runs from pixel 7 to 13, 6 wide.
    line->setGeometry(start.x(), start.y(), end.x() - start.x(), 1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    line->setPalette(palette);
    // A plain child widget does not paint its palette's background without this.
    line->setAutoFillBackground(true);
    return line;
}

QPushButton* addOkButton(QWidget& window, const QString& name, TwipsRect place) {
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    button->setObjectName(name);
    button->setGeometry(Twips::toPixels(place));
    button->setFont(programFont(MainWindowLayout::SmallFont.points));
    button->setDefault(true);
    return button;
}

QLabel* addLabel(QWidget& window, const QString& name, TwipsRect place) {
    auto* label = new QLabel(&window);
    label->setObjectName(name);
    label->setGeometry(Twips::toPixels(place));
    return label;
}

void fitLabel(QLabel& label) {
    // Needs the final text and font, since the hint is worked out from both.
    label.resize(label.sizeHint());
}

void enableMainWindow(QWidget* mainWindow) {
    if (mainWindow != nullptr)
        mainWindow->setEnabled(true);
}

void closing(QCloseEvent& event, QWidget* mainWindow) {
    // Spontaneous means closed through the window system; after a close() from code, the main
    // window stays as it is.
    if (event.spontaneous())
        enableMainWindow(mainWindow);
    event.accept();
}

} // namespace HelpWindow

} // namespace fernwick
