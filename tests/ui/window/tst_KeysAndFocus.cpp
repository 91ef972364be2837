// The main window from the keyboard and the mouse: the Tab order through the
// route list, the 109 editing boxes and the scroll bar; the scroll bar's keys
// and buttons; and which changes of focus the surface reports as a box
// losing it.

#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/WindowControls.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace fernwick;
using WindowControls::boxesSeen;

class tst_KeysAndFocus : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    // A window that is shown and active, as after start-up.
    frmMain& shownWindow() {
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        WindowControls::useNarrowLayout(*window);
        return *window;
    }

    template <class T = QWidget> T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }

    void enableEditing() const { WindowControls::enableEditing(*window); }

    QWidget* focusOn(const QString& name) const {
        QWidget* box = find(name);
        box->setFocus(Qt::OtherFocusReason);
        return box;
    }

private slots:
    void cleanup() { window.reset(); }

    void tabOrderWithBoxesEnabled();
    void tabReachesEveryControlOnce();
    void tabSkipsDisabledControls();
    void scrollBarShiftsSurface_data();
    void scrollBarShiftsSurface();

    void focusLostByTabAndMouse();
    void menuAndHelpWindowLoseNoFocus();
};

// ---------------------------------------------------------------- keyboard order

void tst_KeysAndFocus::tabOrderWithBoxesEnabled() {
    shownWindow();
    enableEditing();
    focusOn("txtFilter");
    const QStringList expected = WindowControls::tabOrder();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // And round to the filter and the list, which the Tab key leaves without a selected route.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtFilter"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lstRoutes"));
    QVERIFY(find<QListWidget>("lstRoutes")->selectedItems().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab walks back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("HScroll"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtLevelMaxSR(4)"));
}

// Whatever the order, one round of Tab from the route filter reaches every
// control of the window that takes the focus by Tab, enabled and shown, once,
// and comes back: none added to the window is left out of the order. With a
// route loaded, as a user tabs through it.
void tst_KeysAndFocus::tabReachesEveryControlOnce() {
    ArchiveWindow user(ArchiveWindow::Layout::AsOpened);
    user.write(FixtureArchive::withSavableValues(1));
    user.open(user.path());
    user.clickRow(140);
    QVERIFY(user.catcher().texts().isEmpty());
    QSet<QString> takesTab;
    for (const QWidget* control : user.window().findChildren<QWidget*>()) {
        // A combo box's own line edit hands its focus to the box.
        if (control->isVisible() && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() &&
            !qobject_cast<const QComboBox*>(control->parentWidget()))
            takesTab.insert(control->objectName());
    }
    QWidget* start = user.find("txtFilter");
    QVERIFY(takesTab.contains(start->objectName()));
    start->setFocus(Qt::OtherFocusReason);
    QStringList round;
    do {
        round << QApplication::focusWidget()->objectName();
        user.press(Qt::Key_Tab);
    } while (QApplication::focusWidget() != start && round.size() <= takesTab.size());
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(QSet<QString>(round.begin(), round.end()).size(), round.size()); // none twice
    QCOMPARE(QSet<QString>(round.begin(), round.end()), takesTab);
}

void tst_KeysAndFocus::tabSkipsDisabledControls() {
    shownWindow();
    find("lstRoutes")->setEnabled(true);
    focusOn("lstRoutes");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("HScroll"));
    find("cboPokeDongle(1)")->setEnabled(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the route filter
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cboPokeDongle(1)"));
}

// ---------------------------------------------------------------- scroll bar

void tst_KeysAndFocus::scrollBarShiftsSurface_data() {
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("back");
    QTest::newRow("arrow keys") << "Right"
                                << "Left";
    QTest::newRow("page keys") << "PgDown"
                               << "PgUp";
    QTest::newRow("End and Home") << "End"
                                  << "Home";
    QTest::newRow("arrow buttons") << "click right"
                                   << "click left";
}

// Before any archive is open the scroll bar already moves the surface:
// at 1 by 4000 twips or, at the default size, as far as shows its right edge
// at the viewport's (937 pixels in 673); its top and size stay.
void tst_KeysAndFocus::scrollBarShiftsSurface() {
    QFETCH(QString, forward);
    QFETCH(QString, back);
    shownWindow();
    QWidget* surface = find("picControls");
    auto* scrollBar = find<QScrollBar>("HScroll");
    scrollBar->setFocus(Qt::OtherFocusReason);
    const auto act = [scrollBar](const QString& how) {
        if (how == "click right")
            QTest::mouseClick(scrollBar, Qt::LeftButton, {}, QPoint(scrollBar->width() - 4, 8));
        else if (how == "click left")
            QTest::mouseClick(scrollBar, Qt::LeftButton, {}, QPoint(4, 8));
        else
            QTest::keySequence(scrollBar, QKeySequence(how));
    };
    QCOMPARE(surface->pos(), QPoint(0, 8));
    act(forward);
    QCOMPARE(scrollBar->value(), 1);
    QCOMPARE(surface->pos(), QPoint(-264, 8));
    act(forward); // 1 is the end
    QCOMPARE(surface->pos(), QPoint(-264, 8));
    act(back);
    QCOMPARE(scrollBar->value(), 0);
    QCOMPARE(surface->pos(), QPoint(0, 8));
    QCOMPARE(surface->size(), QSize(937, 465));
    QCOMPARE(find("frSurf")->pos(), QPoint(16, 304)); // nothing on it moved
}

// ---------------------------------------------------------------- focus lost

void tst_KeysAndFocus::focusLostByTabAndMouse() {
    shownWindow();
    enableEditing();
    QSignalSpy lost(find<EditingSurface>("picControls"), &EditingSurface::focusLost);
    focusOn("txtLevelAll(0)");
    lost.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to cboPokeAll(1)
    QCOMPARE(boxesSeen(lost), QStringList{"txtLevelAll(0)"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // a species box loses no focus
    QCOMPARE(lost.size(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(lost.size(), 2);
    QCOMPARE(boxesSeen(lost).last(), QStringLiteral("txtLevelAll(1)"));
    QTest::mouseClick(find("txtEncRateSurf"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtEncRateSurf"));
    QTest::mouseClick(find("txtLevelMaxOR(0)"), Qt::LeftButton);
    QCOMPARE(boxesSeen(lost).last(), QStringLiteral("txtEncRateSurf"));
}

// A menu opening, or a help window taking over, leaves the box its focus.
void tst_KeysAndFocus::menuAndHelpWindowLoseNoFocus() {
    frmMain& w = shownWindow();
    enableEditing();
    QSignalSpy lost(find<EditingSurface>("picControls"), &EditingSurface::focusLost);
    auto* fileMenu = find<QMenu>("mnuFile");
    focusOn("txtEncRateOR");
    w.menuBar()->setActiveAction(fileMenu->menuAction());
    QTRY_VERIFY(fileMenu->isVisible());
    QTest::keyClick(fileMenu, Qt::Key_Escape);
    QTest::keyClick(w.menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!fileMenu->isVisible());
    QVERIFY(lost.isEmpty());

    find<QAction>("mnuAbout")->trigger();
    QVERIFY(!w.isEnabled());
    QVERIFY(lost.isEmpty());
    QPushButton* ok = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &w && top->isVisible())
            ok = top->findChild<QPushButton*>("cmdOK");
    }
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(w.isEnabled());
    QVERIFY(lost.isEmpty());
    // The box has the focus back, as before the help window came.
    QCOMPARE(QApplication::focusWidget(), find("txtEncRateOR"));
}

QTEST_MAIN(tst_KeysAndFocus)
#include "tst_KeysAndFocus.moc"
