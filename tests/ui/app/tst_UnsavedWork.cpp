// Unsaved edits when the program is ended from outside: SIGTERM keeps them in
// the recovery file and ends the program; the next start offers them back and
// merges them with the file as it is then, refuses a file that is not the one
// they were made to, and refuses a recovery file it cannot trust without
// waiting on it; the session manager's commit request asks or keeps them.

#include "editor/UnsavedRoute.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/WindowControls.h"
#include "ui/app/RecoveryFile.h"
#include "ui/window/StatusMessages.h"
#include "ui/app/UnsavedWork.h"
#include "ui/window/frmMain.h"

#include <QComboBox>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace fernwick;

namespace {

using A = ControlArray;
using Bytes = ArchiveWindow::Bytes;
constexpr int Route = 140; // "Route 201"
constexpr ArchiveOffset Block = 1516 + 424 * Route;
constexpr ArchiveOffset WalkRateAt = Block;
constexpr ArchiveOffset SurfRateAt = Block + 204;
constexpr ArchiveOffset ShellosAt = Block + 140;
const ControlRef WalkRate{A::txtEncRateWalk, 0};
const ControlRef SurfRate{A::txtEncRateSurf, 0};

// Types a new rate over the box's text.
void typeRate(ArchiveWindow& user, ControlRef box, const QString& rate) {
    QLineEdit* line = user.numberBox(box);
    QTest::mouseClick(line, Qt::LeftButton);
    line->selectAll();
    user.type(rate);
}

// A window with Route 201 loaded and its walking rate typed over, unsaved.
void editRoute(ArchiveWindow& user) {
    user.write(FixtureArchive::withSavableValues(1));
    user.open(user.path());
    user.clickRow(Route);
    typeRate(user, WalkRate, QStringLiteral("53"));
    QVERIFY(user.window().isWindowModified());
}

// The run that was ended: a window that opens `archive`, loads Route 201,
// lets `edit` change it and keeps the edits in `folder` as SIGTERM does. Its
// window and questions are gone when this returns.
void keepEdits(const QString& archive, const QString& folder, const std::function<void(ArchiveWindow&)>& edit) {
    ArchiveWindow before;
    before.open(archive);
    before.clickRow(Route);
    edit(before);
    UnsavedWork work(before.window(), folder, [] {});
    work.keepUnsavedRoute();
    QVERIFY(QFile::exists(RecoveryFile::path(folder)));
}

// Another program's change to a file, in place.
void changeFile(const QString& path, ArchiveOffset at, std::uint8_t value) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(at));
    QCOMPARE(file.write(reinterpret_cast<const char*>(&value), 1), qint64{1});
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `action` on a thread of its own; should it still wait after a while
// (on a FIFO's writer), the FIFO at `fifo` is given a writer that closes at
// once, which ends the wait, and false is returned.
bool endsWithoutWaiting(const std::function<void()>& action, [[maybe_unused]] const QString& fifo) {
    std::future<void> done = std::async(std::launch::async, action);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        done.get();
        return true;
    }
#ifndef _WIN32
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
#endif
    done.get();
    return false;
}

enum class Unsafe { Fifo, Directory, Symlink, Oversize, Damaged, FirstLayout };

