// fernwick-cli show, find and diff over encdata_ex: the four pages shown by
// their window names and short forms (and as the community's JSON), the slots
// holding a species found after the routes' and named as the window names them,
// the slots two files differ in, and bare files: an encdata_ex.narc is read with
// --game, an encounter archive holds no pages.
#include "data/formats/NarcMembers.h"
#include "editor/ExtraEncountersJson.h"
#include "tests/cli/CliProcess.h"
#include "tests/cli/JsonCompare.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixturePokedex.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

constexpr std::uint32_t Starly = 396;
constexpr std::uint32_t Munchlax = 446;

// encdata_ex.narc of Diamond holding `values`, Pearl's honey trees in their members.
Bytes encdataOf(const ExtraEncounters& values) {
    // Order matters here: Pearl's values are encoded first, from no members at all, to give the
    // members that Diamond's are then laid over.
    std::vector<std::vector<std::uint8_t>> members =
        ExtraEncountersFile::encode(FixturePokedex::extraValues(DsGame::Pearl), DsGame::Pearl, {});
    // The first result is handed in as the members to start from, so those that Diamond's values
    // do not fill keep what Pearl's encoding put there. A command that reads the wrong game's
    // member would then show other species.
    members = ExtraEncountersFile::encode(values, DsGame::Diamond, members);
    NarcMembers narc;
    narc.members = std::move(members);
    return narc.build();
}

// Diamond's fixture values, with Starly (met on row 140's grass) in the third
// rare honey slot.
ExtraEncounters starlyInTheRareHoney() {
    ExtraEncounters values = FixturePokedex::extraValues(DsGame::Diamond);
    // Index 2 is slot 3 in the output, as the commands count slots from 1.
    values.honeyRare[2] = Starly;
    return values;
}

// A Diamond ROM whose row 140 holds Starly and friends, with `encdata` as its encdata_ex.
QString writeRom(const QTemporaryDir& dir, const QString& name, const Bytes& encdata) {
    // The row gives find a route to list ahead of the pages, and gives two ROMs written here equal
    // routes, so that a diff of them can differ only in encdata_ex.
    Bytes archive = FixtureArchive().bytes();
    putPlainRoute(archive, 140);
    FixtureRom::PokedexFiles files;
    files.encdataEx = encdata;
    const QString path = dir.filePath(name);
    FixturePokedex::diamondRom(archive, files).writeTo(path.toStdString());
    return path;
}

// Puts the file into a folder of its own, so several files can carry the same name inside one
// temporary directory. mkpath also succeeds when the folder is already there.
QString writeBare(const QTemporaryDir& dir, const QString& folder, const Bytes& bytes,
                  const QString& name = "encdata_ex.narc") {
    QDir(dir.path()).mkpath(folder);
    const QString path = dir.filePath(folder + "/" + name);
    writeFile(path.toStdString(), bytes);
    return path;
}

// Splits the output into lines without the blank ones and shrinks each run of spaces to one, so
// the tests do not depend on the width of the columns. The text is decoded as UTF-8, which the
// arrows in the diff need.
QStringList linesOf(const QByteArray& out) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)) {
        lines << line.simplified();
    }
    return lines;
}

// Does not look at the exit code: diff ends with 1 when it finds differences, and its JSON is
// still to be read.
Json jsonOf(const CliRun& run) {
    return Json::parse(run.out.toStdString());
}

} // namespace

// Each test writes its ROMs or bare archives into its own temporary folder, runs the CLI on them
// and compares either the lines from linesOf or the parsed JSON. The expected species come from
// the fixture's values, changed in single slots where a test needs a known difference.
class tst_ExtraPagesCommands : public QObject {
    Q_OBJECT

private slots:
    void showNamesEachPage_data();
    void showNamesEachPage();
    void showJsonIsTheCommunityValue();
    void showRefusesWhereNoPagesLie();
    void findListsThePagesAfterTheRoutes();
    void findSearchesBareFiles();
    void diffReportsExactlyTheSlotsThatDiffer();
    void diffSaysWhenOnlyOneHoldsEncdataEx();
};

