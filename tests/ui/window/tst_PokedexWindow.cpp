// The Pokédex rebuilt after the window saves a route to a ROM: Pikachu put in
// Route 201's first grass slot shows in its lists and the status line says so,
// whether the archive fits where it lies or moves to the end; a save that moves
// no species writes no Pokédex byte; one whose rebuild has no room writes
// nothing; the Edit menu's preference turns it off and is kept for the next window.
#include "data/files/MemoryFile.h"
#include "data/formats/PokedexRebuild.h"
#include "tests/support/FixturePokedex.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace fernwick;

namespace {

constexpr int Route = 140; // "Route 201", field area 12
constexpr std::uint32_t Route201Area = 12;
constexpr int Pikachu = 25;
using A = ControlArray;
const QString Rom = QStringLiteral("diamond.nds");

void pickSpecies(ArchiveWindow& user, ControlRef box, const QString& name) {
    QComboBox* species = user.speciesBox(box);
    species->setFocus(Qt::OtherFocusReason);
    species->lineEdit()->selectAll();
    user.type(name);
    user.press(Qt::Key_Tab);
}

void typeInto(ArchiveWindow& user, ControlRef box, const QString& text) {
    QLineEdit* edit = user.numberBox(box);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    user.type(text);
}

QString statusOf(const ArchiveWindow& user) {
    return user.window().findChild<StatusMessages*>(QStringLiteral("statusBar"))->message();
}

QAction* preference(const ArchiveWindow& user) {
    return user.window().findChild<QAction*>(QStringLiteral("mnuRebuildPokedex"));
}

PokedexRebuild::State pokedexOf(const std::vector<std::uint8_t>& bytes) {
    MemoryFile file(bytes, "diamond.nds");
    return PokedexRebuild::read(file, EncounterFile::identify(file, "diamond.nds"));
}

} // namespace

class tst_PokedexWindow : public QObject {
    Q_OBJECT

private slots:
    void pikachuOnRoute201ShowsInThePokedex_data();
    void pikachuOnRoute201ShowsInThePokedex();
    void aSaveThatMovesNoSpeciesWritesNoPokedexByte();
    void aSaveWhoseRebuildHasNoRoomWritesNothing();
    void thePreferenceTurnsTheRebuildOff();
};

void tst_PokedexWindow::pikachuOnRoute201ShowsInThePokedex_data() {
    QTest::addColumn<bool>("noRoom");
    QTest::newRow("room after the archive") << false;
    QTest::newRow("next file right behind") << true;
}

void tst_PokedexWindow::pikachuOnRoute201ShowsInThePokedex() {
    QFETCH(bool, noRoom);
    // Slot 0's species is in slot 1 as well: putting Pikachu in slot 0 only adds
    // to the lists, so that the archive grows and, with no room, moves.
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.setField(Route, {A::cboPokeAll, 1}, archive.field(Route, {A::cboPokeAll, 0}));
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = noRoom;
    const FixtureRom rom = FixturePokedex::diamondRom(archive.bytes(), files);
    ArchiveWindow user;
    rom.writeTo(user.path(Rom).toStdString());
    QCOMPARE(pokedexOf(rom.bytes()).outcome, PokedexRebuild::Outcome::Unchanged);

    user.open(user.path(Rom));
    user.clickRow(Route);
    pickSpecies(user, {A::cboPokeAll, 0}, QStringLiteral("Pikachu"));
    QCOMPARE(user.speciesBox({A::cboPokeAll, 0})->currentIndex(), Pikachu);
    user.save();
    QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join('\n')));
    // The record's own save is told first, then the Pokédex's.
    const QString status = statusOf(user);
    QVERIFY2(status.startsWith(QStringLiteral("Saved Route 201: ")), qPrintable(status));
    QVERIFY2(status.endsWith(QStringLiteral(" written; Pokédex areas updated: +Pikachu (Route 201)%1")
                                 .arg(noRoom ? QStringLiteral(" (the Pokédex archive moved to the end of the ROM)")
                                             : QString())),
             qPrintable(status));

    const std::vector<std::uint8_t> saved = user.onDisk(Rom);
    QCOMPARE(saved.size() > rom.bytes().size(), noRoom);
    const PokedexRebuild::State state = pokedexOf(saved);
    QCOMPARE(state.outcome, PokedexRebuild::Outcome::Unchanged);
    for (const PokedexCategory time : {PokedexCategory::FieldMorning, PokedexCategory::FieldDay,
                                       PokedexCategory::FieldNight}) {
        const auto& list = state.held.of(time, Pikachu);
        QVERIFY(std::find(list.begin(), list.end(), Route201Area) != list.end());
    }

    // The window goes on with the ROM as it is now: the next save is taken.
    typeInto(user, {A::txtEncRateWalk, 0}, QStringLiteral("33"));
    user.save();
    QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join('\n')));
    QVERIFY2(!statusOf(user).contains(QStringLiteral("Pokédex")), qPrintable(statusOf(user)));
}

