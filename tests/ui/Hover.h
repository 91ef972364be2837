// The mouse resting over a control, as the window system reports it: the help
// event goes to the widget under the pointer and on up to the first one with a
// tooltip, which shows it; the text read is the tooltip a user sees.
#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

namespace fernwick {

namespace Hover {

// The tooltip shown with the pointer at `local` on `target`; empty when none comes up.
inline QString toolTipAt(QWidget& target, QPoint local) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("(an earlier tooltip stayed up)");
    QWidget* window = target.window();
    const QPoint global = target.mapToGlobal(local);
    QWidget* under = window->childAt(window->mapFromGlobal(global));
    if (under == nullptr)
        under = window;
    QHelpEvent event(QEvent::ToolTip, under->mapFromGlobal(global), global);
    QApplication::sendEvent(under, &event);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000))
        return {};
    return QToolTip::text();
}

// The tooltip with the pointer on the middle of the control.
inline QString toolTipOf(QWidget& target) {
    return toolTipAt(target, target.rect().center());
}

} // namespace Hover

} // namespace fernwick
