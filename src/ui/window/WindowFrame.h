// The widgets of the main window around its editing: the client area that
// scrolls when the window is smaller than the surface, the status bar, and the
// splitter with the route list's pane (the filter over the list) on the left
// and the viewport's pane (the surface on its viewport, the scroll bar below)
// on the right, with the tab order from the filter through the list and the
// boxes to the scroll bar.
#pragma once

class QMainWindow;
class QWidget;

namespace fernwick {

class EditingSurface;
class RouteFilter;
class RouteList;
class RoutesSplitter;
class StatusMessages;
class SurfaceScrollBar;
class ViewportPane;

struct WindowFrame {
    // Builds the widgets into `window`, whose central widget and status bar they become.
    [[nodiscard]] static WindowFrame build(QMainWindow& window);

    QWidget* client = nullptr; // the client area below the menu bar
    StatusMessages* status = nullptr;
    RoutesSplitter* splitter = nullptr; // the route list's pane | the viewport's pane
    QWidget* routes = nullptr;
    ViewportPane* view = nullptr;
    RouteFilter* filter = nullptr;
    RouteList* list = nullptr;
    QWidget* viewport = nullptr;
    EditingSurface* surface = nullptr;
    SurfaceScrollBar* scroll = nullptr;
};

} // namespace fernwick