// Puts what the case names at the recovery file's path; true when it is a
// regular file, which is moved aside.
bool makeUnsafe(Unsafe kind, const QString& folder) {
    const QString at = RecoveryFile::path(folder);
    switch (kind) {
    case Unsafe::Fifo:
#ifndef _WIN32
        (void)::mkfifo(QFile::encodeName(at).constData(), 0600);
#endif
        return false;
    case Unsafe::Directory:
        QDir().mkpath(at);
        return false;
    case Unsafe::Symlink: {
        UnsavedRoute route;
        route.archivePath = "/nowhere.narc";
        route.row = Route;
        const QString target = QDir(folder).filePath(QStringLiteral("elsewhere.json"));
        QFile file(target);
        (void)file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(route.toJson()));
        file.close();
        QFile::link(target, at);
        return false;
    }
    case Unsafe::Oversize:
    case Unsafe::Damaged:
    case Unsafe::FirstLayout: {
        QFile file(at);
        (void)file.open(QIODevice::WriteOnly);
        if (kind == Unsafe::Oversize)
            file.write(QByteArray((1 << 20) + 1, ' '));
        else if (kind == Unsafe::Damaged)
            file.write("{\"format\": \"fernwick-unsaved-route\", \"version\": 2, \"archive_path_bytes\": \"2f");
        else
            file.write(R"({"format": "fernwick-unsaved-route", "archive_path_bytes": "2f612e6e617263",)"
                       R"( "file_name": "a.narc", "row": 140, "route": "Route 201",)"
                       R"( "boxes": [{"text": "53", "selected": -1}]})");
        return true;
    }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Unsafe)
Q_DECLARE_METATYPE(RecoveryFile::Answer)

class tst_UnsavedWork : public QObject {
    Q_OBJECT

private slots:
    void routeComesBackFromTheFile();
    void writeNeverFollowsALink();
    void refusedText_data();
    void refusedText();
    void unsafeFileIsRefusedWithoutWaiting_data();
    void unsafeFileIsRefusedWithoutWaiting();
    void sigtermKeepsTheEditsAndEnds();
    void nextStartOffersTheEdits_data();
    void nextStartOffersTheEdits();
    void restoreMergesWithTheFileAsItIsNow_data();
    void restoreMergesWithTheFileAsItIsNow();
    void restoreRefusesAFileThatIsNotTheOne_data();
    void restoreRefusesAFileThatIsNotTheOne();
    void formsEditsComeBack();
    void commitRequest_data();
    void commitRequest();
};

void tst_UnsavedWork::routeComesBackFromTheFile() {
    QTemporaryDir folder;
    UnsavedRoute route;
    route.archivePath = "/roms/\xC4rchiv.nds"; // not UTF-8
    route.fileName = "\xC3\x84rchiv.nds";
    route.row = Route;
    route.routeName = "Route 201";
    route.kind = EncounterFile::Kind::Rom;
    route.gameCode = "APAE";
    route.game = DsGame::Pearl;
    route.fields.push_back({WalkRate, 20, {"53", -1}});
    route.fields.push_back({{A::cboPokeGR, 1}, 41, {"Starly", 396}});
    route.fields.push_back({{A::cboPokeSurf, 2}, 7, {"#65932", -1}});
    route.forms.push_back({FormWords::Word::Shellos, 0, 1});
    route.forms.push_back({FormWords::Word::Unown, 70000, std::nullopt});
    QVERIFY(RecoveryFile::write(route, folder.path()));
    std::string problem;
    const std::optional<UnsavedRoute> read = RecoveryFile::read(folder.path(), problem);
    QVERIFY2(read, problem.c_str());
    QVERIFY(*read == route);

    // A folder without the file keeps nothing, and says nothing against it.
    QTemporaryDir empty;
    QVERIFY(!RecoveryFile::read(empty.path(), problem));
    QVERIFY(problem.empty());
}

