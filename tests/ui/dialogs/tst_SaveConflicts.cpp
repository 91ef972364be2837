// The window's save next to another program working on the same file: two
// windows on one archive, a change made outside while a route is open, the
// question when both changed one field, another archive moved over the open
// one; and a stored level above 100, shown as stored.

#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/Hover.h"
#include "tests/ui/WindowControls.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace fernwick;

namespace {

using A = ControlArray;
using Bytes = ArchiveWindow::Bytes;
namespace fs = std::filesystem;

constexpr int Route = 140; // "Route 201"
constexpr std::size_t WalkRate = 1516 + 424 * Route;
constexpr std::size_t SurfRate = WalkRate + 204;
constexpr std::size_t WalkLevel0 = WalkRate + 4;
constexpr std::size_t WalkLevel3 = WalkRate + 28;

fs::path fileSystemPath(const QString& path) {
    return fs::path(path.toStdString());
}

// The archive as it lies on the disk, written an hour ago, so that a change
// made during the test has a modification time of its own.
void writeAged(const ArchiveWindow& user, const FixtureArchive& archive) {
    user.write(archive);
    const fs::path path = fileSystemPath(user.path());
    fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
}

FixtureArchive routeArchive() {
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.setByte(WalkRate, 20);
    archive.setByte(SurfRate, 0);
    archive.setWord(WalkLevel3, 150); // txtLevelAll(3), above what the game uses
    return archive;
}

// Another program changes a byte of the file where it lies (an import does).
void changeInPlace(const QString& path, std::size_t at, std::uint8_t value) {
    std::fstream file(fileSystemPath(path), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(at));
    file.put(static_cast<char>(value));
    QVERIFY(file.good());
}

// Clicks into the box of the active window and types over its text.
void typeInto(ArchiveWindow& user, ControlRef box, const QString& text) {
    WindowControls::showActive(user.window());
    QLineEdit* line = user.numberBox(box);
    QTest::mouseClick(line, Qt::LeftButton);
    QVERIFY(line->hasFocus());
    line->selectAll();
    user.type(text);
}

QString statusOf(const ArchiveWindow& user) {
    return StatusMessages::of(&user.window())->message();
}

} // namespace

class tst_SaveConflicts : public QObject {
    Q_OBJECT

private slots:
    void twoWindowsOnOneFile_keepBothUsersFields();
    void outsideChangeToAnotherField_survivesTheSave();
    void bothChangedOneField_asks_data();
    void bothChangedOneField_asks();
    void anotherArchiveMovedOverTheOpenOne_isRefused();
    void storedLevelAbove100_showsAsStoredAndIsKept();
};

void tst_SaveConflicts::twoWindowsOnOneFile_keepBothUsersFields() {
    // Each window is worked while it is the active one, as a user does; the
    // menus' shortcuts go to the active window.
    ArchiveWindow first;
    const FixtureArchive archive = routeArchive();
    writeAged(first, archive);
    first.open(first.path());
    first.clickRow(Route);
    ArchiveWindow second;
    second.open(first.path());
    second.clickRow(Route);
    QVERIFY(first.shownCaption().startsWith(QStringLiteral("Fernwick - Route 201")));
    QVERIFY(second.shownCaption().startsWith(QStringLiteral("Fernwick - Route 201")));

    typeInto(first, {A::txtEncRateWalk, 0}, QStringLiteral("53"));
    first.save();
    typeInto(second, {A::txtLevelAll, 0}, QStringLiteral("42"));
    second.save();

    Bytes expected = archive.bytes();
    expected[WalkRate] = 53;
    expected[WalkLevel0] = 42;
    expected[WalkLevel0 + 1] = 0;
    QCOMPARE(first.onDisk(), expected);
    QVERIFY(first.catcher().warnings().isEmpty());
    QVERIFY(second.catcher().warnings().isEmpty());
    // The second window shows the first one's rate, and says so.
    QCOMPARE(second.numberBox({A::txtEncRateWalk, 0})->text(), QStringLiteral("53"));
    QVERIFY(!second.window().isWindowModified());
    QCOMPARE(statusOf(second), QStringLiteral("Saved Route 201: 2 bytes written. Another program had changed 1 "
                                              "other value since the load; it was kept and is shown now: "
                                              "ENCOUNTER RATE, Walk.; Pokédex areas: a bare encounter "
                                              "archive holds no Pokédex; nothing to rebuild."));
    QCOMPARE(statusOf(first), QStringLiteral("Saved Route 201: 1 byte written; Pokédex areas: a bare encounter "
                                             "archive holds no Pokédex; nothing to rebuild."));
}

void tst_SaveConflicts::outsideChangeToAnotherField_survivesTheSave() {
    ArchiveWindow user;
    const FixtureArchive archive = routeArchive();
    writeAged(user, archive);
    user.open(user.path());
    user.clickRow(Route);
    changeInPlace(user.path(), SurfRate, 77);

    typeInto(user, {A::txtEncRateWalk, 0}, QStringLiteral("53"));
    user.save();

    Bytes expected = archive.bytes();
    expected[WalkRate] = 53;
    expected[SurfRate] = 77;
    QCOMPARE(user.onDisk(), expected);
    QCOMPARE(user.numberBox({A::txtEncRateSurf, 0})->text(), QStringLiteral("77"));
    QVERIFY(statusOf(user).contains(QStringLiteral("ENCOUNTER RATE, Surf")));
    QVERIFY(!user.window().isWindowModified());
}

