// Opening through the window: the game's ROM is edited in place like a bare
// archive, a Platinum ROM in its own archive only; a bare archive whose name says
// no game is asked about; a file that is neither is refused at Open with its
// reason, left as it was, without the window ever waiting on it, and a file that
// can be read but not written is opened read-only.
#include "tests/data/ReadOnlyFile.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <memory>
#include <random>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace fernwick;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Serves both as the row in the route list and as the record number in the archive, so the two
// must stay in the same order.
constexpr int Route = 140; // "Route 201"
// Offset of the route's record in a bare archive: 1516 + 424 * 140 = 60876. The walking rate shown
// in the window is compared with the byte found right there. Inside a ROM the archive's own start
// has to be added first.
constexpr std::uint64_t RouteBlock = 1516 + 424 * Route;

// Reads the file back from disk, independently of the window, so that comparisons see what a save
// really wrote.
Bytes readAll(const QString& path) {
    return FixtureArchive::readFile(fs::path(path.toStdString()));
}

} // namespace

// The tests share one pattern: put fixture files into the window's folder, open one through the
// window, then check three things, namely the messages caught, the caption or path in use, and the
// bytes on disk. Whole files are compared rather than single fields, so a stray write anywhere in
// them shows up.
class tst_OpenFiles : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init() and dropped by cleanup() around each test and each data row, so no opened
    // file, loaded route or caught message carries over to the next.
    std::unique_ptr<ArchiveWindow> user;

    // Sets the current row directly, without a mouse click; the Platinum and which-game tests use
    // clickRow() instead, to go the way a user does.
    void selectRow(int row) const { user->routeList()->setCurrentRow(row); }
    QLineEdit* walkingRate() const { return user->numberBox({ControlArray::txtEncRateWalk, 0}); }

private slots:
    // Qt Test calls the _data functions before init(), so those must not touch the window: it does
    // not exist yet at that point.
    void init() { user = std::make_unique<ArchiveWindow>(); }
    void cleanup() { user.reset(); }

    void romEditsOnlyTheFieldsOfItsGame_data();
    void romEditsOnlyTheFieldsOfItsGame();
    void romRoundTripOfEveryRouteLeavesItAlone();
    void platinumRomIsEditedInItsOwnArchive();
    void bareArchiveOfNoNamedGameIsAskedAbout_data();
    void bareArchiveOfNoNamedGameIsAskedAbout();
    void refusedAtOpen_data();
    void refusedAtOpen();
    void readOnlyFileOpensReadOnly();
};

void tst_OpenFiles::romEditsOnlyTheFieldsOfItsGame_data() {
    QTest::addColumn<QString>("gameCode");
    QTest::addColumn<bool>("diamond");
    QTest::newRow("Diamond") << "ADAE" << true;
    QTest::newRow("Pearl") << "APAE" << false;
}

// An edit through the window and a save change exactly the edited field's byte
// inside the archive of the ROM's own game, and nothing else in the ROM.
void tst_OpenFiles::romEditsOnlyTheFieldsOfItsGame() {
    QFETCH(QString, gameCode);
    QFETCH(bool, diamond);

    // The archives are given the same bytes, so the rate shown cannot tell which of them was read.
    // It is the comparison of the whole ROM after the save that proves the edit went to the right
    // one.
    const FixtureRom rom(gameCode.toStdString(), FixtureArchive::withSavableValues(1).bytes(),
                         FixtureArchive::withSavableValues(1).bytes());
    const QString path = user->path(QStringLiteral("game.nds"));
    rom.writeTo(fs::path(path.toStdString()));
    // Where the archive of the ROM's own game begins; start + RouteBlock is then the position of
    // the walking rate within the whole ROM file.
    const std::uint64_t start =
        rom.archiveStart(diamond ? FixtureRom::Archive::Diamond : FixtureRom::Archive::Pearl);

    user->open(path);
    selectRow(Route);
    QVERIFY(user->catcher().texts().isEmpty());
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - game.nds (%1)")
                 .arg(diamond ? QStringLiteral("Diamond") : QStringLiteral("Pearl")));
    QCOMPARE(walkingRate()->text().toInt(), rom.bytes()[start + RouteBlock]);

    walkingRate()->setFocus();
    // With the old value selected, the typed digits replace it; otherwise they would be added to
    // it.
    walkingRate()->selectAll();
    QTest::keyClicks(walkingRate(), QStringLiteral("77"));
    user->save();
    QVERIFY2(user->catcher().texts().isEmpty(), qPrintable(user->catcher().texts().join(u'\n')));

    Bytes expected = rom.bytes();
    expected[start + RouteBlock] = 77;
    // Guards the test itself: if the fixture already held 77 here, the last comparison would pass
    // even though nothing had been saved.
    QVERIFY(expected != rom.bytes());
    QCOMPARE(readAll(path), expected);
}

