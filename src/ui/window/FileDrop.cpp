#include "ui/window/FileDrop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace fernwick {

namespace {

// The first local file the drag carries; empty for any other drag.
QString droppedFile(const QDropEvent& event) {
    const QMimeData* data = event.mimeData();
    if (data == nullptr || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

FileDrop::FileDrop(QWidget& window, OpenFunction open)
    : QObject(&window), window_(window), open_(std::move(open)) {}

void FileDrop::install(QWidget& window, OpenFunction open) {
    auto* drop = new FileDrop(window, std::move(open)); // owned by the window
    window.setAcceptDrops(true);
    // A drag goes straight to the control under the pointer that takes drops;
    // watching the application's events sees it before any control of the
    // window does, without a watch on each of them.
    QCoreApplication::instance()->installEventFilter(drop);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    const auto* target = qobject_cast<const QWidget*>(watched);
    if (target == nullptr || target->window() != &window_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = *static_cast<QDropEvent*>(event);
        if (droppedFile(drag).isEmpty())
            return false;
        drag.setDropAction(Qt::CopyAction);
        drag.accept();
        return true;
    }
    case QEvent::Drop: {
        auto& drop = *static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop);
        if (path.isEmpty())
            return false;
        drop.setDropAction(Qt::CopyAction);
        drop.accept();
        // Open may ask about unsaved edits or show a warning: the drag's source
        // is let go first.
        QTimer::singleShot(0, this, [this, path] { open_(path); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace fernwick