// A link at the file's path is refused, not followed: the edits never go
// into the file it leads to.
void tst_UnsavedWork::writeNeverFollowsALink() {
#ifdef _WIN32
    QSKIP("A symbolic link needs a privilege on Windows.");
#else
    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath(QStringLiteral("elsewhere.json"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    QVERIFY(QFile::link(target, RecoveryFile::path(folder.path())));
    UnsavedRoute route;
    route.archivePath = "/roms/a.narc";
    route.row = Route;

    QVERIFY(!RecoveryFile::write(route, folder.path()));

    QCOMPARE(contentsOf(target), QByteArray("kept"));
    QVERIFY(QFileInfo(RecoveryFile::path(folder.path())).isSymLink());
#endif
}

void tst_UnsavedWork::refusedText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem"); // in part
    const QByteArray head = R"({"format": "fernwick-unsaved-route", "version": 2, "archive_path_bytes": "2f61",)"
                            R"( "file_name": "a", "route": "r", "kind": "archive", "game_code": "",)"
                            R"( "game": "diamond", "forms": [], )";
    const QString damaged = QStringLiteral("it is damaged");
    QTest::newRow("empty") << QByteArray() << "it is damaged: it is not whole JSON text.";
    QTest::newRow("not JSON") << QByteArray("Route 201") << "it is damaged: it is not whole JSON text.";
    QTest::newRow("another format") << QByteArray(R"({"format": "fernwick-encounters"})")
                                    << "not a file of unsaved changes";
    QTest::newRow("JSON but no object") << QByteArray("[1, 2]") << "not a file of unsaved changes";
    QTest::newRow("the first layout, every box")
        << QByteArray(R"({"format": "fernwick-unsaved-route", "archive_path_bytes": "2f61", "file_name": "a",)"
                      R"( "row": 1, "route": "r", "boxes": []})")
        << "earlier version of Fernwick, which kept every box";
    QTest::newRow("a later layout") << QByteArray(R"({"format": "fernwick-unsaved-route", "version": 3})")
                                    << "another version of Fernwick";
    QTest::newRow("cut short") << head << damaged;
    QTest::newRow("a whole one, for contrast") << head + R"("row": 140, "fields": []})" << "";
    QTest::newRow("a row of no route") << head + R"("row": 183, "fields": []})" << damaged;
    QTest::newRow("an offset of no field")
        << head + R"("row": 140, "fields": [{"offset": 1, "loaded": 0, "text": "5", "selected": -1}]})" << damaged;
    QTest::newRow("a row that is no whole number") << head + R"("row": 1e300, "fields": []})" << damaged;
    QTest::newRow("a species past its type")
        << head + R"("row": 140, "fields": [{"offset": 8, "loaded": 0, "text": "", "selected": 3000000000}]})"
        << damaged;
    QTest::newRow("a field twice")
        << head + R"("row": 140, "fields": [{"offset": 0, "loaded": 0, "text": "5", "selected": -1},)"
                  R"( {"offset": 0, "loaded": 0, "text": "6", "selected": -1}]})"
        << damaged;
    QTest::newRow("a choice no list has")
        << QByteArray(head).replace(R"("forms": [])", R"("forms": [{"word": "rate_form0", "loaded": 0, "choice": 2}])") +
               R"("row": 140, "fields": []})"
        << damaged;
    QTest::newRow("a path that is no hex")
        << QByteArray(head).replace(R"("2f61")", R"("zz")") + R"("row": 140, "fields": []})" << damaged;
    QTest::newRow("a game of none") << QByteArray(head).replace(R"("diamond")", R"("emerald")") +
                                           R"("row": 140, "fields": []})"
                                    << damaged;
}

void tst_UnsavedWork::refusedText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    std::string said;
    const std::optional<UnsavedRoute> route =
        UnsavedRoute::fromJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), said);
    QCOMPARE(route.has_value(), problem.isEmpty());
    QVERIFY2(QString::fromStdString(said).contains(problem), said.c_str());
    if (!route)
        QVERIFY(said.back() == '.');
}

void tst_UnsavedWork::unsafeFileIsRefusedWithoutWaiting_data() {
    QTest::addColumn<Unsafe>("kind");
    QTest::addColumn<QString>("problem"); // in part
#ifndef _WIN32
    QTest::newRow("a FIFO") << Unsafe::Fifo << "it is a FIFO (named pipe), not a file.";
    QTest::newRow("a symbolic link") << Unsafe::Symlink << "it is a symbolic link";
#endif
    QTest::newRow("a directory") << Unsafe::Directory << "it is a directory, not a file.";
    QTest::newRow("longer than 1 MiB") << Unsafe::Oversize << "it is 1048577 bytes long";
    QTest::newRow("damaged") << Unsafe::Damaged << "it is damaged";
    QTest::newRow("the first layout") << Unsafe::FirstLayout << "earlier version of Fernwick";
}