// Loads and saves each route without an edit. Whatever a save writes back must equal what was
// loaded, so a field that does not survive the trip from bytes to box and back shows up as a
// changed byte.
void tst_OpenFiles::romRoundTripOfEveryRouteLeavesItAlone() {
    const FixtureRom rom("ADAE", FixtureArchive::withSavableValues(0).bytes());
    const QString path = user->path(QStringLiteral("game.nds"));
    rom.writeTo(fs::path(path.toStdString()));

    user->open(path);
    for (int row = 0; row < FixtureArchive::RecordCount; ++row) {
        selectRow(row);
        user->save();
    }
    // One check after the loop is enough, because the catcher keeps its texts: a message raised at
    // any row is still in the list here.
    QVERIFY2(user->catcher().texts().isEmpty(), qPrintable(user->catcher().texts().join(u'\n')));
    QCOMPARE(readAll(path), rom.bytes());
}

// Route 201's walking rate and first species, edited as a user edits them,
// change exactly their bytes inside pl_enc_data.narc: not one byte of the
// Diamond and Pearl archives the ROM also carries, nor of its header.
void tst_OpenFiles::platinumRomIsEditedInItsOwnArchive() {
    using A = ControlArray;
    const FixtureRom rom = FixtureRom::platinum(FixtureArchive::withSavableValues(1).bytes());
    // The archive fixture serves here merely as a holder of bytes, so that the whole ROM can be
    // written into the window's folder under a name of its own.
    FixtureArchive image;
    image.bytes() = rom.bytes();
    const QString name = QStringLiteral("platinum.nds");
    user->write(image, name);
    const std::uint64_t start = rom.archiveStart(FixtureRom::Archive::Platinum);

    user->open(user->path(name));
    user->clickRow(Route);
    QVERIFY2(user->catcher().texts().isEmpty(), qPrintable(user->catcher().texts().join(u'\n')));
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - platinum.nds (Platinum)"));
    QLineEdit* rate = user->numberBox({A::txtEncRateWalk, 0});
    QComboBox* species = user->speciesBox({A::cboPokeAll, 0});
    QCOMPARE(rate->text().toInt(), rom.bytes()[start + RouteBlock]);
    // Neither box may already show what is about to be typed, or the edits would change nothing
    // and the final comparison would prove nothing.
    QVERIFY(species->currentText() != QStringLiteral("Pikachu"));
    QVERIFY(rate->text() != QStringLiteral("77"));

    QVERIFY(user->tabTo(rate));
    user->type(QStringLiteral("77"));
    QVERIFY(user->tabTo(species));
    // Typed in lower case on purpose: once Tab has left the box, it must show the name in its
    // proper spelling.
    user->type(QStringLiteral("pikachu"));
    user->press(Qt::Key_Tab);
    QCOMPARE(species->currentText(), QStringLiteral("Pikachu"));
    user->save();
    QVERIFY2(user->catcher().texts().isEmpty(), qPrintable(user->catcher().texts().join(u'\n')));

    Bytes expected = rom.bytes();
    // The expected image is the original ROM with three bytes set. Species 25 is 0x0019, so the
    // low byte becomes 25 and the high byte 0; the high byte is set too because the old species
    // may have had another value there.
    expected[start + RouteBlock] = 77;
    expected[start + RouteBlock + 8] = 25; // the species word, low byte first
    expected[start + RouteBlock + 9] = 0;
    QCOMPARE(user->onDisk(name), expected);
}

