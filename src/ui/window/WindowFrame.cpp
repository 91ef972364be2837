#include "ui/window/WindowFrame.h"

#include "ui/common/MainWindowLayout.h"
#include "ui/common/Twips.h"
#include "ui/surface/EditingSurface.h"
#include "ui/surface/SurfaceScrolling.h"
#include "ui/surface/ViewportPane.h"
#include "ui/window/RouteFilter.h"
#include "ui/window/RouteList.h"
#include "ui/window/RoutesSplitter.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/SurfaceScrollBar.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QVBoxLayout>

namespace fernwick {

WindowFrame WindowFrame::build(QMainWindow& window) {
    WindowFrame frame;
    // A window smaller than the surface scrolls it: the viewport's own bar
    // across, this area's bar down.
    auto* scroller = new QScrollArea(&window);
    scroller->setObjectName(QStringLiteral("scrClient"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus); // Tab goes from the last box to the list
    scroller->setWidgetResizable(true);
    frame.client = new QWidget(scroller);
    frame.client->setObjectName(QStringLiteral("frmMainClient"));
    frame.client->setMinimumHeight(Twips::toPixels(MainWindowLayout::ClientArea.height));
    scroller->setWidget(frame.client);
    window.setCentralWidget(scroller);
    frame.status = new StatusMessages(&window);
    window.setStatusBar(frame.status);

    // The route list on the left, the viewport with its scroll bar on the
    // right; the user moves the border between them, and the list takes what
    // the window gains up to its width (RoutesSplitter).
    frame.splitter = new RoutesSplitter(frame.client);
    frame.routes = new QWidget(frame.splitter);
    frame.routes->setObjectName(QStringLiteral("picRoutes"));
    auto* routes = new QVBoxLayout(frame.routes);
    routes->setContentsMargins(0, 0, 0, 0);
    routes->setSpacing(0);
    frame.view = new ViewportPane(frame.splitter);
    // Narrower, it would show too little of the surface to be of use.
    frame.view->setMinimumWidth(Twips::toPixels(MainWindowLayout::lstRoutes.width));
    frame.splitter->addWidget(frame.routes);
    frame.splitter->addWidget(frame.view);
    auto* client = new QHBoxLayout(frame.client);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(frame.splitter);

    frame.list = new RouteList(frame.routes);
    frame.filter = new RouteFilter(*frame.list, frame.routes);
    routes->addWidget(frame.filter);
    routes->addWidget(frame.list);

    frame.viewport = new QWidget(frame.view);
    frame.viewport->setObjectName(QStringLiteral("picMain"));
    frame.surface = new EditingSurface(frame.viewport);
    frame.scroll = new SurfaceScrollBar(frame.view);
    // The surface moves as the bar's value changes.
    QObject::connect(frame.scroll, &QScrollBar::valueChanged, frame.surface,
                     [surface = frame.surface, view = frame.view](int value) {
                         surface->move(view->surfaceLeftAt(value),
                                       Twips::toPixels(MainWindowLayout::picControls.top));
                     });
    SurfaceScrolling::markThumb(*frame.scroll);
    SurfaceScrolling::followFocus(*frame.scroll, *frame.surface);
    frame.view->hold(*frame.viewport, *frame.surface, *frame.scroll);

    QWidget::setTabOrder(frame.filter, frame.list);
    QWidget* previous = frame.list;
    for (const ControlRef ref : MainWindowLayout::tabOrder()) {
        QWidget* box = frame.surface->box(ref);
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    QWidget::setTabOrder(previous, frame.scroll);
    return frame;
}

} // namespace fernwick
