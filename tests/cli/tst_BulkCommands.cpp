// scale-levels, replace-species, randomize and export's tables, run as a script
// runs them: exactly the reported fields' bytes written, the levels' bounds and
// order kept, --dry-run writing nothing, the same seed giving the same file and
// another seed another, the primary type kept against the fixture ROM's personal
// data in each game, refusals that leave the file as it was, and the Markdown
// table of Route 201 holding what show gives.
#include "tests/cli/CliProcess.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixturePersonal.h"
#include "tests/support/FixturePokedex.h"
#include "tests/support/FixtureRom.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

// Builds archives and ROMs whose contents are known field by field, runs the command-line program
// on them as a child process, and compares its exit code, its printed text and the bytes on disk
// with each other or with numbers worked out by hand. plainArchive supplies the encounter data,
// writeArchive and readBack move it to and from disk, and changesIn and linesOf turn printed
// output into values to compare. The expected numbers follow from putPlainRoute and from
// plainArchive's change to row 5, so a change to either means working them out again. Each test
// has its own temporary folder, so the tests share no files and need no order.
constexpr int Rows = 183;

// Every route as putPlainRoute fills it; row 5's grass from level 60 to 71, so
// that 1.5 takes slots 8 to 12 past 100.
Bytes plainArchive() {
    Bytes bytes = FixtureArchive().bytes();
    for (int row = 0; row < Rows; ++row) {
        // This must come before the change to row 5 below, because it writes the grass levels of
        // that row too.
        putPlainRoute(bytes, row);
    }
    for (int slot = 0; slot < 12; ++slot) {
        // Slot i gets 60 + i. Times 1.5, index 6 gives 66 → 99, still in range, while index 7
        // gives 67 → 100.5, so indexes 7 to 11 are the five slots that reach the upper bound.
        put32(bytes, 5, landLevel(slot), static_cast<std::uint32_t>(60 + slot));
    }
    return bytes;
}

// The name is resolved inside dir and may hold a subfolder, as in "a/d_enc_data.narc"; the
// returned full path is what the tests hand to the program.
QString writeArchive(const QTemporaryDir& dir, const Bytes& bytes,
                     const QString& name = "d_enc_data.narc") {
    const QString path = dir.filePath(name);
    writeFile(path.toStdString(), bytes);
    return path;
}

Bytes readBack(const QString& path) {
    return FixtureArchive::readFile(path.toStdString());
}

// A change line: "row 140 Route 201: land_encounters[3].level 3 → 5".
struct Change {
    int row;
    QString key;
    // Counts from 0, as RecordPlaces does, so it goes into landLevel unchanged; -1 when the
    // printed key has no index in brackets.
    int entry;
    QString member;
    // Both values stay text, exactly as printed, so a test compares the program's wording and not
    // a number parsed from it.
    QString before;
    QString after;
};

std::vector<Change> changesIn(const QByteArray& out) {
    // The anchors make this match whole change lines only: a "note: row 5 …" line or the closing
    // summary does not begin with "row" and is passed over. The route's name may hold no colon,
    // since the first colon ends it. The index and the member are optional groups, which come back
    // empty when absent.
    static const QRegularExpression line(
        QString::fromUtf8(R"(^row (\d+) [^:]*: (\w+)(?:\[(\d+)\])?(?:\.(\w+))? (\S+) → (\S+)$)"));
    std::vector<Change> changes;
    for (const QString& text : QString::fromUtf8(out).split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch()) {
            changes.push_back({match.captured(1).toInt(), match.captured(2),
                               match.captured(3).isEmpty() ? -1 : match.captured(3).toInt(),
                               match.captured(4), match.captured(5), match.captured(6)});
        }
    }
    return changes;
}

QStringList linesOf(const QByteArray& out) {
    QStringList lines;
    for (const QString& line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)) {
        // Runs of blanks shrink to one, so the padding that lines up the columns does not matter
        // to the comparisons.
        lines << line.simplified();
    }
    return lines;
}

