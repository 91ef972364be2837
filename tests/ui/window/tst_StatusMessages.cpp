// What the window says about the file and the last action: the caption names
// the route, the file and its game, and the status bar what Open, a load and a
// save did, or that they failed.
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <memory>

using namespace fernwick;

namespace {

constexpr int Route = 140; // "Route 201"
using A = ControlArray;

} // namespace

// Each case drives a new window by keys and clicks, then compares the caption or the status line
// word for word. The catcher collects the texts of message boxes over the whole case, so a later
// count of 2 means one more since the 1 before it; an answer is set before the action that asks.
// Files lie under user->path() and are written before they are opened.
class tst_StatusMessages : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user;

    // Looked up at each call, so no pointer outlives the window that init() replaces.
    [[nodiscard]] StatusMessages* bar() const {
        return user->window().findChild<StatusMessages*>(QStringLiteral("statusBar"));
    }
    // type() takes no widget, so the box needs the focus first; with its text selected, the typed
    // text replaces the old value rather than joining it.
    void typeInto(ControlRef box, const QString& text) const {
        QLineEdit* edit = user->numberBox(box);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        user->type(text);
    }

private slots:
    void init() { user = std::make_unique<ArchiveWindow>(); }
    // Runs after each data row too, also after a failed check, so no window or caught text carries
    // over to the next.
    void cleanup() { user.reset(); }

    void captionNamesTheFileAndItsGame_data();
    void captionNamesTheFileAndItsGame();
    void statusTellsWhatOpenLoadAndSaveDid();
    void statusTellsOfAFailure();
    void anyWidgetOfTheWindowCanLeaveAMessage();
    void closeGivesTheFileUp();
};

// Each row gives two captions: one after Open, when no route is chosen yet, and one after the
// click on Route.
void tst_StatusMessages::captionNamesTheFileAndItsGame_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code"); // empty for a bare archive
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Diamond ROM") << "diamond.nds" << "ADAE" << "Fernwick - diamond.nds (Diamond)"
                                 << "Fernwick - Route 201 - diamond.nds (Diamond)";
    QTest::newRow("Pearl ROM") << "pearl.nds" << "APAJ" << "Fernwick - pearl.nds (Pearl)"
                               << "Fernwick - Route 201 - pearl.nds (Pearl)";
    QTest::newRow("Platinum ROM") << "platinum.nds" << "CPUE" << "Fernwick - platinum.nds (Platinum)"
                                  << "Fernwick - Route 201 - platinum.nds (Platinum)";
    QTest::newRow("bare archive") << "d_enc_data.narc" << "" << "Fernwick - d_enc_data.narc (Diamond)"
                                  << "Fernwick - Route 201 - d_enc_data.narc (Diamond)";
    // Both bare archives are written from the same bytes, so the file name alone tells Diamond
    // from Platinum, here in capitals.
    QTest::newRow("bare archive of Platinum") << "PL_ENC_DATA.NARC" << "" << "Fernwick - PL_ENC_DATA.NARC (Platinum)"
                                              << "Fernwick - Route 201 - PL_ENC_DATA.NARC (Platinum)";
}

void tst_StatusMessages::captionNamesTheFileAndItsGame() {
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(QString, opened);
    QFETCH(QString, caption);
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    // The ROM gets the same bytes for both of its archives, so the caption cannot come from a
    // difference between them.
    if (code.isEmpty())
        user->write(archive, file);
    else
        FixtureRom(code.toStdString(), archive.bytes(), archive.bytes())
            .writeTo(user->path(file).toStdString());
    // The file is on disk but not opened, so the caption is still the program's name alone.
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick"));
    user->open(user->path(file));
    QCOMPARE(user->shownCaption(), opened);
    user->clickRow(Route);
    QCOMPARE(user->shownCaption(), caption);
    // The expected text puts the mark after every "201" in the caption, so no file name in the
    // table may hold that number.
    typeInto({A::txtEncRateWalk, 0}, QStringLiteral("9"));
    // The mark stands after the route, which is what has the unsaved edits.
    QCOMPARE(user->shownCaption(), QString(caption).replace(QStringLiteral("201"), QStringLiteral("201*")));
    QVERIFY(user->catcher().texts().isEmpty());
}

