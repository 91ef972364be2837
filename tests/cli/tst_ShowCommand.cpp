// fernwick-cli show: one route's slots as a table, its rates and forms, and the
// total chance of each species on the grass in each condition and on the water
// with each way of meeting it, on a route whose chances are known; the kinds
// whose rate is 0 left out and species 0 named the empty slot; and the
// routes a user may name.
#include "tests/cli/CliProcess.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

// The file name is fixed, so a second call with the same directory replaces the first archive, as
// headingRatesAndForms does between its two runs.
QString writeArchive(const QTemporaryDir& dir, const Bytes& bytes) {
    const QString path = dir.filePath("d_enc_data.narc");
    writeFile(path.toStdString(), bytes);
    return path;
}

// The other rows keep what FixtureArchive puts there. Row 140 is Route 201, and its plain route
// has the known slots, levels and rates that the tests below count on.
Bytes plainArchive() {
    Bytes bytes = FixtureArchive().bytes();
    putPlainRoute(bytes, 140);
    return bytes;
}

// The lines of the output, each with its runs of spaces made one.
QStringList linesOf(const QByteArray& out) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(out).split('\n')) {
        // simplified also trims both ends, so column widths and indents are not pinned. A blank
        // line becomes an empty string, which is what ends a table in tableUnder.
        lines << line.simplified();
    }
    return lines;
}

// The lines of the table under the heading that starts with `heading`, up to the
// empty line or the end.
QStringList tableUnder(const QStringList& lines, const QString& heading) {
    // The line with the heading is not part of the result. Under a title such as "chance on the
    // grass" the first entry is therefore the row of column names; when the heading is itself that
    // row, as with "kind slot chance levels species", the entries are slots alone.
    const auto start = std::find_if(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(heading); });
    QStringList table;
    // A missing heading leaves start at the end, where start + 1 would step past it. The loop then
    // does not run, and the empty table makes the caller's comparison fail.
    for (auto line = start == lines.end() ? start : start + 1; line != lines.end() && !line->isEmpty(); ++line) {
        table << *line;
    }
    return table;
}

} // namespace

// Each test writes an archive or a ROM to its own temporary directory, runs show on one route and
// compares the printed lines after linesOf has evened out their spacing. The expected numbers
// follow from the plain route that putPlainRoute writes.
class tst_ShowCommand : public QObject {
    Q_OBJECT

private slots:
    void grassSummaryAddsTheChancesInEachCondition();
    void waterSummaryAddsTheChancesOfEachWay();
    void tableShowsEverySlot_data();
    void tableShowsEverySlot();
    void kindsNeverMetAreLeftOutAndEmptySlotsNamed();
    void routeWhereNothingIsMet();
    void headingRatesAndForms();
    void headingOfARomNamesItsOffset();
    void headingOfAPlatinumRom();
    void routeNamed_data();
    void routeNamed();
};

