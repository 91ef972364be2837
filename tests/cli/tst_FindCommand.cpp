// fernwick-cli find: every place of a species over the 183 routes, as a table and
// as JSON, whether the species is named by its constant, its name, the beginning
// of one name or its number; 0, numbers no species has and shared beginnings refused.
#include "tests/cli/CliProcess.h"
#include "tests/cli/JsonCompare.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>
#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordPlaces;
using Json = nlohmann::ordered_json;

namespace {

// Starly in three places: Route 201's grass slot 1 and its swarm, and the fifth
// slot of the super rod of Oreburgh Mine (row 5); the value 600, which no
// species has, once, in row 0's radar.
Bytes starlyArchive() {
    // The fixture's own filler names Starly nowhere, as the expected total of 3 places shows, so
    // the values put here are the ones the tests find. Slot indices count from 0 in these helpers
    // and from 1 in the command's output: index 4 is printed as slot 5.
    Bytes bytes = FixtureArchive().bytes();
    put32(bytes, 5, SuperRod, 50);
    put32(bytes, 5, waterSpecies(SuperRod, 4), 396);
    put8(bytes, 5, waterMin(SuperRod, 4), 40);
    put8(bytes, 5, waterMax(SuperRod, 4), 55);
    // The swarm entry is a species alone, with no level, chance or rate of its own. The table
    // shows it with those of grass slot 1, so the level 3 and rate 30 set here appear in two of
    // the three places.
    put32(bytes, 140, LandRate, 30);
    put32(bytes, 140, landSpecies(0), 396);
    put32(bytes, 140, landLevel(0), 3);
    put32(bytes, 140, Swarms, 396);
    put32(bytes, 0, LandRate, 0);
    put32(bytes, 0, landLevel(10), 9);
    // Radar entries are 32-bit values, so adding 8 passes two of them and lands on the third.
    put32(bytes, 0, Radar + 8, 600);
    return bytes;
}

QString writeArchive(const QTemporaryDir& dir) {
    // The name matters: these runs give no --game option, and the program takes the game from the
    // file's name. The directory belongs to the caller and must outlive the run.
    const QString path = dir.filePath("d_enc_data.narc");
    writeFile(path.toStdString(), starlyArchive());
    return path;
}

// Column padding is squeezed to single spaces, so the tests check the cells and not their
// alignment. An empty cell vanishes altogether: the grass row has nothing under "in place of" and
// reads "grass 1 20%", while the swarm row reads "swarm 1 grass 1 20%".
QStringList linesOf(const QByteArray& out) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)) {
        lines << line.simplified();
    }
    return lines;
}

} // namespace

// Qt Test finds the tests through the private slots and runs each once for every row of the slot
// with the same name plus _data. Each test makes its own directory and archive, so none depends on
// another having run first.
class tst_FindCommand : public QObject {
    Q_OBJECT

private slots:
    void tableOfThePlaces_data();
    void tableOfThePlaces();
    void jsonOfThePlaces();
    void numberOrBeginningThatNamesNoOneSpecies_data();
    void numberOrBeginningThatNamesNoOneSpecies();
    void speciesNobodyMeets();
    void unknownSpeciesIsRefused();
    void platinumRomIsSearchedInItsOwnArchive();
};

void tst_FindCommand::tableOfThePlaces_data() {
    QTest::addColumn<QString>("species");
    QTest::newRow("constant") << "SPECIES_STARLY";
    QTest::newRow("name in lower case") << "starly";
    QTest::newRow("number") << "396";
    // One letter less would be ambiguous, since "STAR" also begins Staryu, Starmie, Staravia and
    // Staraptor. The capitals show that case is ignored for beginnings too.
    QTest::newRow("beginning of one name alone") << "STARL";
}

void tst_FindCommand::tableOfThePlaces() {
    QFETCH(QString, species);
    QTemporaryDir dir;
    const CliRun run = runCli({"find", writeArchive(dir), species});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // Places come in row order, and within row 140 the grass slot comes before the swarm. Levels
    // are printed as a range when minimum and maximum differ (40-55) and as one number otherwise
    // (3).
    QCOMPARE(linesOf(run.out), (QStringList{
                                   "Starly (SPECIES_STARLY, 396): 3 places",
                                   "row route kind slot in place of chance levels rate",
                                   "5 Oreburgh Mine [B1F] super rod 5 1% 40-55 50",
                                   "140 Route 201 grass 1 20% 3 30",
                                   "140 Route 201 swarm 1 grass 1 20% 3 30",
                               }));
}

