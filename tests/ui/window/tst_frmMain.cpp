// The main window as the user meets it: its caption and frame, what it shows
// and enables at start, its client area and what of the surface the viewport
// shows at each place of the scroll bar, and the menus: an access key of its
// own for every entry, no shortcut given twice, every entry reached from the
// keyboard.

#include "data/game/RouteTable.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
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
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <memory>

using namespace fernwick;
using WindowControls::indexed;

class tst_frmMain : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    // A window that is shown and active, as after start-up.
    frmMain& shownWindow(bool narrow = true) {
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        if (narrow)
            WindowControls::useNarrowLayout(*window);
        return *window;
    }

    template <class T = QWidget> T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }

    // Where a control stands on the client area.
    QRect placeOnClient(const QString& name) const {
        const QWidget* control = find(name);
        return {control->mapTo(window->centralWidget(), QPoint(0, 0)), control->size()};
    }

    // "whole", "partly" or "hidden": how much of a control the viewport shows.
    QString inView(const QString& name) const {
        const QRect shown = placeOnClient("picMain").intersected(window->centralWidget()->rect());
        const QRect place = placeOnClient(name);
        const QRect visible = place.intersected(shown);
        return visible == place ? "whole" : visible.isEmpty() ? "hidden" : "partly";
    }

    // Into FERNWICK_SCREENSHOT_DIR when it names a folder, else the test's build folder.
    static void saveScreenshot(QWidget& shown, const QString& name) {
        QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(shown.grab().save(QDir(folder).filePath(name)));
    }

    QWidget* focusOn(const QString& name) const {
        QWidget* box = find(name);
        box->setFocus(Qt::OtherFocusReason);
        return box;
    }

private slots:
    // What a window stored on closing would come back in the next test's window.
    void cleanup() {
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

    void everyMenuEntryHasItsOwnAccessKey();
    void everyShortcutIsUnique();
    void everyMenuEntryIsReachableByKeyboard();
    void menuItemsEnabledAtStart_data();
    void menuItemsEnabledAtStart();
    void disabledSaveIgnoresCtrlS();
    void ctrlQClosesWindow();

    void screenshots();
};

// ---------------------------------------------------------------- at start

void tst_frmMain::windowAtStart() {
    window = std::make_unique<frmMain>();
    QCOMPARE(window->windowTitle(), QStringLiteral("Fernwick"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint) || !flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint) || !flags.testFlag(Qt::CustomizeWindowHint));
    QCOMPARE(window->windowType(), Qt::Window); // a tool window would leave the taskbar
}

void tst_frmMain::routeListAtStart() {
    window = std::make_unique<frmMain>();
    QListWidget* list = find<QListWidget>("lstRoutes");
    QVERIFY(list);
    QCOMPARE(list->count(), 183 + 4);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Canalave City"));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1516);
    QCOMPARE(list->item(182)->data(Qt::UserRole).toInt(), 1516 + 424 * 182);
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        QCOMPARE(list->item(row)->text(),
                 QString::fromUtf8(RouteTable::name(row).data(), RouteTable::name(row).size()));
        QCOMPARE(list->item(row)->data(Qt::UserRole).toInt(), 1516 + 424 * row);
    }
    // After the routes, the pages of the encounters no record holds, with no block.
    const QStringList pages = {"Honey trees", "Great Marsh (daily)", "Trophy Garden (daily)",
                               "Mt. Coronet B1F (Feebas)"};
    for (int page = 0; page < pages.size(); ++page) {
        QCOMPARE(list->item(183 + page)->text(), pages[page]);
        QCOMPARE(list->item(183 + page)->data(Qt::UserRole).toInt(), -1);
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
    // The test screen, 800 x 600, is narrower than the whole surface and the
    // list: the window takes what the screen allows, the list its names' width.
    frmMain& w = shownWindow(false);
    const QSize room = w.screen()->availableGeometry().size();
    QCOMPARE(w.centralWidget()->height(), 497);
    QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());
    QVERIFY2(w.width() > room.width() - 40 && w.width() <= room.width(),
             qPrintable(QString::number(w.width())));
    const int listWidth = WindowSizing::wholeRowsWidth(*find<QListWidget>("lstRoutes"));
    QVERIFY(listWidth > 129);
    QCOMPARE(placeOnClient("lstRoutes").width(), listWidth);
    // It may be made much smaller: the surface then scrolls.
    QVERIFY(w.minimumSizeHint().width() < 400 && w.minimumSizeHint().height() < 300);
    QVERIFY(w.maximumSize().width() > 2000 && w.maximumSize().height() > 2000);
    // The list and the scroll bar lie on the client area: the list takes its
    // height, the viewport and its scroll bar the rest.
    QCOMPARE(placeOnClient("lstRoutes").left(), 0);
    QCOMPARE(placeOnClient("lstRoutes").bottom(), 496);
    const int paneLeft = listWidth + find<QSplitter>("splRoutes")->handleWidth();
    const int paneWidth = w.centralWidget()->width() - paneLeft;
    QCOMPARE(placeOnClient("HScroll"), QRect(paneLeft, 480, paneWidth, 17));
    QCOMPARE(placeOnClient("picMain"), QRect(paneLeft, 0, paneWidth, 481));
    QVERIFY(find("HScroll")->isVisible());
}

