// fernwick-cli import, run as a script runs it: an export imported back writes
// nothing; an edited value changes exactly its field's bytes, in an archive or a
// ROM; a dry run shows the changes and writes nothing; a bad patch is refused with
// its place and leaves the file as it was; a file that cannot be read ends with 2.
#include "cli/ExitCode.h"
#include "cli/ImportCommand.h"
#include "tests/cli/CliProcess.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"
#include "tests/support/ScriptedFileAccess.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace fernwick;
using namespace fernwick::RecordPlaces;
using Json = nlohmann::ordered_json;

namespace {

// Says which file a test row works on; imageOf turns it into bytes and gameOption into the
// arguments that go with them.
enum class Kind { Archive, DiamondRom, PearlRom, PlatinumRom };

// The image of a file holding `archive` as the game's encounter archive, and where
// that archive starts in it.
struct Image {
    Bytes bytes;
    // Stays 0 for a bare archive. Tests add it to an offset within the archive to get the offset
    // within the file.
    std::size_t archiveStart = 0;
};

// Each ROM gets the archive under test in the place its own game reads, and fixture data in the
// others. Comparing the whole file afterwards therefore also catches a write that went to the
// wrong archive.
Image imageOf(Kind kind, const Bytes& archive) {
    switch (kind) {
    case Kind::Archive:
        // Leaves the switch for the final return, which also gives the function a result on the
        // path the compiler cannot rule out.
        break;
    case Kind::DiamondRom: {
        // The constructor takes Diamond's archive before Pearl's. The Pearl case below passes the
        // two the other way round and asks for the start of the other archive.
        const FixtureRom rom("ADAE", archive, FixtureArchive().bytes());
        return {rom.bytes(), static_cast<std::size_t>(rom.archiveStart(FixtureRom::Archive::Diamond))};
    }
    case Kind::PearlRom: {
        const FixtureRom rom("APAJ", FixtureArchive().bytes(), archive);
        return {rom.bytes(), static_cast<std::size_t>(rom.archiveStart(FixtureRom::Archive::Pearl))};
    }
    case Kind::PlatinumRom: {
        // Diamond's and Pearl's archives beside it, each with values of its own.
        const FixtureRom rom = FixtureRom::platinum(archive);
        return {rom.bytes(), static_cast<std::size_t>(rom.archiveStart(FixtureRom::Archive::Platinum))};
    }
    }
    return {archive, 0};
}

// A bare archive named encounters.bin says no game: the command line does.
QStringList gameOption(Kind kind) {
    // A ROM needs no option because its header carries a game code, such as the ADAE given to the
    // fixture above.
    return kind == Kind::Archive ? QStringList{"--game", "platinum"} : QStringList{};
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, which then differs from the non-empty
    // image a test expects, so the test fails at its comparison. It cannot be told apart from an
    // empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray asBytes(const Bytes& bytes) {
    // QByteArray copies the bytes, so the result stays valid when the argument is a temporary, as
    // in asBytes(plainArchive()).
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Holds the files of one test. The directory and its contents are removed with the object, so it
// has to live until the last run and the last comparison are done.
class Workspace {
public:
    [[nodiscard]] QString path(const QString& name) const { return dir_.filePath(name); }
    // Replaces a file of the same name and returns its full path, ready to be passed to the
    // program. The file is closed on return, so a process started afterwards sees all its bytes. A
    // name may lead into a subfolder, but that folder must exist already.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            // QVERIFY cannot be used here, since it returns without a value and this function must
            // return a path. Stopping the whole program also keeps later checks from running on a
            // file that is not there.
            qFatal("cannot write a file of the test");
        }
        return path(name);
    }

private:
    QTemporaryDir dir_;
};

// A plain Route 201 (row 140) and Route 202 (row 141) in the fixture archive.
Bytes plainArchive() {
    // The tests rely on the values this gives both routes: land rate 30, a first surf slot with
    // maximum level 30, and a second surf slot with Tentacool at minimum level 25. Changing
    // putPlainRoute means changing the expected messages below.
    Bytes bytes = FixtureArchive().bytes();
    putPlainRoute(bytes, 140);
    putPlainRoute(bytes, 141);
    return bytes;
}

} // namespace

// QTest::addColumn and QFETCH pass values through Qt's meta-type system, which has to know these
// two enums. The macro must stand outside any namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(ScriptedFileAccess::Failure)

class tst_ImportCommand : public QObject {
    Q_OBJECT

private slots:
    void exportImportedBackWritesNothing_data();
    void exportImportedBackWritesNothing();
    void editedValueChangesExactlyItsBytes_data();
    void editedValueChangesExactlyItsBytes();
    void platinumRomIsPatchedInItsOwnArchive();
    void dryRunShowsTheChangesAndWritesNothing();
    void patchFromStandardInput();
    void routeCopiedByTheWindow_data();
    void routeCopiedByTheWindow();
    void badPatchIsRefusedAndChangesNothing_data();
    void badPatchIsRefusedAndChangesNothing();
    void fileThatCannotBeUsedEndsWithTwo_data();
    void fileThatCannotBeUsedEndsWithTwo();
    void readOnlyFileIsRefused();
    void failedWriteEndsWithTwo_data();
    void failedWriteEndsWithTwo();
    void exportOfUntouchedFileRestoresIt();
    void endlessPatchIsRefused();
    void patchAtTheLimit_data();
    void patchAtTheLimit();
    void folderFileThatIsNoRegularFile_data();
    void folderFileThatIsNoRegularFile();
    void manyMistakesEndInTheirCount();
    void reportThatCannotBePrintedAfterTheWrite();
};

// The filler rows matter because their 32-bit values use all four bytes, so a rate there is far
// above 255, the highest an edit may set. An export of such a file must still be taken back when
// nothing in it was changed.
void tst_ImportCommand::exportImportedBackWritesNothing_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("savable"); // the window's values, or the fixture's filler in every byte
    QTest::addColumn<QStringList>("exportOptions");

    QTest::newRow("archive of filler") << Kind::Archive << false << QStringList{};
    QTest::newRow("archive of the window's values") << Kind::Archive << true << QStringList{};
    QTest::newRow("species as numbers") << Kind::Archive << true << QStringList{"--species", "numbers"};
    QTest::newRow("Diamond ROM") << Kind::DiamondRom << true << QStringList{};
    QTest::newRow("Pearl ROM of filler") << Kind::PearlRom << false << QStringList{};
    QTest::newRow("Platinum ROM") << Kind::PlatinumRom << true << QStringList{};
}

