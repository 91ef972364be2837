#include "tests/ui/WarningCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace fernwick {

namespace {

// Often enough that a test waits no longer than a user would notice.
constexpr int LookEveryMilliseconds = 10;
constexpr int ActivationWaitMilliseconds = 5000;

// A desktop makes the window below a closed message box the active one again;
// the platform the tests run on leaves no window active, and with it no
// control with the focus.
void giveActivationBack(QWidget* window) {
    if (window == nullptr || !window->isVisible() || window->isActiveWindow())
        return;
    window->activateWindow();
    const QDeadlineTimer deadline(ActivationWaitMilliseconds);
    while (!window->isActiveWindow() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, LookEveryMilliseconds);
}

} // namespace

WarningCatcher::WarningCatcher() {
    watch_.setInterval(LookEveryMilliseconds);
    QObject::connect(&watch_, &QTimer::timeout, &watch_, [this] { look(); });
    watch_.start();
}

QStringList WarningCatcher::texts() const {
    QStringList all;
    for (const Warning& warning : warnings_)
        all.append(warning.text);
    return all;
}

void WarningCatcher::look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible())
        return;
    QStringList captions;
    for (const QAbstractButton* button : box->buttons())
        captions << button->text().remove(u'&');
    warnings_.append(
        {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), captions, box->textFormat()});
    const QPointer<QWidget> below =
        box->parentWidget() != nullptr ? box->parentWidget()->window() : nullptr;
    // Once the box is gone, that is once the code that showed it goes on.
    QObject::connect(box, &QObject::destroyed, &watch_, [below] { giveActivationBack(below); });
    if (!answerCaption_.isEmpty()) {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove(u'&') == answerCaption_) {
                button->click();
                return;
            }
        }
    }
    if (QAbstractButton* chosen = answer_ == QMessageBox::NoButton ? nullptr : box->button(answer_)) {
        chosen->click();
        return;
    }
    // Enter presses the box's default button, as it does for a user.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Enter, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &release);
}

} // namespace fernwick
