// The main window as the user meets it: its caption and frame, what it shows
// and enables at start, its client area and what of the surface the viewport
// shows at each place of the scroll bar, and the menus with their shortcuts.

#include "data/game/RouteTable.h"
#include "tests/ui/WindowControls.h"
#include "ui/window/WindowSizing.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <memory>

using namespace fernwick;
using WindowControls::indexed;

// Tests one frmMain at a time: a test builds it, finds its controls by object name, and compares
// their state or their geometry with fixed numbers. The tests of what holds at start only
// construct the window. Those that need layout, focus or keys go through shownWindow(), since
// geometry and shortcuts count only once the window is up. cleanup() then destroys the window and
// clears what it stored, so no test depends on one run before it. Slots ending in _data fill the
// table from which the slot of the same name runs once a row.
class tst_frmMain : public QObject {
    Q_OBJECT

private:
    // Owned here rather than by the test, because a failing QVERIFY or QCOMPARE returns from the
    // test at once and cleanup() must still be able to destroy the window.
    std::unique_ptr<frmMain> window;

    // A window that is shown and active, as after start-up.
    frmMain& shownWindow(bool narrow = true) {
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        // Passing false keeps the size the window gave itself. The test of the remembered size
        // needs that, as the narrow layout would overwrite what was restored.
        if (narrow)
            WindowControls::useNarrowLayout(*window);
        return *window;
    }

    // Null when no child has this name, or when the child that has it is not a T. Looks only in
    // the present window, so one must have been built first.
    template <class T = QWidget> T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }

    // Where a control stands on the client area.
    QRect placeOnClient(const QString& name) const {
        // The control must be a descendant of the central widget for mapTo(). The rectangle is not
        // clipped: on a scrolled surface its left edge can be negative or lie beyond the client
        // area.
        const QWidget* control = find(name);
        return {control->mapTo(window->centralWidget(), QPoint(0, 0)), control->size()};
    }

    // "whole", "partly" or "hidden": how much of a control the viewport shows.
    QString inView(const QString& name) const {
        // Geometry alone decides: a control that is hidden or covered by another still counts as
        // "whole" if its rectangle lies inside the viewport. The viewport itself is first cut to
        // the client area.
        const QRect shown = placeOnClient("picMain").intersected(window->centralWidget()->rect());
        const QRect place = placeOnClient(name);
        const QRect visible = place.intersected(shown);
        // A control 100 pixels wide with 30 of them inside the viewport keeps a smaller but not
        // empty rectangle, hence "partly".
        return visible == place ? "whole" : visible.isEmpty() ? "hidden" : "partly";
    }

    // Into FERNWICK_SCREENSHOT_DIR when it names a folder, else the test's build folder.
    static void saveScreenshot(QWidget& shown, const QString& name) {
        // An unset variable and an empty one both give an empty string, so both lead to the build
        // folder.
        QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
        // In a helper, QVERIFY returns from the helper only. The test is marked as failed, but its
        // caller goes on with the next statement.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(shown.grab().save(QDir(folder).filePath(name)));
    }

    QWidget* focusOn(const QString& name) const {
        QWidget* box = find(name);
        // Takes effect only on an enabled control, and key events follow the focus only in an
        // active window. Call it after shownWindow(), and after enabling the boxes if the control
        // is one of them.
        box->setFocus(Qt::OtherFocusReason);
        return box;
    }

private slots:
    // What a window stored on closing would come back in the next test's window.
    void cleanup() {
        // The window goes first: were the stored state cleared before it, anything the window
        // stored on its way out would reach the next test. This also runs after each row of a data
        // table.
        window.reset();
        WindowControls::forgetStoredWindow();
    }

    void windowAtStart();
    void routeListAtStart();
    void enabledAtStart_data();
    void enabledAtStart();

    void clientArea();
    void largeWindowShowsTheWholeSurface();
    void splitterWidensTheList();
    void sizeAndListWidthAreRemembered();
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
    // Without CustomizeWindowHint the window gets the usual frame with its buttons. With it, a
    // button is there only if its own hint is set, so either case passes.
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint) || !flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint) || !flags.testFlag(Qt::CustomizeWindowHint));
    QCOMPARE(window->windowType(), Qt::Window); // a tool window would leave the taskbar
}