void tst_StatusMessages::statusTellsWhatOpenLoadAndSaveDid() {
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    const FixtureRom rom("ADAE", archive.bytes(), archive.bytes());
    rom.writeTo(user->path(QStringLiteral("diamond.nds")).toStdString());
    QVERIFY(bar()->message().isEmpty());

    user->open(user->path(QStringLiteral("diamond.nds")));
    // The fixture is asked where the archive starts, so the expected number follows the ROM's
    // layout if that changes.
    QCOMPARE(bar()->message(),
             QStringLiteral("Opened diamond.nds: Diamond ROM, encounter archive at byte %1")
                 .arg(rom.archiveStart(FixtureRom::Archive::Diamond)));
    QVERIFY(!bar()->showsReadOnly());
    user->clickRow(Route);
    QCOMPARE(bar()->message(), QStringLiteral("Loaded Route 201 from diamond.nds"));

    // The walking rate is the first byte of the record and the surf rate byte
    // 204: a save writes the bytes from the first change to the last.
    typeInto({A::txtEncRateWalk, 0}, QStringLiteral("77"));
    user->save();
    // A ROM without the Pokédex's archive says so after its first save only.
    QCOMPARE(bar()->message(), QStringLiteral("Saved Route 201: 1 byte written; Pokédex areas: this ROM holds no "
                                              "application/zukanlist/zkn_data/zukan_enc_diamond.narc; nothing to "
                                              "rebuild."));
    // Not 77 again: the file holds 77 by now, so byte 0 would be no change. With 78 at byte 0 and
    // 79 at byte 204 the span is 204 - 0 + 1 = 205 bytes, the unchanged ones between counted too.
    typeInto({A::txtEncRateWalk, 0}, QStringLiteral("78"));
    typeInto({A::txtEncRateSurf, 0}, QStringLiteral("79"));
    user->save();
    QCOMPARE(bar()->message(), QStringLiteral("Saved Route 201: 205 bytes written"));
    // No edit since the last save: the message says so instead of giving a count of 0.
    user->save();
    QCOMPARE(bar()->message(),
             QStringLiteral("Saved Route 201: nothing had changed, no byte written"));

    // A bare archive has no place inside a ROM to tell, so its message counts the routes. All
    // edits are saved by now, so Open has nothing to ask.
    archive.writeTo(user->path(QStringLiteral("d_enc_data.narc")).toStdString());
    user->open(user->path(QStringLiteral("d_enc_data.narc")));
    QCOMPARE(bar()->message(),
             QStringLiteral("Opened d_enc_data.narc: encounter archive of 183 routes"));
    QVERIFY(user->catcher().texts().isEmpty());
}

void tst_StatusMessages::statusTellsOfAFailure() {
    user->write(FixtureArchive::withSavableValues(1));
    QFile other(user->path(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("not an archive");
    // Closing flushes the text to disk before the window reads it.
    other.close();

    user->open(user->path(QStringLiteral("notes.txt")));
    QCOMPARE(bar()->message(), QStringLiteral("Could not open notes.txt"));
    user->open(user->path());
    user->clickRow(Route);
    // Opening has succeeded; with the file removed, the load of the next row is what fails.
    QVERIFY(QFile::remove(user->path()));
    user->clickRow(Route + 1);
    QCOMPARE(bar()->message(), QStringLiteral("Could not load Route 202"));
    // One box for notes.txt and one for the load: a failure is told both in a box and in the
    // status bar.
    QCOMPARE(user->catcher().texts().size(), 2);
}

void tst_StatusMessages::anyWidgetOfTheWindowCanLeaveAMessage() {
    QWidget* box = user->numberBox({A::txtLevelMinSR, 4});
    QCOMPARE(StatusMessages::of(box), bar());
    StatusMessages::say(box, QStringLiteral("A word from a box"));
    QCOMPARE(bar()->message(), QStringLiteral("A word from a box"));
    // A widget without a parent belongs to no window with a status bar, so of() gives null and
    // say() drops the text, leaving the bar's message as it was.
    QWidget alone;
    QCOMPARE(StatusMessages::of(&alone), nullptr);
    StatusMessages::say(&alone, QStringLiteral("nobody hears this")); // and nothing breaks
    QCOMPARE(bar()->message(), QStringLiteral("A word from a box"));
}

// File > Close asks about unsaved edits, then leaves the window as at start.
void tst_StatusMessages::closeGivesTheFileUp() {
    user->write(FixtureArchive::withSavableValues(1));
    user->open(user->path());
    user->clickRow(Route);
    typeInto({A::txtEncRateWalk, 0}, QStringLiteral("9"));
    // Cancel keeps everything: the file stays open and the typed 9 stays in its box.
    user->catcher().answerWith(QMessageBox::Cancel);
    user->press(Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(user->catcher().texts().size(), 1);
    QCOMPARE(user->window().archivePath(), user->path());
    QCOMPARE(user->numberBox({A::txtEncRateWalk, 0})->text(), QStringLiteral("9"));

    // The edit is still unsaved, so the second Ctrl+W asks again, and this time the file is given
    // up.
    user->catcher().answerWith(QMessageBox::Discard);
    user->press(Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(user->catcher().texts().size(), 2);
    QVERIFY(user->window().archivePath().isEmpty());
    QVERIFY(user->window().openedFile() == nullptr);
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick"));
    QCOMPARE(bar()->message(), QStringLiteral("Closed d_enc_data.narc"));
    QVERIFY(user->numberBox({A::txtEncRateWalk, 0})->text().isEmpty());
    QVERIFY(!user->numberBox({A::txtEncRateWalk, 0})->isEnabled());
    QVERIFY(!user->routeList()->isEnabled());
    // The item's name is the failure message, as the line alone would not tell which of the three
    // was enabled.
    for (const char* item : {"mnuSave", "mnuSaveAs", "mnuClose"})
        QVERIFY2(!user->window().findChild<QAction*>(QString::fromLatin1(item))->isEnabled(), item);
    // The discarded 9 never reached the disk. This compares with a second fixture, so
    // withSavableValues(1) must give the same bytes each time.
    QCOMPARE(user->onDisk(), FixtureArchive::withSavableValues(1).bytes());
}

// Supplies main() with the application object that widgets need; the include after it brings in
// the meta-object code, which a Q_OBJECT class defined in a .cpp needs.
QTEST_MAIN(tst_StatusMessages)
#include "tst_StatusMessages.moc"