void tst_ImportCommand::exportImportedBackWritesNothing() {
    QFETCH(Kind, kind);
    QFETCH(bool, savable);
    QFETCH(QStringList, exportOptions);

    const Workspace work;
    // The same choice of values goes into each kind of file, so the expected count of fields below
    // holds for the ROMs as well: only the one archive of the game is exported.
    const Image image = imageOf(kind, savable ? FixtureArchive::withSavableValues(1).bytes() : FixtureArchive().bytes());
    const QString file = work.write("encounters.bin", asBytes(image.bytes));
    const QString json = work.path("all.json");

    const CliRun exported = runCli(QStringList{"export", file, "-o", json} + exportOptions + gameOption(kind));
    QVERIFY2(exported.exitedNormally && exported.exitCode == 0, exported.describe());
    // The 21045 fields expected below are 183 routes with 115 each. The record starts with 51
    // values of 32 bits (offsets 0 to 203). Surf and the three rods add 16 each: a rate, and a
    // minimum, a maximum and a species for five slots. 51 + 4 × 16 = 115.
    const CliRun imported = runCli(QStringList{"import", file, json} + gameOption(kind));
    QVERIFY2(imported.exitedNormally && imported.exitCode == 0, imported.describe());
    // Every value is written again and flushed, as a run after a failed flush needs.
    QCOMPARE(imported.out, QByteArray("no changes: the file holds every value the patch gives; 21045 fields were "
                                      "written again and flushed\n"));
    QCOMPARE(imported.err, QByteArray());
    // The import does write here, so the unchanged bytes are the proof, not an untouched
    // modification time.
    QVERIFY(fileBytes(file) == asBytes(image.bytes));
}

// Each row names one field twice, by its JSON pointer and by its offset in the 424-byte record, so
// the two descriptions check each other. Values are little-endian. The byte strings give their
// length explicitly because a zero byte would otherwise end them: "\x2D\x00\x00\x00" alone would
// become one byte.
void tst_ImportCommand::editedValueChangesExactlyItsBytes_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("pointer"); // within the route's object
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("offset");      // of the field in the record
    QTest::addColumn<QByteArray>("bytes"); // the field's bytes afterwards

    // The values of the filler fill all four bytes of each 32-bit field; a value
    // written replaces all four.
    QTest::newRow("land rate") << Kind::Archive << "/land_rate" << QByteArray("45") << 0
                               << QByteArray("\x2D\x00\x00\x00", 4);
    // Grass slots start at offset 4 and take 8 bytes, the level before the species. Slot index 2
    // therefore has its level at 4 + 2 × 8 = 20.
    QTest::newRow("a grass level") << Kind::Archive << "/land_encounters/2/level" << QByteArray("7") << 20
                                   << QByteArray("\x07\x00\x00\x00", 4);
    // The species follows the level by 4 bytes: 8 + 11 × 8 = 96 for the last of the twelve slots.
    // Starly is 396, or 0x018C, stored as 8C 01 00 00.
    QTest::newRow("a grass species by constant") << Kind::Archive << "/land_encounters/11/species"
                                                 << QByteArray("\"SPECIES_STARLY\"") << 96
                                                 << QByteArray("\x8C\x01\x00\x00", 4);
    // Swarm entries are bare 32-bit species from offset 100, so index 1 lies at 104. Doduo is
    // number 84, or 0x54.
    QTest::newRow("a swarm species by name") << Kind::Archive << "/swarms/1" << QByteArray("\"Doduo\"") << 104
                                             << QByteArray("\x54\x00\x00\x00", 4);
    QTest::newRow("a day species by number") << Kind::Archive << "/day/0" << QByteArray("25") << 108
                                             << QByteArray("\x19\x00\x00\x00", 4);
    QTest::newRow("a radar species by name in lower case") << Kind::Archive << "/radar/3" << QByteArray("\"bidoof\"")
                                                           << 136 << QByteArray("\x8F\x01\x00\x00", 4);
    // 12345 is 0x3039. It is far above the 255 that limits a rate, so this field has to be checked
    // by a different rule in spite of its name.
    QTest::newRow("a form's chance") << Kind::Archive << "/rate_form2" << QByteArray("12345") << 148
                                     << QByteArray("\x39\x30\x00\x00", 4);
    // A table above 8 stops the game and is refused (tst_PatchChecker).
    QTest::newRow("the last Unown table") << Kind::Archive << "/unown_table" << QByteArray("8") << 160
                                          << QByteArray("\x08\x00\x00\x00", 4);
    // 4000000000 is 0xEE6B2800. It also exceeds the largest signed 32-bit number, 2147483647, so
    // the row fails if the value passes through a signed int anywhere on its way.
    QTest::newRow("a form word never read, past 16 bits") << Kind::Archive << "/rate_form4" << QByteArray("4000000000")
                                                          << 156 << QByteArray("\x00\x28\x6B\xEE", 4);
    // The constant for no species is accepted in a patch and stored as 0, although the find
    // command refuses 0 as a species to look for.
    QTest::newRow("no species for LeafGreen") << Kind::Archive << "/leafgreen/1" << QByteArray("\"SPECIES_NONE\"")
                                              << 200 << QByteArray("\x00\x00\x00\x00", 4);
    // A water slot stores its maximum level in the first byte and its minimum in the second.
    // Surf's slots start at 208, so slot index 1 begins at 216 and its minimum is at 217. Only one
    // byte is expected to change, which would expose a write that spills into the neighbours.
    QTest::newRow("a surf minimum") << Kind::Archive << "/surf_encounters/1/level_min" << QByteArray("1") << 217
                                    << QByteArray("\x01", 1);
    // The super rod's slots start at 384, so index 4 begins at 384 + 4 × 8 = 416 with the maximum
    // level. 100 is the highest level accepted; badPatchIsRefusedAndChangesNothing tries 101.
    QTest::newRow("a super rod maximum") << Kind::Archive << "/super_rod_encounters/4/level_max"
                                         << QByteArray("100") << 416 << QByteArray("\x64", 1);
    // A rate of 0 is valid, the lowest one there is.
    QTest::newRow("old rod rate") << Kind::Archive << "/old_rod_rate" << QByteArray("0") << 292
                                  << QByteArray("\x00\x00\x00\x00", 4);
    QTest::newRow("Diamond ROM, land rate") << Kind::DiamondRom << "/land_rate" << QByteArray("45") << 0
                                            << QByteArray("\x2D\x00\x00\x00", 4);
    // Magikarp is number 129, or 0x81. The ROM rows use the same record offsets as the bare
    // archive; what they test is that the start of the archive within the ROM is added correctly.
    QTest::newRow("Pearl ROM, a good rod species") << Kind::PearlRom << "/good_rod_encounters/0/species"
                                                   << QByteArray("\"Magikarp\"") << 344
                                                   << QByteArray("\x81\x00\x00\x00", 4);
    QTest::newRow("Platinum ROM, land rate") << Kind::PlatinumRom << "/land_rate" << QByteArray("45") << 0
                                             << QByteArray("\x2D\x00\x00\x00", 4);
    QTest::newRow("Platinum ROM, the first grass species") << Kind::PlatinumRom << "/land_encounters/0/species"
                                                           << QByteArray("\"SPECIES_STARLY\"") << 8
                                                           << QByteArray("\x8C\x01\x00\x00", 4);
}

