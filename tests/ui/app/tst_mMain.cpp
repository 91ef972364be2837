// Start-up and exit: what preparing the application gives it, that a failing
// look does not stop start-up, that the program ends with its main window; the
// command line: a file named there opened at start, --help and --version
// answered by the real program without a window.
#include "tests/support/FixtureArchive.h"
#include "tests/ui/WarningCatcher.h"
#include "editor/UnsavedRoute.h"
#include "ui/app/RecoveryFile.h"
#include "ui/window/frmMain.h"
#include "ui/app/mMain.h"
#include "ui/common/ProgramIcon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

using namespace fernwick;

namespace {

enum class Exit { MenuItem, CtrlQ, CloseBox };

// Edits of Route 201 of the archive, kept in the folder as SIGTERM keeps them.
QByteArray keepEdits(const QString& archive, const QString& folder) {
    UnsavedRoute route;
    route.archivePath = QFile::encodeName(archive).toStdString();
    route.fileName = "d_enc_data.narc";
    route.row = 140;
    route.routeName = "Route 201";
    route.game = DsGame::Diamond;
    route.fields.push_back({{ControlArray::txtEncRateWalk, 0}, 0, {"53", -1}});
    if (!RecoveryFile::write(route, folder))
        return {};
    QFile file(RecoveryFile::path(folder));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Should the program go on running, its loop is ended after a while and the
// test fails.
struct RunGuard {
    bool leftRunning = false;
    QTimer timer;
    RunGuard() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            leftRunning = true;
            QApplication::quit();
        });
        timer.start(20000);
    }
};

#ifdef __linux__
// The program itself, offscreen, with its data folder in `dataHome`.
void startProgram(QProcess& program, const QString& dataHome, const QString& file) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // The program's settings too (the file joins its recent files), beside its data.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QFileInfo(dataHome).dir().filePath(QStringLiteral("settings")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(FERNWICK_PROGRAM), {file});
}

// Whether the process has a handler for SIGTERM: Linux lists the signals a
// process catches in /proc/PID/status.
bool catchesSigterm(const QProcess& program) {
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1))) != 0;
    }
    return false;
}
#endif

} // namespace

Q_DECLARE_METATYPE(Exit)
Q_DECLARE_METATYPE(StartRequest::Kind)

class tst_mMain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void preparingGivesNameVersionAndIcon_data();
    void preparingGivesNameVersionAndIcon();
    void theLookIsFusion();
    void iconIsTheDrawnOne();
    void mainWindowIsShownWithoutOwner();
    void programEndsWithTheMainWindow_data();
    void programEndsWithTheMainWindow();
    void closingTheWindowWhileTheRecoveryQuestionShows();
    void commandLine_data();
    void commandLine();
    void fileOnTheCommandLineIsOpened();
    void fileNameThatIsNotUtf8IsOpened();
    void programEndsOnSigterm_data();
    void programEndsOnSigterm();
    void programAnswersWithoutAWindow_data();
    void programAnswersWithoutAWindow();
};

// The start offers and keeps unsaved edits in the data folder
// (RecoveryFile::defaultFolder). CTest gives the test a home and folders of its
// own; run by hand, Qt's test mode keeps the data and the settings in
// ~/.qttest all the same, away from the user's own unsaved-route.json and
// recent files.
void tst_mMain::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

void tst_mMain::preparingGivesNameVersionAndIcon_data() {
    QTest::addColumn<std::function<void()>>("look");
    QTest::newRow("the look succeeds") << std::function<void()>([] {});
    QTest::newRow("the look throws")
        << std::function<void()>([] { throw std::runtime_error("no comctl32"); });
    QTest::newRow("the look throws anything") << std::function<void()>([] { throw 42; });
    QTest::newRow("the style is missing") << std::function<void()>(
        [] { (void)QApplication::setStyle(QStringLiteral("no such style")); });
}

// Whatever the look step does, start-up goes on and shows the main window.
void tst_mMain::preparingGivesNameVersionAndIcon() {
    QFETCH(std::function<void()>, look);
    QApplication::setApplicationName(QString());
    QApplication::setApplicationVersion(QString());
    QApplication::setWindowIcon(QIcon());
    QApplication::setQuitOnLastWindowClosed(false);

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
    delete window.data();
}

void tst_mMain::theLookIsFusion() {
    QVERIFY(QApplication::setStyle(QStringLiteral("Windows")) != nullptr);
    PrepareApplication();
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
}

void tst_mMain::iconIsTheDrawnOne() {
    const QImage drawn(QStringLiteral(FERNWICK_ICON_PNG));
    QCOMPARE(drawn.size(), QSize(48, 48));
    const QImage shown = ProgramIcon().pixmap(QSize(48, 48)).toImage();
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
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<frmMain*>(top))
                window = main;
        QVERIFY(window != nullptr);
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
    const RunGuard guard;

    QTemporaryDir data; // no edits kept there, and never the user's own folder
    QCOMPARE(RunProgram(QString(), data.path()), 0);
    QVERIFY(!guard.leftRunning);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