// The window maximised on a screen of 1400 x 1000, or made as large: every
// frame shows whole and the scroll bar hides, the route list keeps its width
// and takes the height, and the surface stands in the middle of its pane.
void tst_frmMain::largeWindowShowsTheWholeSurface() {
    frmMain& w = shownWindow();
    w.resize(1400, 1000);
    QTRY_COMPARE(w.size(), QSize(1400, 1000));
    QVERIFY(!find("HScroll")->isVisible());
    QCOMPARE(find<QScrollBar>("HScroll")->maximum(), 0);
    for (const QString& frame : WindowControls::frameNames())
        QVERIFY2(inView(frame) == "whole", qPrintable(frame));
    QCOMPARE(placeOnClient("lstRoutes").width(), 126);
    QCOMPARE(placeOnClient("lstRoutes").bottom(), w.centralWidget()->height() - 1);
    const QRect pane = placeOnClient("picView");
    const QRect surface = placeOnClient("picControls");
    QVERIFY(qAbs(surface.center().x() - pane.center().x()) <= 1);
    QVERIFY(qAbs(surface.center().y() - pane.center().y()) <= 8); // the surface's top margin
    saveScreenshot(w, "frmMain-1400x1000.png");

    // Back to the narrow size: the scroll bar shows again, at 0.
    WindowControls::useNarrowLayout(w);
    QTRY_VERIFY(find("HScroll")->isVisible());
    QCOMPARE(find<QScrollBar>("HScroll")->maximum(), 1);
    QCOMPARE(inView("frSuperRod"), QStringLiteral("hidden"));
}

// A list widened by the splitter narrows the viewport, and the scroll bar
// gets the steps the surface then needs to show its right edge.
void tst_frmMain::splitterWidensTheList() {
    frmMain& w = shownWindow();
    auto* splitter = find<QSplitter>("splRoutes");
    QVERIFY(splitter);
    splitter->setSizes({400, splitter->width() - 400 - splitter->handleWidth()});
    QTRY_COMPARE(placeOnClient("lstRoutes").width(), 400);
    auto* bar = find<QScrollBar>("HScroll");
    QCOMPARE(bar->maximum(), 3); // 937 pixels of surface in 402, 267 a step
    bar->setValue(1);
    QCOMPARE(find("picControls")->x(), -267);
    bar->setValue(bar->maximum());
    QCOMPARE(inView("frSuperRod"), QStringLiteral("whole"));
    QCOMPARE(inView("frEncRate"), QStringLiteral("hidden"));
    Q_UNUSED(w);
}

// The size, the place and the list's width come back in the next window.
void tst_frmMain::sizeAndListWidthAreRemembered() {
    {
        frmMain& w = shownWindow();
        w.resize(1300, 700);
        QTRY_COMPARE(w.size(), QSize(1300, 700));
        auto* splitter = find<QSplitter>("splRoutes");
        splitter->setSizes({250, splitter->width() - 250 - splitter->handleWidth()});
        QTRY_COMPARE(placeOnClient("lstRoutes").width(), 250);
        QVERIFY(w.close());
    }
    frmMain& again = shownWindow(false);
    QTRY_COMPARE(again.size(), QSize(1300, 700));
    QTRY_COMPARE(placeOnClient("lstRoutes").width(), 250);
    QVERIFY(!find("HScroll")->isVisible());
}

void tst_frmMain::surfaceMovesOnlyWhenDragEnds() {
    shownWindow();
    auto* scrollBar = find<QScrollBar>("HScroll");
    QWidget* surface = find("picControls");
    scrollBar->setSliderDown(true);
    scrollBar->setSliderPosition(1);
    QCOMPARE(surface->x(), 0);
    scrollBar->setSliderDown(false);
    // 4000 twips, or as far as shows the surface's right edge: 937 pixels in 673.
    QCOMPARE(surface->x(), -264);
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
    QCOMPARE(this->inView(frame), inView);
}

// ---------------------------------------------------------------- menus

// The menus' entries: the bar's menus and, in each, its items other than
// separators, as the window has them.
QList<QAction*> entriesOf(const QMenu& menu) {
    QList<QAction*> entries;
    for (QAction* item : menu.actions())
        if (!item->isSeparator() && item->isVisible())
            entries << item;
    return entries;
}

// The letter a caption's "&" marks, lower case; empty for none.
QString accessKeyOf(const QAction& item) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(item.text());
    return mnemonic.isEmpty() ? QString() : mnemonic.toString().right(1).toLower();
}

