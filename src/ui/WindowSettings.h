// What the main window remembers across runs in the user's settings: its size,
// place and maximised state, and the width of the route list.
#pragma once

class QMainWindow;
class QSplitter;

namespace fernwick {

namespace WindowSettings {

// Gives the window and the splitter's first pane what was stored; false when
// nothing was, and the window keeps the size and widths it has.
bool restore(QMainWindow& window, QSplitter& splitter);

// Stores the window's geometry and the width of the splitter's first pane.
void store(const QMainWindow& window, const QSplitter& splitter);

} // namespace WindowSettings

} // namespace fernwick