// Rows with an empty mapLine are those where the file is not opened; the test returns before it
// would read that column.
void tst_OpenFiles::bareArchiveOfNoNamedGameIsAskedAbout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer"); // the button's caption; empty for Enter
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("mapLine"); // the last line of row 7's tooltip once opened

    QTest::newRow("foo.narc, Platinum") << "foo.narc" << "Platinum" << true << true
                                        << "Platinum map: VALLEY_WINDWORKS_OUTSIDE";
    QTest::newRow("foo.narc, Pearl") << "foo.narc" << "Pearl" << true << true
                                     << "Pearl map: VALLEY_WINDWORKS_EXTERIOR";
    QTest::newRow("foo.narc, Cancel") << "foo.narc" << "Cancel" << true << false << "";
    QTest::newRow("foo.narc, Enter") << "foo.narc" << "" << true << false << "";
    // The name is in capitals, so this row also shows that the game is recognised from the file
    // name whatever its case; no question may come up.
    QTest::newRow("a name that says Platinum") << "PL_ENC_DATA.NARC" << "" << false << true
                                               << "Platinum map: VALLEY_WINDWORKS_OUTSIDE";
}

// Asked once, at Open, naming the file; Cancel (and Enter) leave the file in
// use before in use, with its route still loaded.
void tst_OpenFiles::bareArchiveOfNoNamedGameIsAskedAbout() {
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, opened);
    QFETCH(QString, mapLine);
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    // Written without a name, the archive becomes d_enc_data.narc, which is recognised as Diamond
    // without a question. The second file holds the same bytes, so the game can come only from its
    // name or from the answer.
    user->write(archive);
    user->write(archive, name);
    user->open(user->path());
    user->clickRow(Route);
    QVERIFY(user->catcher().texts().isEmpty());
    // The answer has to be set before the file is opened, since the question comes up while open()
    // is still running. With an empty answer no button is chosen beforehand.
    if (!answer.isEmpty())
        user->catcher().answerWith(answer);

    user->open(user->path(name));
    const QList<WarningCatcher::Warning> shown = user->catcher().warnings();
    QCOMPARE(shown.size(), asked ? 1 : 0);
    if (asked) {
        QVERIFY2(shown.front().text.startsWith(QString::fromUtf8("Which game is \u201C") +
                                               QDir::toNativeSeparators(user->path(name)) +
                                               QString::fromUtf8("\u201D from?")),
                 qPrintable(shown.front().text));
        QCOMPARE(shown.front().captions,
                 (QStringList{"Diamond", "Pearl", "Platinum", "Cancel"}));
        QCOMPARE(shown.front().title, QStringLiteral("Fernwick"));
    }
    QCOMPARE(user->window().archivePath(), opened ? user->path(name) : user->path());
    if (!opened) {
        QCOMPARE(user->window().windowTitle(),
                 QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
        // The game must still be Diamond along with the path: a cancelled question may not leave
        // the old file open under another game's rules.
        QCOMPARE(user->window().openedFile()->game, std::optional(DsGame::Diamond));
        return;
    }
    QListWidget* list = user->routeList();
    list->scrollToItem(list->item(7));
    const QString tip = list->item(7)->toolTip();
    QCOMPARE(tip.split(u'\n').last(), mapLine);
    QVERIFY(user->window().openedFile()->game.has_value());
    // The first word of the expected map line is the game's name, so "Pearl map:
    // VALLEY_WINDWORKS_EXTERIOR" also checks that the opened file calls itself "Pearl".
    QCOMPARE(QString::fromUtf8(user->window().openedFile()->gameName()),
             mapLine.section(u' ', 0, 0));
}