// The rows must keep the order of RouteTable, because the row number alone gives the block's
// offset: 1516 + 424 * row, kept in the user role of each item.
void tst_frmMain::routeListAtStart() {
    window = std::make_unique<frmMain>();
    QListWidget* list = find<QListWidget>("lstRoutes");
    QVERIFY(list);
    // 183 routes in rows 0 to 182, then 4 pages in rows 183 to 186.
    QCOMPARE(list->count(), 183 + 4);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Canalave City"));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1516);
    // The last route's block starts at 1516 + 77168 = 78684. The first and last offsets are
    // checked here before the loop takes each row.
    QCOMPARE(list->item(182)->data(Qt::UserRole).toInt(), 1516 + 424 * 182);
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        // The length is passed along with the data, so the name need not end in a null character.
        QCOMPARE(list->item(row)->text(),
                 QString::fromUtf8(RouteTable::name(row).data(), RouteTable::name(row).size()));
        QCOMPARE(list->item(row)->data(Qt::UserRole).toInt(), 1516 + 424 * row);
    }
    // After the routes, the pages of the encounters no record holds, with no block.
    const QStringList pages = {"Honey trees", "Great Marsh (daily)", "Trophy Garden (daily)",
                               "Mt. Coronet B1F (Feebas)"};
    for (int page = 0; page < pages.size(); ++page) {
        QCOMPARE(list->item(183 + page)->text(), pages[page]);
        // An item without data would give 0 from toInt(), so -1 also proves that the role was set.
        QCOMPARE(list->item(183 + page)->data(Qt::UserRole).toInt(), -1);
    }
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
}

// In Qt a disabled parent disables its children. The rows that expect frames and panels to be
// enabled therefore show that a box's disabled state is its own and not taken from such a parent.
void tst_frmMain::enabledAtStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("lstRoutes") << "lstRoutes" << false;
    for (const QString& name : WindowControls::editingBoxNames())
        QTest::newRow(qPrintable(name)) << name << false;
    // The bounds here and in the next two loops are inclusive: six, eight and five labels. A label
    // with a higher index is checked only once its bound is raised.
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
    // Stops at a misspelt or missing name and reports it, before the pointer is used.
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->isEnabled(), enabled);
}

// ---------------------------------------------------------------- viewport and scroll bar

void tst_frmMain::clientArea() {
    // The test screen, 800 x 600, is narrower than the whole surface and the
    // list: the window takes what the screen allows, the list its names' width.
    frmMain& w = shownWindow(false);
    const QSize room = w.screen()->availableGeometry().size();
    // The scroll bar starts at 480 and is 17 high, which makes 497.
    QCOMPARE(w.centralWidget()->height(), 497);
    QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());
    // Up to 39 pixels less than the room is accepted: with 800 available, a width from 761 to 800
    // passes.
    QVERIFY2(w.width() > room.width() - 40 && w.width() <= room.width(),
             qPrintable(QString::number(w.width())));
    // The width depends on the font, so it is measured and not written as a number. The check
    // against 129 keeps a measurement that came out too small from agreeing with an equally small
    // list.
    const int listWidth = WindowSizing::wholeRowsWidth(*find<QListWidget>("lstRoutes"));
    QVERIFY(listWidth > 129);
    QCOMPARE(placeOnClient("lstRoutes").width(), listWidth);
    // It may be made much smaller: the surface then scrolls.
    QVERIFY(w.minimumSizeHint().width() < 400 && w.minimumSizeHint().height() < 300);
    QVERIFY(w.maximumSize().width() > 2000 && w.maximumSize().height() > 2000);
    // The list and the scroll bar lie on the client area: the list takes its
    // height, the viewport and its scroll bar the rest.
    QCOMPARE(placeOnClient("lstRoutes").left(), 0);
    // QRect::bottom() is top + height - 1, so a list 497 high ends at 496.
    QCOMPARE(placeOnClient("lstRoutes").bottom(), 496);
    const int paneLeft = listWidth + find<QSplitter>("splRoutes")->handleWidth();
    const int paneWidth = w.centralWidget()->width() - paneLeft;
    QCOMPARE(placeOnClient("HScroll"), QRect(paneLeft, 480, paneWidth, 17));
    // The viewport covers the rows 0 to 480 and the scroll bar 480 to 496: they share one row.
    QCOMPARE(placeOnClient("picMain"), QRect(paneLeft, 0, paneWidth, 481));
    QVERIFY(find("HScroll")->isVisible());
}

