// The main window on a 1920 x 1080 screen: it opens showing the whole surface
// and whole route names, uses a maximised window, scrolls when made small,
// opens the chances panel wide enough to read, and comes back as it was left.
#include "tests/ui/TemporarySettings.h"
#include "tests/ui/WindowControls.h"
#include "ui/window/RoutesSplitter.h"
#include "ui/window/WindowSizing.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

using namespace fernwick;

class tst_WindowSize : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    frmMain& shownWindow() {
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        return *window;
    }
    template <class T = QWidget> T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }
    // How much of a control the client area shows: "whole", "partly" or "hidden".
    [[nodiscard]] QString inView(const QString& name) const {
        const QWidget* client = window->centralWidget();
        const QWidget* viewport = find("picMain");
        const QRect shown =
            QRect(viewport->mapTo(client, QPoint(0, 0)), viewport->size()) & client->rect();
        const QWidget* control = find(name);
        const QRect place(control->mapTo(client, QPoint(0, 0)), control->size());
        const QRect visible = place & shown;
        return visible == place ? "whole" : visible.isEmpty() ? "hidden" : "partly";
    }
    static void saveScreenshot(QWidget& shown, const QString& name) {
        const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            QVERIFY(shown.grab().save(QDir(folder).filePath(name)));
    }

private slots:
    // What a window stored on closing would come back in the next case's window.
    void cleanup() {
        window.reset();
        WindowControls::forgetStoredWindow();
    }

    void opensShowingEverything();
    void maximisedUsesTheScreen();
    void smallWindowScrolls();
    void chancesOpenReadable();
    void maximisedComesBackMaximised();
    void maximisedMarkAloneIsEnough();
};

void tst_WindowSize::opensShowingEverything() {
    frmMain& w = shownWindow();
    QCOMPARE(w.screen()->availableGeometry().size(), QSize(1920, 1080));
    for (const QString& frame : WindowControls::frameNames())
        QVERIFY2(inView(frame) == "whole", qPrintable(frame));
    QVERIFY(inView("frForms") == "whole");
    QVERIFY(!find("HScroll")->isVisible());
    // Every route's name whole: the longest row fits the list's viewport.
    auto* list = find<QListWidget>("lstRoutes");
    QVERIFY(list->sizeHintForColumn(0) <= list->viewport()->width());
    QVERIFY(w.width() < 1920 && w.height() < 1080);
    saveScreenshot(w, "frmMain-1920x1080.png");
}

// Maximised, the list keeps its width and the surface stands in the middle of
// the rest, not in its corner.
void tst_WindowSize::maximisedUsesTheScreen() {
    frmMain& w = shownWindow();
    const int listWidth = find("lstRoutes")->width();
    w.showMaximized();
    QTRY_VERIFY(w.width() > 1800);
    QTRY_VERIFY(find("picView")->width() > 1200);
    const QWidget* pane = find("picView");
    const QWidget* surface = find("picControls");
    const QPoint middle = surface->mapTo(pane, surface->rect().center());
    QVERIFY2(qAbs(middle.x() - pane->width() / 2) <= 1, qPrintable(QString::number(middle.x())));
    QVERIFY(qAbs(middle.y() - pane->height() / 2) <= 8);
    QCOMPARE(find("lstRoutes")->width(), listWidth);
    saveScreenshot(w, "frmMain-maximised.png");
}

// Dragged to 600 x 400: the viewport's bar scrolls across, the client area's down.
void tst_WindowSize::smallWindowScrolls() {
    frmMain& w = shownWindow();
    const int listWidth = find("lstRoutes")->width();
    QVERIFY(w.minimumSizeHint().width() <= 600 && w.minimumSizeHint().height() <= 400);
    w.resize(600, 400);
    QTRY_COMPARE(w.size(), QSize(600, 400));
    QTRY_VERIFY(find("HScroll")->isVisible());
    auto* area = find<QScrollArea>("scrClient");
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    // The viewport gives up width first: the names stay whole.
    QCOMPARE(find("lstRoutes")->width(), listWidth);
    QVERIFY(find("picView")->width() < 600 - listWidth);
    saveScreenshot(w, "frmMain-600x400.png");
}

void tst_WindowSize::chancesOpenReadable() {
    frmMain& w = shownWindow();
    w.findChild<QAction*>(QStringLiteral("mnuChances"))->trigger();
    auto* panel = find<QDockWidget>("dckChances");
    QTRY_VERIFY(panel->isVisible());
    auto* table = panel->findChild<QWidget*>(QStringLiteral("tblChances"));
    QTRY_VERIFY(panel->width() >= 400);
    QVERIFY(panel->fontMetrics().horizontalAdvance(panel->windowTitle()) < panel->width());
    QVERIFY(table->width() >= panel->width() - 8);
    saveScreenshot(w, "frmMain-chances.png");
}

// The next window comes back maximised, with the panel where it was.
void tst_WindowSize::maximisedComesBackMaximised() {
    {
        frmMain& w = shownWindow();
        w.findChild<QAction*>(QStringLiteral("mnuChances"))->trigger();
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        QVERIFY(w.close());
    }
    frmMain& again = shownWindow();
    QTRY_VERIFY(again.isMaximized());
    QTRY_VERIFY(find<QDockWidget>("dckChances")->isVisible());
}

// A window system that keeps no maximised mark in the geometry: the stored
// mark of its own still maximises the next window.
void tst_WindowSize::maximisedMarkAloneIsEnough() {
    {
        frmMain& w = shownWindow();
        QVERIFY(!w.isMaximized());
        QVERIFY(w.close()); // stores a geometry that is not maximised
    }
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Fernwick"),
              QCoreApplication::applicationName())
        .setValue(QStringLiteral("MainWindow/maximised"), true);
    frmMain& again = shownWindow();
    QTRY_VERIFY(again.isMaximized());
}

// The screen is set before the application starts: a 1920 x 1080 desktop.
int main(int argc, char** argv) {
    // The platform's options are split at colons, so the file is named from
    // the working folder (the build's): a path with a drive letter would not do.
    QTemporaryFile file(QStringLiteral("tst_WindowSize-screen-XXXXXX.json"));
    if (!file.open())
        return 2;
    file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    const QString config = QDir::current().relativeFilePath(file.fileName());
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    const TemporarySettings settings;
    tst_WindowSize test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WindowSize.moc"