// A page can be asked for by its short form or by its window name, in capitals or small letters,
// while the heading expected is the window name in each case. The count covers all lists of the
// page together, such as both lists of the Great Marsh in its 64.
void tst_ExtraPagesCommands::showNamesEachPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("rows"); // lines the table holds
    QTest::addColumn<int>("slotCount");
    QTest::newRow("honey, short") << "honey-trees" << "Honey trees"
                                  << QStringList{"common 2 Munchlax", "rare 1 Munchlax", "rare 3 Minun"} << 18;
    QTest::newRow("honey, window name in capitals") << "HONEY TREES" << "Honey trees"
                                                    << QStringList{"uncommon 1 Silcoon"} << 18;
    QTest::newRow("marsh") << "great-marsh" << "Great Marsh (daily)"
                           << QStringList{"before the National Dex 1 Yanma", "after the National Dex 1 Wooper"} << 64;
    QTest::newRow("marsh, window name") << "great marsh (daily)" << "Great Marsh (daily)"
                                        << QStringList{"after the National Dex 1 Wooper"} << 64;
    QTest::newRow("garden") << "Trophy-Garden" << "Trophy Garden (daily)"
                            << QStringList{"trophy-garden 1 Clefairy", "trophy-garden 2 Jigglypuff"} << 16;
    QTest::newRow("feebas") << "feebas" << "Mt. Coronet B1F (Feebas)" << QStringList{"feebas 1 Feebas"} << 1;
    QTest::newRow("feebas, window name") << "Mt. Coronet B1F (Feebas)" << "Mt. Coronet B1F (Feebas)"
                                         << QStringList{"feebas 1 Feebas"} << 1;
}

void tst_ExtraPagesCommands::showNamesEachPage() {
    QFETCH(QString, page);
    QFETCH(QString, heading);
    QFETCH(QStringList, rows);
    QFETCH(int, slotCount);
    QTemporaryDir dir;
    const QString rom = writeRom(dir, "diamond.nds", FixturePokedex::encdataEx(DsGame::Diamond));
    const CliRun run = runCli({"show", rom, page});
    QVERIFY2(run.exitCode == 0, run.describe());
    const QStringList lines = linesOf(run.out);
    // value(0) gives an empty string when nothing was printed, so the comparison fails plainly
    // where an index would stop the program.
    QCOMPARE(lines.value(0), heading);
    for (const QString& row : rows) {
        QVERIFY2(lines.contains(row), qPrintable(row + " missing in:\n" + QString::fromUtf8(run.out)));
    }
    // The heading, the table's heading and one line for each slot.
    QCOMPARE(lines.size(), slotCount + 2);
}

void tst_ExtraPagesCommands::showJsonIsTheCommunityValue() {
    QTemporaryDir dir;
    const ExtraEncounters values = FixturePokedex::extraValues(DsGame::Pearl);
    // The bare file does not say its game, so both runs below pass --game pearl.
    const QString bare = writeBare(dir, "pearl", FixturePokedex::encdataEx(DsGame::Pearl));
    const CliRun run = runCli({"show", bare, "great-marsh", "--json", "--game", "pearl"});
    QVERIFY2(run.exitCode == 0, run.describe());
    // The expected value comes from ExtraEncountersJson itself, so this checks that the command
    // picks the right page, game and species style, not how the JSON is laid out.
    COMPARE_JSON(jsonOf(run),
             ExtraEncountersJson::value(ExtraEncountersJson::Group::GreatMarsh, values, SpeciesStyle::Constants));
    // Pearl's own honey trees, not Diamond's beside them in the file.
    const CliRun honey = runCli({"show", bare, "honey-trees", "--json", "--game", "pearl"});
    COMPARE_JSON(jsonOf(honey),
             ExtraEncountersJson::value(ExtraEncountersJson::Group::HoneyTree, values, SpeciesStyle::Constants));
}

