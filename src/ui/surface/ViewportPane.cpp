#include "ui/surface/ViewportPane.h"

#include "ui/common/MainWindowLayout.h"
#include "ui/common/Twips.h"

#include <QScrollBar>
#include <algorithm>

namespace fernwick {

ViewportPane::ViewportPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picView"));
}

void ViewportPane::hold(QWidget& viewport, QWidget& surface, QScrollBar& scrollBar) {
    viewport_ = &viewport;
    surface_ = &surface;
    scrollBar_ = &scrollBar;
    layOut();
}

int ViewportPane::surfaceLeftAt(int value) const {
    const int shift = value * Twips::toPixels(-MainWindowLayout::SurfaceShiftPerStep);
    const int hidden = surface_ == nullptr ? 0 : surface_->width() - width();
    return -std::max(0, std::min(shift, hidden));
}

void ViewportPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void ViewportPane::layOut() {
    if (viewport_ == nullptr)
        return;
    const int surfaceWidth = surface_->width();
    const int step = Twips::toPixels(-MainWindowLayout::SurfaceShiftPerStep);
    const int hidden = surfaceWidth - width(); // how much of the surface is out of view
    if (hidden <= 0) {
        scrollBar_->setMaximum(0); // the value goes to 0, and the surface with it
        scrollBar_->hide();
        // A pane larger than the surface shows it in its middle, with the
        // viewport just around it.
        const int surfaceHeight = surface_->y() + surface_->height();
        const int top = std::max(0, (height() - surfaceHeight) / 2);
        viewport_->setGeometry(-hidden / 2, top, surfaceWidth, std::min(height(), surfaceHeight));
        return;
    }
    // Each step moves the surface by the same distance as at the default size,
    // where one step shows its right part.
    scrollBar_->setMaximum((hidden + step - 1) / step);
    const int barHeight = Twips::toPixels(MainWindowLayout::HScroll.height);
    // The viewport reaches a pixel under the scroll bar's top edge, as laid out.
    viewport_->setGeometry(0, 0, width(), height() - barHeight + 1);
    scrollBar_->setGeometry(0, height() - barHeight, width(), barHeight);
    scrollBar_->show();
    // The same value may stand for another place now.
    surface_->move(surfaceLeftAt(scrollBar_->value()), surface_->y());
}

} // namespace fernwick
