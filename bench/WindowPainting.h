// Painting a window that was just shown, at once, and finding out which of
// its widgets a piece of work painted.
#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace fernwick {

namespace WindowPainting {

// Delivers what showing or changing windows has queued: the expose of a new
// window and the paint of every widget that waits for one.
void paintNow();

// Records every widget of the application that receives a paint event while
// the recorder exists.
class PaintRecorder : public QObject {
public:
    PaintRecorder();
    ~PaintRecorder() override;
    PaintRecorder(const PaintRecorder&) = delete;
    PaintRecorder& operator=(const PaintRecorder&) = delete;

    [[nodiscard]] bool wasPainted(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<const QObject*> painted_;
};

} // namespace WindowPainting

} // namespace fernwick