void tst_ExtraPagesCommands::showRefusesWhereNoPagesLie() {
    QTemporaryDir dir;
    // An encounter archive, valid in itself but without the pages.
    const QString archive = writeBare(dir, "plain", FixtureArchive().bytes(), "d_enc_data.narc");
    const CliRun run = runCli({"show", archive, "honey-trees"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    // The page was given in its short form, and the message still names it as the window does.
    QVERIFY2(run.err.contains("holds no arc/encdata_ex.narc") && run.err.contains("Honey trees"), run.err);
    // A bare encdata_ex.narc says no game: --game must.
    const QString bare = writeBare(dir, "bare", FixturePokedex::encdataEx(DsGame::Diamond));
    const CliRun noGame = runCli({"show", bare, "feebas"});
    QCOMPARE(noGame.exitCode, 1);
    QVERIFY2(noGame.err.contains("--game"), noGame.err);
}

void tst_ExtraPagesCommands::findListsThePagesAfterTheRoutes() {
    QTemporaryDir dir;
    const QString rom = writeRom(dir, "diamond.nds", encdataOf(starlyInTheRareHoney()));
    const CliRun run = runCli({"find", rom, "Starly"});
    QVERIFY2(run.exitCode == 0, run.describe());
    const QStringList lines = linesOf(run.out);
    // The line of a route starts with its row, so this finds Route 201 by row 140. It must be
    // present, or the test of the order below would say nothing.
    const auto route = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("140 ");
    });
    QVERIFY2(route != lines.end(), run.out);
    // The honey slot is the last line, hence after the routes, and the count of 1 shows that it is
    // not listed twice.
    QCOMPARE(lines.last(), QString("Honey trees, rare, slot 3"));
    QCOMPARE(lines.count("Honey trees, rare, slot 3"), 1);

    const Json json = jsonOf(runCli({"find", rom, "Starly", "--json"}));
    // The JSON keeps routes and pages in two lists of their own, places and extra_places, where
    // the text output prints one after the other.
    QVERIFY(!json["places"].empty());
    QCOMPARE(json["extra_places"].size(), std::size_t{1});
    QCOMPARE(json["extra_places"][0]["place"].get<std::string>(), std::string("Honey trees, rare, slot 3"));
    // The slot starly was put into at index 2, counted from 1.
    QCOMPARE(json["extra_places"][0]["slot"].get<int>(), 3);
}

void tst_ExtraPagesCommands::findSearchesBareFiles() {
    QTemporaryDir dir;
    const QString bare = writeBare(dir, "bare", FixturePokedex::encdataEx(DsGame::Diamond));
    // The name is given in small letters, and the heading answers with the usual spelling, the
    // constant and the number.
    const CliRun run = runCli({"find", bare, "munchlax", "--game", "diamond"});
    QVERIFY2(run.exitCode == 0, run.describe());
    QCOMPARE(linesOf(run.out), (QStringList{"Munchlax (SPECIES_MUNCHLAX, 446): 2 places", "Honey trees, common, slot 2",
                                            "Honey trees, rare, slot 1"}));
    const Json json = jsonOf(runCli({"find", bare, "Munchlax", "--game", "diamond", "--json"}));
    QCOMPARE(json["source"]["game"].get<std::string>(), std::string("diamond"));
    // The key is there with an empty list, as a file of pages has no routes. The two entries of
    // extra_places match the "2 places" of the text.
    QVERIFY(json["places"].empty());
    QCOMPARE(json["extra_places"].size(), std::size_t{2});

    // A bare encounter archive: its routes alone.
    Bytes archive = FixtureArchive().bytes();
    putPlainRoute(archive, 140);
    const QString plain = writeBare(dir, "plain", archive, "d_enc_data.narc");
    // No --game is given here: the archive is searched without it, and the output names its route.
    const CliRun routes = runCli({"find", plain, "Starly"});
    QVERIFY2(routes.exitCode == 0, routes.describe());
    QVERIFY(!routes.out.contains("Honey trees"));
    QVERIFY(routes.out.contains("Route 201"));
    // The opposite case: extra_places is present and empty when the file holds no pages.
    QVERIFY(jsonOf(runCli({"find", plain, "Starly", "--json"}))["extra_places"].empty());
}