// Exports one route, changes a single value in the document and imports it again. The patch still
// holds all the route's other fields, but with the values the file has, so they must not count as
// changes.
void tst_ImportCommand::editedValueChangesExactlyItsBytes() {
    QFETCH(Kind, kind);
    QFETCH(QString, pointer);
    QFETCH(QByteArray, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);

    const Workspace work;
    const Image image = imageOf(kind, FixtureArchive::withSavableValues(1).bytes());
    const QString file = work.write("encounters.bin", asBytes(image.bytes));
    // Position of the field in the file: the start of the archive, then row 140 within it, then
    // the offset within the record.
    const std::size_t start = image.archiveStart + at(140, offset);
    // Without this guard a fixture that already held the target value would make the row prove
    // nothing about writing.
    QVERIFY2(asBytes(image.bytes).mid(static_cast<qsizetype>(start), bytes.size()) != bytes,
             "the edit should change the field");

    // No -o is given, so the document arrives on standard output and can be edited in memory.
    const CliRun exported = runCli(QStringList{"export", file, "Route 201"} + gameOption(kind));
    QVERIFY2(exported.exitCode == 0, exported.describe());
    Json document = Json::parse(exported.out.toStdString());
    // The pointer is relative to the route. Since one route was exported, that is the first and
    // only element of "routes".
    document["routes"][0][Json::json_pointer(pointer.toStdString())] = Json::parse(value.toStdString());
    const QString patch = work.write("patch.json", QByteArray::fromStdString(document.dump(2)));

    const CliRun imported = runCli(QStringList{"import", file, patch} + gameOption(kind));
    QVERIFY2(imported.exitedNormally && imported.exitCode == 0, imported.describe());
    QVERIFY2(imported.out.endsWith("1 change to 1 route written\n"), imported.describe());

    QByteArray expected = asBytes(image.bytes);
    // The replacement is as long as what it replaces, so nothing after it moves and the comparison
    // also fixes the file's size.
    expected.replace(static_cast<qsizetype>(start), bytes.size(), bytes);
    QVERIFY(fileBytes(file) == expected);
}

// A Platinum ROM carries Diamond's and Pearl's archives too; a patch of Route
// 201's walking rate and first species changes those bytes inside
// pl_enc_data.narc and nothing else, not one byte of the other two archives.
void tst_ImportCommand::platinumRomIsPatchedInItsOwnArchive() {
    const Workspace work;
    const FixtureRom rom = FixtureRom::platinum(FixtureArchive::withSavableValues(1).bytes());
    const QString file = work.write("platinum.nds", asBytes(rom.bytes()));
    // A null in the list leaves that slot as it is, and the twelve entries keep each slot at its
    // position. The first slot gives a species and no level, so its level stays too.
    const QString patch = work.write("patch.json", R"({"routes": [{"name": "Route 201", "land_rate": 45,
        "land_encounters": [{"species": "SPECIES_PIKACHU"}, null, null, null, null, null, null, null, null, null,
                            null, null]}]})");

    const CliRun run = runCli({"import", file, patch});

    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QVERIFY2(run.out.endsWith("2 changes to 1 route written\n"), run.describe());
    const std::size_t start = static_cast<std::size_t>(rom.archiveStart(FixtureRom::Archive::Platinum));
    Bytes expected = rom.bytes();
    // Builds the expected bytes by hand, without put32, because the record lies inside a ROM and
    // needs the archive's start added. Shifting by 0, 8, 16 and 24 bits stores the lowest byte
    // first: 45 becomes 2D 00 00 00.
    for (const auto& [offset, value] : {std::pair{LandRate, 45u}, {landSpecies(0), 25u}}) {
        for (std::size_t i = 0; i < 4; ++i) {
            expected[start + at(140, offset) + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    // Makes sure the two edits differ from the fixture's values, so that the next comparison
    // cannot be met by a file nobody wrote to.
    QVERIFY(expected != rom.bytes());
    QVERIFY(fileBytes(file) == asBytes(expected));
}

void tst_ImportCommand::dryRunShowsTheChangesAndWritesNothing() {
    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    const QString patch = work.write("patch.json", R"({"routes": [
        {"name": "Route 202", "surf_encounters": [null, {"level_min": 21, "species": "Tentacruel"}, null, null, null]},
        {"row": 140, "land_rate": 45}]})");
    // The changes are listed in the order of the patch, not of the rows: 141 comes before 140, and
    // level_min before species as the patch gives them. Slots count from 0 here, as in the patch,
    // unlike in the find command's table.
    const QByteArray changes = "row 141 Route 202: surf_encounters[1].level_min 25 \u2192 21\n"
                               "row 141 Route 202: surf_encounters[1].species SPECIES_TENTACOOL \u2192 SPECIES_TENTACRUEL\n"
                               "row 140 Route 201: land_rate 30 \u2192 45\n";

    const CliRun dryRun = runCli({"import", file, patch, "--dry-run"});
    QVERIFY2(dryRun.exitedNormally && dryRun.exitCode == 0, dryRun.describe());
    QCOMPARE(dryRun.out, changes + "dry run: 3 changes to 2 routes; nothing was written\n");
    QVERIFY(fileBytes(file) == asBytes(plainArchive()));

    // The real run prints the same change lines as the dry run did. That also shows the dry run
    // stored nothing, for otherwise the old values would be different by now.
    const CliRun done = runCli({"import", file, patch});
    QVERIFY2(done.exitedNormally && done.exitCode == 0, done.describe());
    QCOMPARE(done.out, changes + "3 changes to 2 routes written\n");
    Bytes expected = plainArchive();
    put8(expected, 141, waterMin(Surf, 1), 21);
    // Tentacruel is number 73. The slot's maximum level was not in the patch, so it is not touched
    // here either.
    put32(expected, 141, waterSpecies(Surf, 1), 73);
    put32(expected, 140, LandRate, 45);
    QVERIFY(fileBytes(file) == asBytes(expected));
}