// The window maximised on a screen of 1400 x 1000, or made as large: every
// frame shows whole and the scroll bar hides, the route list keeps its width
// and takes the height, and the surface stands in the middle of its pane.
void tst_frmMain::largeWindowShowsTheWholeSurface() {
    frmMain& w = shownWindow();
    w.resize(1400, 1000);
    // The window system may apply a resize later, so the size is waited for before anything that
    // depends on it is read.
    QTRY_COMPARE(w.size(), QSize(1400, 1000));
    QVERIFY(!find("HScroll")->isVisible());
    QCOMPARE(find<QScrollBar>("HScroll")->maximum(), 0);
    for (const QString& frame : WindowControls::frameNames())
        QVERIFY2(inView(frame) == "whole", qPrintable(frame));
    QCOMPARE(placeOnClient("lstRoutes").width(), 126);
    QCOMPARE(placeOnClient("lstRoutes").bottom(), w.centralWidget()->height() - 1);
    const QRect pane = placeOnClient("picView");
    const QRect surface = placeOnClient("picControls");
    // The centre of a QRect is a whole number, so two centred rectangles can differ by 1 through
    // rounding.
    QVERIFY(qAbs(surface.center().x() - pane.center().x()) <= 1);
    QVERIFY(qAbs(surface.center().y() - pane.center().y()) <= 8); // the surface's top margin
    saveScreenshot(w, "frmMain-1400x1000.png");

    // Back to the narrow size: the scroll bar shows again, at 0.
    WindowControls::useNarrowLayout(w);
    QTRY_VERIFY(find("HScroll")->isVisible());
    QCOMPARE(find<QScrollBar>("HScroll")->maximum(), 1);
    // This frame comes into view only at value 1, so "hidden" shows that the surface is back at
    // its left end.
    QCOMPARE(inView("frSuperRod"), QStringLiteral("hidden"));
}

// A list widened by the splitter narrows the viewport, and the scroll bar
// gets the steps the surface then needs to show its right edge.
void tst_frmMain::splitterWidensTheList() {
    frmMain& w = shownWindow();
    auto* splitter = find<QSplitter>("splRoutes");
    QVERIFY(splitter);
    // The two sizes and the handle must add up to the splitter's width. Otherwise QSplitter shares
    // the difference out between both sides and the list would not get exactly 400.
    splitter->setSizes({400, splitter->width() - 400 - splitter->handleWidth()});
    QTRY_COMPARE(placeOnClient("lstRoutes").width(), 400);
    auto* bar = find<QScrollBar>("HScroll");
    // Two steps move the surface 534 pixels, which is short of what this list width hides. The
    // third step stops at the right edge instead of going the full 801.
    QCOMPARE(bar->maximum(), 3); // 937 pixels of surface in 402, 267 a step
    bar->setValue(1);
    // A step is 4000 twips. At 15 twips to the pixel that is 266.7, rounded to 267.
    QCOMPARE(find("picControls")->x(), -267);
    bar->setValue(bar->maximum());
    QCOMPARE(inView("frSuperRod"), QStringLiteral("whole"));
    QCOMPARE(inView("frEncRate"), QStringLiteral("hidden"));
    Q_UNUSED(w);
}