// Every menu of the bar and every item of every menu has an access key of its
// own among its neighbours, so that each is chosen by one letter.
void tst_frmMain::everyMenuEntryHasItsOwnAccessKey() {
    window = std::make_unique<frmMain>();
    const QList<QAction*> bar = window->menuBar()->actions();
    QVERIFY(!bar.isEmpty());
    QStringList barKeys;
    for (const QAction* entry : bar) {
        QVERIFY2(entry->menu(), qPrintable(entry->text()));
        QVERIFY2(entry->isEnabled(), qPrintable(entry->text()));
        const QString key = accessKeyOf(*entry);
        QVERIFY2(!key.isEmpty(), qPrintable(entry->text() + " has no access key"));
        QVERIFY2(!barKeys.contains(key),
                 qPrintable(entry->text() + " shares its access key " + key));
        barKeys << key;

        QStringList itemKeys;
        const QList<QAction*> items = entriesOf(*entry->menu());
        QVERIFY2(!items.isEmpty(), qPrintable(entry->text() + " is empty"));
        for (const QAction* item : items) {
            const QString itemKey = accessKeyOf(*item);
            QVERIFY2(!itemKey.isEmpty(), qPrintable(item->text() + " has no access key"));
            // A key two items share highlights one and the other in turn
            // instead of choosing.
            QVERIFY2(!itemKeys.contains(itemKey),
                     qPrintable(entry->text() + " \u203A " + item->text() +
                                " shares its access key " + itemKey));
            itemKeys << itemKey;
        }
    }
}

// No key combination is the shortcut of two of the window's actions, in the
// menus or not.
void tst_frmMain::everyShortcutIsUnique() {
    window = std::make_unique<frmMain>();
    QMap<QKeySequence, QString> owners;
    int shortcuts = 0;
    for (const QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            ++shortcuts;
            const QString owner = action->objectName() + " (" + action->text() + ")";
            QVERIFY2(!owners.contains(keys), qPrintable(keys.toString() + " is the shortcut of " +
                                                        owners.value(keys) + " and " + owner));
            owners.insert(keys, owner);
        }
    }
    // The window's commands are given keys: a window with none passes no check above.
    QVERIFY2(shortcuts >= 10, qPrintable(QString::number(shortcuts)));
}

// From the keyboard alone: Alt and a menu's access key open it from the menu
// bar, and the arrow keys walk to every item that a loaded route enables.
void tst_frmMain::everyMenuEntryIsReachableByKeyboard() {
    ArchiveWindow user(ArchiveWindow::Layout::AsOpened);
    user.write(FixtureArchive::withSavableValues(1));
    user.open(user.path());
    user.clickRow(140);
    QVERIFY(user.catcher().texts().isEmpty());
    const QList<QAction*> bar = user.window().menuBar()->actions();
    for (const QAction* entry : bar) {
        QMenu* menu = entry->menu();
        const QString key = accessKeyOf(*entry);
        QVERIFY2(!key.isEmpty(), qPrintable(entry->text()));
        user.press(static_cast<Qt::Key>(Qt::Key_A + (key.at(0).unicode() - u'a')), Qt::AltModifier);
        QVERIFY2(QTest::qWaitFor([menu] { return menu->isVisible(); }),
                 qPrintable(entry->text() + " did not open"));
        QSet<const QAction*> reached;
        const QList<QAction*> items = entriesOf(*menu);
        for (int step = 0; step <= items.size(); ++step) {
            reached.insert(menu->activeAction());
            QTest::keyClick(menu, Qt::Key_Down);
        }
        for (const QAction* item : items) {
            if (item->isEnabled())
                QVERIFY2(reached.contains(item),
                         qPrintable(entry->text() + " \u203A " + item->text()));
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(user.window().menuBar(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
    // And no command of the window lies outside the menus: every action with a
    // caption is an entry of the bar, of one of its menus or of a menu in one.
    QSet<const QAction*> inMenus;
    QList<const QAction*> toVisit(bar.begin(), bar.end());
    while (!toVisit.isEmpty()) {
        const QAction* entry = toVisit.takeFirst();
        inMenus.insert(entry);
        if (entry->menu())
            for (const QAction* item : entry->menu()->actions())
                toVisit << item;
    }
    for (const QAction* action : user.window().findChildren<QAction*>()) {
        if (!action->text().isEmpty())
            QVERIFY2(inMenus.contains(action),
                     qPrintable(action->objectName() + " (" + action->text() + ") is in no menu"));
    }
}

void tst_frmMain::menuItemsEnabledAtStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    // What needs an open file, a loaded route or an edit waits for it.
    for (const char* name : {"mnuSave", "mnuSaveAs", "mnuClose", "mnuUndo", "mnuRedo", "mnuRevert",
                             "mnuCopyRoute", "mnuPasteRoute"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    for (const char* name : {"mnuOpen", "mnuExit", "mnuFind", "mnuFilter", "mnuChances",
                             "mnuRebuildPokedex", "mnuHowTo", "mnuAbout"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
}

void tst_frmMain::menuItemsEnabledAtStart() {
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    window = std::make_unique<frmMain>();
    const QAction* item = find<QAction>(name);
    QVERIFY2(item, qPrintable(name));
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
    frmMain& w = shownWindow();
    saveScreenshot(w, "frmMain-scroll0.png");
    find<QScrollBar>("HScroll")->setValue(1);
    saveScreenshot(w, "frmMain-scroll1.png");
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