// The species offsets of a record: grass, swarm, day, night, radar, the games, then the water.
std::vector<int> speciesOffsets() {
    std::vector<int> offsets;
    for (int slot = 0; slot < 12; ++slot) {
        offsets.push_back(landSpecies(slot));
    }
    // From 100 up to 140 in steps of 4 gives ten fields: two each for swarm, day and night, and
    // four for radar. Stopping at Forms keeps the form rates and unown_table out, which hold no
    // species.
    for (int at = Swarms; at < Forms; at += 4) {
        offsets.push_back(at);
    }
    // Two species for each of the five games, 164 to 200, so ten more. With 12 in the grass and 20
    // on the water a record has 52 species fields.
    for (int at = Ruby; at < Surf; at += 4) {
        offsets.push_back(at);
    }
    for (const int section : {Surf, OldRod, GoodRod, SuperRod}) {
        for (int slot = 0; slot < 5; ++slot) {
            offsets.push_back(waterSpecies(section, slot));
        }
    }
    return offsets;
}

} // namespace

// Qt Test finds the private slots by name and runs a slot ending in _data first, to fill the table
// for the slot of the same name without the ending. Renaming one of such a pair means renaming
// both, or QFETCH finds no data.
class tst_BulkCommands : public QObject {
    Q_OBJECT

private slots:
    void scalingWritesExactlyTheReportedLevels();
    void waterLevelsStayInBoundsAndInOrder();
    void dryRunWritesNothing_data();
    void dryRunWritesNothing();
    void sameSeedSameFileOtherSeedAnother();
    void keepTypeKeepsEveryPrimaryType_data();
    void keepTypeKeepsEveryPrimaryType();
    void typesNeedTheRomsPersonalData();
    void refusalsLeaveTheFile_data();
    void refusalsLeaveTheFile();
    void markdownOfRoute201HoldsWhatShowGives();
    void tablesAndRoutesOfExport();
    void speciesEditsRebuildThePokedexInTheSameWrite();
    void readOnlyFileIsWrittenOnlyWithForce();
};

