#include "ui/surface/SurfaceScrolling.h"

#include "ui/common/MainWindowLayout.h"
#include "ui/common/Twips.h"
#include "ui/surface/ViewportPane.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <algorithm>
#include <cstdlib>

namespace fernwick {

namespace SurfaceScrolling {

namespace {

// The surface's left edge on its viewport at a value of the scroll bar, as the
// window moves it: as its pane places it, or else a step of 4000 twips a value.
int surfaceLeftAt(const QWidget* client, int value) {
    if (const auto* pane = qobject_cast<const ViewportPane*>(client))
        return pane->surfaceLeftAt(value);
    return Twips::toPixels(value * MainWindowLayout::SurfaceShiftPerStep);
}

// How many pixels of a run from left to left + width lie between shownLeft and shownRight.
int overlap(int left, int width, int shownLeft, int shownRight) {
    const int from = std::max(left, shownLeft);
    const int to = std::min(left + width, shownRight);
    return std::max(0, to - from);
}

class FocusFollower final : public QObject {
public:
    FocusFollower(QScrollBar& scrollBar, QWidget& surface)
        : QObject(&scrollBar), scrollBar_(&scrollBar), surface_(&surface) {
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusCameTo(now); });
    }

private:
    void focusCameTo(const QWidget* now) {
        if (now == nullptr || !surface_ || !scrollBar_ || !surface_->isAncestorOf(now))
            return;
        // A species box's text field stands for its box.
        const QWidget* box = now;
        while (box->parentWidget() != surface_ &&
               qobject_cast<const QComboBox*>(box->parentWidget()) != nullptr)
            box = box->parentWidget();
        const QWidget* viewport = surface_->parentWidget();
        const QWidget* client = viewport == nullptr ? nullptr : viewport->parentWidget();
        if (client == nullptr)
            return;
        // The part of the viewport that the client area shows, in the viewport's coordinates.
        const QRect shown = viewport->rect() & client->rect().translated(-viewport->pos());
        const int boxLeft = box->mapTo(surface_, QPoint(0, 0)).x();
        const int width = box->width();
        const auto seen = [&](int value) {
            return overlap(surfaceLeftAt(client, value) + boxLeft, width, shown.left(),
                           shown.right() + 1);
        };
        const int current = scrollBar_->value();
        if (seen(current) == width)
            return;
        // The nearest value that shows the box whole; else the one that shows the most of it.
        int best = current;
        for (int value = scrollBar_->minimum(); value <= scrollBar_->maximum(); ++value) {
            const bool closer = std::abs(value - current) < std::abs(best - current);
            if (seen(value) > seen(best) ||
                (seen(value) == seen(best) && closer && seen(value) == width))
                best = value;
        }
        scrollBar_->setValue(best);
    }

    QPointer<QScrollBar> scrollBar_;
    QPointer<QWidget> surface_;
};

// The scroll bar drawn by the window's style, with the thumb painted over in
// a darker shade of the palette and outlined: the styles draw thumb
// and groove from one button colour, a few shades apart, which on a light
// palette leaves a white thumb on a light grey groove. A style sheet would have
// to replace the arrows and the groove as well; this keeps them as they are.
class MarkedThumbStyle final : public QProxyStyle {
public:
    explicit MarkedThumbStyle(QStyle* base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ScrollBar)
            return;
        const QRect thumb =
            subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(1, 2, -1, -2);
        if (thumb.width() < 2 || thumb.height() < 2)
            return;
        const bool pressed =
            (option->activeSubControls & SC_ScrollBarSlider) && (option->state & State_Sunken);
        const QPalette::ColorGroup group =
            option->state & State_Enabled ? QPalette::Active : QPalette::Disabled;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The dark shade darkened by a third: three times less luminous than
        // the groove, as an eye needs of a control against its background.
        const QColor fill =
            option->palette.color(group, QPalette::Dark).darker(pressed ? 160 : 135);
        painter->setPen(option->palette.color(group, QPalette::Shadow).darker(130));
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
        painter->restore();
    }
};

} // namespace

void followFocus(QScrollBar& scrollBar, QWidget& surface) {
    new FocusFollower(scrollBar, surface); // owned by the scroll bar
}

void markThumb(QScrollBar& scrollBar) {
    auto* style = new MarkedThumbStyle(QStyleFactory::create(scrollBar.style()->name()));
    style->setParent(&scrollBar);
    scrollBar.setStyle(style);
}

} // namespace SurfaceScrolling

} // namespace fernwick
