// fernwick-cli routes: the 183 routes with their rows, names, offsets in the
// archive (and in a ROM) and the maps that use each record, as a table and as JSON.
#include "tests/cli/CliProcess.h"
#include "tests/cli/JsonCompare.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>
#include <QTest>

using namespace fernwick;
using Json = nlohmann::ordered_json;

// The tests write a fixture to a temporary directory, run the command on it and compare its text
// or JSON with values worked out from the layout: a record of 424 bytes per row, the first at byte
// 1516 of the archive. In a ROM the archive's own start is added, and that comes from the fixture
// because it depends on how the ROM was put together.
class tst_RoutesCommand : public QObject {
    Q_OBJECT

private slots:
    void tableOfAnArchive();
    void tableOfARomAddsTheOffsetInTheRom();
    void jsonListsEveryRoute();
    void platinumNamesItsOwnMaps();
    void fileThatIsNoEncounterFile();
};

void tst_RoutesCommand::tableOfAnArchive() {
    QTemporaryDir dir;
    const QString path = dir.filePath("d_enc_data.narc");
    FixtureArchive().writeTo(path.toStdString());
    const CliRun run = runCli({"routes", path});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    QCOMPARE(lines.size(), 1 + 183 + 1); // heading, routes, the empty rest after the last line break
    // simplified() trims a line and makes each run of spaces one, so these comparisons test the
    // text and leave the widths of the columns to the last check.
    QCOMPARE(lines[0].simplified(), "row name offset Diamond maps");
    QCOMPARE(lines[1].simplified(), "0 Canalave City 1516 CANALAVE");
    QCOMPARE(lines[1 + 4].simplified(), "4 Pokémon League 3212 POKEMON_LEAGUE");
    // A dash stands for a record that no map uses.
    QCOMPARE(lines[1 + 60].simplified(), "60 Turnback Cave [Between 1st & 2nd Pillar Chamber] 26956 -");
    QCOMPARE(lines[1 + 140].simplified(), "140 Route 201 60876 ROUTE_201");
    QCOMPARE(lines[1 + 182].simplified(), "182 Route 230 78684 ROUTE_230");
    // The offsets stand in one column, the accented name counted as one character.
    QCOMPARE(lines[1 + 4].indexOf("3212") + 4, lines[1 + 140].indexOf("60876") + 5);
}

void tst_RoutesCommand::tableOfARomAddsTheOffsetInTheRom() {
    const FixtureRom rom("ADAE");
    QTemporaryDir dir;
    const QString path = dir.filePath("diamond.nds");
    rom.writeTo(path.toStdString());
    const CliRun run = runCli({"routes", path});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    const std::uint64_t start = rom.archiveStart(FixtureRom::Archive::Diamond);
    // The extra column appears for a ROM and not for a bare archive, whose heading is tested
    // above.
    QCOMPARE(lines[0].simplified(), "row name offset in the ROM Diamond maps");
    QCOMPARE(lines[1 + 140].simplified(), QString("140 Route 201 60876 %1 ROUTE_201").arg(start + 60876));
}