// Checks the report and the file against each other in both directions: each printed change must
// match the bytes before and after, and each byte that differs must belong to a printed change.
void tst_BulkCommands::scalingWritesExactlyTheReportedLevels() {
    QTemporaryDir dir;
    const QString file = writeArchive(dir, plainArchive());
    const Bytes before = readBack(file);
    const CliRun run = runCli({"scale-levels", file, "--by", "1.5", "--kinds", "walking"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const Bytes after = readBack(file);

    const std::vector<Change> changes = changesIn(run.out);
    // No level may be left out: even the lowest, 2, becomes 3, so all 12 slots of all 183 rows
    // change, 2196 in total.
    QCOMPARE(static_cast<int>(changes.size()), Rows * 12);
    QVERIFY2(run.out.contains("\n2196 changes to 183 routes written\n"), run.describe());
    std::set<std::size_t> reported;
    for (const Change& change : changes) {
        QCOMPARE(change.key, QString("land_encounters"));
        QCOMPARE(change.member, QString("level"));
        const std::uint32_t was = get32(before, change.row, landLevel(change.entry));
        QCOMPARE(change.before, QString::number(was));
        QCOMPARE(change.after, QString::number(get32(after, change.row, landLevel(change.entry))));
        for (int i = 0; i < 4; ++i) {
            // A grass level is a 32-bit value, so a reported change accounts for all four of its
            // bytes, even those that stay 0.
            reported.insert(at(change.row, landLevel(change.entry) + i));
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        QVERIFY2(before[i] == after[i] || reported.contains(i),
                 qPrintable(QString("byte %1").arg(i)));
    }
    for (int row = 0; row < Rows; ++row) {
        for (int slot = 0; slot < 12; ++slot) {
            const std::uint32_t level = get32(after, row, landLevel(slot));
            QVERIFY(level >= 1 && level <= 100);
        }
    }
    // Route 201's third slot, 4 × 1.5; row 5's slot 8, 67 × 1.5 = 100.5, kept at 100.
    QCOMPARE(get32(after, 140, landLevel(2)), 6u);
    // Index 7 is what the program prints as slot 8, since its notes count slots from 1.
    QCOMPARE(get32(after, 5, landLevel(7)), 100u);
    // One note for each of row 5's slots 8 to 12. The other rows stop at level 13, which 1.5 takes
    // no further than 20.
    QCOMPARE(run.out.count("kept at 100."), 5);
    QVERIFY2(run.out.contains("note: row 5 Oreburgh Mine [B1F]: walking slot 8: 67 \u00d7 1.5 "
                              "gives 101, kept at 100.\n"),
             run.describe());
}

// Covers the two rules a water slot has, each level within 1 to 100 and the lowest not above the
// highest, including a slot that already broke the second one before the run.
void tst_BulkCommands::waterLevelsStayInBoundsAndInOrder() {
    QTemporaryDir dir;
    Bytes archive = plainArchive();
    // The two levels of a water slot are single bytes next to each other, so put8 is needed here;
    // a 32-bit write would overwrite the highest level's neighbours and run into the species.
    put8(archive, 7, waterMin(GoodRod, 2), 99); // out of order before: 99 to 25
    const QString file = writeArchive(dir, archive);
    const CliRun run =
        runCli({"scale-levels", file, "--add", "40", "--kinds", "surf,old-rod,good-rod,super-rod"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const Bytes after = readBack(file);
    for (int row = 0; row < Rows; ++row) {
        for (const int section : {Surf, OldRod, GoodRod, SuperRod}) {
            for (int slot = 0; slot < 5; ++slot) {
                const std::uint8_t lowest = after.at(at(row, waterMin(section, slot)));
                const std::uint8_t highest = after.at(at(row, waterMax(section, slot)));
                QVERIFY2(lowest >= 1 && lowest <= highest && highest <= 100,
                         qPrintable(QString("row %1 at %2: %3 to %4")
                                        .arg(row)
                                        .arg(section)
                                        .arg(lowest)
                                        .arg(highest)));
            }
        }
        QCOMPARE(get32(after, row, landLevel(0)),
                 get32(archive, row, landLevel(0))); // walking was not chosen
    }
    // The lowest, 99 + 40 = 139, is held at 100, and the highest, 25 + 40, becomes 65. That leaves
    // 100 to 65, which is swapped to 65 to 100. Holding to the bound comes before the swap, which
    // is why the note below speaks of 100 and not 139.
    QCOMPARE(after.at(at(7, waterMin(GoodRod, 2))), 65);
    QCOMPARE(after.at(at(7, waterMax(GoodRod, 2))), 100);
    QVERIFY2(run.out.contains("note: row 7 "), run.describe());
    QVERIFY2(
        run.out.contains(
            "good-rod slot 3: the lowest level 100 would be above the highest 65; the two were "
            "swapped."),
        run.describe());
}

void tst_BulkCommands::dryRunWritesNothing_data() {
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the archive
    QTest::newRow("scale-levels") << QStringList{"scale-levels", "FILE", "--by", "1.5"};
    QTest::newRow("replace-species") << QStringList{"replace-species", "FILE", "Starly", "Pikachu"};
    QTest::newRow("fill") << QStringList{"replace-species", "FILE",    "--fill",
                                         "Pikachu",         "--slots", "surf,radar:2"};
    QTest::newRow("randomize") << QStringList{"randomize", "FILE",   "--seed",
                                              "3",         "--mode", "route"};
}

// The dry run lists the changes the same command then writes.
void tst_BulkCommands::dryRunWritesNothing() {
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString file = writeArchive(dir, plainArchive());
    // The archive's path is known only once the temporary folder exists, so the data rows carry a
    // placeholder. The replacement respects case, which leaves an option such as --fill alone.
    arguments.replaceInStrings("FILE", file);
    const Bytes before = readBack(file);
    const CliRun dry = runCli(arguments + QStringList{"--dry-run"});
    QVERIFY2(dry.exitedNormally && dry.exitCode == 0, dry.describe());
    QVERIFY(readBack(file) == before);
    QVERIFY2(QString::fromUtf8(dry.out).contains(QRegularExpression(
                 "\ndry run: \\d+ changes to \\d+ routes?; nothing was written\n$")),
             dry.describe());
    // Runs on the same file the dry run was given. That works because the check above has shown
    // the file to be unchanged, so both runs start from the same bytes.
    const CliRun real = runCli(arguments);
    QVERIFY2(real.exitedNormally && real.exitCode == 0, real.describe());
    QVERIFY(readBack(file) != before);
    // Both outputs are compared without their last line, as the summaries differ by design. For
    // the real run the search starts at size - 2 to step over the final newline and find the one
    // before the summary. This counts on a summary of one line, which a bare archive gives; a ROM
    // can print a line on the Pokédex areas after it.
    const QByteArray listed = dry.out.left(dry.out.lastIndexOf("\ndry run: "));
    QCOMPARE(real.out.left(real.out.lastIndexOf('\n', real.out.size() - 2)), listed);
}

void tst_BulkCommands::sameSeedSameFileOtherSeedAnother() {
    QTemporaryDir dir;
    for (const char* folder : {"a", "b", "c"}) {
        QVERIFY(QDir(dir.path()).mkdir(folder));
    }
    // One folder for each copy lets all three archives keep the same file name, so only the seed
    // and the folder differ between the runs.
    const QString first = writeArchive(dir, plainArchive(), "a/d_enc_data.narc");
    const QString second = writeArchive(dir, plainArchive(), "b/d_enc_data.narc");
    const QString third = writeArchive(dir, plainArchive(), "c/d_enc_data.narc");
    const QStringList options = {"--seed", "20270104", "--mode", "game", "--no-legendaries"};
    for (const QString& file : {first, second}) {
        const CliRun run = runCli(QStringList{"randomize", file} + options);
        QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    }
    const CliRun other =
        runCli({"randomize", third, "--seed", "20270105", "--mode", "game", "--no-legendaries"});
    QVERIFY2(other.exitedNormally && other.exitCode == 0, other.describe());
    QVERIFY(readBack(first) == readBack(second));
    // Without this, a command that wrote nothing would pass the comparison above, since both
    // copies started out equal.
    QVERIFY(readBack(first) != plainArchive());
    QVERIFY(readBack(first) != readBack(third));
}

void tst_BulkCommands::keepTypeKeepsEveryPrimaryType_data() {
    QTest::addColumn<QString>("gameCode");
    // The enum travels through the data table as an int and is cast back where archiveStart needs
    // it.
    QTest::addColumn<int>("archive"); // FixtureRom::Archive
    QTest::newRow("Diamond") << "ADAE" << static_cast<int>(FixtureRom::Archive::Diamond);
    QTest::newRow("Pearl") << "APAE" << static_cast<int>(FixtureRom::Archive::Pearl);
    QTest::newRow("Platinum") << "CPUE" << static_cast<int>(FixtureRom::Archive::Platinum);
}

// Needs a ROM rather than a bare archive, because types and base stats come from the personal
// data. The first loop limits where bytes may change, and the second reads each species before and
// after to check its type and strength.
void tst_BulkCommands::keepTypeKeepsEveryPrimaryType() {
    QFETCH(QString, gameCode);
    QFETCH(int, archive);
    QTemporaryDir dir;
    const FixtureRom rom = FixturePersonal::rom(gameCode.toStdString(), plainArchive());
    const QString file = dir.filePath("game.nds");
    rom.writeTo(file.toStdString());
    const CliRun run =
        runCli({"randomize", file, "--seed", "8", "--keep-type", "--similar-strength", "15"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    const Bytes before = rom.bytes();
    const Bytes after = readBack(file);
    QCOMPARE(after.size(), before.size());
    // The game's own archive alone is written.
    const std::uint64_t start = rom.archiveStart(static_cast<FixtureRom::Archive>(archive));
    // The first 1516 bytes of the archive lie before its records and must stay as they were, so
    // the permitted range begins after them and ends with the archive.
    for (std::size_t i = 0; i < before.size(); ++i) {
        QVERIFY2(before[i] == after[i] ||
                     (i >= start + 1516 && i < start + FixtureArchive::FileLength),
                 qPrintable(QString("byte %1").arg(i)));
    }
    // Cutting the archive out of the ROM lets get32 be used as it is, since its places count from
    // the archive's start and not the ROM's.
    const Bytes oldArchive(before.begin() + static_cast<std::ptrdiff_t>(start),
                           before.begin() +
                               static_cast<std::ptrdiff_t>(start + FixtureArchive::FileLength));
    const Bytes newArchive(after.begin() + static_cast<std::ptrdiff_t>(start),
                           after.begin() +
                               static_cast<std::ptrdiff_t>(start + FixtureArchive::FileLength));
    int changed = 0;
    for (int row = 0; row < Rows; ++row) {
        for (const int offset : speciesOffsets()) {
            const std::uint32_t was = get32(oldArchive, row, offset);
            const std::uint32_t now = get32(newArchive, row, offset);
            changed += was != now ? 1 : 0;
            QCOMPARE(FixturePersonal::primaryType(now), FixturePersonal::primaryType(was));
            // The limit of 15 percent in whole numbers, multiplied out so that no division rounds
            // it. From a total of 300 a change of 45 passes, as 4500 <= 4500, and one of 46 fails,
            // as 4600 > 4500.
            QVERIFY(std::abs(FixturePersonal::baseStatTotal(now) -
                             FixturePersonal::baseStatTotal(was)) *
                        100 <=
                    15 * FixturePersonal::baseStatTotal(was));
        }
    }
    // Keeping each species as it was would meet both rules above, so this asks for more than 7320
    // of the 183 × 52 = 9516 fields to differ.
    QVERIFY(changed > Rows * 40);
}

void tst_BulkCommands::typesNeedTheRomsPersonalData() {
    QTemporaryDir dir;
    const QString bare = writeArchive(dir, plainArchive());
    const QString romFile = dir.filePath("game.nds");
    FixtureRom("ADAE", plainArchive(), plainArchive()).writeTo(romFile.toStdString());
    const QString damaged = dir.filePath("damaged.nds");
    // A ROM that has the personal data, but with members of 40 bytes, the length quoted in the
    // expected message.
    FixturePersonal::rom("ADAE", plainArchive(), FixturePersonal::narc(496, 40))
        .writeTo(damaged.toStdString());
    const std::pair<QString, QByteArray> cases[] = {
        {bare, ": it is a bare encounter archive, which holds no base stats or types; give the "
               "game's ROM to keep "
               "types or strength; nothing was written\n"},
        {romFile, ": it holds no poketool/personal/personal.narc, where the game keeps its "
                  "species' base stats and "
                  "types; nothing was written\n"},
        {damaged, ": its poketool/personal/personal.narc's member 1 is 40 bytes long, not the 44 "
                  "of a species' "
                  "record; nothing was written\n"},
    };
    for (const auto& [file, reason] : cases) {
        const Bytes before = readBack(file);
        const CliRun run = runCli({"randomize", file, "--seed", "1", "--keep-type"});
        // The exit code tells the two kinds of failure apart: 2 when the file's own data is
        // damaged, 1 when the request cannot be met with this file.
        QVERIFY2(run.exitedNormally && run.exitCode == (file == damaged ? 2 : 1), run.describe());
        QCOMPARE(run.err, "fernwick-cli: " + file.toUtf8() + reason);
        QCOMPARE(run.out, QByteArray());
        QVERIFY(readBack(file) == before);
    }
}

void tst_BulkCommands::refusalsLeaveTheFile_data() {
    QTest::addColumn<QStringList>("arguments");
    // Part of the message on standard error, not the whole of it. Entries that end in a colon
    // check only which argument is blamed.
    QTest::addColumn<QString>("reason");
    QTest::newRow("no scale") << QStringList{"scale-levels", "FILE"} << "give --by FACTOR";
    QTest::newRow("a factor of 0")
        << QStringList{"scale-levels", "FILE", "--by", "0"} << "--by: \"0\" is no factor";
    QTest::newRow("both scales") << QStringList{"scale-levels", "FILE", "--by", "2", "--add", "1"}
                                 << "excludes";
    QTest::newRow("a kind with no levels")
        << QStringList{"scale-levels", "FILE", "--by", "2", "--kinds", "radar"}
        << "--kinds: radar slots have no levels of their own";
    QTest::newRow("an unknown route")
        << QStringList{"scale-levels", "FILE", "--add", "2", "--routes", "Route 999"}
        << "--routes: ";
    QTest::newRow("an unknown species")
        << QStringList{"replace-species", "FILE", "Starly", "Notamon"} << "B: ";
    QTest::newRow("the empty slot")
        << QStringList{"replace-species", "FILE", "0", "Starly"} << "A: ";
    QTest::newRow("a fill without slots")
        << QStringList{"replace-species", "FILE", "--fill", "Mew"} << "--slots: ";
    QTest::newRow("a fill and a species")
        << QStringList{"replace-species", "FILE", "Starly", "--fill", "Mew"}
        << "give the species to replace";
    QTest::newRow("no seed") << QStringList{"randomize", "FILE"} << "--seed is required";
    QTest::newRow("a seed that is no number")
        << QStringList{"randomize", "FILE", "--seed", "x1"} << "--seed: \"x1\"";
    // Each option is valid alone; the refusal comes from the two together, since leaving out
    // legendaries empties a pool of Mew and Celebi.
    QTest::newRow("a pool of legendaries")
        << QStringList{"randomize", "FILE",       "--seed",          "1",
                       "--pool",    "Mew,Celebi", "--no-legendaries"}
        << "the pool holds no species";
    QTest::newRow("an unknown mode")
        << QStringList{"randomize", "FILE", "--seed", "1", "--mode", "all"} << "--mode: ";
}

void tst_BulkCommands::refusalsLeaveTheFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = writeArchive(dir, plainArchive());
    arguments.replaceInStrings("FILE", file);
    const CliRun run = runCli(arguments);
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QVERIFY2(run.err.contains(reason.toUtf8()), run.describe());
    QCOMPARE(run.out, QByteArray());
    // Compares with a freshly built archive instead of a copy read before the run, which relies on
    // plainArchive giving the same bytes at each call.
    QVERIFY(readBack(file) == plainArchive());
}

// Reads the same route through two commands and matches them slot by slot, so neither output
// serves as a fixed text. The route is also named in two ways, "Route 201" and "route_201", which
// must both lead to row 140.
void tst_BulkCommands::markdownOfRoute201HoldsWhatShowGives() {
    QTemporaryDir dir;
    const QString file = writeArchive(dir, plainArchive());
    const CliRun show = runCli({"show", file, "Route 201"});
    const CliRun table = runCli({"export", file, "--format", "markdown", "--routes", "route_201"});
    QVERIFY2(show.exitedNormally && show.exitCode == 0, show.describe());
    QVERIFY2(table.exitedNormally && table.exitCode == 0, table.describe());

    // The table's cells by kind: "| 140 | Route 201 | grass | Starly (2, 20%) | …".
    std::map<QString, QStringList> cells;
    const QStringList lines = linesOf(table.out);
    QCOMPARE(lines.size(),
             2 + 14); // heading, rule, the grass, nine replacements and four on the water
    for (const QString& line : lines.mid(2)) {
        QStringList parts = line.split(" | ");
        QCOMPARE(parts.value(0), QString("| 140"));
        QCOMPARE(parts.value(1), QString("Route 201"));
        // After the row number, the route and the kind, the remaining parts are the slots in
        // order, so slot n of a kind is at n - 1. The last one still carries the row's closing "
        // |".
        cells[parts.value(2)] = parts.mid(3);
    }
    // show's slot table: "grass 1 20% 2 Starly", "old rod 2 30% 3-10 Magikarp", "swarm 1 20% 2
    // Doduo grass 1".
    static const QRegularExpression slot(R"(^(.+?) (\d+) (\d+)% (\S+) (\S+)(?: grass \d+)?$)");
    // The pattern above takes the kind lazily, which lets "old rod" span two words and still stop
    // before the slot number. It allows one word for the species, which holds for those
    // putPlainRoute uses.
    const QStringList showLines = linesOf(show.out);
    const qsizetype first = showLines.indexOf("kind slot chance levels species in place of");
    QVERIFY(first >= 0);
    int compared = 0;
    for (const QString& line : showLines.mid(first + 1, 52)) {
        const QRegularExpressionMatch match = slot.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        // A kind missing from the table makes an empty list here, and value() then gives an empty
        // string, so the comparison below fails instead of reading past the end.
        const QStringList& row = cells[match.captured(1)];
        const int number = match.captured(2).toInt();
        // "old rod 2 30% 3-10 Magikarp" is looked up as part 1 of "old rod" and must read
        // "Magikarp (3-10, 30%)".
        QCOMPARE(row.value(number - 1).remove(" |"),
                 match.captured(5) + " (" + match.captured(4) + ", " + match.captured(3) + "%)");
        ++compared;
    }
    // mid() returns fewer lines when the output is short, and the loop would then pass without
    // having checked every slot. The 52 are 12 grass slots, 20 replacements and 20 on the water.
    QCOMPARE(compared, 52);
}

void tst_BulkCommands::tablesAndRoutesOfExport() {
    QTemporaryDir dir;
    const QString file = writeArchive(dir, plainArchive());
    // --routes takes a range, in the route list's order whatever the order given.
    const CliRun csv = runCli({"export", file, "--format", "csv", "--routes", "141", "139-140"});
    QVERIFY2(csv.exitedNormally && csv.exitCode == 0, csv.describe());
    const QStringList lines = QString::fromUtf8(csv.out).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 3 * 14);
    QVERIFY(lines[1].startsWith("139,"));
    QVERIFY(lines[15].startsWith("140,Route 201,grass,Starly,2,20%,Staravia,3,20%,"));
    QVERIFY(lines.last().startsWith("141,Route 202,super rod,Gyarados,30-55,40%,"));
    const QString output = dir.filePath("table.csv");
    // One range in place of the two arguments above, and a file in place of standard output; the
    // bytes must come out the same either way.
    QCOMPARE(
        runCli({"export", file, "--format", "csv", "--routes", "139-141", "-o", output}).exitCode,
        0);
    QFile written(output);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), csv.out);

    const QString folder = dir.filePath("split");
    const CliRun table = runCli({"export", file, "--format", "html", "--split", folder});
    QVERIFY2(table.exitedNormally && table.exitCode == 1, table.describe());
    // The refusal has to come before the folder is made. The next run also depends on it, since it
    // uses the same folder and expects to find just its own file there.
    QVERIFY(!QDir(folder).exists());
    const CliRun split = runCli({"export", file, "--split", folder, "--routes", "route_202"});
    QVERIFY2(split.exitedNormally && split.exitCode == 0, split.describe());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"encounters_route_202.json"});
}

void tst_BulkCommands::speciesEditsRebuildThePokedexInTheSameWrite() {
    QTemporaryDir dir;
    Bytes encounters = FixtureArchive().bytes();
    // Clears every record and keeps the 1516 bytes before them, so row 140 is the only route with
    // encounters and the Pokédex line below can be foretold in full.
    std::fill(encounters.begin() + 1516, encounters.end(), 0);
    putPlainRoute(encounters, 140);
    const QString rom = dir.filePath("diamond.nds");
    FixturePokedex::diamondRom(encounters).writeTo(rom.toStdString());
    // Shows that the ROM starts with areas that agree with its encounters; otherwise the later
    // checks would say nothing about the edit.
    QCOMPARE(runCli({"pokedex", rom, "--check"}).exitCode, 0);

    const CliRun replaced =
        runCli({"replace-species", rom, "Bidoof", "Pikachu", "--routes", "140"});
    QVERIFY2(replaced.exitedNormally && replaced.exitCode == 0, replaced.describe());
    // Bidoof sits in grass indexes 3, 7 and 11, hence 3 changes, and is gone from the route
    // afterwards, while Pikachu was there already through the radar fields. The literal is split
    // after \xa9 and \x92 because a hex escape takes in every hex digit that follows, and "de" and
    // "B" would count as such.
    QVERIFY2(replaced.out.endsWith("3 changes to 1 route written\nPok\xc3\xa9"
                                   "dex areas updated: ~Pikachu (Route 201), "
                                   "\xe2\x88\x92"
                                   "Bidoof (Route 201)\n"),
             replaced.describe());
    QCOMPARE(runCli({"pokedex", rom, "--check"}).exitCode, 0);

    const CliRun drawn = runCli({"randomize", rom, "--seed", "4", "--no-pokedex"});
    QVERIFY2(drawn.exitedNormally && drawn.exitCode == 0, drawn.describe());
    // Exit code 1 here means the areas no longer agree with the encounters, which also proves that
    // the check run after the replacement can fail.
    QCOMPARE(runCli({"pokedex", rom, "--check"}).exitCode, 1); // left as it was
}

void tst_BulkCommands::readOnlyFileIsWrittenOnlyWithForce() {
    QTemporaryDir dir;
    const QString file = writeArchive(dir, plainArchive());
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const CliRun refused = runCli({"scale-levels", file, "--add", "1"});
    QVERIFY2(refused.exitedNormally && refused.exitCode == 1, refused.describe());
    QCOMPARE(QString::fromUtf8(refused.err),
             "fernwick-cli: " + file +
                 ": it is read-only (its mode forbids writing); give --force to "
                 "write it anyway; nothing was written\n");
    QVERIFY(readBack(file) == plainArchive());
    // A dry run needs no --force, since it writes nothing to the file.
    const CliRun dry = runCli({"scale-levels", file, "--add", "1", "--dry-run"});
    QVERIFY2(dry.exitedNormally && dry.exitCode == 0, dry.describe());
    // The system may still refuse the write to a user who is not the superuser.
    if (QFile probe(file); probe.open(QIODevice::ReadWrite)) {
        // Runs only where the probe could open the file, so for an ordinary user the forced write
        // goes unchecked without a failure. Opening with ReadWrite does not cut the file short, so
        // the probe leaves its contents as they were.
        QCOMPARE(runCli({"scale-levels", file, "--add", "1", "--force"}).exitCode, 0);
        QVERIFY(readBack(file) != plainArchive());
    }
}

// The tests show no window, so an application object without the GUI is enough. The .moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_BulkCommands)
#include "tst_BulkCommands.moc"
