// Unsaved edits when the program is ended from outside: SIGTERM keeps them in
// the recovery file and ends the program, the next start offers them back, and
// the session manager's commit request asks or keeps them.

#include "editor/UnsavedRoute.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/WindowControls.h"
#include "ui/RecoveryFile.h"
#include "ui/UnsavedWork.h"
#include "ui/frmMain.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace fernwick;

namespace {

using A = ControlArray;
constexpr int Route = 140; // "Route 201"
// This box is number 0 of an UnsavedRoute: the 53 typed into it comes back as boxes[0].text in the
// SIGTERM test.
const ControlRef WalkRate{A::txtEncRateWalk, 0};

// A window with Route 201 loaded and its walking rate typed over, unsaved.
void editRoute(ArchiveWindow& user) {
    user.write(FixtureArchive::withSavableValues(1));
    user.open(user.path());
    user.clickRow(Route);
    QLineEdit* rate = user.numberBox(WalkRate);
    QTest::mouseClick(rate, Qt::LeftButton);
    // With the old rate selected, the typed 53 replaces it instead of joining its digits.
    rate->selectAll();
    user.type(QStringLiteral("53"));
    // Makes sure the typing counted as an edit; without one the callers would have nothing to keep
    // or to ask about.
    QVERIFY(user.window().isWindowModified());
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with _data
// supplies rows. Tests that touch a recovery file make their own temporary folder, so none finds
// the edits of another.
class tst_UnsavedWork : public QObject {
    Q_OBJECT

private slots:
    void routeComesBackFromTheFile();
    void brokenFileIsNoRoute_data();
    void brokenFileIsNoRoute();
    void sigtermKeepsTheEditsAndEnds();
    void nextStartOffersTheEdits_data();
    void nextStartOffersTheEdits();
    void commitRequest_data();
    void commitRequest();
};

// Compares the route as a whole through operator==. The fields set here differ from each other, so
// one that is lost or swapped on the way shows up.
void tst_UnsavedWork::routeComesBackFromTheFile() {
    QTemporaryDir folder;
    UnsavedRoute route;
    // The lone byte C4 is invalid UTF-8 here, so the path has to survive as raw bytes. The escape
    // ends at the r because r is no hex digit; a letter from a to f in its place would become part
    // of the escape.
    route.archivePath = "/tmp/\xC4rchiv.narc"; // not UTF-8
    route.fileName = "\xC3\x84rchiv.narc";
    route.row = Route;
    route.routeName = "Route 201";
    route.boxes[0].text = "53";
    // Box 5 has a selected value beside its text, boxes 0 and 6 have text alone, so both shapes go
    // through the file.
    route.boxes[5].selected = 396;
    route.boxes[5].text = "Starly";
    route.boxes[6].text = "#65932";
    QVERIFY(RecoveryFile::write(route, folder.path()));
    const std::optional<UnsavedRoute> read = RecoveryFile::read(folder.path());
    QVERIFY(read);
    QVERIFY(*read == route);
}

void tst_UnsavedWork::brokenFileIsNoRoute_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("Route 201");
    QTest::newRow("another format") << QByteArray(R"({"format": "fernwick-encounters"})");
    // The format name is right, but the object is never closed.
    QTest::newRow("cut short") << QByteArray(R"({"format": "fernwick-unsaved-route", "archive_path_bytes": "2f")");
    QTest::newRow("too few boxes")
        << QByteArray(R"({"format": "fernwick-unsaved-route", "archive_path_bytes": "2f61", "file_name": "a",)"
                      R"( "row": 1, "route": "r", "boxes": []})");
    QTest::newRow("a path that is no hex")
        << QByteArray(R"({"format": "fernwick-unsaved-route", "archive_path_bytes": "zz", "file_name": "a",)"
                      R"( "row": 1, "route": "r", "boxes": []})");
}

void tst_UnsavedWork::brokenFileIsNoRoute() {
    QFETCH(QByteArray, text);
    // The view takes its length from the array, so the empty row arrives as zero characters. A
    // refusal is an empty optional, not an exception.
    QVERIFY(!UnsavedRoute::fromJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
}

void tst_UnsavedWork::sigtermKeepsTheEditsAndEnds() {
#ifdef _WIN32
    QSKIP("SIGTERM is a POSIX signal.");
#else
    QTemporaryDir folder;
    ArchiveWindow user;
    editRoute(user);
    const ArchiveWindow::Bytes before = user.onDisk();
    bool ended = false;
    // Has to exist before the signal is raised, since the default action of SIGTERM would end the
    // test process. The callback only sets a flag here. Flag, folder and window are declared
    // earlier and therefore outlive work.
    UnsavedWork work(user.window(), folder.path(), [&ended] { ended = true; });

    QCOMPARE(::raise(SIGTERM), 0);

    // The callback need not have run when raise() returns, so the event loop is kept going until
    // it has. Reading the file right afterwards requires that it was written before the callback.
    QTRY_VERIFY(ended);
    const std::optional<UnsavedRoute> kept = RecoveryFile::read(folder.path());
    QVERIFY(kept);
    QCOMPARE(kept->row, Route);
    QCOMPARE(kept->routeName, std::string("Route 201"));
    QCOMPARE(kept->fileName, std::string("d_enc_data.narc"));
    QCOMPARE(kept->archivePath, user.path().toStdString());
    QCOMPARE(kept->boxes[0].text, std::string("53"));
    QCOMPARE(user.onDisk(), before); // kept aside, not saved
#endif
}

void tst_UnsavedWork::nextStartOffersTheEdits_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restored");
    // The button behind Restore is QMessageBox::Ok. Buttons travel through the table as int and
    // are cast back in the test.
    QTest::newRow("Restore") << int(QMessageBox::Ok) << true;
    QTest::newRow("Discard") << int(QMessageBox::Discard) << false;
}

void tst_UnsavedWork::nextStartOffersTheEdits() {
    QFETCH(int, answer);
    QFETCH(bool, restored);
    QTemporaryDir folder;
    QTemporaryDir archives; // the archive outlives the window that edited it
    const QString archive = archives.filePath(QStringLiteral("d_enc_data.narc"));
    FixtureArchive::withSavableValues(1).writeTo(archive.toStdString());
    const ArchiveWindow::Bytes onDisk = FixtureArchive::readFile(archive.toStdString());
    {
        // The run that was ended: its window and its questions are gone.
        ArchiveWindow before;
        // Repeats the steps of editRoute, because that helper writes and opens the window's own
        // archive and this test needs one that is still there for the second window.
        before.open(archive);
        before.clickRow(Route);
        QLineEdit* rate = before.numberBox(WalkRate);
        QTest::mouseClick(rate, Qt::LeftButton);
        rate->selectAll();
        before.type(QStringLiteral("53"));
        const std::optional<UnsavedRoute> route = before.window().unsavedRoute();
        QVERIFY(route);
        QVERIFY(RecoveryFile::write(*route, folder.path()));
    }

    ArchiveWindow next;
    // Has to be set before offer(), which puts the question and acts on the answer within the one
    // call.
    next.catcher().answerWith(static_cast<QMessageBox::StandardButton>(answer));
    QCOMPARE(RecoveryFile::offer(next.window(), folder.path()), restored);

    QCOMPARE(next.catcher().warnings().size(), 1);
    QCOMPARE(next.catcher().warnings().front().text,
             QStringLiteral("Fernwick was closed with unsaved changes to Route 201 of d_enc_data.narc."));
    QCOMPARE(next.catcher().warnings().front().buttons, QMessageBox::Ok | QMessageBox::Discard);
    QVERIFY(!QFile::exists(RecoveryFile::path(folder.path())));
    // The test opens nothing in this window, so an open file comes from offer(): Restore opens the
    // archive again, Discard leaves the window without one.
    QCOMPARE(next.window().openedFile() != nullptr, restored);
    if (restored) {
        QCOMPARE(next.selectedRow(), Route);
        QCOMPARE(next.numberBox(WalkRate)->text(), QStringLiteral("53"));
        // Restored edits are unsaved edits again: the window is marked as modified while the
        // archive's bytes stay as they were.
        QVERIFY(next.window().isWindowModified());
    }
    QCOMPARE(FixtureArchive::readFile(archive.toStdString()), onDisk);
    // Offered once: nothing is left to offer at the start after.
    QVERIFY(!RecoveryFile::offer(next.window(), folder.path()));
}

void tst_UnsavedWork::commitRequest_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("mayEnd");
    QTest::addColumn<bool>("kept"); // the recovery file written
    // Cancel is the telling answer where no question is due: a question that came up after all
    // would stop the logout and turn mayEnd false. The last row uses it the same way.
    QTest::newRow("no edits") << false << true << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("asked, Cancel stops the logout") << true << true << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("asked, Discard") << true << true << int(QMessageBox::Discard) << true << false;
    QTest::newRow("no question allowed: kept") << true << false << int(QMessageBox::Cancel) << true << true;
}