// A logout closes the main window while the recovery question shows: the
// question goes with its window, the program ends as at any other close, and
// the edits stay kept for the next start.
void tst_mMain::closingTheWindowWhileTheRecoveryQuestionShows() {
    PrepareApplication();
    QTemporaryDir data;
    const QByteArray kept = keepEdits(data.filePath(QStringLiteral("d_enc_data.narc")), data.path());
    QVERIFY(!kept.isEmpty());

    bool asked = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || asked)
            return;
        asked = box->text().startsWith(QStringLiteral("Fernwick was closed with unsaved changes"));
        QVERIFY(box->parentWidget() != nullptr);
        // As the window system asks at a logout: a close request to the main window.
        QCloseEvent request;
        QApplication::sendEvent(box->parentWidget()->window()->windowHandle(), &request);
    });
    closer.start(10);
    const RunGuard guard;

    QCOMPARE(RunProgram(QString(), data.path()), 0);
    QVERIFY(asked);
    QVERIFY(!guard.leftRunning);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    QCOMPARE(contentsOf(RecoveryFile::path(data.path())), kept);
}

void tst_mMain::commandLine_data() {
    QTest::addColumn<QStringList>("arguments"); // after the program's own path
    QTest::addColumn<StartRequest::Kind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text"); // what the text holds, in part

    using Kind = StartRequest::Kind;
    const QString here = QDir::currentPath();
    QTest::newRow("nothing") << QStringList() << Kind::Run << "" << "";
#ifdef Q_OS_WIN
    // Windows names a drive in every absolute path; "/data" would be on the
    // current one.
    const QString absolute = QStringLiteral("C:/data/d_enc_data.narc");
#else
    const QString absolute = QStringLiteral("/data/d_enc_data.narc");
#endif
    QTest::newRow("a file") << QStringList{absolute} << Kind::Run << absolute << "";
    QTest::newRow("a file named from here")
        << QStringList{"roms/Diamond.nds"} << Kind::Run << here + "/roms/Diamond.nds" << "";
    QTest::newRow("a file whose name starts with a dash, after --")
        << QStringList{"--", "-odd.narc"} << Kind::Run << here + "/-odd.narc" << "";
    QTest::newRow("--version") << QStringList{"--version"} << Kind::Version << "" << "Fernwick 1.1\n";
    QTest::newRow("--version before a file") << QStringList{"--version", "x.narc"} << Kind::Version << ""
                                             << "Fernwick 1.1\n";
    QTest::newRow("--help") << QStringList{"--help"} << Kind::Help << "" << "[FILE]";
    QTest::newRow("-h") << QStringList{"-h"} << Kind::Help << "" << "--version";
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << Kind::Mistake << "" << "bogus";
    QTest::newRow("--help-all is not offered") << QStringList{"--help-all"} << Kind::Mistake << ""
                                               << "help-all";
    QTest::newRow("two files") << QStringList{"a.narc", "b.nds"} << Kind::Mistake << ""
                               << "one file at a time, not 2";
}

void tst_mMain::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(StartRequest::Kind, kind);
    QFETCH(QString, file);
    QFETCH(QString, text);
    arguments.prepend(QStringLiteral("fernwick"));

    const StartRequest request = ReadCommandLine(arguments);

    QCOMPARE(request.kind, kind);
    QCOMPARE(request.file, file);
    QVERIFY2(request.text.contains(text), qPrintable(request.text));
    if (kind == StartRequest::Kind::Mistake)
        QVERIFY2(request.text.contains(QStringLiteral("fernwick --help")), qPrintable(request.text));
}

// As File > Open does it: the archive is in use, its routes wait to be picked;
// a file that cannot be opened is told of in Open's own warning, and the window
// is there all the same.
void tst_mMain::fileOnTheCommandLineIsOpened() {
    QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("d_enc_data.narc"));
    FixtureArchive::withSavableValues(1).writeTo(std::filesystem::path(archive.toStdString()));
    WarningCatcher warnings;

    const QPointer<frmMain> opened = ShowMainWindow(archive);
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->archivePath(), archive);
    QVERIFY(opened->findChild<QListWidget*>(QStringLiteral("lstRoutes"))->isEnabled());
    QVERIFY(warnings.texts().isEmpty());
    delete opened.data();

    const QString missing = folder.filePath(QStringLiteral("p_enc_data.narc"));
    const QPointer<frmMain> refused = ShowMainWindow(missing);
    QVERIFY(refused->isVisible());
    QVERIFY(refused->archivePath().isEmpty());
    QCOMPARE(warnings.texts().size(), 1);
    QVERIFY2(warnings.texts().front().startsWith(QStringLiteral("Could not open \u201C") + missing + u'\u201D'),
             qPrintable(warnings.texts().front()));
    QVERIFY(warnings.texts().front().endsWith(QStringLiteral("Nothing was changed.")));
    delete refused.data();
}