void tst_ImportCommand::patchFromStandardInput() {
    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    // A patch argument of "-" means standard input; the second argument of runCli is the text the
    // program reads there.
    const CliRun run = runCli({"import", file, "-"}, R"({"routes": [{"row": 140, "land_rate": 31}]})");
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(run.out, QByteArray("row 140 Route 201: land_rate 30 \u2192 31\n1 change to 1 route written\n"));
    Bytes expected = plainArchive();
    put32(expected, 140, LandRate, 31);
    QVERIFY(fileBytes(file) == asBytes(expected));

    // The file now holds 31 and stays that way. With no path to name, the message puts "standard
    // input" where the patch file's name would stand.
    const CliRun refused = runCli({"import", file, "-"}, R"({"routes": [{"row": 140, "land_rate": 300}]})");
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.startsWith("fernwick-cli: standard input: routes[0].land_rate: 300 is above the highest "
                                    "rate, 255\n"),
             refused.describe());
}

// The copied object names its own route, so a --route option or a file name of the form
// encounters_<id>.json is a second statement about the same thing. The rows cover neither, each
// one agreeing, and each one disagreeing.
void tst_ImportCommand::routeCopiedByTheWindow_data() {
    QTest::addColumn<QString>("name");       // of the file the text is saved in; "-" for standard input
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("refusal"); // empty when it is imported
    QTest::newRow("a file of any name") << "clipboard.json" << QStringList{} << QByteArray();
    QTest::newRow("standard input") << "-" << QStringList{} << QByteArray();
    // The option takes the route's id here and its name two rows further on; both forms are
    // understood.
    QTest::newRow("--route that agrees") << "clipboard.json" << QStringList{"--route", "route_202"} << QByteArray();
    QTest::newRow("a file named after its route") << "encounters_route_202.json" << QStringList{} << QByteArray();
    QTest::newRow("--route of another route")
        << "clipboard.json" << QStringList{"--route", "Route 201"}
        << QByteArray(": the route object names row 141 Route 202, not row 140 Route 201");
    QTest::newRow("a file named after another route")
        << "encounters_route_201.json" << QStringList{}
        << QByteArray("encounters_route_201.json: the route object names row 141 Route 202, not row 140 Route 201");
}

// The route object the window's Copy Route puts on the clipboard, as show --json
// writes it (row, name, id and every field), edited and imported: it names its
// own route, which must agree with --route or the file's name.
void tst_ImportCommand::routeCopiedByTheWindow() {
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, refusal);
    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    const CliRun shown = runCli({"show", file, "Route 202", "--json"});
    QVERIFY2(shown.exitCode == 0, shown.describe());
    // Takes the bare route object out of the "routes" list. The patch made from it is a single
    // route without the surrounding document, which the import has to recognise by itself.
    Json route = Json::parse(shown.out.toStdString())["routes"][0];
    QVERIFY(route["row"] == 141);
    route["land_rate"] = 44;
    const QByteArray text = QByteArray::fromStdString(route.dump(2) + "\n");

    const bool standardInput = name == "-";
    // On standard input no file is written: the "-" goes through as the argument and the text is
    // handed to the process instead.
    const QString patch = standardInput ? name : work.write(name, text);
    const CliRun run = runCli(QStringList{"import", file, patch} + options, standardInput ? text : QByteArray());
    if (!refusal.isEmpty()) {
        QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
        // The reason is searched for within the message because the full path of the patch comes
        // first and differs with every temporary directory.
        QVERIFY2(run.err.startsWith("fernwick-cli: " + patch.toUtf8() + ": ") && run.err.contains(refusal),
                 run.describe());
        QVERIFY(fileBytes(file) == asBytes(plainArchive()));
        return;
    }
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(run.out, QByteArray("row 141 Route 202: land_rate 30 \u2192 44\n1 change to 1 route written\n"));
    Bytes expected = plainArchive();
    put32(expected, 141, LandRate, 44);
    QVERIFY(fileBytes(file) == asBytes(expected));
}