void tst_ExtraPagesCommands::diffReportsExactlyTheSlotsThatDiffer() {
    QTemporaryDir dir;
    ExtraEncounters changed = FixturePokedex::extraValues(DsGame::Diamond);
    // The copy is taken before the two slots are changed, so it keeps the fixture's values.
    const ExtraEncounters original = changed;
    // Index 2 of the rare honey list and index 4 of the marsh list are reported as slots 3 and 5.
    changed.honeyRare[2] = 214;  // Heracross
    changed.marshBefore[4] = 195; // Quagsire
    const QString a = writeRom(dir, "a.nds", encdataOf(original));
    const QString b = writeRom(dir, "b.nds", encdataOf(changed));
    const QStringList expected = {"Honey trees, rare, slot 3: SPECIES_MINUN \u2192 SPECIES_HERACROSS",
                                  "Great Marsh (daily), before the National Dex, slot 5: SPECIES_MEGANIUM \u2192 SPECIES_QUAGSIRE"};
    const CliRun run = runCli({"diff", a, b});
    // As with the usual diff tool, 1 means that differences were found and 0, as for the same file
    // twice below, that there were none.
    QCOMPARE(run.exitCode, 1);
    // The whole output is compared, so a line for any further slot would fail the test. The honey
    // trees come before the marsh.
    QCOMPARE(linesOf(run.out), expected);
    // The other way round.
    QCOMPARE(linesOf(runCli({"diff", b, a}).out),
             (QStringList{"Honey trees, rare, slot 3: SPECIES_HERACROSS \u2192 SPECIES_MINUN",
                          "Great Marsh (daily), before the National Dex, slot 5: SPECIES_QUAGSIRE \u2192 SPECIES_MEGANIUM"}));

    const CliRun json = runCli({"diff", a, b, "--json"});
    QCOMPARE(json.exitCode, 1);
    const Json document = jsonOf(json);
    // The routes of both ROMs are equal, so their list is empty, and the slots of the pages stand
    // apart in extra_differences.
    QVERIFY(document["differences"].empty());
    // Notes are for what could not be compared; both files hold the pages, so the key is left out.
    QVERIFY(!document.contains("notes"));
    const Json& extra = document["extra_differences"];
    QCOMPARE(extra.size(), std::size_t{2});
    QCOMPARE(extra[0]["page"].get<std::string>(), std::string("Honey trees"));
    QCOMPARE(extra[0]["list"].get<std::string>(), std::string("rare"));
    QCOMPARE(extra[0]["slot"].get<int>(), 3);
    QCOMPARE(extra[0]["after"].get<std::string>(), std::string("SPECIES_HERACROSS"));
    QCOMPARE(extra[1]["list"].get<std::string>(), std::string("before the National Dex"));
    QCOMPARE(extra[1]["slot"].get<int>(), 5);
    QCOMPARE(extra[1]["before"].get<std::string>(), std::string("SPECIES_MEGANIUM"));

    const CliRun same = runCli({"diff", a, a});
    QCOMPARE(same.exitCode, 0);
    QVERIFY(same.out.isEmpty());

    // Two bare encdata_ex.narc files, the same two slots.
    const QString bareA = writeBare(dir, "a", encdataOf(original));
    const QString bareB = writeBare(dir, "b", encdataOf(changed));
    const CliRun bare = runCli({"diff", bareA, bareB, "--game", "diamond"});
    QCOMPARE(bare.exitCode, 1);
    QCOMPARE(linesOf(bare.out), expected);
}

void tst_ExtraPagesCommands::diffSaysWhenOnlyOneHoldsEncdataEx() {
    QTemporaryDir dir;
    const QString rom = writeRom(dir, "diamond.nds", FixturePokedex::encdataEx(DsGame::Diamond));
    Bytes archive = FixtureArchive().bytes();
    putPlainRoute(archive, 140);
    const QString plain = writeBare(dir, "plain", archive, "d_enc_data.narc");
    const CliRun run = runCli({"diff", rom, plain});
    // A file without the pages does not count as a difference: the routes are equal, so the code
    // is 0 and the gap is told in one line.
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = linesOf(run.out);
    // Checked before lines[0] is read, which needs at least one line.
    QCOMPARE(lines.size(), 1);
    // The paths are turned into the separators of the platform before they are compared with the
    // message; on Unix this changes nothing.
    QVERIFY2(lines[0].startsWith(QDir::toNativeSeparators(plain) + " holds no arc/encdata_ex.narc (only " +
                                 QDir::toNativeSeparators(rom) + " does)"),
             run.out);
    QVERIFY2(lines[0].endsWith("the Trophy Garden and the Feebas are not compared"), run.out);
    // The two files are swapped here, so the note has to appear whichever side lacks the pages.
    const Json document = jsonOf(runCli({"diff", plain, rom, "--json"}));
    QCOMPARE(document["notes"].size(), std::size_t{1});
    // The key is absent, not empty: an empty list would claim that the pages were compared and
    // found equal.
    QVERIFY(!document.contains("extra_differences"));
}

// A main function without a GUI. The moc output follows it because the test class lives in this
// source file.
QTEST_GUILESS_MAIN(tst_ExtraPagesCommands)
#include "tst_ExtraPagesCommands.moc"