void tst_UnsavedWork::commitRequest() {
    QFETCH(bool, edited);
    QFETCH(bool, mayAsk);
    QFETCH(int, answer);
    QFETCH(bool, mayEnd);
    QFETCH(bool, kept);
    QTemporaryDir folder;
    ArchiveWindow user;
    if (edited) {
        editRoute(user);
    } else {
        user.write(FixtureArchive::withSavableValues(1));
        user.open(user.path());
        user.clickRow(Route);
    }
    UnsavedWork work(user.window(), folder.path(), [] {});
    user.catcher().answerWith(static_cast<QMessageBox::StandardButton>(answer));

    QCOMPARE(work.answerCommitRequest(mayAsk), mayEnd);

    // A question needs both edits and permission. In the last row edited is true and mayAsk false,
    // which gives 0 questions, a written recovery file and leave to end.
    QCOMPARE(user.catcher().warnings().size(), edited && mayAsk ? 1 : 0);
    QCOMPARE(QFile::exists(RecoveryFile::path(folder.path())), kept);
    // Answering the request does not clear the edits; even after Discard the window still counts
    // as modified.
    QCOMPARE(user.window().isWindowModified(), edited);
}

QTEST_MAIN(tst_UnsavedWork)
#include "tst_UnsavedWork.moc"
