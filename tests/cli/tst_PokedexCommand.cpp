// fernwick-cli pokedex, and the Pokédex rebuilt by import: a species' areas per
// category with their route names; --check exits 0 on a Pokédex that matches
// its encounters and 1 listing the species that differ; --fix rewrites it; an
// import that puts Pikachu on Route 201 leaves a Pokédex that matches, one that
// moves no species writes no Pokédex byte, one whose rebuild has no room writes
// nothing at all, and --no-pokedex leaves the Pokédex stale.
#include "data/files/FileAccess.h"
#include "data/files/MemoryFile.h"
#include "data/formats/PokedexRebuild.h"
#include "tests/cli/CliProcess.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixturePokedex.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// addColumn<DsGame> and QFETCH in eachGamesUntouchedRomChecksClean look the enum up in Qt's
// metatype system, so it is declared here. The macro specialises a Qt template and has to stand at
// global scope, outside the namespaces used below.
Q_DECLARE_METATYPE(fernwick::DsGame)

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

// A row of the archive, not a route number: Route 201 is row 140, Route 202 row 141 and Route 203
// row 142, and the patches below name their routes by row.
constexpr int Route202 = 141;

// A Diamond ROM whose records are all zeros but Route 202's plain route (its
// radar holds Pikachu), and whose Pokédex matches them.
Bytes encounters() {
    Bytes bytes = FixtureArchive().bytes();
    // Row 0's record starts at byte 1516; what lies before it is kept, so that the bytes can still
    // be read as an archive. The fill has to come before putPlainRoute, or it would wipe the one
    // route the tests rely on.
    std::fill(bytes.begin() + 1516, bytes.end(), 0);
    putPlainRoute(bytes, Route202);
    return bytes;
}

// Pikachu goes into the first of twelve grass slots; the eleven nulls bring no change of their
// own, as import reports 1 change to 1 route. That slot serves morning, day and night alike, so
// this one change gives Pikachu three field areas.
const QByteArray PikachuOnRoute201 = R"({"routes": [{"row": 140, "land_encounters": [{"species": "SPECIES_PIKACHU"},
    null, null, null, null, null, null, null, null, null, null, null]}]})";

// One ROM in a temporary directory and the same ROM in memory. Members are initialised in the
// order they are declared: rom asks dir for its path, and the constructor's body writes the
// fixture once all three exist. QTemporaryDir deletes the directory along with the object.
struct Workspace {
    QTemporaryDir dir;
    QString rom;
    // Keeps the bytes as they were before the command ran, so comparing it with bytes() shows
    // whether the file changed. A test that assigns another fixture has to call writeTo again, as
    // the constructor has already put this one on disk.
    FixtureRom fixture = FixturePokedex::diamondRom(encounters());
    Workspace() : rom(dir.filePath("diamond.nds")) { fixture.writeTo(rom.toStdString()); }
    // The name is the same at each call, so a later patch replaces the earlier one: run the import
    // before asking for the next patch.
    [[nodiscard]] QString patch(const QByteArray& text) const {
        const QString path = dir.filePath("patch.json");
        writeFile(path.toStdString(), Bytes(text.begin(), text.end()));
        return path;
    }
    // Reads the file anew at each call, so it sees what the last run left there.
    [[nodiscard]] Bytes bytes() const { return FixtureArchive::readFile(rom.toStdString()); }
};

} // namespace

// Qt Test runs a slot whose name ends in _data first, to fill the table of rows for the slot it is
// named after. Each test, and each row of a table, builds its own Workspace, so no run sees a ROM
// that another has changed.
class tst_PokedexCommand : public QObject {
    Q_OBJECT

private slots:
    void speciesAreasPerCategory();
    void checkFindsAStalePokedexAndFixMendsIt();
    void importRebuildsThePokedex();
    void importThatMovesNoSpeciesWritesNoPokedexByte();
    void importWhoseRebuildHasNoRoomWritesNothing();
    void filesWithoutAPokedexAndUnknownSpeciesAreRefused_data();
    void filesWithoutAPokedexAndUnknownSpeciesAreRefused();
    void eachGamesUntouchedRomChecksClean_data();
    void eachGamesUntouchedRomChecksClean();
};

