// The warnings a window shows, read as a user reads them: every message box
// that comes up while a catcher lives is found as the active modal window,
// read, and closed with Enter, so that the code that showed it goes on; then
// the window below it is active again, as a desktop leaves it. A question is
// answered with the button the test chose.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace fernwick {

class WarningCatcher {
public:
    struct Warning {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons; // the buttons the box offered
        QStringList captions;                 // every button's caption, & aside, in the box's order
        Qt::TextFormat format = Qt::AutoText; // how the box shows its text: plain, or markup rendered
    };

    // Watches from now on, while the event loop runs (a modal box runs its own).
    WarningCatcher();
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    // Every box met so far, in the order they came up.
    [[nodiscard]] const QList<Warning>& warnings() const { return warnings_; }
    [[nodiscard]] QStringList texts() const;
    void clear() { warnings_.clear(); }

    // From now on, a box that offers this button is answered with it; any
    // other box, and every box while this is NoButton, is closed with Enter.
    void answerWith(QMessageBox::StandardButton button) { answer_ = button; }
    // From now on, a box with a button of this caption (its & aside) is
    // answered with it; it comes before the standard button chosen.
    void answerWith(const QString& caption) { answerCaption_ = caption; }

private:
    void look();

    QTimer watch_;
    QList<Warning> warnings_;
    QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
    QString answerCaption_;
};

} // namespace fernwick
