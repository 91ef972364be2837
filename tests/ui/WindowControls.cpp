/*
 * Lists the main window's controls by object name and brings a window into the state a test needs:
 * active, narrow or open for editing. The tab order is the base list; the editing boxes are cut
 * from it, and enabling them walks that cut list. The settings object at file level is built
 * before any function here runs, so the stored window state is removed from the run's own
 * settings. A control or layout that is missing gives a warning and the test goes on.
 */
#include "tests/ui/WindowControls.h"

#include "tests/ui/TemporarySettings.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/RoutesSplitter.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace fernwick {

namespace {

// Every test program that brings up the window starts with no recent files and
// leaves none behind: the settings live in a folder of this run.
const TemporarySettings settingsOfThisRun;

} // namespace

namespace WindowControls {

// The name and index make the object name to look up, so "cboPokeAll" and 3 give "cboPokeAll(3)".
QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QStringList tabOrder() {
    QStringList order{"txtFilter",    "lstRoutes",    "txtEncRateWalk", "txtEncRateSurf",
                      "txtEncRateOR", "txtEncRateGR",   "txtEncRateSR"};
    for (int i = 0; i < 12; ++i)
        order << indexed("cboPokeAll", i) << indexed("txtLevelAll", i);
    for (int i = 0; i < 6; ++i)
        order << indexed("cboPokeTime", i);
    for (int i = 0; i < 4; ++i)
        order << indexed("cboPokePR", i);
    // Index 1 comes before index 0 in this group, so one loop from 0 to 9 would give a different
    // order.
    order << indexed("cboPokeDongle", 1) << indexed("cboPokeDongle", 0);
    for (int i = 2; i < 10; ++i)
        order << indexed("cboPokeDongle", i);
    for (const char* water : {"Surf", "OR", "GR", "SR"}) {
        for (int i = 0; i < 5; ++i) {
            order << indexed(qPrintable(QStringLiteral("cboPoke%1").arg(water)), i)
                  << indexed(qPrintable(QStringLiteral("txtLevelMin%1").arg(water)), i)
                  << indexed(qPrintable(QStringLiteral("txtLevelMax%1").arg(water)), i);
        }
    }
    order << "HScroll";
    return order;
}

// Cuts by position, not by name: 112 entries less two at the front and HScroll at the back leave
// 109. A control added at either end of tabOrder needs a matching change here.
QStringList editingBoxNames() {
    QStringList names = tabOrder();
    names.removeFirst(); // the route filter
    names.removeFirst(); // the route list
    names.removeLast();
    return names;
}

const QStringList& frameNames() {
    static const QStringList names{"frEncRate", "frWalkAll",   "frMorning", "frDay",
                                   "frNight",   "frPokeRadar", "frDongle",  "frSurf",
                                   "frOldRod",  "frGoodRod",   "frSuperRod"};
    return names;
}

// Runs parallel to frameNames, entry by entry, though some names are shortened: frPokeRadar stands
// beside picPR.
const QStringList& panelNames() {
    static const QStringList names{"picEncRate", "picWalkAll", "picMorning", "picDay",
                                   "picNight",   "picPR",      "picDongle",  "picSurf",
                                   "picOR",      "picGR",      "picSR"};
    return names;
}

QStringList labelNames() {
    QStringList names;
    for (int i = 0; i <= 5; ++i)
        names << indexed("lblEncRate", i);
    for (int i = 0; i <= 7; ++i)
        names << indexed("lblLevel", i);
    for (int i = 0; i <= 4; ++i)
        names << indexed("lblDongle", i);
    names << QStringLiteral("lblPokeRadar");
    return names;
}

// The spied signal must carry a ControlRef as its first argument. Each emission gives one name in
// order, so repeats stay visible.
QStringList boxesSeen(const QSignalSpy& spy) {
    QStringList names;
    for (const QList<QVariant>& arguments : spy)
        names << controlName(arguments.at(0).value<ControlRef>());
    return names;
}

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("the window %s did not become active", qPrintable(window.objectName()));
}

void useNarrowLayout(QWidget& window) {
    auto* splitter = window.findChild<RoutesSplitter*>(QStringLiteral("splRoutes"));
    if (splitter == nullptr) {
        qWarning("the window has no route splitter");
        return;
    }
    splitter->setListWidth(126);
    window.resize(806, window.height());
    // The resize may take effect only after events are processed, so this waits for both widths.
    // value(1) gives 0 if there is no second pane, which ends in the warning instead of an index
    // out of range.
    if (!QTest::qWaitFor(
            [&] { return window.width() == 806 && splitter->sizes().value(1) == 673; }))
        qWarning("the window did not take the narrow layout");
}

void forgetStoredWindow() {
    // Removing the group name drops every key below it. The application name must already be the
    // one the window state was stored under.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Fernwick"),
              QCoreApplication::applicationName())
        .remove(QStringLiteral("MainWindow"));
}

void enableEditing(QWidget& window) {
    QStringList names = editingBoxNames();
    // The route list was cut from the editing names, so it is put back here; the filter and
    // HScroll keep their state.
    names.prepend(QStringLiteral("lstRoutes"));
    for (const QString& name : names) {
        if (auto* control = window.findChild<QWidget*>(name))
            control->setEnabled(true);
        else
            qWarning("no control named %s", qPrintable(name));
    }
}

} // namespace WindowControls

} // namespace fernwick
