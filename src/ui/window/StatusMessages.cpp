#include "ui/window/StatusMessages.h"

#include "ui/common/PlainText.h"

#include <QLabel>
#include <QMainWindow>

#include <algorithm>

namespace fernwick {

// The message is a label of the bar rather than the bar's own temporary
// message, which the status tips of the menus would wipe out as the mouse
// passes over them; a status tip covers the label for as long as it is shown.
StatusMessages::StatusMessages(QWidget* window) : QStatusBar(window) {
    setObjectName(QStringLiteral("statusBar"));
    setSizeGripEnabled(true);
    lastAction_ = new QLabel(this);
    lastAction_->setObjectName(QStringLiteral("lblLastAction"));
    lastAction_->setTextFormat(Qt::PlainText);
    // A long message is cut off on the right instead of widening the window.
    lastAction_->setMinimumWidth(1);
    addWidget(lastAction_, 1);
    readOnly_ = new QLabel(QStringLiteral("read-only"), this);
    readOnly_->setObjectName(QStringLiteral("lblReadOnly"));
    readOnly_->setToolTip(
        QStringLiteral("The file can be read but not written: File \u203A Save As\u2026 saves the "
                       "route into a copy."));
    readOnly_->hide();
    addPermanentWidget(readOnly_);
}

void StatusMessages::say(const QString& message) {
    causes_.clear();
    lastAction_->setText(message);
    lastAction_->setToolTip(PlainText::toolTip(message));
}

void StatusMessages::sayOfBoxes(const QString& message, std::initializer_list<ControlRef> boxes) {
    say(message);
    causes_.assign(boxes);
}

void StatusMessages::boxChanged(ControlRef box) {
    if (std::find(causes_.begin(), causes_.end(), box) != causes_.end())
        say(QString());
}

void StatusMessages::boxesReplaced() {
    if (!causes_.empty())
        say(QString());
}

QString StatusMessages::message() const {
    return lastAction_->text();
}

void StatusMessages::setReadOnly(bool readOnly) {
    readOnly_->setVisible(readOnly);
}

bool StatusMessages::showsReadOnly() const {
    return !readOnly_->isHidden();
}

StatusMessages* StatusMessages::of(const QWidget* widget) {
    if (widget == nullptr)
        return nullptr;
    // A tool window of the main window has it as its parent.
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (const auto* main = qobject_cast<const QMainWindow*>(at))
            return main->findChild<StatusMessages*>(QString(), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

void StatusMessages::say(const QWidget* widget, const QString& message) {
    if (StatusMessages* bar = of(widget))
        bar->say(message);
}

} // namespace fernwick