void tst_ShowCommand::grassSummaryAddsTheChancesInEachCondition() {
    QTemporaryDir dir;
    const CliRun run = runCli({"show", writeArchive(dir, plainArchive()), "140"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // Slots 1 5 9 hold Starly (20 + 10 + 4), 2 6 10 Staravia, 3 7 11 Staraptor
    // (10 + 5 + 1), 4 8 12 Bidoof; each rule takes its slots over.
    QCOMPARE(tableUnder(linesOf(run.out), "chance on the grass"),
             (QStringList{
                 "species morning day night swarm radar Ruby Sapphire Emerald FireRed LeafGreen",
                 "Starly 34 34 34 14 24 30 30 30 30 30",
                 "Staravia 34 34 34 14 24 30 30 30 30 30",
                 "Staraptor 16 6 6 16 15 16 16 16 16 16",
                 "Bidoof 16 6 6 16 15 16 16 16 16 16",
                 "Pidgey - 10 - - - - - - - -",
                 "Rattata - 10 - - - - - - - -",
                 "Hoothoot - - 10 - - - - - - -",
                 "Noctowl - - 10 - - - - - - -",
                 "Doduo - - - 40 - - - - - -",
                 "Pikachu - - - - 20 - - - - -",
                 "Raichu - - - - 2 - - - - -",
                 "Zigzagoon - - - - - 4 - - - -",
                 "Linoone - - - - - 4 - - - -",
                 "Poochyena - - - - - - 4 - - -",
                 "Mightyena - - - - - - 4 - - -",
                 "Seedot - - - - - - - 4 - -",
                 "Nuzleaf - - - - - - - 4 - -",
                 "Oddish - - - - - - - - 4 -",
                 "Gloom - - - - - - - - 4 -",
                 "Bellsprout - - - - - - - - - 4",
                 "Weepinbell - - - - - - - - - 4",
             }));
}

void tst_ShowCommand::waterSummaryAddsTheChancesOfEachWay() {
    QTemporaryDir dir;
    // Names the route where the other tests give row 140; both lead to the same record.
    const CliRun run = runCli({"show", writeArchive(dir, plainArchive()), "Route 201"});
    QVERIFY2(run.exitCode == 0, run.describe());
    // Tentacruel has surf slot 5 at 1%, which leaves 99 for Tentacool. With the good rod, Magikarp
    // has slots 1 and 2 at 40% each, Seaking has slot 4 at 4%, and the other 16 are Goldeen's.
    // Each column adds up to 100.
    QCOMPARE(tableUnder(linesOf(run.out), "chance on the water"),
             (QStringList{
                 "species surf old rod good rod super rod",
                 "Tentacool 99 - - -",
                 "Tentacruel 1 - - -",
                 "Magikarp - 100 80 -",
                 "Goldeen - - 16 -",
                 "Seaking - - 4 -",
                 "Gyarados - - - 100",
             }));
}

void tst_ShowCommand::tableShowsEverySlot_data() {
    // A line holds the kind, the slot counted from 1, its chance, its level and its species. A
    // rule such as swarm or radar adds the grass slot it takes over.
    QTest::addColumn<QString>("line");
    QTest::newRow("grass 1") << "grass 1 20% 2 Starly";
    QTest::newRow("grass 12") << "grass 12 1% 13 Bidoof";
    // A slot of a rule has no level of its own. Grass slot n is at level n + 1 here, so swarm 2,
    // which replaces grass 2, shows level 3, and radar 3, which replaces grass 11, shows level 12.
    QTest::newRow("swarm at grass 2's level") << "swarm 2 20% 3 Doduo grass 2";
    QTest::newRow("day") << "day 1 10% 4 Pidgey grass 3";
    QTest::newRow("night") << "night 2 10% 5 Noctowl grass 4";
    QTest::newRow("radar in slot 11") << "radar 3 1% 12 Raichu grass 11";
    QTest::newRow("a game") << "LeafGreen 2 4% 11 Weepinbell grass 10";
    // Water slots show a range of levels, and no grass slot, as they replace none.
    QTest::newRow("surf") << "surf 5 1% 40-50 Tentacruel";
    QTest::newRow("good rod") << "good rod 4 4% 10-25 Seaking";
}

void tst_ShowCommand::tableShowsEverySlot() {
    QFETCH(QString, line);
    QTemporaryDir dir;
    const CliRun run = runCli({"show", writeArchive(dir, plainArchive()), "140"});
    const QStringList rows = tableUnder(linesOf(run.out), "kind slot chance levels species");
    // 12 grass slots, 2 each for swarm, day and night, 4 for the radar, 2 for each of the five
    // games, and 5 for each of the four ways on the water: 12 + 6 + 4 + 10 + 20 = 52. The count
    // catches an extra or missing row that the check of a single line would not.
    QCOMPARE(rows.size(), 52);
    QVERIFY2(rows.contains(line), qPrintable(rows.join('\n')));
}

// Surf and the old rod at rate 0 are never met: neither their slots nor their
// columns show; species 0 in a slot that is met is the empty slot.
void tst_ShowCommand::kindsNeverMetAreLeftOutAndEmptySlotsNamed() {
    Bytes archive = plainArchive();
    put32(archive, 140, Surf, 0);
    put32(archive, 140, OldRod, 0);
    // These places count slots from 0 and the output counts from 1: landSpecies(2) is shown as
    // grass 3, and waterSpecies(GoodRod, 1) as good rod 2.
    put32(archive, 140, landSpecies(2), 0);
    put32(archive, 140, waterSpecies(GoodRod, 1), 0);
    QTemporaryDir dir;
    const CliRun run = runCli({"show", writeArchive(dir, archive), "140"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const QStringList lines = linesOf(run.out);
    const QStringList slotRows = tableUnder(lines, "kind slot chance levels species");
    // The 52 rows of the full table less 5 for surf and 5 for the old rod.
    QCOMPARE(slotRows.size(), 42);
    QVERIFY2(slotRows.contains("grass 3 10% 4 (empty)"), qPrintable(slotRows.join('\n')));
    QVERIFY2(slotRows.contains("good rod 2 40% 10-25 (empty)"), qPrintable(slotRows.join('\n')));
    QVERIFY2(std::none_of(slotRows.begin(), slotRows.end(),
                          [](const QString& line) { return line.startsWith("surf") || line.startsWith("old rod"); }),
             qPrintable(slotRows.join('\n')));
    QVERIFY2(lines.contains("left out, as their rate is 0 and nothing is met there: surf, old rod"),
             qPrintable(lines.join('\n')));
    // The line of rates still names all five kinds, so the zeros can be read there although their
    // slots are gone.
    QVERIFY2(lines.contains("rates: grass 30, surf 0, old rod 0, good rod 50, super rod 75"), qPrintable(lines.join('\n')));
    // Good rod slot 2 was Magikarp's, so its 80 splits into 40 for Magikarp and 40 for the empty
    // slot. Tentacool and Tentacruel go with the surf column, the one place they were met.
    QCOMPARE(tableUnder(lines, "chance on the water"), (QStringList{
                                                           "species good rod super rod",
                                                           "Magikarp 40 -",
                                                           "(empty) 40 -",
                                                           "Goldeen 16 -",
                                                           "Seaking 4 -",
                                                           "Gyarados - 100",
                                                       }));
    // Entry 0 is the row of column names, and the species follow in the order of their first slot,
    // so the emptied slot 3 comes after Starly and Staravia. Day and night take that slot over,
    // hence the two dashes. value gives an empty string for a short table, where an index would be
    // out of range.
    QCOMPARE(tableUnder(lines, "chance on the grass").value(3), "(empty) 10 - - 10 10 10 10 10 10 10");
}

// Every rate 0: no slot and no chance is met, and show says so.
void tst_ShowCommand::routeWhereNothingIsMet() {
    Bytes archive = plainArchive();
    // The species stay in their slots; the rates alone decide that nothing is met.
    for (const int rate : {LandRate, Surf, OldRod, GoodRod, SuperRod}) {
        put32(archive, 140, rate, 0);
    }
    QTemporaryDir dir;
    const CliRun run = runCli({"show", writeArchive(dir, archive), "140"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const QStringList lines = linesOf(run.out);
    // Entry 0 is the heading. The sentence has to follow it directly, between two blank lines,
    // where the slot table would otherwise stand.
    QCOMPARE(lines.mid(1, 3), (QStringList{"", "left out, as their rate is 0 and nothing is met there: grass, surf, "
                                               "old rod, good rod, super rod",
                                           ""}));
    QVERIFY2(!run.out.contains("chance on the"), run.describe());
}

void tst_ShowCommand::headingRatesAndForms() {
    Bytes archive = plainArchive();
    put32(archive, 140, Forms, 256);           // rate_form0: the game reads its low byte, 0
    put32(archive, 140, Forms + 4, 7);         // rate_form1
    put32(archive, 140, Forms + 8, 7);         // rate_form2
    // The five form rates of 4 bytes each come first, so the Unown table lies at Forms + 20.
    put32(archive, 140, Forms + 20, 70000);    // unown_table
    QTemporaryDir dir;
    const QStringList lines = linesOf(runCli({"show", writeArchive(dir, archive), "140"}).out);
    // The records start at byte 1516 and are 424 bytes long, so row 140 is at 1516 + 140 * 424 =
    // 60876.
    QCOMPARE(lines.value(0), "Route 201 (route_201), row 140: record at byte 60876 of the archive; Diamond maps: ROUTE_201");
    QVERIFY2(lines.contains("rates: grass 30, surf 10, old rod 25, good rod 50, super rod 75"), qPrintable(lines.join('\n')));
    // Shellos and Gastrodon go by the low byte: 256 has 0 there and gives West, 7 gives East. The
    // number is added in brackets because it is neither of the plain values 0 and 100, which the
    // second half of the test shows without one.
    QVERIFY2(lines.contains("forms: Shellos West (256), Gastrodon East (7), Unown letters 70000 (!); never read: "
                            "rate_form2 7, rate_form3 0, rate_form4 0"),
             qPrintable(lines.join('\n')));
    // The Unown table above 8 is told with the reason; the seas, which the game reads, are not.
    QCOMPARE(lines.filter("(!) ").size(), 1);
    QVERIFY2(lines.contains("(!) unown_table: the Unown table is 70000, and the game stops when it meets an Unown "
                            "here: its tables are 0 to 8. Pick one of them."),
             qPrintable(lines.join('\n')));
    // The second run starts from the archive as changed above, so rate_form2 is still 7 in the
    // expected line. The table is now 8, the highest that is allowed.
    put32(archive, 140, Forms, 100);       // rate_form0
    put32(archive, 140, Forms + 4, 0);     // rate_form1
    put32(archive, 140, Forms + 20, 8);    // unown_table
    const QStringList named = linesOf(runCli({"show", writeArchive(dir, archive), "140"}).out);
    QVERIFY2(named.contains("forms: Shellos East, Gastrodon West, Unown letters 8: ! ?; never read: "
                            "rate_form2 7, rate_form3 0, rate_form4 0"),
             qPrintable(named.join('\n')));
    // Without the space the filter also covers the mark in the line of forms; the letters "! ?"
    // have no brackets and do not match.
    QVERIFY2(named.filter("(!)").isEmpty(), qPrintable(named.join('\n')));
}

void tst_ShowCommand::headingOfARomNamesItsOffset() {
    // The ROM holds two archives with the same bytes, so the offset alone tells which of them show
    // has read.
    const FixtureRom rom("APAE", FixtureArchive().bytes(), FixtureArchive().bytes());
    QTemporaryDir dir;
    const QString path = dir.filePath("pearl.nds");
    rom.writeTo(path.toStdString());
    const CliRun run = runCli({"show", path, "60"});
    QVERIFY2(run.exitCode == 0, run.describe());
    // The place in the archive is written out below as 26956, which is 1516 + 60 * 424. The place
    // in the ROM depends on where the fixture puts the archive, so it is worked out here.
    const std::uint64_t inRom = rom.archiveStart(FixtureRom::Archive::Pearl) + at(60, 0);
    QCOMPARE(linesOf(run.out).value(0),
             QString("Turnback Cave [Entrance, unused] (turnback_cave_entrance), row 60: record at byte 26956 of the "
                     "archive, byte %1 of the ROM; Pearl maps: none")
                 .arg(inRom));
}

// Platinum's own record, beside Diamond's and Pearl's that hold other values,
// under Platinum's map names.
void tst_ShowCommand::headingOfAPlatinumRom() {
    Bytes archive = FixtureArchive().bytes();
    putPlainRoute(archive, 7);
    const FixtureRom rom = FixtureRom::platinum(archive);
    QTemporaryDir dir;
    const QString path = dir.filePath("platinum.nds");
    rom.writeTo(path.toStdString());
    const CliRun run = runCli({"show", path, "Valley Windworks"});
    QVERIFY2(run.exitCode == 0, run.describe());
    const QStringList lines = linesOf(run.out);
    const std::uint64_t inRom = rom.archiveStart(FixtureRom::Archive::Platinum) + at(7, 0);
    QCOMPARE(lines.value(0), QString("Valley Windworks (valley_windworks_outside), row 7: record at byte 4484 of the archive, byte %1 of the "
                                     "ROM; Platinum maps: VALLEY_WINDWORKS_OUTSIDE")
                                 .arg(inRom));
    // These are the plain route's rates, which were put into Platinum's archive alone, so they
    // show that the record was read from there.
    QVERIFY2(lines.contains("rates: grass 30, surf 10, old rod 25, good rod 50, super rod 75"),
             qPrintable(lines.join('\n')));
}

void tst_ShowCommand::routeNamed_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // the first line of standard output, or the message
    QTest::newRow("a row") << "140" << 0 << QByteArray("Route 201 (route_201), row 140:");
    QTest::newRow("a name in another case") << "ROUTE 201" << 0 << QByteArray("Route 201 (route_201), row 140:");
    QTest::newRow("a name with an accent") << "Pokémon League" << 0
                                           << QByteArray("Pokémon League (pokemon_league), row 4:");
    QTest::newRow("an id") << "route_201" << 0 << QByteArray("Route 201 (route_201), row 140:");
    // A map name is accepted for either set of games, whatever the file is: the archive here is
    // Diamond's, and the next row gives a map of Platinum.
    QTest::newRow("a map of Diamond and Pearl") << "SOLACEON_RUINS_2F" << 0
                                                << QByteArray("Solaceon Ruins [2F] (solaceon_ruins_maniac_tunnel_room), "
                                                              "row 29:");
    QTest::newRow("a map of Platinum") << "SOLACEON_RUINS_ROOM_2" << 0
                                       << QByteArray("Solaceon Ruins [B1F Main Room] (solaceon_ruins_room_2), row 32:");
    QTest::newRow("today's name of a room") << "solaceon ruins [2f]" << 0
                                            << QByteArray("Solaceon Ruins [2F] (solaceon_ruins_maniac_tunnel_room), "
                                                          "row 29:");
    QTest::newRow("a former name of one row") << "Mt. Coronet [R000 Entrance]" << 0
                                              << QByteArray("Mt. Coronet [B1F] (mt_coronet_b1f), row 22:");
    // Today's names come before former ones: the name leads to the row that has it now, with no
    // word of the row that once had it.
    QTest::newRow("a former name that is another row's name today") << "Mt. Coronet [3F]" << 0
                                                                    << QByteArray("Mt. Coronet [3F] (mt_coronet_3f), "
                                                                                  "row 12:");
    // A former name is accepted when one row alone had it, as in the row with R000 above. This one
    // belonged to rows 29 to 46, which makes 18, so the user has to choose.
    QTest::newRow("a former name of several rows")
        << "Solaceon Ruins" << 1
        << QByteArray("\"Solaceon Ruins\" was the name of 18 routes, rows 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, "
                      "40, 41, 42, 43, 44, 45, 46; give the row, the id or today's name instead\n");
    QTest::newRow("row 183") << "183" << 1 << QByteArray("there is no row 183: the rows go from 0 to 182\n");
    // A plain number is read as a row and not as part of a name, so 201 is refused, with a hint at
    // the route that has it in its name. A number up to 182 would show that row without any hint.
    QTest::newRow("a route's number for its row")
        << "201" << 1
        << QByteArray("there is no row 201: the rows go from 0 to 182; Route 201 (route_201, row 140) has that "
                      "number in its name\n");
    QTest::newRow("no such name") << "Route 2000" << 1 << QByteArray("no route \"Route 2000\"; did you mean Route 201 (route_201, row 140), "
                                                                  "Route 202 (route_202, row 141) or Route 203 (route_203, "
                                                                  "row 142)?\n");
    QTest::newRow("a mistyped name") << "rout 201" << 1
                                     << QByteArray("no route \"rout 201\"; did you mean Route 201 (route_201, row 140)?\n");
    QTest::newRow("nothing close") << "Pallet Town" << 1
                                   << QByteArray("no route \"Pallet Town\"; the command routes lists them\n");
}

void tst_ShowCommand::routeNamed() {
    QFETCH(QString, route);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QTemporaryDir dir;
    const QString file = writeArchive(dir, plainArchive());
    const CliRun run = runCli({"show", file, route});
    QVERIFY2(run.exitedNormally && run.exitCode == exitCode, run.describe());
    // A route that is found prints to standard output alone and a refusal to standard error alone,
    // so each branch also checks that the other stream is empty.
    if (exitCode == 0) {
        QVERIFY2(run.out.startsWith(output), run.describe());
        QCOMPARE(run.err, QByteArray());
    } else {
        // The message starts with the file's path, which is not known to the table of rows and so
        // is added here.
        QVERIFY2(run.err.startsWith("fernwick-cli: " + file.toUtf8() + ": " + output), run.describe());
        QCOMPARE(run.out, QByteArray());
    }
}

QTEST_GUILESS_MAIN(tst_ShowCommand)
#include "tst_ShowCommand.moc"
