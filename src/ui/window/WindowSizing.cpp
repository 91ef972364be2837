#include "ui/window/WindowSizing.h"

#include "ui/common/MainWindowLayout.h"
#include "ui/common/Twips.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

namespace fernwick {

namespace WindowSizing {

namespace {

// What a window manager's frame takes around the window, before the window is
// shown and its frame known: a title bar and thin borders.
constexpr QSize FrameAllowance{16, 40};

} // namespace

int wholeRowsWidth(const QListWidget& list) {
    // A row's text needs the item view's own margin on both sides.
    const int margin =
        2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    const int bar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    return list.sizeHintForColumn(0) + margin + bar + 2 * list.frameWidth();
}

QSize wholeClientArea(int listWidth, int handleWidth) {
    const int surface = Twips::toPixels(MainWindowLayout::picControls.width);
    return {listWidth + handleWidth + surface,
            Twips::toPixels(MainWindowLayout::ClientArea.height)};
}

void fitToScreen(QMainWindow& window, QSize client) {
    int bars = 0;
    if (window.menuBar() != nullptr)
        bars += window.menuBar()->sizeHint().height();
    if (window.statusBar() != nullptr)
        bars += window.statusBar()->sizeHint().height();
    QSize wanted(client.width(), client.height() + bars);
    if (const QScreen* screen =
            window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size() - FrameAllowance;
        wanted = wanted.boundedTo(room);
    }
    window.resize(wanted.expandedTo(window.minimumSizeHint()));
}

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = window.frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        window.move(place.topLeft());
    }
}

} // namespace WindowSizing

} // namespace fernwick