// What the start finds at the recovery file's path is refused at once, with a
// warning that names the file and why; a regular file is moved aside, where
// it can be looked at, and anything else is left where it is. Nothing is opened.
void tst_UnsavedWork::unsafeFileIsRefusedWithoutWaiting() {
    QFETCH(Unsafe, kind);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    const bool regular = makeUnsafe(kind, folder.path());
    QVERIFY(QFileInfo(RecoveryFile::path(folder.path())).exists() ||
            QFileInfo(RecoveryFile::path(folder.path())).isSymLink());
    const QByteArray kept = regular ? contentsOf(RecoveryFile::path(folder.path())) : QByteArray();

    std::string said;
    QVERIFY2(endsWithoutWaiting([&] { (void)RecoveryFile::read(folder.path(), said); },
                                RecoveryFile::path(folder.path())),
             "reading the recovery file waited");
    QVERIFY2(QString::fromStdString(said).contains(problem), said.c_str());

    ArchiveWindow next;
    QCOMPARE(RecoveryFile::offer(next.window(), folder.path()), RecoveryFile::Answer::NothingKept);
    QCOMPARE(next.catcher().warnings().size(), 1);
    const QString warning = next.catcher().warnings().front().text;
    QVERIFY2(warning.startsWith(QStringLiteral("Fernwick could not read the unsaved changes kept by an earlier run in "
                                               "\u201C") +
                                QDir::toNativeSeparators(RecoveryFile::path(folder.path()))),
             qPrintable(warning));
    QVERIFY2(warning.contains(problem), qPrintable(warning));
    QVERIFY(warning.endsWith(QStringLiteral("Nothing was restored.")));
    QVERIFY(next.window().openedFile() == nullptr);
    if (regular) {
        QVERIFY(!QFileInfo::exists(RecoveryFile::path(folder.path())));
        QCOMPARE(contentsOf(RecoveryFile::asidePath(folder.path())), kept);
        // Set aside, it is not met at the next start.
        QCOMPARE(RecoveryFile::offer(next.window(), folder.path()), RecoveryFile::Answer::NothingKept);
        QCOMPARE(next.catcher().warnings().size(), 1);
    } else {
        QVERIFY(QFileInfo(RecoveryFile::path(folder.path())).exists() ||
                QFileInfo(RecoveryFile::path(folder.path())).isSymLink());
        QVERIFY(!QFileInfo::exists(RecoveryFile::asidePath(folder.path())));
    }
}

void tst_UnsavedWork::sigtermKeepsTheEditsAndEnds() {
#ifdef _WIN32
    QSKIP("SIGTERM is a POSIX signal.");
#else
    QTemporaryDir folder;
    ArchiveWindow user;
    editRoute(user);
    const Bytes before = user.onDisk();
    bool ended = false;
    UnsavedWork work(user.window(), folder.path(), [&ended] { ended = true; });

    QCOMPARE(::raise(SIGTERM), 0);

    QTRY_VERIFY(ended);
    std::string problem;
    const std::optional<UnsavedRoute> kept = RecoveryFile::read(folder.path(), problem);
    QVERIFY2(kept, problem.c_str());
    QCOMPARE(kept->row, Route);
    QCOMPARE(kept->routeName, std::string("Route 201"));
    QCOMPARE(kept->fileName, std::string("d_enc_data.narc"));
    QCOMPARE(kept->archivePath, user.path().toStdString());
    QVERIFY(kept->game == DsGame::Diamond);
    QVERIFY(kept->kind == EncounterFile::Kind::Archive);
    // The one box the user changed, with what the file held.
    QCOMPARE(kept->fields.size(), std::size_t{1});
    QVERIFY(kept->fields.front().box == WalkRate);
    QCOMPARE(kept->fields.front().loaded, std::int64_t{before[WalkRateAt]});
    QCOMPARE(kept->fields.front().edited.text, std::string("53"));
    QVERIFY(kept->forms.empty());
    QCOMPARE(user.onDisk(), before); // kept aside, not saved
#endif
}