// Each patch holds exactly one mistake, since the test expects "(1 mistake)" in the closing line.
// A row with two would fail there even if its first message were right.
void tst_ImportCommand::badPatchIsRefusedAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QByteArray>("message"); // the mistake's place and reason as printed

    // The column is where the unexpected token ends. In the second line, "land_rate" with its
    // quotes takes columns 13 to 23, and the missing comma is noticed once that text has been
    // read.
    QTest::newRow("not JSON") << QByteArray("{\"routes\": [\n{\"row\": 140 \"land_rate\": 4}]}")
                              << QByteArray("line 2, column 23: syntax error");
    QTest::newRow("unknown key") << QByteArray(R"({"routes": [{"row": 140, "land_rat": 4}]})")
                                 << QByteArray("routes[0].land_rat: a route has no key");
    QTest::newRow("unknown species") << QByteArray(R"({"routes": [{"row": 140, "radar": [null, "Pikachoo", null, null]}]})")
                                     << QByteArray("routes[0].radar[1]: no species \"Pikachoo\"; did you mean Pikachu (SPECIES_PIKACHU, 25)?");
    QTest::newRow("level 101")
        << QByteArray(R"({"routes": [{"row": 140, "land_encounters": [null, null, {"level": 101}, null, null, null,
            null, null, null, null, null, null]}]})")
        << QByteArray("routes[0].land_encounters[2].level: 101 is above the highest level, 100");
    // The patch gives only the minimum. It is compared with the maximum the file already holds,
    // 30, so a patch has to be judged against the record and not alone.
    QTest::newRow("minimum above maximum")
        << QByteArray(R"({"routes": [{"row": 141, "surf_encounters": [{"level_min": 31}, null, null, null, null]}]})")
        << QByteArray("routes[0].surf_encounters[0]: level_min 31 is above level_max 30");
    // 256 is the first value above the limit. It would fit the 32-bit field, so the refusal comes
    // from the rule for rates and not from the storage.
    QTest::newRow("rate 256") << QByteArray(R"({"routes": [{"row": 140, "land_rate": 256}]})")
                              << QByteArray("routes[0].land_rate: 256 is above the highest rate, 255");
    // Rows count from 0, so the last of the 183 is row 182.
    QTest::newRow("row 183") << QByteArray(R"({"routes": [{"row": 183, "land_rate": 4}]})")
                             << QByteArray("routes[0].row: there is no row 183");
    // A name that several routes share is refused rather than settled by taking the first of them.
    QTest::newRow("ambiguous name") << QByteArray(R"({"routes": [{"name": "Solaceon Ruins", "land_rate": 4}]})")
                                    << QByteArray("routes[0].name: \"Solaceon Ruins\" was the name of 18 routes, rows 29, 30,");
    // Text is not converted to a number, even when it would read as a valid one.
    QTest::newRow("wrong type") << QByteArray(R"({"routes": [{"row": 140, "land_rate": "45"}]})")
                                << QByteArray("routes[0].land_rate: the text \"45\" is not a number");
    QTest::newRow("empty file") << QByteArray() << QByteArray("the patch is empty");
    // The first route is in order and would change the file if the routes were written as they are
    // read. The patch has to be checked as a whole before anything is stored.
    QTest::newRow("good values beside a bad one")
        << QByteArray(R"({"routes": [{"row": 140, "land_rate": 45}, {"row": 141, "surf_rate": 999}]})")
        << QByteArray("routes[1].surf_rate: 999 is above the highest rate, 255");
}

void tst_ImportCommand::badPatchIsRefusedAndChangesNothing() {
    QFETCH(QByteArray, patch);
    QFETCH(QByteArray, message);

    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    const QString patchFile = work.write("patch.json", patch);

    // A dry run has to refuse the same patches in the same words and with the same status, so that
    // a script can use it as a check. It also ends with "nothing was written".
    for (const bool dryRun : {true, false}) {
        const CliRun run = runCli(QStringList{"import", file, patchFile} + (dryRun ? QStringList{"--dry-run"} : QStringList{}));
        QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
        // The rows give only the beginning of a message; what follows it, such as the list of
        // valid keys, is left free.
        QVERIFY2(run.err.startsWith("fernwick-cli: " + patchFile.toUtf8() + ": " + message), run.describe());
        QVERIFY2(run.err.endsWith("fernwick-cli: " + file.toUtf8() + ": the patch was refused (1 mistake); nothing "
                                                                        "was written\n"),
                 run.describe());
        QCOMPARE(run.out, QByteArray());
        QVERIFY(fileBytes(file) == asBytes(plainArchive()));
    }
}

// Status 2 covers files that cannot be used, on either side of the import, while status 1 is for a
// patch whose contents are wrong.
void tst_ImportCommand::fileThatCannotBeUsedEndsWithTwo_data() {
    QTest::addColumn<QString>("file");  // names in the workspace
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("missing file") << "missing.narc" << "patch.json" << QByteArray("missing.narc: No such file or directory");
    QTest::newRow("missing patch") << "d_enc_data.narc" << "missing.json"
                                   << QByteArray("missing.json: No such file or directory");
    QTest::newRow("file is a folder") << "folder" << "patch.json" << QByteArray("folder: it is a directory, not a file");
    // A folder is a valid patch argument, unlike a folder given as the file to edit in the row
    // above. It is refused only because it has no file named after a route.
    QTest::newRow("patch is a folder of no records") << "d_enc_data.narc" << "folder"
                                                     << QByteArray("folder: the folder holds no file named "
                                                                   "encounters_<id>.json");
    QTest::newRow("file holds no encounters") << "other.bin" << "patch.json"
                                              << QByteArray("other.bin: it is neither an encounter archive");
    QTest::newRow("empty file") << "empty.bin" << "patch.json"
                                << QByteArray("empty.bin: it is empty (0 bytes); nothing was written\n");
    QTest::newRow("ROM of another game") << "other.nds" << "patch.json"
                                         << QByteArray("other.nds: it is a ROM of game IPKE; Fernwick edits the "
                                                       "encounters of Diamond (ADA\u2026), Pearl (APA\u2026) and "
                                                       "Platinum (CPU\u2026); nothing was written\n");
    // 64 × 1024 × 1024 is 67108864, and the file is one byte longer. The message can state the
    // exact length because a regular file's size is known without reading it.
    QTest::newRow("patch larger than 64 MiB") << "d_enc_data.narc" << "huge.json"
                                              << QByteArray("huge.json: it is 67108865 bytes long; a patch may be at "
                                                            "most 64 MiB (67108864 bytes)\n");
}

