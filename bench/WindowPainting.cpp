/*
 * Empties the event queue on demand and, through an event filter on the application object, notes
 * each receiver of a paint event.
 */
#include "bench/WindowPainting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace fernwick {

namespace WindowPainting {

void paintNow() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

PaintRecorder::PaintRecorder() {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintRecorder::~PaintRecorder() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintRecorder::wasPainted(const QWidget* widget) const {
    return painted_.contains(widget);
}

bool PaintRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint)
        painted_.insert(watched);
    // False lets the event travel on to its receiver; true would swallow the paint.
    return false;
}

} // namespace WindowPainting

} // namespace fernwick
