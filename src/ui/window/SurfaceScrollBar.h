// The scroll bar below the viewport that shifts the editing surface: its
// range and steps, a value that changes when the thumb is let go rather than
// while it is dragged, and the arrow keys going the way its arrows show.
#pragma once

#include <QScrollBar>

namespace fernwick {

class SurfaceScrollBar final : public QScrollBar {
public:
    explicit SurfaceScrollBar(QWidget* parent);

protected:
    // Qt's scroll bars invert their keys so that Down and Page Down go forward;
    // on a horizontal one that turns the Left and Right arrows round. Here Right
    // goes forward and Left back, as the arrows on the bar show.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace fernwick
