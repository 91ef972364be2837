// The main window's scroll bar and the editing surface it shifts: the bar
// follows the focus to a box the viewport does not show, and its thumb is drawn
// so that it stands out from the groove.
#pragma once

class QScrollBar;
class QWidget;

namespace fernwick {

namespace SurfaceScrolling {

// From now on, whenever the focus comes to a box of the surface that the
// viewport does not show whole, sets the scroll bar to the value at which it
// does (the nearest such value), and so moves the surface. The surface lies on
// its viewport, and the viewport on the window's client area, which clips it.
// Only the widgets' own places are read, so that the focus moving while the
// window is taken down finds nothing to do.
void followFocus(QScrollBar& scrollBar, QWidget& surface);

// Draws the thumb in the palette's dark shade, outlined, so that it stands out
// from its groove; the rest of the bar, and every other control, is drawn by
// the window's style as before.
void markThumb(QScrollBar& scrollBar);

} // namespace SurfaceScrolling

} // namespace fernwick