void tst_UnsavedWork::nextStartOffersTheEdits_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<RecoveryFile::Answer>("result");
    QTest::newRow("Restore") << int(QMessageBox::Ok) << RecoveryFile::Answer::Restored;
    QTest::newRow("Discard") << int(QMessageBox::Discard) << RecoveryFile::Answer::NotRestored;
}

void tst_UnsavedWork::nextStartOffersTheEdits() {
    QFETCH(int, answer);
    QFETCH(RecoveryFile::Answer, result);
    const bool restored = result == RecoveryFile::Answer::Restored;
    QTemporaryDir folder;
    QTemporaryDir archives; // the archive outlives the window that edited it
    const QString archive = archives.filePath(QStringLiteral("d_enc_data.narc"));
    FixtureArchive::withSavableValues(1).writeTo(archive.toStdString());
    const Bytes onDisk = FixtureArchive::readFile(archive.toStdString());
    keepEdits(archive, folder.path(), [](ArchiveWindow& user) { typeRate(user, WalkRate, QStringLiteral("53")); });

    ArchiveWindow next;
    next.catcher().answerWith(static_cast<QMessageBox::StandardButton>(answer));
    QCOMPARE(RecoveryFile::offer(next.window(), folder.path()), result);

    QCOMPARE(next.catcher().warnings().size(), 1);
    const WarningCatcher::Warning& asked = next.catcher().warnings().front();
    QCOMPARE(asked.text, QStringLiteral("Fernwick was closed with unsaved changes to Route 201 of d_enc_data.narc."));
    QCOMPARE(asked.buttons, QMessageBox::Ok | QMessageBox::Discard);
    QVERIFY(asked.captions.contains(QStringLiteral("Restore")));
    QVERIFY(asked.captions.contains(QStringLiteral("Discard")));
    QVERIFY(!QFile::exists(RecoveryFile::path(folder.path())));
    QCOMPARE(next.window().openedFile() != nullptr, restored);
    if (restored) {
        QCOMPARE(next.selectedRow(), Route);
        QCOMPARE(next.numberBox(WalkRate)->text(), QStringLiteral("53"));
        QVERIFY(next.window().isWindowModified());
        // The status line tells of the restore, once the event loop has run too.
        QCoreApplication::processEvents();
        QCOMPARE(next.window().findChild<StatusMessages*>()->message(),
                 QStringLiteral("Restored the unsaved changes to Route 201 of d_enc_data.narc; Save Route writes them"));
    }
    QCOMPARE(FixtureArchive::readFile(archive.toStdString()), onDisk);
    // Answered once: nothing is left to offer at the start after.
    QCOMPARE(RecoveryFile::offer(next.window(), folder.path()), RecoveryFile::Answer::NothingKept);
}

void tst_UnsavedWork::restoreMergesWithTheFileAsItIsNow_data() {
    QTest::addColumn<int>("walk");   // the walking rate another program wrote meanwhile; -1 for none
    QTest::addColumn<QString>("note"); // the note after the restore, in part; empty for none
    QTest::newRow("another field changed") << -1 << "";
    QTest::newRow("the same field changed too") << 77
                                                << "Another program changed a value you had changed too: "
                                                   "ENCOUNTER RATE, Walk (77 in the file, 53 restored).";
    QTest::newRow("the same field given the user's value") << 53 << "The file holds one of your changes already.";
}

