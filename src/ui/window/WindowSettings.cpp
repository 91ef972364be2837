/*
 * Keeps the main window's layout in the user's settings: store writes four entries and restore
 * reads them back under the same keys, geometry first, because without it the others are not
 * applied.
 */
#include "ui/window/WindowSettings.h"

#include "ui/window/RoutesSplitter.h"
#include "ui/common/UserSettings.h"

#include <QMainWindow>
#include <QSettings>

namespace fernwick {

namespace WindowSettings {

namespace {

const QString GeometryKey = QStringLiteral("MainWindow/geometry");
const QString MaximisedKey = QStringLiteral("MainWindow/maximised");
const QString PanelsKey = QStringLiteral("MainWindow/panels");
const QString ListWidthKey = QStringLiteral("MainWindow/routeListWidth");

} // namespace

bool restore(QMainWindow& window, RoutesSplitter& splitter) {
    const QSettings settings = userSettings();
    const QByteArray geometry = settings.value(GeometryKey).toByteArray();
    // Missing or rejected geometry leaves the defaults standing, and false lets frmMain centre the
    // window.
    if (geometry.isEmpty() || !window.restoreGeometry(geometry))
        return false;
    // The geometry's own mark is not kept by every window system.
    if (settings.value(MaximisedKey).toBool())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // Docks are matched by object name, so they must exist already; failure here does not change
    // the result.
    window.restoreState(settings.value(PanelsKey).toByteArray());
    bool isNumber = false;
    const int listWidth = settings.value(ListWidthKey).toInt(&isNumber);
    // A stored 0 is ignored, keeping the width set before.
    if (isNumber && listWidth > 0)
        splitter.setListWidth(listWidth);
    return true;
}

void store(const QMainWindow& window, const RoutesSplitter& splitter) {
    QSettings settings = userSettings();
    settings.setValue(GeometryKey, window.saveGeometry());
    settings.setValue(MaximisedKey, window.isMaximized());
    settings.setValue(PanelsKey, window.saveState());
    // The list's pane was added first: sizes 180 and 620 store 180.
    const QList<int> sizes = splitter.sizes();
    if (!sizes.isEmpty())
        settings.setValue(ListWidthKey, sizes.front());
}

} // namespace WindowSettings

} // namespace fernwick