void tst_PokedexCommand::speciesAreasPerCategory() {
    const Workspace work;
    const CliRun run = runCli({"pokedex", work.rom, "Pikachu"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // The whole output is compared, so the order of the ten categories and the "-" of an empty one
    // are fixed too. Pikachu is on Route 202's radar alone, hence the single area. The number in
    // brackets is not the row: Route 202 is row 141 and shows 13.
    QCOMPARE(QString::fromUtf8(run.out), QStringLiteral("Pikachu (25) in the Pokédex:\n"
                                                        "  dungeon morning: -\n"
                                                        "  dungeon day: -\n"
                                                        "  dungeon night: -\n"
                                                        "  dungeon special: -\n"
                                                        "  dungeon special (National Dex): -\n"
                                                        "  field morning: -\n"
                                                        "  field day: -\n"
                                                        "  field night: -\n"
                                                        "  field special: -\n"
                                                        "  field special (National Dex): Route 202 (13)\n"));
    // A beginning that one name alone has, in any case, and the number name the same species.
    for (const QString& given : {QStringLiteral("pika"), QStringLiteral("PIKAC"), QStringLiteral("25")}) {
        const CliRun same = runCli({"pokedex", work.rom, given});
        QVERIFY2(same.exitedNormally && same.exitCode == 0, same.describe());
        // Equal to the last byte, so the heading gives the species' full name and number, not the
        // text the user typed.
        QCOMPARE(same.out, run.out);
    }
    // Starly is in Route 202's grass slots 0, 4 and 8: morning, day and night.
    const CliRun starly = runCli({"pokedex", work.rom, "SPECIES_STARLY"});
    QVERIFY2(starly.exitCode == 0, starly.describe());
    // Slots 0, 4 and 8 are not among those that day or night take over, the third and fourth, so
    // Starly has the same route in all three categories.
    QVERIFY2(starly.out.contains("  field morning: Route 202 (13)\n  field day: Route 202 (13)\n"
                                 "  field night: Route 202 (13)\n"),
             starly.describe());
    QCOMPARE(work.bytes(), work.fixture.bytes());
}

void tst_PokedexCommand::checkFindsAStalePokedexAndFixMendsIt() {
    const Workspace work;
    const CliRun matching = runCli({"pokedex", work.rom, "--check"});
    QVERIFY2(matching.exitedNormally && matching.exitCode == 0, matching.describe());
    QCOMPARE(QString::fromUtf8(matching.out), QStringLiteral("the Pokédex matches the encounters\n"));

    // Makes the mismatch on purpose: the records get Pikachu on Route 201 while the Pokédex keeps
    // its old areas.
    const CliRun imported = runCli({"import", work.rom, work.patch(PikachuOnRoute201), "--no-pokedex"});
    QVERIFY2(imported.exitCode == 0, imported.describe());
    // The literal is split after the two UTF-8 bytes of é because d and e are hex digits: written
    // in one piece, the escape would run on into "dex".
    QVERIFY2(!imported.out.contains("Pok\xc3\xa9""dex"), imported.describe());
    const Bytes stale = work.bytes();

    const CliRun differs = runCli({"pokedex", work.rom, "--check"});
    QVERIFY2(differs.exitedNormally && differs.exitCode == 1, differs.describe());
    // The plus marks an area the Pokédex lacks and the encounters give. --fix and import print the
    // same entry for what they add.
    QCOMPARE(QString::fromUtf8(differs.out),
             QStringLiteral("the Pokédex differs from the encounters for 1 species:\n  +Pikachu (Route 201)\n"));
    QCOMPARE(work.bytes(), stale);

    const CliRun fixed = runCli({"pokedex", work.rom, "--fix"});
    QVERIFY2(fixed.exitedNormally && fixed.exitCode == 0, fixed.describe());
    QCOMPARE(QString::fromUtf8(fixed.out), QStringLiteral("Pokédex areas updated: +Pikachu (Route 201)\n"));
    QCOMPARE(runCli({"pokedex", work.rom, "--check"}).exitCode, 0);

    // A second --fix has nothing left to do, and these bytes show that it leaves the file as it is
    // instead of writing the same areas again.
    const Bytes mended = work.bytes();
    const CliRun again = runCli({"pokedex", work.rom, "--fix"});
    QCOMPARE(QString::fromUtf8(again.out),
             QStringLiteral("the Pokédex already matches the encounters; nothing was written\n"));
    QCOMPARE(work.bytes(), mended);

    // A ROM whose mode forbids writing is fixed only with --force, whoever runs it.
    QByteArray onRoute203 = PikachuOnRoute201;
    // The Pokédex has to be stale again for --fix to have something to write, so Pikachu goes to
    // another row. The copy detaches from the shared constant before it changes. replace does
    // nothing if the text is not found, so this has to match the spacing of the patch.
    onRoute203.replace("\"row\": 140", "\"row\": 142");
    QVERIFY(runCli({"import", work.rom, work.patch(onRoute203), "--no-pokedex"}).exitCode == 0);
    const Bytes readOnly = work.bytes();
    // Done after the import, which itself has to write the ROM.
    QVERIFY(QFile::setPermissions(work.rom, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const CliRun refused = runCli({"pokedex", work.rom, "--fix"});
    QVERIFY2(refused.exitedNormally && refused.exitCode == 1, refused.describe());
    QCOMPARE(QString::fromUtf8(refused.err), "fernwick-cli: " + work.rom +
                                                 ": it is read-only (its mode forbids writing); give --force to "
                                                 "write it anyway; nothing was written\n");
    QCOMPARE(work.bytes(), readOnly);
    QCOMPARE(runCli({"pokedex", work.rom, "--check"}).exitCode, 1); // only reads
    // An ordinary user cannot open a file of this mode for writing, so --force could not succeed
    // and is left untested; root can. ReadWrite does not truncate, so the probe leaves the ROM's
    // bytes as they are.
    if (QFile probe(work.rom); probe.open(QIODevice::ReadWrite)) {
        QCOMPARE(runCli({"pokedex", work.rom, "--fix", "--force"}).exitCode, 0);
        QCOMPARE(runCli({"pokedex", work.rom, "--check"}).exitCode, 0);
    }
}

void tst_PokedexCommand::importRebuildsThePokedex() {
    const Workspace work;
    const CliRun imported = runCli({"import", work.rom, work.patch(PikachuOnRoute201)});
    QVERIFY2(imported.exitedNormally && imported.exitCode == 0, imported.describe());
    // Pins the last two lines and their order, records first and Pokédex second, and leaves what
    // is printed before them open.
    QVERIFY2(imported.out.endsWith("1 change to 1 route written\nPok\xc3\xa9""dex areas updated: +Pikachu (Route 201)\n"),
             imported.describe());
    QCOMPARE(runCli({"pokedex", work.rom, "--check"}).exitCode, 0);
    const CliRun pikachu = runCli({"pokedex", work.rom, "Pikachu"});
    // Route 201's record was all zeros, its land rate included, and Pikachu is still listed there:
    // the areas follow the species in the slots, not the rate.
    QVERIFY2(pikachu.out.contains("  field morning: Route 201 (12)\n  field day: Route 201 (12)\n"
                                  "  field night: Route 201 (12)\n"),
             pikachu.describe());
    // The ROM still opens, its header checksum right.
    MemoryFile file(work.bytes(), "diamond.nds");
    // Asks the library directly, so the result does not rest on the command's own --check.
    // Unchanged means that a rebuild from the written records gives the areas already stored.
    QCOMPARE(PokedexRebuild::read(file, EncounterFile::identify(file, "diamond.nds")).outcome,
             PokedexRebuild::Outcome::Unchanged);
}

void tst_PokedexCommand::importThatMovesNoSpeciesWritesNoPokedexByte() {
    const Workspace work;
    const CliRun imported = runCli({"import", work.rom, work.patch(R"({"routes": [{"row": 141, "land_rate": 45}]})")});
    QVERIFY2(imported.exitCode == 0, imported.describe());
    Bytes expected = work.fixture.bytes();
    // The plain route's rate is 30. The rate is a little-endian number of four bytes, and both 30
    // and 45 fit in the lowest, so one byte of the whole ROM may differ. A rate of 256 or more
    // would need further bytes here.
    expected[work.fixture.archiveStart(FixtureRom::Archive::Diamond) + at(Route202, LandRate)] = 45;
    QCOMPARE(work.bytes(), expected);
    QVERIFY2(!imported.out.contains("Pok\xc3\xa9""dex"), imported.describe());
}

void tst_PokedexCommand::importWhoseRebuildHasNoRoomWritesNothing() {
    Workspace work;
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = true;
    // Replaces the fixture the constructor has already written, so the file is written again
    // below, once the capacity is set. With no room behind the Pokédex and none at the end of the
    // ROM, a larger Pokédex has nowhere to go.
    work.fixture = FixturePokedex::diamondRom(encounters(), files);
    work.fixture.setCapacity(1); // 256 KiB: no room at the end for the grown archive
    work.fixture.writeTo(work.rom.toStdString());
    const QString patch = work.patch(PikachuOnRoute201);

    const CliRun refused = runCli({"import", work.rom, patch});
    // 2 sets this failure apart from the refusals of the other tests, which exit with 1.
    QVERIFY2(refused.exitedNormally && refused.exitCode == 2, refused.describe());
    const QString err = QString::fromUtf8(refused.err);
    // Only the beginning and the end of the message are pinned; the middle depends on how the
    // fixture lays out its files.
    QVERIFY2(err.startsWith("fernwick-cli: " + work.rom + ": the Pokédex could not be rebuilt with the records: file "),
             refused.describe());
    QVERIFY2(err.endsWith("; nothing was written (--no-pokedex writes the records alone)\n"), refused.describe());
    // The records are unchanged too: import writes records and Pokédex together or not at all.
    QCOMPARE(work.bytes(), work.fixture.bytes());

    // The same patch goes through without the Pokédex, which shows that the rebuild alone stood in
    // the way.
    const CliRun alone = runCli({"import", work.rom, patch, "--no-pokedex"});
    QVERIFY2(alone.exitCode == 0, alone.describe());
    QVERIFY(work.bytes() != work.fixture.bytes());
}

void tst_PokedexCommand::filesWithoutAPokedexAndUnknownSpeciesAreRefused_data() {
    QTest::addColumn<QString>("file"); // "bare", "plain ROM", "Platinum ROM" or "ROM"
    QTest::addColumn<QStringList>("arguments");
    // FILE stands for the path, which is not known until the test has made its temporary
    // directory.
    QTest::addColumn<QString>("message");
    QTest::newRow("bare archive") << "bare" << QStringList{"--check"}
                                  << "FILE: Pokédex areas: a bare encounter archive holds no Pokédex, so there are none to check.";
    QTest::newRow("ROM without a Pokédex")
        << "plain ROM" << QStringList{"Pikachu"}
        << "FILE: Pokédex areas: this ROM holds no application/zukanlist/zkn_data/zukan_enc_diamond.narc, so "
           "there are none to show.";
    QTest::newRow("bare archive, a species")
        << "bare" << QStringList{"Pikachu"}
        << "FILE: Pokédex areas: a bare encounter archive holds no Pokédex, so there are none to show.";
    QTest::newRow("Platinum ROM without a Pokédex, a species")
        << "Platinum ROM" << QStringList{"Pikachu"}
        << "FILE: Pokédex areas: this ROM holds no application/zukanlist/zkn_data/zukan_enc_platinum.narc, so "
           "there are none to show.";
    QTest::newRow("unknown species") << "ROM" << QStringList{"Pikachoo"}
                                     << "no species \"Pikachoo\"; did you mean Pikachu (SPECIES_PIKACHU, 25)?";
    QTest::newRow("the empty slot") << "ROM" << QStringList{"0"}
                                    << "0 is the empty slot, not a species; a species number is 1 to 493";
    QTest::newRow("past the last species") << "ROM" << QStringList{"494"}
                                           << "no species has the number 494; a species number is 1 to 493";
    // "pika" is accepted above because one name alone begins with it; "pid" fits three, so the
    // command lists them instead of picking one.
    QTest::newRow("a beginning several names share")
        << "ROM" << QStringList{"pid"} << "\"pid\" begins the names of 3 species, Pidgey, Pidgeotto or Pidgeot; give "
                                           "more of the name";
    QTest::newRow("no species") << "ROM" << QStringList{} << "name a SPECIES, or give --check or --fix";
}

void tst_PokedexCommand::filesWithoutAPokedexAndUnknownSpeciesAreRefused() {
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Workspace work;
    QString path = work.rom;
    // "ROM" matches no branch and keeps the Workspace's ROM, which has a Pokédex, so those rows
    // fail for their arguments and not for the file.
    if (file == "bare") {
        path = work.dir.filePath("d_enc_data.narc");
        writeFile(path.toStdString(), encounters());
    } else if (file == "Platinum ROM") {
        path = work.dir.filePath("platinum.nds");
        FixtureRom::platinum(encounters()).writeTo(path.toStdString());
    } else if (file == "plain ROM") {
        path = work.dir.filePath("plain.nds");
        FixtureRom("ADAE", encounters()).writeTo(path.toStdString());
    }
    const Bytes before = FixtureArchive::readFile(path.toStdString());
    const CliRun run = runCli(QStringList{"pokedex", path} + arguments);
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    // replace changes the fetched copy and is case-sensitive; a message without FILE, such as the
    // one for an unknown species, passes through as it is.
    QCOMPARE(QString::fromUtf8(run.err), "fernwick-cli: " + message.replace("FILE", path) + "\n");
    QVERIFY(FixtureArchive::readFile(path.toStdString()) == before);
}

void tst_PokedexCommand::eachGamesUntouchedRomChecksClean_data() {
    QTest::addColumn<DsGame>("game");
    QTest::addColumn<QString>("honeyTree"); // the first of the game's common honey trees
    QTest::newRow("Diamond") << DsGame::Diamond << "Combee";
    QTest::newRow("Pearl") << DsGame::Pearl << "Heracross";
    QTest::newRow("Platinum") << DsGame::Platinum << "Burmy";
}

void tst_PokedexCommand::eachGamesUntouchedRomChecksClean() {
    QFETCH(DsGame, game);
    QFETCH(QString, honeyTree);
    Workspace work;
    FixturePokedexFiles files;
    // Room for the import at the end, the one step of this test that adds an area.
    files.roomAfterPokedex = 2048;
    // The file is still called diamond.nds when it holds Pearl or Platinum, so the honey trees
    // expected below cannot come from its name.
    work.fixture = FixturePokedex::gameRom(game, files);
    work.fixture.writeTo(work.rom.toStdString());

    const CliRun checked = runCli({"pokedex", work.rom, "--check"});
    QVERIFY2(checked.exitedNormally && checked.exitCode == 0, checked.describe());
    QCOMPARE(QString::fromUtf8(checked.out), QStringLiteral("the Pokédex matches the encounters\n"));
    const CliRun fixed = runCli({"pokedex", work.rom, "--fix"});
    QCOMPARE(QString::fromUtf8(fixed.out),
             QStringLiteral("the Pokédex already matches the encounters; nothing was written\n"));
    QCOMPARE(work.bytes(), work.fixture.bytes());

    // The game's honey trees, from its own encdata_ex, at the honey trees' areas.
    const CliRun tree = runCli({"pokedex", work.rom, honeyTree});
    QVERIFY2(tree.exitCode == 0, tree.describe());
    // The text runs over the line break into the next category, so (21) has to be the last area of
    // the "dungeon special" line. The check for (50) works the same way on "field special".
    QVERIFY2(tree.out.contains("  dungeon special: ") && tree.out.contains(" (21)\n  dungeon special (National Dex): "),
             tree.describe());
    QVERIFY2(tree.out.contains(" (50)\n  field special (National Dex): "), tree.describe());

    const CliRun imported = runCli({"import", work.rom, work.patch(PikachuOnRoute201)});
    QVERIFY2(imported.exitCode == 0, imported.describe());
    QVERIFY2(imported.out.contains("Pok\xc3\xa9""dex areas updated: +Pikachu (Route 201)"), imported.describe());
    QCOMPARE(runCli({"pokedex", work.rom, "--check"}).exitCode, 0);
}

QTEST_GUILESS_MAIN(tst_PokedexCommand)
#include "tst_PokedexCommand.moc"