void tst_FindCommand::jsonOfThePlaces() {
    QTemporaryDir dir;
    const CliRun run = runCli({"find", writeArchive(dir), "Starly", "--json"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const Json document = Json::parse(run.out.toStdString());
    COMPARE_JSON(document["species"], Json("SPECIES_STARLY"));
    COMPARE_JSON(document["number"], Json(396));
    COMPARE_JSON(document["name"], Json("Starly"));
    // Here the swarm's takes_slot carries what the table shows as "in place of"; an ordinary place
    // takes its own slot. A grass slot stores one level, which is given as both level_min and
    // level_max.
    COMPARE_JSON(document["places"], Json::parse(R"([
        {"row": 5, "name": "Oreburgh Mine [B1F]", "id": "oreburgh_mine_b1f", "key": "super_rod_encounters", "kind": "super rod", "slot": 5,
         "takes_slot": 5, "chance": 1, "level_min": 40, "level_max": 55, "rate": 50},
        {"row": 140, "name": "Route 201", "id": "route_201", "key": "land_encounters", "kind": "grass", "slot": 1,
         "takes_slot": 1, "chance": 20, "level_min": 3, "level_max": 3, "rate": 30},
        {"row": 140, "name": "Route 201", "id": "route_201", "key": "swarms", "kind": "swarm", "slot": 1,
         "takes_slot": 1, "chance": 20, "level_min": 3, "level_max": 3, "rate": 30}])"));
}

void tst_FindCommand::numberOrBeginningThatNamesNoOneSpecies_data() {
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the empty slot") << "0" << "0 is the empty slot, not a species; a species number is 1 to 493";
    // 493 is the last valid number, so 494 tests the upper bound exactly, as 0 tests the lower
    // one.
    QTest::newRow("one past the last") << "494" << "no species has the number 494; a species number is 1 to 493";
    // Row 0's radar holds 600: a stored value no species has is refused all the same.
    QTest::newRow("a stored value") << "600" << "no species has the number 600; a species number is 1 to 493";
    // Three matches are few enough to be listed in full, in the order of their numbers (16, 17,
    // 18). The next row has 24: ten are named and the other 14 only counted.
    QTest::newRow("a beginning several names share")
        << "pid" << "\"pid\" begins the names of 3 species, Pidgey, Pidgeotto or Pidgeot; give more of the name";
    QTest::newRow("a beginning of many names")
        << "ma" << "\"ma\" begins the names of 24 species, Mankey, Machop, Machoke, Machamp, Magnemite, Magneton, "
                   "Marowak, Magmar, Magikarp, Mareep and 14 more; give more of the name";
}

void tst_FindCommand::numberOrBeginningThatNamesNoOneSpecies() {
    QFETCH(QString, species);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = writeArchive(dir);
    const CliRun run = runCli({"find", file, species});
    // Status 1 means the request was refused; a file that cannot be read gives 2, as the last
    // check of unknownSpeciesIsRefused shows.
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QCOMPARE(QString::fromUtf8(run.err), "fernwick-cli: " + file + ": " + reason + "\n");
    QCOMPARE(run.out, QByteArray());
}

void tst_FindCommand::speciesNobodyMeets() {
    QTemporaryDir dir;
    const CliRun run = runCli({"find", writeArchive(dir), "Arceus"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // A valid species without places is an answer and not an error, hence status 0 and a line on
    // standard output. In JSON the list is still there, but empty.
    QCOMPARE(run.out, QByteArray("Arceus (SPECIES_ARCEUS, 493): met nowhere\n"));
    const Json document = Json::parse(runCli({"find", writeArchive(dir), "Arceus", "--json"}).out.toStdString());
    COMPARE_JSON(document["places"], Json::array());
}

void tst_FindCommand::unknownSpeciesIsRefused() {
    QTemporaryDir dir;
    const QString file = writeArchive(dir);
    const CliRun run = runCli({"find", file, "Pikachoo"});
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QCOMPARE(run.err, "fernwick-cli: " + file.toUtf8() +
                          ": no species \"Pikachoo\"; did you mean Pikachu (SPECIES_PIKACHU, 25)?\n");
    QCOMPARE(run.out, QByteArray());
    // Up to three, when several are as close; a constant mistyped finds its species.
    QCOMPARE(runCli({"find", file, "SPECIES_PIDGEOTT"}).err,
             "fernwick-cli: " + file.toUtf8() + ": no species \"SPECIES_PIDGEOTT\"; did you mean Pidgeotto "
                                                "(SPECIES_PIDGEOTTO, 17) or Pidgeot (SPECIES_PIDGEOT, 18)?\n");
    // With no name close enough, the message offers no suggestion and says instead which forms are
    // accepted.
    const CliRun nothingClose = runCli({"find", file, "Agumon"});
    QCOMPARE(nothingClose.err, "fernwick-cli: " + file.toUtf8() +
                                   ": \"Agumon\" is neither a species constant, a species name nor a number\n");
    QCOMPARE(runCli({"find", dir.filePath("missing.narc"), "Starly"}).exitCode, 2);
}

// The Diamond and Pearl archives a Platinum ROM carries have Starly elsewhere;
// only Platinum's own places count.
void tst_FindCommand::platinumRomIsSearchedInItsOwnArchive() {
    // This Starly sits in row 10, which starlyArchive leaves alone. The same bytes serve as both
    // the Diamond and the Pearl archive, so a search that strayed into either would list a row 10
    // and count more than 3 places.
    Bytes elsewhere = FixtureArchive().bytes();
    put32(elsewhere, 10, landSpecies(3), 396);
    QTemporaryDir dir;
    const QString path = dir.filePath("platinum.nds");
    writeFile(path.toStdString(), FixtureRom::platinum(starlyArchive(), elsewhere, elsewhere).bytes());
    const CliRun run = runCli({"find", path, "Starly"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(linesOf(run.out), (QStringList{
                                   "Starly (SPECIES_STARLY, 396): 3 places",
                                   "row route kind slot in place of chance levels rate",
                                   "5 Oreburgh Mine [B1F] super rod 5 1% 40-55 50",
                                   "140 Route 201 grass 1 20% 3 30",
                                   "140 Route 201 swarm 1 grass 1 20% 3 30",
                               }));
}

// The test class is declared in a .cpp file, so moc's output for it has to be included after this
// line. The guiless main needs no display.
QTEST_GUILESS_MAIN(tst_FindCommand)
#include "tst_FindCommand.moc"