// Between the end of the run and the next start another program changed the
// surf rate (and in two cases the walking rate the user had changed): the
// surf rate shows the file's value and stays so, the user's walking rate
// comes back as an unsaved edit; where the other program changed it too, the
// save asks, as any save asks about a field both changed.
void tst_UnsavedWork::restoreMergesWithTheFileAsItIsNow() {
    QFETCH(int, walk);
    QFETCH(QString, note);
    QTemporaryDir folder;
    QTemporaryDir archives;
    const QString archive = archives.filePath(QStringLiteral("d_enc_data.narc"));
    FixtureArchive::withSavableValues(1).writeTo(archive.toStdString());
    keepEdits(archive, folder.path(), [](ArchiveWindow& user) { typeRate(user, WalkRate, QStringLiteral("53")); });
    changeFile(archive, SurfRateAt, 44);
    if (walk >= 0)
        changeFile(archive, WalkRateAt, static_cast<std::uint8_t>(walk));
    const Bytes changed = FixtureArchive::readFile(archive.toStdString());

    ArchiveWindow next;
    next.catcher().answerWith(QMessageBox::Ok);
    QCOMPARE(RecoveryFile::offer(next.window(), folder.path()), RecoveryFile::Answer::Restored);

    const QStringList shown = next.catcher().texts();
    QCOMPARE(shown.size(), note.isEmpty() ? 1 : 2);
    if (!note.isEmpty()) {
        QVERIFY2(shown.back().startsWith(
                     QStringLiteral("Restored the unsaved changes to Route 201 of d_enc_data.narc.\n") + note),
                 qPrintable(shown.back()));
    }
    QCOMPARE(next.numberBox(SurfRate)->text(), QStringLiteral("44"));
    QCOMPARE(next.numberBox(WalkRate)->text(), QStringLiteral("53"));
    QCOMPARE(next.window().isWindowModified(), walk != 53);
    QCOMPARE(FixtureArchive::readFile(archive.toStdString()), changed);
    // The edits given back are one step: Undo shows the route as the file holds it.
    next.routeList()->setFocus(Qt::OtherFocusReason); // the filter's Ctrl+Z is its own
    next.press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(next.numberBox(WalkRate)->text(), QString::number(changed[WalkRateAt]));
    // Where the other program changed the walking rate too, the record still
    // compares it with the value the edits began from.
    if (walk < 0)
        QVERIFY(!next.window().isWindowModified());
    next.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(next.numberBox(WalkRate)->text(), QStringLiteral("53"));
    QCOMPARE(next.window().isWindowModified(), walk != 53);

    next.catcher().clear();
    next.catcher().answerWith(QStringLiteral("Overwrite"));
    next.save();
    QCOMPARE(next.catcher().warnings().size(), walk == 77 ? 1 : 0);
    if (walk == 77)
        QCOMPARE(next.catcher().texts().front(),
                 QStringLiteral("Route 201 was changed by another program since it was loaded."));
    Bytes expected = changed;
    expected[WalkRateAt] = 53;
    QCOMPARE(FixtureArchive::readFile(archive.toStdString()), expected);
}

void tst_UnsavedWork::restoreRefusesAFileThatIsNotTheOne_data() {
    QTest::addColumn<QString>("made");   // what the edits were made to: "diamond.nds" or "d_enc_data.narc"
    QTest::addColumn<QString>("now");    // what the path holds at the next start: "pearl", "rom", "nothing"
    QTest::addColumn<QString>("reason"); // in part
    QTest::newRow("a Pearl ROM where the Diamond ROM was")
        << "diamond.nds" << "pearl" << "is now a ROM of Pearl (APAE); the changes were made to a ROM of Diamond (ADAE).";
    QTest::newRow("a ROM where the archive was")
        << "d_enc_data.narc" << "rom"
        << "is now a ROM of Diamond (ADAE); the changes were made to an encounter archive of Diamond.";
    QTest::newRow("nothing where the archive was") << "d_enc_data.narc" << "nothing" << "Could not open";
}

