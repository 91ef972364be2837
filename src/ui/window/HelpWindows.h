// Help > HowTo and Help > About. The help windows are not modal: the main
// window is disabled while one is open, and the help window enables it again
// and deletes itself on closing; the control that had the focus gets it back.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace fernwick {

class HelpWindows final : public QObject {
public:
    // For the help windows of `window`, whose enabling it watches.
    explicit HelpWindows(QWidget& window);

    void showHowTo();
    void showAbout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void disableWindow();

    QWidget& window_;
    // The control that had the focus when a help window disabled the window.
    QPointer<QWidget> focusBefore_;
};

} // namespace fernwick
