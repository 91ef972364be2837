#include "ui/window/HelpWindows.h"

#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmHowTo.h"

#include <QEvent>
#include <QWidget>

namespace fernwick {

HelpWindows::HelpWindows(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

void HelpWindows::showHowTo() {
    disableWindow();
    auto* help = new frmHowTo(&window_);
    help->show();
}

void HelpWindows::showAbout() {
    disableWindow();
    auto* help = new frmAbout(&window_);
    help->show();
}

void HelpWindows::disableWindow() {
    focusBefore_ = window_.focusWidget();
    window_.setEnabled(false);
}

// Disabling the window took the focus from its control; enabled again, the
// window gives it back, so that the box still has it when the user returns.
bool HelpWindows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::EnabledChange && window_.isEnabled()) {
        if (focusBefore_ && focusBefore_->isEnabled())
            focusBefore_->setFocus(Qt::OtherFocusReason);
        focusBefore_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fernwick