// The size, the place and the list's width come back in the next window.
void tst_frmMain::sizeAndListWidthAreRemembered() {
    {
        // The block ends the life of this reference before the second shownWindow() replaces the
        // window it refers to.
        frmMain& w = shownWindow();
        w.resize(1300, 700);
        // Waited for before the splitter is set, because the sizes below are computed from its
        // width, which changes with the window.
        QTRY_COMPARE(w.size(), QSize(1300, 700));
        auto* splitter = find<QSplitter>("splRoutes");
        splitter->setSizes({250, splitter->width() - 250 - splitter->handleWidth()});
        QTRY_COMPARE(placeOnClient("lstRoutes").width(), 250);
        // Closing must come first: make_unique builds the next window while this one still exists,
        // so the new one can read only what has been stored by then.
        QVERIFY(w.close());
    }
    frmMain& again = shownWindow(false);
    QTRY_COMPARE(again.size(), QSize(1300, 700));
    QTRY_COMPARE(placeOnClient("lstRoutes").width(), 250);
    // 1300 less the list's 250 leaves about 1050 pixels, more than the 937 of the surface, so
    // there is nothing to scroll.
    QVERIFY(!find("HScroll")->isVisible());
}

void tst_frmMain::surfaceMovesOnlyWhenDragEnds() {
    shownWindow();
    auto* scrollBar = find<QScrollBar>("HScroll");
    QWidget* surface = find("picControls");
    // Acts as the mouse holding the slider. A slider without tracking moves its position while
    // held but keeps its value until it is released.
    scrollBar->setSliderDown(true);
    scrollBar->setSliderPosition(1);
    QCOMPARE(surface->x(), 0);
    // The release turns position 1 into the value 1, and the surface moves within this call, so no
    // waiting is needed.
    scrollBar->setSliderDown(false);
    // 4000 twips, or as far as shows the surface's right edge: 937 pixels in 673.
    QCOMPARE(surface->x(), -264);
}

// Lists the same eleven frames at both places of the scroll bar, for the narrow layout only:
// another window size or list width moves the borders between "whole", "partly" and "hidden".
void tst_frmMain::framesInView_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("inView"); // "whole", "partly" or "hidden"
    // The value is part of the row's tag because each frame occurs twice, once for each value.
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
    // The surface now stands 264 pixels further left. frMorning and frDay are the only frames
    // whole at both values.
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
    // The fetched column hides the method of the same name, hence this->.
    QCOMPARE(this->inView(frame), inView);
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
                             << QString::fromUtf8("&Open\u2026") << QKeySequence("Ctrl+O") << true;
    // A new window has no file open and no edit made, so the commands that need one or the other
    // start disabled.
    QTest::newRow("mnuSave") << "mnuFile"
                             << "mnuSave"
                             << "&Save Route" << QKeySequence("Ctrl+S") << false;
    QTest::newRow("mnuSaveAs") << "mnuFile"
                               << "mnuSaveAs"
                               << QString::fromUtf8("Save &As\u2026") << QKeySequence("Ctrl+Shift+S")
                               << false;
    QTest::newRow("mnuClose") << "mnuFile"
                              << "mnuClose"
                              << "&Close" << QKeySequence("Ctrl+W") << false;
    // A separator is an action too: no caption, no shortcut, and enabled.
    QTest::newRow("mnuSep1") << "mnuFile"
                             << "mnuSep1"
                             << "" << QKeySequence() << true;
    QTest::newRow("mnuExit") << "mnuFile"
                             << "mnuExit"
                             << "&Exit" << QKeySequence("Ctrl+Q") << true;
    QTest::newRow("mnuUndo") << "mnuEdit"
                             << "mnuUndo"
                             << "&Undo" << QKeySequence("Ctrl+Z") << false;
    QTest::newRow("mnuRedo") << "mnuEdit"
                             << "mnuRedo"
                             << "&Redo" << QKeySequence("Ctrl+Shift+Z") << false;
    QTest::newRow("mnuFind") << "mnuEdit"
                             << "mnuFind"
                             << "&Find species..." << QKeySequence("Ctrl+F") << true;
    QTest::newRow("mnuFilter") << "mnuEdit"
                               << "mnuFilter"
                               << "Filter &routes" << QKeySequence("Ctrl+L") << true;
    QTest::newRow("mnuRevert") << "mnuEdit"
                               << "mnuRevert"
                               << "Re&vert Route" << QKeySequence() << false;
    QTest::newRow("mnuCopyRoute") << "mnuEdit"
                                  << "mnuCopyRoute"
                                  << "&Copy Route" << QKeySequence("Ctrl+Shift+C") << false;
    QTest::newRow("mnuPasteRoute") << "mnuEdit"
                                   << "mnuPasteRoute"
                                   << "&Paste Route" << QKeySequence("Ctrl+Shift+V") << false;
    QTest::newRow("mnuChances") << "mnuView"
                                << "mnuChances"
                                << "&Chances" << QKeySequence() << true;
    // Rows may stand in any order, since menus() finds the item by its name. The order within a
    // menu is checked against its own list there.
    QTest::newRow("mnuRebuildPokedex") << "mnuEdit"
                                       << "mnuRebuildPokedex"
                                       << "Rebuild &Pokédex areas after saving" << QKeySequence() << true;
    QTest::newRow("mnuHowTo") << "mnuHelp"
                              << "mnuHowTo"
                              << "&HowTo" << QKeySequence("F1") << true;
    QTest::newRow("mnuAbout") << "mnuHelp"
                              << "mnuAbout"
                              << "&About" << QKeySequence() << true;
}