// A path written under another encoding than UTF-8 (Latin-1 "Ärchiv") names
// its file: the command line's bytes reach the file system as they were.
void tst_mMain::fileNameThatIsNotUtf8IsOpened() {
#ifdef _WIN32
    QSKIP("Windows passes the command line as wide characters.");
#else
    // The archive keeps its own name, which tells its game; its folder is "Ärchiv".
    QTemporaryDir folder;
    const QByteArray inside = QFile::encodeName(folder.path()) + "/\xC4rchiv";
    QVERIFY(std::filesystem::create_directory(std::filesystem::path(inside.toStdString())));
    // QTemporaryDir removes what Qt can name, which a name that is not UTF-8 is not.
    struct RemovedAtEnd {
        std::filesystem::path path;
        ~RemovedAtEnd() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } const removed{inside.toStdString()};
    const QByteArray name = inside + "/d_enc_data.narc";
    FixtureArchive::withSavableValues(1).writeTo(std::filesystem::path(name.toStdString()));
    WarningCatcher warnings;
    QByteArray program("fernwick");
    QByteArray file = name;
    char* argv[] = {program.data(), file.data()};

    const StartRequest request = ReadCommandLine(ProgramArguments(2, argv));
    QCOMPARE(request.kind, StartRequest::Kind::Run);
    const QPointer<frmMain> opened = ShowMainWindow(request.file);
    QVERIFY2(warnings.texts().isEmpty(), qPrintable(warnings.texts().join(u'\n')));
    QVERIFY(opened->openedFile() != nullptr);
    QCOMPARE(QByteArray::fromStdString(opened->openedFile()->path.string()), name);
    QVERIFY(opened->findChild<QListWidget*>(QStringLiteral("lstRoutes"))->isEnabled());
    delete opened.data();
#endif
}

void tst_mMain::programEndsOnSigterm_data() {
    QTest::addColumn<bool>("edits"); // edits of an earlier run kept in the recovery file
    QTest::newRow("nothing kept") << false;
    QTest::newRow("while the recovery question shows") << true;
}

// The program takes SIGTERM and ends with 128 + 15. Its handler keeps unsaved
// edits in the recovery file, of which this run has none: nothing is left
// behind, and edits an earlier run kept, whose question is showing, stay as
// they were, to be offered at the next start. The signal is sent once the
// process has its handler: Linux lists the signals a process catches in
// /proc/PID/status.
void tst_mMain::programEndsOnSigterm() {
#ifndef __linux__
    QSKIP("Whether the handler is in place is read from Linux's /proc.");
#else
    QFETCH(bool, edits);
    QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("d_enc_data.narc"));
    FixtureArchive::withSavableValues(1).writeTo(std::filesystem::path(archive.toStdString()));
    const QString data = folder.filePath(QStringLiteral("data/Fernwick"));
    const QByteArray kept = edits ? keepEdits(archive, data) : QByteArray();
    QCOMPARE(kept.isEmpty(), !edits);
    QProcess program;
    startProgram(program, folder.filePath(QStringLiteral("data")), archive);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(program), 30000);
    if (edits) {
        // The question comes once the event loop runs, at once after the handler.
        QTest::qWait(1500);
    }

    program.terminate(); // SIGTERM
    QVERIFY2(program.waitForFinished(30000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 128 + SIGTERM);
    QCOMPARE(contentsOf(RecoveryFile::path(data)), kept);
    QCOMPARE(QFile::exists(RecoveryFile::path(data)), edits);
#endif
}

void tst_mMain::programAnswersWithoutAWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Fernwick 1.1\n"
                               << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: "
                            << "";
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << 1 << ""
                                       << "Unknown option 'bogus'.";
}

// The program itself, as CI and a shell run it: it answers and ends at once,
// without opening a window (one would keep it running).
void tst_mMain::programAnswersWithoutAWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcess program;
    program.start(QStringLiteral(FERNWICK_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
#ifdef Q_OS_WIN
    printed.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // the output's text mode
#endif
    const QString complained = QString::fromLocal8Bit(program.readAllStandardError());
    if (output.isEmpty() || output.endsWith(u'\n'))
        QCOMPARE(printed, output);
    else
        QVERIFY2(printed.startsWith(output), qPrintable(printed));
    QVERIFY2(complained.contains(errors), qPrintable(complained));
    if (QTest::currentDataTag() == QByteArray("--help")) {
        for (const char* item : {"[FILE]", "--help", "--version"})
            QVERIFY2(printed.contains(QLatin1String(item)), qPrintable(printed));
    }
}

QTEST_MAIN(tst_mMain)
#include "tst_mMain.moc"