void tst_PokedexWindow::aSaveThatMovesNoSpeciesWritesNoPokedexByte() {
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    const FixtureRom rom = FixturePokedex::diamondRom(archive.bytes());
    ArchiveWindow user;
    rom.writeTo(user.path(Rom).toStdString());
    user.open(user.path(Rom));
    user.clickRow(Route);
    typeInto(user, {A::txtEncRateWalk, 0}, QStringLiteral("44"));
    typeInto(user, {A::txtLevelAll, 3}, QStringLiteral("9"));
    user.save();
    QVERIFY2(!statusOf(user).contains(QStringLiteral("Pokédex")), qPrintable(statusOf(user)));
    // Only the record's bytes from the rate to the level changed.
    std::vector<std::uint8_t> expected = rom.bytes();
    const std::vector<std::uint8_t> saved = user.onDisk(Rom);
    const std::size_t record = rom.archiveStart(FixtureRom::Archive::Diamond) + 1516 + 424 * Route;
    std::copy(saved.begin() + static_cast<std::ptrdiff_t>(record),
              saved.begin() + static_cast<std::ptrdiff_t>(record + 424), expected.begin() + static_cast<std::ptrdiff_t>(record));
    QVERIFY(saved == expected);
}

void tst_PokedexWindow::aSaveWhoseRebuildHasNoRoomWritesNothing() {
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.setField(Route, {A::cboPokeAll, 1}, archive.field(Route, {A::cboPokeAll, 0}));
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = true;
    FixtureRom rom = FixturePokedex::diamondRom(archive.bytes(), files);
    rom.setCapacity(1); // 256 KiB: no room at the end for the grown archive
    ArchiveWindow user;
    rom.writeTo(user.path(Rom).toStdString());
    user.open(user.path(Rom));
    user.clickRow(Route);
    pickSpecies(user, {A::cboPokeAll, 0}, QStringLiteral("Pikachu"));
    user.save();

    QCOMPARE(statusOf(user), QStringLiteral("Route 201 was not saved"));
    const QStringList warnings = user.catcher().texts();
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings[0].contains(QStringLiteral("The Pokédex cannot be rebuilt with the route: file ")) &&
                 warnings[0].contains(QStringLiteral("Turn off Edit › Rebuild Pokédex areas after saving to save the "
                                                     "route alone.")) &&
                 warnings[0].endsWith(QStringLiteral("Nothing was written.")),
             qPrintable(warnings[0]));
    QVERIFY(user.onDisk(Rom) == rom.bytes());

    // With the preference off the same save writes the route alone.
    preference(user)->trigger();
    user.save();
    QVERIFY2(statusOf(user).startsWith(QStringLiteral("Saved Route 201: ")), qPrintable(statusOf(user)));
    QCOMPARE(user.onDisk(Rom).size(), rom.bytes().size());
    QVERIFY(user.onDisk(Rom) != rom.bytes());
    preference(user)->trigger(); // on again, as the other tests find it
}

void tst_PokedexWindow::thePreferenceTurnsTheRebuildOff() {
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    const FixtureRom rom = FixturePokedex::diamondRom(archive.bytes());
    {
        ArchiveWindow user;
        QVERIFY(preference(user)->isCheckable());
        QVERIFY(preference(user)->isChecked()); // on unless the user turned it off
        preference(user)->trigger();
        QVERIFY(!preference(user)->isChecked());
    }
    ArchiveWindow user;
    QVERIFY(!preference(user)->isChecked()); // kept in the settings
    rom.writeTo(user.path(Rom).toStdString());
    user.open(user.path(Rom));
    user.clickRow(Route);
    pickSpecies(user, {A::cboPokeAll, 0}, QStringLiteral("Pikachu"));
    user.save();
    QVERIFY(!statusOf(user).contains(QStringLiteral("Pokédex")));
    QCOMPARE(pokedexOf(user.onDisk(Rom)).outcome, PokedexRebuild::Outcome::Updated); // left stale
    preference(user)->trigger();
    QVERIFY(preference(user)->isChecked());
}

QTEST_MAIN(tst_PokedexWindow)
#include "tst_PokedexWindow.moc"
