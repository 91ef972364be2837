// fernwick-cli find: every place of a species over the 183 routes, as a table and
// as JSON, whether the species is named by its constant, its name or its number.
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
// slot of the super rod of Oreburgh Mine (row 5); species 600 once, in row 0's
// radar.
Bytes starlyArchive() {
    Bytes bytes = FixtureArchive().bytes();
    put32(bytes, 5, SuperRod, 50);
    // Slots count from 0 here and from 1 in the output: index 4 is the super rod's slot 5.
    put32(bytes, 5, waterSpecies(SuperRod, 4), 396);
    put8(bytes, 5, waterMin(SuperRod, 4), 40);
    put8(bytes, 5, waterMax(SuperRod, 4), 55);
    put32(bytes, 140, LandRate, 30);
    put32(bytes, 140, landSpecies(0), 396);
    put32(bytes, 140, landLevel(0), 3);
    // The first swarm species stands in for grass slot 1, so the level 3, chance 20% and rate 30
    // expected for the swarm are those of the grass slot set just above.
    put32(bytes, 140, Swarms, 396);
    put32(bytes, 0, LandRate, 0);
    // Radar entries are four bytes wide, so Radar + 8 is the third one, and the command reports it
    // in place of grass slot 11, which is index 10 here. The level 9 expected for species 600 is
    // therefore this one, and its rate is the 0 set above.
    put32(bytes, 0, landLevel(10), 9);
    put32(bytes, 0, Radar + 8, 600);
    return bytes;
}

QString writeArchive(const QTemporaryDir& dir) {
    // The file lasts only as long as the caller's directory object, which deletes its folder when
    // it is destroyed, so dir must outlive the run that reads this path. A second call with the
    // same dir writes the same path again.
    const QString path = dir.filePath("d_enc_data.narc");
    writeFile(path.toStdString(), starlyArchive());
    return path;
}

// Collapses runs of spaces and drops blank lines, so the tests compare the words and their order
// but not the widths of the columns. An empty cell vanishes too: a grass row goes straight from
// its slot to its chance, as in "1 20%".
QStringList linesOf(const QByteArray& out) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)) {
        lines << line.simplified();
    }
    return lines;
}

} // namespace

class tst_FindCommand : public QObject {
    Q_OBJECT

private slots:
    void tableOfThePlaces_data();
    void tableOfThePlaces();
    void jsonOfThePlaces();
    void valueThatNamesNoSpecies();
    void speciesNobodyMeets();
    void unknownSpeciesIsRefused();
    void platinumRomIsSearchedInItsOwnArchive();
};

void tst_FindCommand::tableOfThePlaces_data() {
    QTest::addColumn<QString>("species");
    // All three spellings must give the same output, heading included: the answer shows the name,
    // the constant and the number whichever of them was asked for.
    QTest::newRow("constant") << "SPECIES_STARLY";
    QTest::newRow("name in lower case") << "starly";
    QTest::newRow("number") << "396";
}

void tst_FindCommand::tableOfThePlaces() {
    QFETCH(QString, species);
    QTemporaryDir dir;
    const CliRun run = runCli({"find", writeArchive(dir), species});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // Places are expected in the order of their rows, and within row 140 the grass slot comes
    // before the swarm that takes it.
    QCOMPARE(linesOf(run.out), (QStringList{
                                   "Starly (SPECIES_STARLY, 396): 3 places",
                                   "row route kind slot in place of chance levels rate",
                                   "5 Oreburgh Mine super rod 5 1% 40-55 50",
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
    // Where the table leaves "in place of" blank, takes_slot repeats the slot's own number, and
    // the table's single level 3 becomes a level_min and a level_max of 3.
    COMPARE_JSON(document["places"], Json::parse(R"([
        {"row": 5, "name": "Oreburgh Mine", "key": "super_rod_encounters", "kind": "super rod", "slot": 5,
         "takes_slot": 5, "chance": 1, "level_min": 40, "level_max": 55, "rate": 50},
        {"row": 140, "name": "Route 201", "key": "land_encounters", "kind": "grass", "slot": 1,
         "takes_slot": 1, "chance": 20, "level_min": 3, "level_max": 3, "rate": 30},
        {"row": 140, "name": "Route 201", "key": "swarms", "kind": "swarm", "slot": 1,
         "takes_slot": 1, "chance": 20, "level_min": 3, "level_max": 3, "rate": 30}])"));
}

void tst_FindCommand::valueThatNamesNoSpecies() {
    QTemporaryDir dir;
    // A number that has no species constant is still searched for and ends with 0; the heading
    // then shows "#600" for the name and leaves the constant out.
    const CliRun run = runCli({"find", writeArchive(dir), "600"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(linesOf(run.out), (QStringList{
                                   "#600 (600): 1 place",
                                   "row route kind slot in place of chance levels rate",
                                   "0 Canalave City radar 3 grass 11 1% 9 0",
                               }));
}

void tst_FindCommand::speciesNobodyMeets() {
    QTemporaryDir dir;
    const CliRun run = runCli({"find", writeArchive(dir), "Arceus"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // Compared byte for byte and not through linesOf, so a table heading or a blank line printed
    // after "met nowhere" would fail here.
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
                          ": \"Pikachoo\" is neither a species constant, a species name nor a number\n");
    QCOMPARE(run.out, QByteArray());
    // Status 1 says that the species was refused, status 2 that the file could not be read, so a
    // script can tell the two apart.
    QCOMPARE(runCli({"find", dir.filePath("missing.narc"), "Starly"}).exitCode, 2);
}

// The Diamond and Pearl archives a Platinum ROM carries have Starly elsewhere;
// only Platinum's own places count.
void tst_FindCommand::platinumRomIsSearchedInItsOwnArchive() {
    Bytes elsewhere = FixtureArchive().bytes();
    // This is the fourth grass slot of row 10, put into both of the other archives: a search that
    // reached either of them would add a line for row 10 and raise the count above 3.
    put32(elsewhere, 10, landSpecies(3), 396);
    QTemporaryDir dir;
    const QString path = dir.filePath("platinum.nds");
    writeFile(path.toStdString(), FixtureRom::platinum(starlyArchive(), elsewhere, elsewhere).bytes());
    const CliRun run = runCli({"find", path, "Starly"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(linesOf(run.out), (QStringList{
                                   "Starly (SPECIES_STARLY, 396): 3 places",
                                   "row route kind slot in place of chance levels rate",
                                   "5 Oreburgh Mine super rod 5 1% 40-55 50",
                                   "140 Route 201 grass 1 20% 3 30",
                                   "140 Route 201 swarm 1 grass 1 20% 3 30",
                               }));
}

QTEST_GUILESS_MAIN(tst_FindCommand)
#include "tst_FindCommand.moc"
