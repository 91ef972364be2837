// The main window as the user meets it: its caption and frame, what it shows
// and enables at start, its client area and what of the surface the viewport
// shows at each place of the scroll bar, and the menus with their shortcuts.

#include "data/RouteTable.h"
#include "tests/ui/WindowControls.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace fernwick;
using WindowControls::indexed;

class tst_frmMain : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    // A window that is shown and active, as after start-up.
    frmMain& shownWindow() {
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        return *window;
    }

    template <class T = QWidget> T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }

    QWidget* focusOn(const QString& name) const {
        QWidget* box = find(name);
        box->setFocus(Qt::OtherFocusReason);
        return box;
    }

private slots:
    void cleanup() { window.reset(); }

    void windowAtStart();
    void routeListAtStart();
    void enabledAtStart_data();
    void enabledAtStart();

    void clientArea();
    void surfaceMovesOnlyWhenDragEnds();
    void framesInView_data();
    void framesInView();

    void menus_data();
    void menus();
    void disabledSaveIgnoresCtrlS();
    void ctrlQClosesWindow();

    void screenshots();
};

// ---------------------------------------------------------------- at start

void tst_frmMain::windowAtStart() {
    window = std::make_unique<frmMain>();
    QCOMPARE(window->windowTitle(), QStringLiteral("Fernwick"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->windowType(), Qt::Window); // a tool window would leave the taskbar
}

void tst_frmMain::routeListAtStart() {
    window = std::make_unique<frmMain>();
    QListWidget* list = find<QListWidget>("lstRoutes");
    QVERIFY(list);
    QCOMPARE(list->count(), 183);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Canalave City"));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1516);
    QCOMPARE(list->item(182)->data(Qt::UserRole).toInt(), 1516 + 424 * 182);
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        QCOMPARE(list->item(row)->text(),
                 QString::fromUtf8(RouteTable::name(row).data(), RouteTable::name(row).size()));
        QCOMPARE(list->item(row)->data(Qt::UserRole).toInt(), 1516 + 424 * row);
    }
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
}

void tst_frmMain::enabledAtStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("lstRoutes") << "lstRoutes" << false;
    for (const QString& name : WindowControls::editingBoxNames())
        QTest::newRow(qPrintable(name)) << name << false;
    for (int i = 0; i <= 5; ++i)
        QTest::newRow(qPrintable(indexed("lblEncRate", i))) << indexed("lblEncRate", i) << false;
    for (int i = 0; i <= 7; ++i)
        QTest::newRow(qPrintable(indexed("lblLevel", i))) << indexed("lblLevel", i) << false;
    for (int i = 0; i <= 4; ++i)
        QTest::newRow(qPrintable(indexed("lblDongle", i))) << indexed("lblDongle", i) << false;
    for (const QString& name : WindowControls::frameNames() + WindowControls::panelNames())
        QTest::newRow(qPrintable(name)) << name << true;
    for (const char* name : {"picMain", "picControls", "lblPokeRadar", "HScroll"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
}

void tst_frmMain::enabledAtStart() {
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    window = std::make_unique<frmMain>();
    QWidget* control = find(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->isEnabled(), enabled);
}

// ---------------------------------------------------------------- viewport and scroll bar

void tst_frmMain::clientArea() {
    frmMain& w = shownWindow();
    QCOMPARE(w.centralWidget()->size(), QSize(806, 497));
    QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());
    QCOMPARE(w.size(), QSize(806, 497 + w.menuBar()->height() + w.statusBar()->height()));
    QCOMPARE(w.minimumSize(), w.maximumSize()); // the user cannot resize it
    // The list and the scroll bar lie on the client area; the list is a pixel
    // taller than it and the scroll bar a pixel wider, as laid out.
    QCOMPARE(find("lstRoutes")->geometry(), QRect(0, 0, 129, 498));
    QCOMPARE(find("HScroll")->geometry(), QRect(129, 480, 678, 17));
    QCOMPARE(find("picMain")->geometry(), QRect(128, 0, 781, 481));
}

void tst_frmMain::surfaceMovesOnlyWhenDragEnds() {
    window = std::make_unique<frmMain>();
    auto* scrollBar = find<QScrollBar>("HScroll");
    QWidget* surface = find("picControls");
    scrollBar->setSliderDown(true);
    scrollBar->setSliderPosition(1);
    QCOMPARE(surface->x(), 0);
    scrollBar->setSliderDown(false);
    QCOMPARE(surface->x(), -267);
}