void tst_SaveConflicts::bothChangedOneField_asks_data() {
    QTest::addColumn<int>("answer"); // a QMessageBox::StandardButton
    QTest::addColumn<int>("inFile");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("unsaved"); // the caption's modified mark
    QTest::newRow("Overwrite") << int(QMessageBox::Save) << 53 << QStringLiteral("53") << false;
    QTest::newRow("Reload the route") << int(QMessageBox::Reset) << 77 << QStringLiteral("77") << false;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << 77 << QStringLiteral("53") << true;
}

void tst_SaveConflicts::bothChangedOneField_asks() {
    QFETCH(int, answer);
    QFETCH(int, inFile);
    QFETCH(QString, shown);
    QFETCH(bool, unsaved);
    ArchiveWindow user;
    const FixtureArchive archive = routeArchive();
    writeAged(user, archive);
    user.open(user.path());
    user.clickRow(Route);
    changeInPlace(user.path(), WalkRate, 77);
    changeInPlace(user.path(), SurfRate, 5);

    typeInto(user, {A::txtEncRateWalk, 0}, QStringLiteral("53"));
    user.catcher().answerWith(static_cast<QMessageBox::StandardButton>(answer));
    user.save();

    QCOMPARE(user.catcher().warnings().size(), 1);
    const WarningCatcher::Warning& question = user.catcher().warnings().front();
    QCOMPARE(question.text, QStringLiteral("Route 201 was changed by another program since it was loaded."));
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Reset | QMessageBox::Cancel);
    Bytes expected = archive.bytes();
    expected[WalkRate] = static_cast<std::uint8_t>(inFile);
    expected[SurfRate] = 5; // the other program's change to a field the user left
    QCOMPARE(user.onDisk(), expected);
    QCOMPARE(user.numberBox({A::txtEncRateWalk, 0})->text(), shown);
    QCOMPARE(user.window().isWindowModified(), unsaved);
}

void tst_SaveConflicts::anotherArchiveMovedOverTheOpenOne_isRefused() {
#ifdef Q_OS_WIN
    // The file's identity there has no inode (src/data/files/FileAccess.cpp), so the
    // save takes the file moved over the open one for the open one changed.
    QSKIP("Windows: a file moved over the open one is not told apart from it yet");
#endif
    ArchiveWindow user;
    writeAged(user, routeArchive());
    user.open(user.path());
    user.clickRow(Route);
    // Every Diamond and Pearl archive has the same header.
    FixtureArchive pearl = FixtureArchive::withSavableValues(1);
    pearl.setByte(WalkRate, 99);
    user.write(pearl, QStringLiteral("p_enc_data.narc"));
    fs::rename(fileSystemPath(user.path(QStringLiteral("p_enc_data.narc"))), fileSystemPath(user.path()));

    typeInto(user, {A::txtEncRateWalk, 0}, QStringLiteral("53"));
    user.save();

    QCOMPARE(user.catcher().warnings().size(), 1);
    const QString warning = user.catcher().warnings().front().text;
    QVERIFY2(warning.contains(QStringLiteral("it was replaced since it was opened; open it again.")),
             qPrintable(warning));
    QVERIFY2(warning.endsWith(QStringLiteral("Nothing was written.")), qPrintable(warning));
    QCOMPARE(user.onDisk(), pearl.bytes());
    QVERIFY(user.window().isWindowModified());
}

void tst_SaveConflicts::storedLevelAbove100_showsAsStoredAndIsKept() {
    ArchiveWindow user;
    const FixtureArchive archive = routeArchive();
    writeAged(user, archive);
    user.open(user.path());
    user.clickRow(Route);

    QLineEdit* level = user.numberBox({A::txtLevelAll, 3});
    QLineEdit* plain = user.numberBox({A::txtLevelAll, 2});
    QCOMPARE(level->text(), QStringLiteral("150"));
    QVERIFY(!user.window().isWindowModified());
    QVERIFY(level->palette().color(QPalette::Active, QPalette::Text) !=
            plain->palette().color(QPalette::Active, QPalette::Text));
    QVERIFY2(Hover::toolTipOf(*level).startsWith(QStringLiteral("150 is above 100; the game uses 100")),
             qPrintable(Hover::toolTipOf(*level)));
    QVERIFY(!Hover::toolTipOf(*plain).contains(QStringLiteral("above 100")));

    // A save of another box leaves the stored 150 as it is.
    typeInto(user, {A::txtEncRateWalk, 0}, QStringLiteral("53"));
    user.save();
    Bytes expected = archive.bytes();
    expected[WalkRate] = 53;
    QCOMPARE(user.onDisk(), expected);
    QCOMPARE(level->text(), QStringLiteral("150"));

    // Typed over, the box follows the rules and the mark goes.
    typeInto(user, {A::txtLevelAll, 3}, QStringLiteral("99"));
    QCOMPARE(level->text(), QStringLiteral("99"));
    QCOMPARE(level->palette().color(QPalette::Active, QPalette::Text),
             plain->palette().color(QPalette::Active, QPalette::Text));
    QVERIFY(!Hover::toolTipOf(*level).contains(QStringLiteral("above 100")));
    user.save();
    expected[WalkLevel3] = 99;
    expected[WalkLevel3 + 1] = 0;
    QCOMPARE(user.onDisk(), expected);
    QVERIFY(user.catcher().warnings().isEmpty());
}

QTEST_MAIN(tst_SaveConflicts)
#include "tst_SaveConflicts.moc"
