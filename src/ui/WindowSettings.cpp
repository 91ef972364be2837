/*
 * Saves the main window's geometry and the width of the splitter's first pane under two settings
 * keys, and puts them back. The geometry decides in restore(): when it is absent or Qt rejects it,
 * the stored width is not applied either.
 */
#include "ui/WindowSettings.h"

#include "ui/UserSettings.h"

#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <algorithm>

namespace fernwick {

namespace WindowSettings {

namespace {

const QString GeometryKey = QStringLiteral("MainWindow/geometry");
const QString ListWidthKey = QStringLiteral("MainWindow/routeListWidth");

} // namespace

bool restore(QMainWindow& window, QSplitter& splitter) {
    const QSettings settings = userSettings();
    const QByteArray geometry = settings.value(GeometryKey).toByteArray();
    if (geometry.isEmpty() || !window.restoreGeometry(geometry))
        return false;
    bool isNumber = false;
    const int listWidth = settings.value(ListWidthKey).toInt(&isNumber);
    // The pane that stretches takes what the list leaves once the splitter has its width.
    if (isNumber && listWidth > 0 && splitter.count() == 2) {
        const QList<int> sizes = splitter.sizes();
        const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
        // With panes of 200 and 600 and a stored 300, the new sizes are 300 and 500. A stored
        // width of 900 would leave -100, so the second pane gets at least 1.
        splitter.setSizes({listWidth, std::max(1, total - listWidth)});
    }
    return true;
}

void store(const QMainWindow& window, const QSplitter& splitter) {
    QSettings settings = userSettings();
    settings.setValue(GeometryKey, window.saveGeometry());
    const QList<int> sizes = splitter.sizes();
    if (!sizes.isEmpty())
        settings.setValue(ListWidthKey, sizes.front());
}

} // namespace WindowSettings

} // namespace fernwick
