// What the main window remembers across runs in the user's settings: its size,
// place and maximised state, the width of the route list, and where its panels
// stand (the chances panel shown or not, docked where, how wide).
#pragma once

class QMainWindow;

namespace fernwick {

class RoutesSplitter;

namespace WindowSettings {

// Gives the window, its panels and the splitter's list what was stored; false
// when nothing was, and the window keeps the size and widths it has. A window
// stored maximised is maximised when it is shown.
bool restore(QMainWindow& window, RoutesSplitter& splitter);

// Stores the window's geometry and maximised state, its panels and the list's width.
void store(const QMainWindow& window, const RoutesSplitter& splitter);

} // namespace WindowSettings

} // namespace fernwick