void tst_ImportCommand::fileThatCannotBeUsedEndsWithTwo() {
    QFETCH(QString, file);
    QFETCH(QString, patch);
    QFETCH(QByteArray, message);

    const Workspace work;
    // All the files are made for every row, and the row picks two of them by name. The missing
    // ones are simply names that are never written.
    work.write("d_enc_data.narc", asBytes(plainArchive()));
    work.write("other.bin", QByteArray(2000, 'x'));
    work.write("empty.bin", {});
    work.write("other.nds", asBytes(FixtureRom("IPKE").bytes()));
    // Sparse: the size alone refuses it, before a byte is read.
    QFile huge(work.write("huge.json", "{"));
    // The file is not open, and resize works on it by its name. It is extended without data being
    // written, which keeps the test quick.
    QVERIFY(huge.resize(qint64{64} * 1024 * 1024 + 1));
    work.write("patch.json", R"({"routes": [{"row": 140, "land_rate": 45}]})");
    std::filesystem::create_directory(work.path("folder").toStdString());

    const CliRun run = runCli({"import", work.path(file), work.path(patch)});
    QVERIFY2(run.exitedNormally && run.exitCode == 2, run.describe());
    QVERIFY2(run.err.startsWith("fernwick-cli: ") && run.err.contains(message), run.describe());
    QCOMPARE(run.out, QByteArray());
    // Checked in every row, including those that name another file, so a failed import must not
    // have touched the archive lying beside it either.
    QVERIFY(fileBytes(work.path("d_enc_data.narc")) == asBytes(plainArchive()));
}

void tst_ImportCommand::readOnlyFileIsRefused() {
    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    const QString patch = work.write("patch.json", R"({"routes": [{"row": 140, "land_rate": 45}]})");
    // Takes away write permission for everybody, the owner included. The program notices this from
    // the mode, before it tries to write, and so reports a refusal (1) instead of a failed file
    // (2).
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    const CliRun run = runCli({"import", file, patch});
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QCOMPARE(run.err, "fernwick-cli: " + file.toUtf8() +
                          ": it is read-only (its mode forbids writing); give --force to write it anyway; nothing "
                          "was written\n");
    QVERIFY(fileBytes(file) == asBytes(plainArchive()));
    // With --force the system has its say: only the superuser may write it.
    if (QFile probe(file); !probe.open(QIODevice::ReadWrite)) {
        // Reached only when the probe could not open the file for writing. With --force the
        // program's own check is passed over, so the system's refusal is what comes back, and the
        // status changes from 1 to 2.
        const CliRun forced = runCli({"import", file, patch, "--force"});
        QVERIFY2(forced.exitedNormally && forced.exitCode == 2, forced.describe());
        QVERIFY2(forced.err.startsWith("fernwick-cli: " + file.toUtf8() + ": Permission denied; nothing was written"),
                 forced.describe());
        QVERIFY(fileBytes(file) == asBytes(plainArchive()));
    }
    // A dry run only reads.
    QCOMPARE(runCli({"import", file, patch, "--dry-run"}).exitCode, 0);
}

// The three failures leave the file in three different states, and the message has to tell them
// apart: untouched, partly changed, or fully written but perhaps not on the disk. The last two
// both advise running the same import again.
void tst_ImportCommand::failedWriteEndsWithTwo_data() {
    QTest::addColumn<ScriptedFileAccess::Failure>("failure");
    QTest::addColumn<QByteArray>("outcome"); // what the message says of the file
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("write refused") << ScriptedFileAccess::Failure::WriteRefused << QByteArray("nothing was written")
                                   << true;
    // Bytes 0 to 3 and 140 to 143 change; the first half of the write holds the first four.
    QTest::newRow("short write") << ScriptedFileAccess::Failure::ShortWrite
                                 << QByteArray("the file is partly written: some of the changes to row 140 Route 201 "
                                               "were written; run the same import again to write them all")
                                 << false;
    // The file's contents are already new when the flush fails, hence false for unchanged although
    // the run ends with an error. That the import writes even values the file already holds is
    // what makes the advice to repeat it work.
    QTest::newRow("flush fails") << ScriptedFileAccess::Failure::FlushFails
                                 << QByteArray("every change was written, but the disk may not hold them all; run the "
                                               "same import again to write and flush them")
                                 << false;
}

// The program's own code with a file system that fails on purpose: a disk that
// is full or goes away cannot be had on every machine that runs the tests.
void tst_ImportCommand::failedWriteEndsWithTwo() {
    // Calls runImport inside the test process, since a scripted file access cannot be handed to a
    // separate program. The streams stand in for the console and are read back as strings.
    QFETCH(ScriptedFileAccess::Failure, failure);
    QFETCH(QByteArray, outcome);
    QFETCH(bool, unchanged);

    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    // One write of bytes 0 to 3 and 140 to 143 of the record: a short write stores some of them.
    const QString patch =
        work.write("patch.json", R"({"routes": [{"row": 140, "land_rate": 45, "rate_form0": 305419896}]})");
    ScriptedFileAccess files;
    // The failure has to be chosen before the run starts, because the import does all its file
    // work inside the one call below.
    files.fail(failure);
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    const Console console{out, err, in, files};

    const int status = runImport({file.toStdString(), patch.toStdString(), false, {}, false, {}}, console);

    QCOMPARE(status, ExitCode::FileFailed);
    const QByteArray message = QByteArray::fromStdString(err.str());
    // The middle of the message, the system's own reason, is not compared. Only the file's name in
    // front and the statement about its state at the end are fixed.
    QVERIFY2(message.startsWith("fernwick-cli: " + file.toUtf8() + ": ") && message.endsWith("; " + outcome + "\n"),
             message.constData());
    QCOMPARE(out.str(), std::string()); // no change is reported as done
    // Compared with the expected truth value in both directions: a refused write must leave the
    // file equal, while a short write or a failed flush must leave it different.
    QCOMPARE(fileBytes(file) == asBytes(plainArchive()), unchanged);
}

