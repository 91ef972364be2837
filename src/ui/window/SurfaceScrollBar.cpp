/*
 * Sets up a horizontal bar running from 0 to ScrollMaximum in steps of one, and turns plain Left
 * and Right into slider actions, leaving other keys to QScrollBar.
 */
#include "ui/window/SurfaceScrollBar.h"

#include "ui/common/MainWindowLayout.h"

#include <QKeyEvent>

namespace fernwick {

SurfaceScrollBar::SurfaceScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("HScroll"));
    setRange(0, MainWindowLayout::ScrollMaximum);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // The surface moves when the value changes, not while the thumb is dragged.
    setTracking(false);
}

void SurfaceScrollBar::keyPressEvent(QKeyEvent* event) {
    // Arrows may carry KeypadModifier, so it counts as plain; with Shift, Ctrl or Alt held the
    // base class decides.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
            // triggerAction stops at the ends of the range.
            triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Right:
            triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        default:
            break;
        }
    }
    QScrollBar::keyPressEvent(event);
}

} // namespace fernwick