void tst_OpenFiles::refusedAtOpen_data() {
    QTest::addColumn<QString>("kind"); // "bytes", "fifo" or "folder"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // The QByteArray makes its own copy, so the fixture may be a temporary, and because the length
    // is passed, zero bytes within the content do not cut it short.
    const auto bytes = [](const Bytes& from) {
        return QByteArray(reinterpret_cast<const char*>(from.data()), static_cast<qsizetype>(from.size()));
    };
    const QString neither = QStringLiteral("it is neither an encounter archive (NARC) nor a DS ROM.");
    QTest::newRow("a ROM of another game")
        << "bytes" << bytes(FixtureRom("IPKE").bytes())
        << QString::fromUtf8("it is a ROM of game IPKE; Fernwick edits the encounters of Diamond (ADA\u2026), "
                             "Pearl (APA\u2026) and Platinum (CPU\u2026).");
    {
        FixtureRom broken;
        const std::uint16_t id = broken.fileId(FixtureRom::DiamondPath);
        // The file keeps its start, but its end is moved to 424 bytes beyond the last byte of the
        // ROM.
        broken.setFatEntry(id, broken.fileStart(id), static_cast<std::uint32_t>(broken.bytes().size()) + 424);
        QTest::newRow("a ROM whose FAT points past its end")
            << "bytes" << bytes(broken.bytes()) << QStringLiteral("it is a DS ROM, but its FAT puts file");
    }
    {
        FixtureRom broken;
        broken.loopFnt(FixtureRom::Loop::ChildIsAncestor);
        QTest::newRow("a ROM whose FNT loops") << "bytes" << bytes(broken.bytes())
                                               << QStringLiteral("it is a DS ROM, but its FNT loops");
    }
    {
        Bytes archive = FixtureArchive().bytes();
        // Cut at a record boundary: 1516 + 424 * 12 = 6604 bytes keep 12 whole records, so the
        // refusal cannot rest on a record that is broken off in the middle.
        archive.resize(1516 + 424 * 12);
        QTest::newRow("an archive cut short")
            << "bytes" << bytes(archive)
            << QStringLiteral("it is not an encounter archive of Diamond, Pearl or Platinum");
    }
    // The fixed seed gives the same bytes on each run and platform. The length is that of 183
    // records, 1516 + 424 * 183 = 79108, so the size alone gives no ground for refusal.
    std::mt19937 random(7);
    Bytes noise(79108);
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    QTest::newRow("random bytes of an archive's length") << "bytes" << bytes(noise) << neither;
    QTest::newRow("a text file") << "bytes" << QByteArray("Route 201: Starly, Bidoof\n").repeated(100)
                                 << neither;
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does here, so a window that simply opened the file would hang the test.
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << QStringLiteral("FIFO");
    QTest::newRow("a folder") << "folder" << QByteArray() << QStringLiteral("directory");
}

// The refusal leaves the file as it was and the window as it was: the archive
// opened before is still in use, its route still loaded and savable.
void tst_OpenFiles::refusedAtOpen() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    const QString good = user->path(QStringLiteral("d_enc_data.narc"));
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.writeTo(fs::path(good.toStdString()));
    // Each kind of bad file gets the same .nds name, so the differing reasons must come from what
    // the file is and not from its extension.
    const QString bad = user->path(QStringLiteral("other.nds"));
    if (kind == u"fifo") {
#ifdef _WIN32
        QSKIP("FIFOs are a POSIX file kind.");
#else
        // The owner may read and write the FIFO, so missing permissions cannot be the cause of the
        // refusal.
        QCOMPARE(::mkfifo(bad.toLocal8Bit().constData(), 0600), 0);
#endif
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(bad));
    } else {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

    user->open(good);
    selectRow(Route);
    QVERIFY(user->catcher().texts().isEmpty());
    user->open(bad);

    const QStringList shown = user->catcher().texts();
    QCOMPARE(shown.size(), 1);
    const QString message = shown.front();
    QVERIFY2(message.startsWith(QString::fromUtf8("Could not open \u201C") + bad + QString::fromUtf8("\u201D: ")),
             qPrintable(message));
    // Looks for a part of the message, as some expected reasons stop early: the FAT one ends
    // before the text says which file is concerned.
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("Nothing was changed.")), qPrintable(message));
    // Only ordinary files are read back; reading the FIFO would block, and a folder has no bytes
    // to compare.
    if (kind == u"bytes")
        QCOMPARE(readAll(bad), Bytes(content.begin(), content.end()));
    QCOMPARE(user->window().archivePath(), good);
    QCOMPARE(user->window().windowTitle(), QStringLiteral("Fernwick - Route 201 - ") +
                                               QFileInfo(good).fileName() +
                                               QStringLiteral(" (Diamond)"));

    // Still usable: an edit saves into the archive in use.
    walkingRate()->setFocus();
    walkingRate()->selectAll();
    QTest::keyClicks(walkingRate(), QStringLiteral("33"));
    user->save();
    // Still the one text of the refusal: the save has added no message.
    QCOMPARE(user->catcher().texts().size(), 1);
    Bytes expected = archive.bytes();
    // This is a bare archive, so the record's offset applies as it is, with no archive start to
    // add.
    expected[RouteBlock] = 33;
    QCOMPARE(readAll(good), expected);
}