void tst_frmMain::framesInView_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("inView"); // "whole", "partly" or "hidden"
    const auto row = [](int value, const char* frame, const char* inView) {
        QTest::addRow("%d %s", value, frame)
            << value << QString::fromLatin1(frame) << QString::fromLatin1(inView);
    };
    for (const char* frame :
         {"frEncRate", "frWalkAll", "frMorning", "frDay", "frPokeRadar", "frSurf", "frOldRod"})
        row(0, frame, "whole");
    row(0, "frGoodRod", "partly");
    row(0, "frDongle", "partly");
    row(0, "frNight", "hidden");
    row(0, "frSuperRod", "hidden");
    for (const char* frame :
         {"frMorning", "frDay", "frNight", "frDongle", "frGoodRod", "frSuperRod"})
        row(1, frame, "whole");
    row(1, "frOldRod", "partly");
    row(1, "frWalkAll", "partly");
    row(1, "frPokeRadar", "partly");
    row(1, "frEncRate", "hidden");
    row(1, "frSurf", "hidden");
}

void tst_frmMain::framesInView() {
    QFETCH(int, value);
    QFETCH(QString, frame);
    QFETCH(QString, inView);
    shownWindow();
    find<QScrollBar>("HScroll")->setValue(value);
    // What of the viewport the client area shows.
    QWidget* client = window->centralWidget();
    QWidget* viewport = find("picMain");
    const QRect shown = viewport->geometry().intersected(client->rect());
    QWidget* widget = find(frame);
    const QRect place(widget->mapTo(client, QPoint(0, 0)), widget->size());
    const QRect visible = place.intersected(shown);
    const QString actual = visible == place ? "whole" : visible.isEmpty() ? "hidden" : "partly";
    QCOMPARE(actual, inView);
}

// ---------------------------------------------------------------- menus

void tst_frmMain::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("mnuOpen") << "mnuFile"
                             << "mnuOpen"
                             << "&Open NARC" << QKeySequence("Ctrl+O") << true;
    QTest::newRow("mnuSave") << "mnuFile"
                             << "mnuSave"
                             << "&Save route to NARC" << QKeySequence("Ctrl+S") << false;
    QTest::newRow("mnuSep1") << "mnuFile"
                             << "mnuSep1"
                             << "" << QKeySequence() << true;
    QTest::newRow("mnuExit") << "mnuFile"
                             << "mnuExit"
                             << "&Exit" << QKeySequence("Ctrl+Q") << true;
    QTest::newRow("mnuFind") << "mnuEdit"
                             << "mnuFind"
                             << "&Find species..." << QKeySequence("Ctrl+F") << true;
    QTest::newRow("mnuHowTo") << "mnuHelp"
                              << "mnuHowTo"
                              << "&HowTo" << QKeySequence() << true;
    QTest::newRow("mnuAbout") << "mnuHelp"
                              << "mnuAbout"
                              << "&About" << QKeySequence() << true;
}

void tst_frmMain::menus() {
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    window = std::make_unique<frmMain>();
    const QList<QAction*> bar = window->menuBar()->actions();
    QStringList captions;
    QStringList menuNames;
    for (const QAction* entry : bar) {
        captions << entry->text();
        menuNames << entry->menu()->objectName();
        QVERIFY2(entry->isEnabled(), qPrintable(entry->text()));
    }
    QCOMPARE(captions, QStringList({"&File", "&Edit", "&Help"}));
    QCOMPARE(menuNames, QStringList({"mnuFile", "mnuEdit", "mnuHelp"}));

    const QMenu* items = window->findChild<QMenu*>(menu);
    QStringList names;
    for (const QAction* item : items->actions())
        names << item->objectName();
    const QMap<QString, QStringList> itemsOf{
        {"mnuFile", {"mnuOpen", "mnuRecent", "mnuSave", "mnuSep1", "mnuExit"}},
        {"mnuEdit", {"mnuFind"}},
        {"mnuHelp", {"mnuHowTo", "mnuAbout"}},
    };
    QCOMPARE(names, itemsOf.value(menu));
    const QAction* item = items->actions()[names.indexOf(name)];
    QCOMPARE(item->isSeparator(), name == "mnuSep1");
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isEnabled(), enabled);
}

void tst_frmMain::disabledSaveIgnoresCtrlS() {
    frmMain& w = shownWindow();
    // The chooser that Open asks is cancelled at once.
    w.setFileDialog([](clsCommonDialog::Request&) { return false; });
    QSignalSpy saves(find<QAction>("mnuSave"), &QAction::triggered);
    QSignalSpy opens(find<QAction>("mnuOpen"), &QAction::triggered);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves.count(), 0);
    // The same keys reach an enabled command.
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(opens.count(), 1);
}

void tst_frmMain::ctrlQClosesWindow() {
    frmMain& w = shownWindow();
    WindowControls::enableEditing(w);
    QWidget* box = focusOn("txtEncRateWalk");
    QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.isVisible());
}

// ---------------------------------------------------------------- screenshots

void tst_frmMain::screenshots() {
    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("FERNWICK_SCREENSHOT_DIR names no folder");
    frmMain& w = shownWindow();
    QVERIFY(w.grab().save(QDir(folder).filePath("frmMain-scroll0.png")));
    find<QScrollBar>("HScroll")->setValue(1);
    QVERIFY(w.grab().save(QDir(folder).filePath("frmMain-scroll1.png")));
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
