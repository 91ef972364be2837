// Start-up and exit: what preparing the application gives it, that a failing
// look does not stop start-up, and that the program ends with its main window.
#include "ui/frmMain.h"
#include "ui/mMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <stdexcept>

using namespace fernwick;

namespace {

// The ways a user can end the program, used as the data column of programEndsWithTheMainWindow().
enum class Exit { MenuItem, CtrlQ, CloseBox };

} // namespace

// Lets a test data column hold an Exit. The macro specialises a Qt template, so it has to stand
// outside any namespace and before addColumn<Exit>().
Q_DECLARE_METATYPE(Exit)

class tst_mMain : public QObject {
    Q_OBJECT

private slots:
    void preparingGivesNameVersionAndIcon_data();
    void preparingGivesNameVersionAndIcon();
    void theLookIsFusion();
    void iconIsTheDrawnOne();
    void mainWindowIsShownWithoutOwner();
    void programEndsWithTheMainWindow_data();
    void programEndsWithTheMainWindow();
};

void tst_mMain::preparingGivesNameVersionAndIcon_data() {
    QTest::addColumn<std::function<void()>>("look");
    QTest::newRow("the look succeeds") << std::function<void()>([] {});
    QTest::newRow("the look throws")
        << std::function<void()>([] { throw std::runtime_error("no comctl32"); });
    // An int is no std::exception, so a handler for that type alone would let this one through.
    QTest::newRow("the look throws anything") << std::function<void()>([] { throw 42; });
    // An unknown style name does not throw: setStyle() returns null, so this is a failure without
    // an exception.
    QTest::newRow("the style is missing") << std::function<void()>(
        [] { (void)QApplication::setStyle(QStringLiteral("no such style")); });
}

// Whatever the look step does, start-up goes on and shows the main window.
void tst_mMain::preparingGivesNameVersionAndIcon() {
    QFETCH(std::function<void()>, look);
    // All tests share one QApplication, so values from an earlier row would still be there. They
    // are cleared, and the quit setting turned off, so that only PrepareApplication() can account
    // for what is checked below.
    QApplication::setApplicationName(QString());
    QApplication::setApplicationVersion(QString());
    QApplication::setWindowIcon(QIcon());
    QApplication::setQuitOnLastWindowClosed(false);

    // Set before look() is called, because look() may throw and never return to the lambda.
    bool lookRan = false;
    PrepareApplication([&] {
        lookRan = true;
        look();
    });
    QVERIFY(lookRan);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Fernwick"));
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.1"));
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(48, 48)));
    QVERIFY(QApplication::quitOnLastWindowClosed());

    const QPointer<frmMain> window = ShowMainWindow();
    QVERIFY(window->isVisible());
    // Deleted at once, so that no main window is left for a later test to find among the top-level
    // widgets.
    delete window.data();
}

void tst_mMain::theLookIsFusion() {
    // Fusion may already be the platform's default. Another style is set first so that the check
    // cannot pass without PrepareApplication() doing anything.
    QVERIFY(QApplication::setStyle(QStringLiteral("Windows")) != nullptr);
    PrepareApplication();
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
}

void tst_mMain::iconIsTheDrawnOne() {
    const QImage drawn(QStringLiteral(FERNWICK_ICON_PNG));
    // Also catches a picture that could not be read, since a null image has the size 0 x 0.
    QCOMPARE(drawn.size(), QSize(48, 48));
    const QImage shown = ProgramIcon().pixmap(QSize(48, 48)).toImage();
    // Images in different formats can compare unequal even with the same pixels, so both are
    // brought to one format.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
             drawn.convertToFormat(QImage::Format_ARGB32));
}

void tst_mMain::mainWindowIsShownWithoutOwner() {
    const QPointer<frmMain> window = ShowMainWindow();
    QVERIFY(window->isVisible());
    QVERIFY(window->parentWidget() == nullptr);
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    QVERIFY(!window->windowIcon().isNull());
    window->close();
    // No event loop runs here, so the deletion that closing has posted must be carried out by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

void tst_mMain::programEndsWithTheMainWindow_data() {
    QTest::addColumn<Exit>("exit");
    QTest::newRow("File > Exit") << Exit::MenuItem;
    QTest::newRow("Ctrl+Q") << Exit::CtrlQ;
    QTest::newRow("the close box") << Exit::CloseBox;
}

// The program runs its event loop and ends once the main window has closed:
// no question, no window left behind.
void tst_mMain::programEndsWithTheMainWindow() {
    QFETCH(Exit, exit);
    PrepareApplication();

    QPointer<frmMain> window;
    // RunProgram() blocks, so the user's part is queued beforehand and runs once the event loop
    // has started and the window exists.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<frmMain*>(top))
                window = main;
        // Returns from the lambda only. The loop goes on until the guard timer ends it.
        QVERIFY(window != nullptr);
        // The Ctrl+Q shortcut works only in an active window.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        switch (exit) {
        case Exit::MenuItem:
            window->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
            break;
        case Exit::CtrlQ:
            QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
            break;
        case Exit::CloseBox: {
            // As the window system asks: a close request to the window.
            QCloseEvent request;
            QApplication::sendEvent(window->windowHandle(), &request);
            break;
        }
        }
    });
    // Should the window stay, the loop is ended here and the test fails.
    bool leftRunning = false;
    QTimer guard;
    guard.setSingleShot(true);
    // leftRunning is declared before the timer and so outlives it, which the capture by reference
    // needs.
    connect(&guard, &QTimer::timeout, [&] {
        leftRunning = true;
        QApplication::quit();
    });
    guard.start(20000);

    // quit() from the guard gives 0 as well, so the exit code alone does not tell a normal end
    // from a forced one; leftRunning does.
    QCOMPARE(RunProgram(), 0);
    QVERIFY(!leftRunning);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

QTEST_MAIN(tst_mMain)
#include "tst_mMain.moc"