// The caption says so, Save is off and its tooltip tells why, and edits can
// only be discarded; the next file that can be written is saved to again.
void tst_OpenFiles::readOnlyFileOpensReadOnly() {
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    const QString locked = user->path(QStringLiteral("d_enc_data.narc"));
    const QString writable = user->path(QStringLiteral("p_enc_data.narc"));
    archive.writeTo(fs::path(locked.toStdString()));
    archive.writeTo(fs::path(writable.toStdString()));
    const ReadOnlyFile readOnly(fs::path(locked.toStdString()));
    // Skipped where the file can be written in spite of the lock, since the window would then
    // rightly open it as writable.
    if (!readOnly.refusesWrites())
        QSKIP(ReadOnlyFile::WritableReason);
    auto* saveItem = user->window().findChild<QAction*>(QStringLiteral("mnuSave"));

    user->open(locked);
    QVERIFY(user->catcher().texts().isEmpty());
    QCOMPARE(user->window().archivePath(), locked);
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - d_enc_data.narc (Diamond) (read-only)"));
    selectRow(Route);
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond) (read-only)"));
    QVERIFY(!saveItem->isEnabled());
    // The tooltip must name the file as well as the reason, with the path in the same curly quotes
    // as the messages use.
    QVERIFY2(saveItem->toolTip().contains(QString::fromUtf8("\u201C") + locked + QString::fromUtf8("\u201D")) &&
                 saveItem->toolTip().contains(u"read-only"),
             qPrintable(saveItem->toolTip()));
    // A QMenu does not show the tooltips of its actions unless told to, so without this setting
    // the reason would never reach the user.
    QVERIFY(user->window().findChild<QMenu*>(QStringLiteral("mnuFile"))->toolTipsVisible());

    // The boxes take no typing (the window's read-only tests show the rest).
    const QString shownRate = walkingRate()->text();
    walkingRate()->setFocus();
    walkingRate()->selectAll();
    QTest::keyClicks(walkingRate(), QStringLiteral("7"));
    QCOMPARE(walkingRate()->text(), shownRate);
    // Asking for a save anyway must do nothing and raise no message; the comparison of the locked
    // file further down confirms that its bytes stayed the same.
    user->save();
    QVERIFY(user->catcher().texts().isEmpty());
    // Reads the caption from the QWindow, the one handed to the window system, and not from the
    // widget's property as the other checks do.
    QCOMPARE(user->window().windowHandle()->title(),
             QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond) (read-only)"));

    // Nothing was changed, so leaving the route asks nothing.
    selectRow(Route + 1);
    QVERIFY(user->catcher().texts().isEmpty());
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 202 - d_enc_data.narc (Diamond) (read-only)"));
    QCOMPARE(readAll(locked), archive.bytes());

    // Opened in the same window on purpose: the caption, the Save item and the boxes must all lose
    // their read-only state, and the final save must reach the disk.
    user->open(writable);
    selectRow(Route);
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - p_enc_data.narc (Pearl)"));
    QVERIFY(saveItem->isEnabled());
    // A QAction with no tooltip of its own reports its text without the ampersand, so equality
    // here means that the read-only reason has been cleared away.
    QCOMPARE(saveItem->toolTip(), saveItem->text().remove(u'&')); // no reason of its own
    walkingRate()->setFocus();
    walkingRate()->selectAll();
    QTest::keyClicks(walkingRate(), QStringLiteral("7"));
    user->save();
    Bytes expected = archive.bytes();
    expected[RouteBlock] = 7;
    QCOMPARE(readAll(writable), expected);
    QVERIFY(user->catcher().texts().isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_OpenFiles)
#include "tst_OpenFiles.moc"