// Each row checks the whole menu bar and the whole order of its menu before the one item it names.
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
        // Each entry of the bar must open a menu, as its menu() is used without a check.
        menuNames << entry->menu()->objectName();
        QVERIFY2(entry->isEnabled(), qPrintable(entry->text()));
    }
    QCOMPARE(captions, QStringList({"&File", "&Edit", "&View", "&Help"}));
    QCOMPARE(menuNames, QStringList({"mnuFile", "mnuEdit", "mnuView", "mnuHelp"}));

    const QMenu* items = window->findChild<QMenu*>(menu);
    QStringList names;
    for (const QAction* item : items->actions())
        names << item->objectName();
    // An empty name stands for an entry without an object name. mnuRecent has no row in the data,
    // so only its place is checked.
    const QMap<QString, QStringList> itemsOf{
        {"mnuFile", {"mnuOpen", "mnuRecent", "mnuSave", "mnuSaveAs", "mnuClose", "mnuSep1", "mnuExit"}},
        {"mnuEdit", {"mnuUndo", "mnuRedo", "", "mnuFind", "mnuFilter", "", "mnuRevert", "mnuCopyRoute", "mnuPasteRoute", "mnuRebuildPokedex"}},
        {"mnuView", {"mnuChances"}},
        {"mnuHelp", {"mnuHowTo", "mnuAbout"}},
    };
    // Must stay before the lookup below: once the names agree, indexOf() finds the item and cannot
    // give -1 as an index.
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
    // A count of 0 would also result if no key reached the window at all. The Ctrl+O that follows
    // rules that out.
    QCOMPARE(saves.count(), 0);
    // The same keys reach an enabled command.
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(opens.count(), 1);
}

void tst_frmMain::ctrlQClosesWindow() {
    frmMain& w = shownWindow();
    // The rate box is disabled until a route is loaded, and a disabled box takes no focus.
    WindowControls::enableEditing(w);
    QWidget* box = focusOn("txtEncRateWalk");
    // Sent to the box and not to the window, to show that a text box with the focus lets the
    // shortcut through.
    QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
    // The window can still be asked after closing, as the unique_ptr keeps it until cleanup().
    QVERIFY(!w.isVisible());
}

// ---------------------------------------------------------------- screenshots

void tst_frmMain::screenshots() {
    // Compares no pixels: the two pictures are for looking at, and the test fails only if one
    // cannot be written.
    frmMain& w = shownWindow();
    saveScreenshot(w, "frmMain-scroll0.png");
    find<QScrollBar>("HScroll")->setValue(1);
    saveScreenshot(w, "frmMain-scroll1.png");
}

// Creates the QApplication and runs the private slots. The .moc file is included because a class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