// A backup made by export restores the file: the unused slots of the games' data
// hold species 0 at level 0, which an import takes back.
void tst_ImportCommand::exportOfUntouchedFileRestoresIt() {
    const Workspace work;
    // The empty slots are one grass slot of row 140 and one old rod slot of row 141, the two
    // layouts there are: a 32-bit level, and a pair of one-byte levels.
    Bytes original = plainArchive();
    put32(original, 140, landLevel(11), 0);
    put32(original, 140, landSpecies(11), 0);
    put8(original, 141, waterMin(OldRod, 4), 0);
    put8(original, 141, waterMax(OldRod, 4), 0);
    put32(original, 141, waterSpecies(OldRod, 4), 0);
    const QString file = work.write("d_enc_data.narc", asBytes(original));
    const QString backup = work.path("backup.json");
    // With no route named, the export holds all the routes, so the backup also covers fields the
    // edits below never touch.
    const CliRun exported = runCli({"export", file, "-o", backup});
    QVERIFY2(exported.exitCode == 0, exported.describe());

    // Edits fill the empty slots and change other fields.
    const QString edits = work.write("edits.json", R"({"routes": [
        {"row": 140, "land_rate": 5, "land_encounters": [null, null, null, null, null, null, null, null, null, null,
            null, {"level": 9, "species": "Starly"}]},
        {"row": 141, "old_rod_encounters": [null, null, null, null, {"level_min": 4, "level_max": 6, "species": 129}]}]})");
    const CliRun edited = runCli({"import", file, edits});
    QVERIFY2(edited.exitCode == 0, edited.describe());
    // Guards the final comparison: if the edits had changed nothing, the restored file would equal
    // the original for the wrong reason.
    QVERIFY(fileBytes(file) != asBytes(original));

    const CliRun restored = runCli({"import", file, backup});
    QVERIFY2(restored.exitedNormally && restored.exitCode == 0, restored.describe());
    // Three changes are in row 140 (rate, level and species of the last slot) and three in row 141
    // (minimum, maximum and species of the fifth slot). The backup's other values equal the file's
    // and are not counted.
    QVERIFY2(restored.out.endsWith("6 changes to 2 routes written\n"), restored.describe());
    QVERIFY(fileBytes(file) == asBytes(original));
}

// A patch without end (a device) or past the limit is refused once the limit is
// read, with the limit named; the file is not touched.
void tst_ImportCommand::endlessPatchIsRefused() {
    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    // The device reports no useful length and never ends, so the reader has to count what it has
    // read and stop by itself. For the same reason the message says "larger than" and gives no
    // length.
    const CliRun run = runCli({"import", file, "/dev/zero"});
    QVERIFY2(run.exitedNormally && run.exitCode == 2, run.describe());
    QCOMPARE(run.err, QByteArray("fernwick-cli: /dev/zero: it is larger than 64 MiB (67108864 bytes), the most a "
                                 "patch may be\n"));
    QVERIFY(fileBytes(file) == asBytes(plainArchive()));
}

// The two sources word their refusal differently. A file in a folder has a known length, so the
// message gives 67108865 bytes; standard input is only known to have passed the limit.
void tst_ImportCommand::patchAtTheLimit_data() {
    QTest::addColumn<bool>("folder");   // a file of a patch folder, else standard input
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("refusal"); // empty: read
    QTest::newRow("standard input, the most a patch may be") << false << qint64{PatchLimit} << QByteArray();
    QTest::newRow("standard input, a byte more")
        << false << qint64{PatchLimit} + 1
        << QByteArray("standard input: it is larger than 64 MiB (67108864 bytes), the most a patch may be\n");
    QTest::newRow("a folder's file, the most a patch may be") << true << qint64{PatchLimit} << QByteArray();
    QTest::newRow("a folder's file, a byte more")
        << true << qint64{PatchLimit} + 1
        << QByteArray("encounters_route_201.json: it is 67108865 bytes long; a patch may be at most 64 MiB "
                      "(67108864 bytes)\n");
}

// A patch of exactly the limit is read; one byte more is refused with the limit
// named, whether it comes on standard input, whose length is known only by
// reading it, or as a file of a folder, whose length is looked at first.
void tst_ImportCommand::patchAtTheLimit() {
    QFETCH(bool, folder);
    QFETCH(qint64, size);
    QFETCH(QByteArray, refusal);

    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    // A record of the community's layout for a folder, Fernwick's document on
    // standard input, filled with spaces to the size.
    QByteArray patch = folder ? R"({"land_rate": 45})" : R"({"routes": [{"row": 140, "land_rate": 45}]})";
    // JSON allows white space after the value, so the padding brings the patch to the wanted size
    // without changing what it says.
    patch.append(QByteArray(size - patch.size(), ' '));
    std::string input;
    QString patchArgument = "-";
    if (folder) {
        // The folder has to be there first, because Workspace::write does not make one.
        std::filesystem::create_directory(work.path("records").toStdString());
        // The record names no route itself; the "route_201" in its file name is what ties it to
        // row 140.
        work.write("records/encounters_route_201.json", patch);
        patchArgument = work.path("records");
    } else {
        input = patch.toStdString();
    }
    // By now the bytes are in the file or in input, so this copy of 64 MiB can go before the
    // import makes its own. The string is moved into the stream below for the same saving.
    patch.clear();
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in(std::move(input));
    // Runs in this process as failedWriteEndsWithTwo does, but on the real file system, so the
    // file's length and contents are the true ones.
    const Console console{out, err, in, FileAccess::system()};

    const int status = runImport({file.toStdString(), patchArgument.toStdString(), false, {}, false, {}}, console);

    Bytes expected = plainArchive();
    if (refusal.isEmpty()) {
        QCOMPARE(status, ExitCode::Done);
        QCOMPARE(err.str(), std::string());
        QCOMPARE(out.str(), std::string("row 140 Route 201: land_rate 30 \u2192 45\n1 change to 1 route written\n"));
        put32(expected, 140, LandRate, 45);
    } else {
        QCOMPARE(status, ExitCode::FileFailed);
        // For a folder the message names the folder first and then the file within it. The refusal
        // texts of the data begin with that file's name, or with "standard input" when there is no
        // folder.
        const QByteArray place = folder ? patchArgument.toUtf8() + ": " : QByteArray();
        QCOMPARE(QByteArray::fromStdString(err.str()), "fernwick-cli: " + place + refusal);
    }
    QVERIFY(fileBytes(file) == asBytes(expected));
}

