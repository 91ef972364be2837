#include "ui/window/RoutesSplitter.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSplitterHandle>
#include <QStyleOption>
#include <algorithm>

namespace fernwick {

namespace {

// The handle's width in pixels: wide enough to see and to take with the mouse.
constexpr int HandleWidth = 7;

// A raised bar in the palette's button colour, outlined in its dark shade,
// with three grip marks in the middle.
class MarkedHandle final : public QSplitterHandle {
public:
    MarkedHandle(Qt::Orientation orientation, QSplitter* parent)
        : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        const QPalette& colours = palette();
        const QRect bar = rect();
        painter.fillRect(bar, colours.button());
        painter.setPen(colours.dark().color());
        painter.drawLine(bar.topLeft(), bar.bottomLeft());
        painter.drawLine(bar.topRight(), bar.bottomRight());
        const int middle = bar.center().y();
        const int left = bar.left() + 2;
        const int right = bar.right() - 2;
        for (const int y : {middle - 6, middle, middle + 6}) {
            painter.setPen(colours.dark().color());
            painter.drawLine(left, y, right, y);
            painter.setPen(colours.light().color());
            painter.drawLine(left, y + 1, right, y + 1);
        }
    }
};

} // namespace

RoutesSplitter::RoutesSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("splRoutes"));
    setChildrenCollapsible(false);
    setHandleWidth(HandleWidth);
    // What the user drags the border to is what the list keeps.
    connect(this, &QSplitter::splitterMoved, this,
            [this] { listWidth_ = sizes().value(0, listWidth_); });
}

void RoutesSplitter::setListWidth(int width) {
    listWidth_ = width;
    share();
}

QSplitterHandle* RoutesSplitter::createHandle() {
    return new MarkedHandle(orientation(), this);
}

void RoutesSplitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    share();
}

void RoutesSplitter::share() {
    if (count() != 2 || listWidth_ <= 0)
        return;
    const int room = width() - handleWidth();
    const auto least = [this](int pane) {
        return std::max(widget(pane)->minimumWidth(), widget(pane)->minimumSizeHint().width());
    };
    const int viewportLeast = least(1);
    const int listLeast = least(0);
    const int list = std::max(listLeast, std::min(listWidth_, room - viewportLeast));
    setSizes({list, std::max(0, room - list)});
}

} // namespace fernwick
