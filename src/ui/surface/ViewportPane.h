// The right part of the main window: the viewport picMain, which clips the
// editing surface, and under it the scroll bar HScroll. The viewport takes the
// whole pane; while it is narrower than the surface, the scroll bar shows and
// has as many steps as the surface needs to show its right edge, and once the
// pane is as wide as the surface the whole surface shows and the bar hides; a
// pane larger than the surface shows it in its middle.
#pragma once

#include <QWidget>

class QScrollBar;

namespace fernwick {

class ViewportPane final : public QWidget {
    Q_OBJECT
public:
    explicit ViewportPane(QWidget* parent = nullptr);

    // The viewport and the scroll bar are children of this pane, the surface a
    // child of the viewport; the pane lays them out from now on.
    void hold(QWidget& viewport, QWidget& surface, QScrollBar& scrollBar);

    // The surface's left edge in the viewport at a value of the scroll bar:
    // each step moves it 4000 twips, and the last no further than to show the
    // surface's right edge at the viewport's.
    [[nodiscard]] int surfaceLeftAt(int value) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QWidget* viewport_ = nullptr;
    QWidget* surface_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
};

} // namespace fernwick
