// The warnings a window shows, read as a user reads them: every message box
// that comes up while a catcher lives is found as the active modal window,
// read, and closed with Enter, so that the code that showed it goes on; then
// the window below it is active again, as a desktop leaves it.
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
    };

    // Watches from now on, while the event loop runs (a modal box runs its own).
    WarningCatcher();
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    // Every box met so far, in the order they came up.
    [[nodiscard]] const QList<Warning>& warnings() const { return warnings_; }
    [[nodiscard]] QStringList texts() const;
    void clear() { warnings_.clear(); }

private:
    void look();

    QTimer watch_;
    QList<Warning> warnings_;
};

} // namespace fernwick
