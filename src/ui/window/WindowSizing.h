// The main window's first size: large enough to show the whole editing surface
// and every route's name whole when the screen has room, else as large as the
// screen's free part allows (the surface then scrolls).
#pragma once

#include <QSize>

class QListWidget;
class QMainWindow;
class QWidget;

namespace fernwick {

namespace WindowSizing {

// The width at which the list shows its longest row whole, its frame and its
// scroll bar included.
[[nodiscard]] int wholeRowsWidth(const QListWidget& list);

// The client area that shows a list of listWidth, the splitter's handle and
// the whole surface beside it.
[[nodiscard]] QSize wholeClientArea(int listWidth, int handleWidth);

// Resizes the window so that its client area is `client`, or as near as the
// free part of its screen allows; the menu and status bars come on top.
void fitToScreen(QMainWindow& window, QSize client);

// Moves the window to the middle of the primary screen's free part.
void centreOnScreen(QWidget& window);

} // namespace WindowSizing

} // namespace fernwick