void tst_ImportCommand::folderFileThatIsNoRegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("refusal"); // what is said of encounters_route_201.json; empty: read
    QTest::newRow("a FIFO") << "fifo" << QByteArray("it is a FIFO (named pipe), not a file");
    QTest::newRow("a folder") << "folder" << QByteArray("it is a directory, not a file");
    QTest::newRow("a link to a FIFO outside the folder") << "link to fifo"
                                                         << QByteArray("it is a FIFO (named pipe), not a file");
    QTest::newRow("a link to a device") << "link to device" << QByteArray("it is a character device, not a file");
    // The link itself exists, so the folder does list an entry of that name; opening it is what
    // fails.
    QTest::newRow("a link to nothing") << "link to nothing" << QByteArray("No such file or directory");
    // Only read: where the link leads is the user's choice.
    QTest::newRow("a link to a record outside the folder is read") << "link to record" << QByteArray();
}

// A folder's file named as a route's record that is no regular file is refused
// with its kind named, without waiting for a FIFO's writer, and nothing of the
// folder is written; a symbolic link is followed for the read and what it leads
// to is judged as a file of the folder would be.
void tst_ImportCommand::folderFileThatIsNoRegularFile() {
#ifdef _WIN32
    QSKIP("FIFOs and symbolic links are made here with the POSIX calls.");
#else
    QFETCH(QString, kind);
    QFETCH(QByteArray, refusal);

    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    const QString folder = work.path("records");
    QVERIFY(QDir().mkdir(folder));
    // A good record beside the doubtful one. When the other is refused, this surf rate of 7 must
    // not be written either; when it is accepted, both changes are expected.
    work.write("records/encounters_route_202.json", R"({"surf_rate": 7})");
    const std::string entry = work.path("records/encounters_route_201.json").toStdString();
    const std::string fifo = work.path("outside.fifo").toStdString();
    // Made in every row, though only the link to a FIFO uses it. Nobody ever opens it for writing,
    // so a plain blocking open for reading would wait without end.
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    // The file's own name mentions no route. When it is read through the link, the route must come
    // from the link's name, encounters_route_201.json.
    const std::string record = work.write("outside.json", R"({"land_rate": 45})").toStdString();
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(entry.c_str(), 0600), 0);
    } else if (kind == "folder") {
        std::filesystem::create_directory(entry);
    } else {
        // The last choice leads to missing.json, which no test row creates, and so gives the
        // dangling link.
        const std::string target = kind == "link to fifo"     ? fifo
                                   : kind == "link to device" ? std::string("/dev/zero")
                                   : kind == "link to record" ? record
                                                              : work.path("missing.json").toStdString();
        std::filesystem::create_symlink(target, entry);
    }

    // A FIFO that is waited for ends the run at CliProcess's time limit, not normally.
    const CliRun run = runCli({"import", file, folder});

    QVERIFY2(run.exitedNormally, run.describe());
    Bytes expected = plainArchive();
    if (refusal.isEmpty()) {
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.describe());
        put32(expected, 140, LandRate, 45);
        put32(expected, 141, Surf, 7);
    } else {
        QVERIFY2(run.exitCode == ExitCode::FileFailed, run.describe());
        // The whole of standard error is compared, so the good record next to it must cause no
        // message of its own.
        QCOMPARE(run.err, "fernwick-cli: " + folder.toUtf8() + ": encounters_route_201.json: " + refusal + "\n");
        QCOMPARE(run.out, QByteArray());
    }
    QVERIFY(fileBytes(file) == asBytes(expected));
#endif
}

void tst_ImportCommand::manyMistakesEndInTheirCount() {
    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    // 999 empty objects with a comma after each and one without make 1000 routes, each with the
    // same single mistake: it does not say which route it is.
    const CliRun run = runCli({"import", file, "-"}, "{\"routes\": [" + QByteArray("{}, ").repeated(999) + "{}]}");
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    const QList<QByteArray> lines = run.err.split('\n');
    QCOMPARE(lines.size(), 103); // 100 mistakes, their count, the refusal and the last line's end
    // Index 99 is the hundredth mistake and the last to be printed in full. The remaining 1000 -
    // 100 = 900 are only counted in the next line, while the refusal after it gives the total of
    // 1000.
    QCOMPARE(lines[99], QByteArray("fernwick-cli: standard input: routes[99]: a route gives its \"row\", its \"name\" or its \"id\""));
    QCOMPARE(lines[100], QByteArray("fernwick-cli: standard input: and 900 more mistakes"));
    QCOMPARE(lines[101], "fernwick-cli: " + file.toUtf8() + ": the patch was refused (1000 mistakes); nothing was written");
}

// The file is written and flushed before the report is printed: a report that
// cannot be printed is told on standard error, and the exit status stays 0.
void tst_ImportCommand::reportThatCannotBePrintedAfterTheWrite() {
    // Writing to this device fails with "No space left on device", which gives a full output
    // without filling a disk. Where it does not exist, the test is skipped and not failed.
    if (!QFile::exists("/dev/full")) {
        QSKIP("this system has no /dev/full, a device that is always full");
    }
    const Workspace work;
    const QString file = work.write("d_enc_data.narc", asBytes(plainArchive()));
    const QString patch = work.write("patch.json", R"({"routes": [{"row": 140, "land_rate": 45}]})");

    const CliRun run = runCliWithOutputTo({"import", file, patch}, "/dev/full");

    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // The count that would have closed the report is repeated in the error message, so the user
    // still learns what was changed.
    QCOMPARE(run.err, "fernwick-cli: standard output: the report cannot be written (No space left on device), but " +
                          file.toUtf8() + " was written and flushed: 1 change to 1 route\n");
    Bytes expected = plainArchive();
    put32(expected, 140, LandRate, 45);
    QVERIFY(fileBytes(file) == asBytes(expected));
}

// Provides main for this test program with an application object that needs no display, as the
// command-line program is all it starts.
QTEST_GUILESS_MAIN(tst_ImportCommand)
#include "tst_ImportCommand.moc"