// The edits stay aside, offered again at the next start, and nothing is
// opened or written.
void tst_UnsavedWork::restoreRefusesAFileThatIsNotTheOne() {
    QFETCH(QString, made);
    QFETCH(QString, now);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QTemporaryDir archives;
    const QString file = archives.filePath(made);
    const FixtureArchive diamond = FixtureArchive::withSavableValues(1);
    if (made.endsWith(QStringLiteral(".nds")))
        FixtureRom("ADAE", diamond.bytes()).writeTo(file.toStdString());
    else
        diamond.writeTo(file.toStdString());
    keepEdits(file, folder.path(), [](ArchiveWindow& user) { typeRate(user, WalkRate, QStringLiteral("53")); });
    const QByteArray kept = contentsOf(RecoveryFile::path(folder.path()));
    if (now == u"pearl")
        FixtureRom("APAE", diamond.bytes(), diamond.bytes()).writeTo(file.toStdString());
    else if (now == u"rom")
        FixtureRom("ADAE", diamond.bytes()).writeTo(file.toStdString());
    else
        QVERIFY(QFile::remove(file));
    const QByteArray there = contentsOf(file);

    ArchiveWindow next;
    next.catcher().answerWith(QMessageBox::Ok);
    QCOMPARE(RecoveryFile::offer(next.window(), folder.path()), RecoveryFile::Answer::NotRestored);

    const QStringList shown = next.catcher().texts();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.back().startsWith(QStringLiteral("The unsaved changes to Route 201 of %1 were not restored. ")
                                         .arg(QFileInfo(file).fileName())),
             qPrintable(shown.back()));
    QVERIFY2(shown.back().contains(reason), qPrintable(shown.back()));
    QVERIFY(shown.back().endsWith(QStringLiteral(" and are offered again at the next start.")));
    QVERIFY(next.window().openedFile() == nullptr);
    QCOMPARE(contentsOf(RecoveryFile::path(folder.path())), kept);
    QCOMPARE(contentsOf(file), there);
}

// A FORMS choice is an edit like a box's: kept, given back, saved.
void tst_UnsavedWork::formsEditsComeBack() {
    QTemporaryDir folder;
    QTemporaryDir archives;
    const QString archive = archives.filePath(QStringLiteral("d_enc_data.narc"));
    FixtureArchive stored = FixtureArchive::withSavableValues(1);
    stored.setWord(ShellosAt, 0);
    stored.setWord(ShellosAt + 2, 0);
    stored.writeTo(archive.toStdString());
    keepEdits(archive, folder.path(), [](ArchiveWindow& user) {
        auto* shellos = user.window().findChild<QComboBox*>(QStringLiteral("cboShellos"));
        QVERIFY(user.tabTo(shellos));
        user.press(Qt::Key_Down); // West to East
        QCOMPARE(shellos->currentText(), QStringLiteral("Shellos East"));
        QVERIFY(user.window().isWindowModified());
    });

    ArchiveWindow next;
    next.catcher().answerWith(QMessageBox::Ok);
    QCOMPARE(RecoveryFile::offer(next.window(), folder.path()), RecoveryFile::Answer::Restored);

    QCOMPARE(next.catcher().warnings().size(), 1);
    QCOMPARE(next.window().findChild<QComboBox*>(QStringLiteral("cboShellos"))->currentText(),
             QStringLiteral("Shellos East"));
    QVERIFY(next.window().isWindowModified());
    QCOMPARE(FixtureArchive::readFile(archive.toStdString()), stored.bytes());
    next.save();
    FixtureArchive expected = stored;
    expected.setWord(ShellosAt, 100);
    QCOMPARE(FixtureArchive::readFile(archive.toStdString()), expected.bytes());
    QVERIFY(!next.window().isWindowModified());
}

void tst_UnsavedWork::commitRequest_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("mayEnd");
    QTest::addColumn<bool>("kept"); // the recovery file written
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

    QCOMPARE(user.catcher().warnings().size(), edited && mayAsk ? 1 : 0);
    QCOMPARE(QFile::exists(RecoveryFile::path(folder.path())), kept);
    QCOMPARE(user.window().isWindowModified(), edited);
}

QTEST_MAIN(tst_UnsavedWork)
#include "tst_UnsavedWork.moc"