void tst_RoutesCommand::jsonListsEveryRoute() {
    const FixtureRom rom("APAE");
    QTemporaryDir dir;
    const QString path = dir.filePath("pearl.nds");
    rom.writeTo(path.toStdString());
    const CliRun run = runCli({"routes", path, "--json"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const Json document = Json::parse(run.out.toStdString());
    // The source gives the file's name without its directory, and the game that goes with the
    // code.
    COMPARE_JSON(document["source"], Json::parse(R"({"file": "pearl.nds", "game": "pearl", "code": "APAE"})"));
    const Json& routes = document["routes"];
    QCOMPARE(routes.size(), std::size_t{183});
    const std::uint64_t start = rom.archiveStart(FixtureRom::Archive::Pearl);
    // "offset" counts from the start of the archive and "file_offset" from the start of the ROM.
    // The text is joined at run time because the second is known only from the fixture.
    COMPARE_JSON(routes[140], Json::parse(R"({"row": 140, "name": "Route 201", "offset": 60876, "file_offset": )" +
                                      std::to_string(start + 60876) + R"(, "maps": ["ROUTE_201"]})"));
    int unused = 0;
    for (std::size_t row = 0; row < routes.size(); ++row) {
        COMPARE_JSON(routes[row]["row"], Json(row));
        // The position in the list must equal the row, and the offset follows from it: row 140
        // gives 1516 + 424 * 140 = 60876.
        COMPARE_JSON(routes[row]["offset"], Json(1516 + 424 * row));
        unused += routes[row]["maps"].empty() ? 1 : 0;
    }
    // The same 29 records of Turnback Cave that the test of the route maps lists row by row; in
    // JSON their maps are an empty list.
    QCOMPARE(unused, 29);
}

// Platinum's maps, by Platinum's names, and the offsets in its own archive.
void tst_RoutesCommand::platinumNamesItsOwnMaps() {
    const FixtureRom rom = FixtureRom::platinum();
    QTemporaryDir dir;
    const QString path = dir.filePath("platinum.nds");
    rom.writeTo(path.toStdString());
    // The ROM's offsets must be measured from Platinum's archive, so a start taken from another
    // game's archive would show in the numbers below.
    const std::uint64_t start = rom.archiveStart(FixtureRom::Archive::Platinum);

    const CliRun table = runCli({"routes", path});
    QVERIFY2(table.exitedNormally && table.exitCode == 0, table.describe());
    const QStringList lines = QString::fromUtf8(table.out).split('\n');
    QCOMPARE(lines[0].simplified(), "row name offset in the ROM Platinum maps");
    // Row 0 tells the games' names apart: Diamond prints CANALAVE for it, Platinum CANALAVE_CITY.
    QCOMPARE(lines[1].simplified(), QString("0 Canalave City 1516 %1 CANALAVE_CITY").arg(start + 1516));
    QCOMPARE(lines[1 + 7].simplified(), QString("7 Valley Windworks 4484 %1 VALLEY_WINDWORKS_OUTSIDE").arg(start + 4484));
    QCOMPARE(lines[1 + 60].simplified(),
             QString("60 Turnback Cave [Between 1st & 2nd Pillar Chamber] 26956 %1 -").arg(start + 26956));

    const CliRun json = runCli({"routes", path, "--json"});
    QVERIFY2(json.exitedNormally && json.exitCode == 0, json.describe());
    const Json document = Json::parse(json.out.toStdString());
    COMPARE_JSON(document["source"], Json::parse(R"({"file": "platinum.nds", "game": "platinum", "code": "CPUE"})"));
    COMPARE_JSON(document["routes"][8], Json::parse(R"({"row": 8, "name": "Eterna Forest", "offset": 4908, "file_offset": )" +
                                                std::to_string(start + 4908) + R"(, "maps": ["ETERNA_FOREST"]})"));
}

void tst_RoutesCommand::fileThatIsNoEncounterFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    FixtureArchive archive;
    // Cuts the archive off inside row 3's record, which runs from byte 2788 to 3211. With its
    // first byte changed as well, it no longer begins as a NARC does.
    archive.bytes().resize(3000);
    archive.bytes()[0] = 'X';
    archive.writeTo(path.toStdString());
    const CliRun run = runCli({"routes", path});
    // An unrecognised file gives exit code 2.
    QVERIFY2(run.exitedNormally && run.exitCode == 2, run.describe());
    QCOMPARE(run.err, "fernwick-cli: " + path.toUtf8() +
                          ": it is neither an encounter archive (NARC) nor a DS ROM.\n");
    // The message goes to standard error alone, so a script reading the table gets nothing instead
    // of half an answer.
    QCOMPARE(run.out, QByteArray());
}

QTEST_GUILESS_MAIN(tst_RoutesCommand)
#include "tst_RoutesCommand.moc"
