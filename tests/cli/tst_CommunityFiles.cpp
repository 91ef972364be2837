// The routes as the community's disassembly keeps them, one file per record, run
// as a script runs the program: export --split writes the files in the layout the
// disassembly packs, so that packing them by its rules gives the archive byte for
// byte; import takes such a file, a folder of them, and the community's keys; show
// --json and diff --json write what export and routes --json do.
#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "tests/cli/CliProcess.h"
#include "tests/cli/JsonCompare.h"
#include "tests/cli/RecordPlaces.h"
#include "data/formats/ExtraEncounters.h"
#include "data/files/MemoryFile.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureCommunity.h"
#include "tests/support/FixturePokedex.h"
#include "tests/support/FixtureRom.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace fernwick;
using namespace fernwick::RecordPlaces;
using Json = nlohmann::ordered_json;

// Builds encounter archives and ROMs in temporary folders, runs the program on them, and compares
// the files, JSON and messages that come out with values worked out apart from the program. The
// helpers at the top write and read the files and edit a single value of a checked-in one; they
// abort the run when a fixture cannot be set up. The tests then follow three patterns: a round
// trip that must not change a byte, one edit that must change exactly its place, and a refusal
// that must leave the file as it was. DsGame is declared a metatype so that it can be a column of
// a test table.
Q_DECLARE_METATYPE(fernwick::DsGame)

namespace {

// The bytes are copied, so the result outlives a temporary such as the image of a fixture ROM. The
// size is passed along because zeros inside the data must not end it.
QByteArray asBytes(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparisons with
// real content then fail, but two unreadable files would compare equal.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. A short write counts as a failure too, and qFatal ends the whole
// test program, since no later result would mean anything without the fixture.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write a file of the test");
    }
}

// Gives the name export uses for a record's file: row 140 has the id route_201, so its file is
// encounters_route_201.json.
QString fileOf(int row) {
    return QString::fromUtf8("encounters_" + std::string(RouteTable::id(row)) + ".json");
}

// The retail archives hold zeros where no field lies: the 44 bytes after the surf
// section and the two after each water slot's levels. The filler stays in every
// field, and Route 201 and 202 hold real species, so both numbers and constants
// are written.
Bytes communityArchive() {
    Bytes bytes = FixtureArchive().bytes();
    for (int row = 0; row < 183; ++row) {
        // Offsets 248 to 291 are the 44 bytes. The JSON files have no key for them, so anything
        // but zero would be lost on the way through export and packing, and the comparison byte
        // for byte would fail.
        for (int offset = 248; offset < 292; ++offset) {
            put8(bytes, row, offset, 0);
        }
        // The same holds for the two bytes after each slot's lowest level: five slots in each of
        // four sections, 20 pairs a record.
        for (const int section : {Surf, OldRod, GoodRod, SuperRod}) {
            for (int slot = 0; slot < 5; ++slot) {
                put8(bytes, row, waterMin(section, slot) + 1, 0);
                put8(bytes, row, waterMin(section, slot) + 2, 0);
            }
        }
    }
    // Rows 140 and 141 are Route 201 and Route 202. They are filled after the zeros are set, and
    // the tests below count on their values, such as a land rate of 30 on Route 201.
    putPlainRoute(bytes, 140);
    putPlainRoute(bytes, 141);
    return bytes;
}

// The keys of a record's file, in the disassembly's order.
const QStringList RecordKeys = {
    "land_rate",  "land_encounters",    "swarms",       "day",
    "night",      "radar",              "rate_form0",   "rate_form1",
    "rate_form2", "rate_form3",         "rate_form4",   "unown_table",
    "ruby",       "sapphire",           "emerald",      "firered",
    "leafgreen",  "surf_rate",          "surf_encounters", "old_rod_rate",
    "old_rod_encounters", "good_rod_rate", "good_rod_encounters", "super_rod_rate",
    "super_rod_encounters", "map_category"};

// The keys come in the order of the text, because Json is the ordered kind. With nlohmann's plain
// json they would be sorted by name, and the checks of key order would prove nothing.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (const auto& item : object.items()) {
        keys << QString::fromStdString(item.key());
    }
    return keys;
}

// What an import into a bare archive says of the values of encdata_ex it was given.
const QByteArray LeftOut = "the values of encdata_ex the patch gives (honey trees, Trophy Garden, Great Marsh, "
                           "Feebas) were left out: a bare encounter archive holds none\n";

// The community's checked-in files in a Diamond ROM, or a Platinum one, written to dir.
QString writeCommunityRom(const QTemporaryDir& dir, DsGame game = DsGame::Diamond) {
    const bool platinum = game == DsGame::Platinum;
    const QString file = dir.filePath(platinum ? "platinum.nds" : "diamond.nds");
    writeBytes(file, asBytes((platinum ? FixtureCommunity::platinumRom() : FixtureCommunity::diamondRom()).bytes()));
    return file;
}

// Reads encdata_ex straight from the ROM's bytes, so a test can check what an import left in the
// file and not just what the program said about it.
ExtraEncountersFile extraOf(const QString& rom) {
    const QByteArray bytes = fileBytes(rom);
    MemoryFile file(Bytes(bytes.begin(), bytes.end()), rom.toStdString());
    return ExtraEncountersFile::read(file, rom.toStdString(), std::nullopt);
}

// The checked-in file `name` with the value at `pointer` replaced, written into
// the folder `into` under its own name.
QString editedCommunityFile(const QString& into, const std::string& name, const std::string& pointer,
                            const QByteArray& value) {
    Json file = FixtureCommunity::json(name);
    // Indexing by pointer creates what is not there, and the rows of refused values use this:
    // "/rarest" adds a key, and "/daily_encounters/16" makes a list of 16 one of 17. The value is
    // parsed as JSON, so a string needs its own quotes.
    file[Json::json_pointer(pointer)] = Json::parse(value.toStdString());
    const QString path = QDir(into).filePath(QString::fromStdString(name));
    writeBytes(path, QByteArray::fromStdString(file.dump(4)));
    return path;
}

// The community's ROM in dir, its bytes, and a folder "edited" beside it holding
// the checked-in file `name` with the value at `pointer` replaced.
struct EditedRom {
    QString file;
    // Taken before any import runs, to be compared with the file afterwards.
    QByteArray before;
    QString folder;
};

EditedRom editedRom(const QTemporaryDir& dir, const QString& name, const QString& pointer, const QByteArray& value) {
    // The ROM is written first and its bytes are read next; the folder is filled last. The folder
    // holds the edited file alone, so an import of it concerns nothing else unless a test adds a
    // file.
    EditedRom edited{writeCommunityRom(dir), {}, dir.filePath("edited")};
    edited.before = fileBytes(edited.file);
    if (!QDir(dir.path()).mkdir("edited")) {
        qFatal("cannot make a folder of the test");
    }
    static_cast<void>(editedCommunityFile(edited.folder, name.toStdString(), pointer.toStdString(), value));
    return edited;
}

// A missing file reads as empty, which is not JSON, so the parser throws instead of handing the
// test an empty object.
Json readJson(const QString& path) {
    return Json::parse(fileBytes(path).toStdString());
}

} // namespace

// Each test works in a temporary folder of its own and reads the checked-in files without changing
// them, so no slot depends on what another left behind.
class tst_CommunityFiles : public QObject {
    Q_OBJECT

private slots:
    void splitExportPacksBackByteForByte_data();
    void splitExportPacksBackByteForByte();
    void splitFolderImportedBackChangesNothing();
    void oneEditedFileChangesExactlyItsField_data();
    void oneEditedFileChangesExactlyItsField();
    void recordsThatCannotBeImported_data();
    void recordsThatCannotBeImported();
    void communityFilesExportedByteForByte_data();
    void communityFilesExportedByteForByte();
    void eachGameExportsItsOwnHoneyTrees_data();
    void eachGameExportsItsOwnHoneyTrees();
    void communityFolderImportedAsItStandsWritesNothing_data();
    void communityFolderImportedAsItStandsWritesNothing();
    void extraEncountersImported_data();
    void extraEncountersImported();
    void extraEncountersInFernwicksDocument();
    void extraEncountersRefused_data();
    void extraEncountersRefused();
    void extraEncountersLeftOutOfABareArchive();
    void showJsonIsTheExportOfThatRoute();
    void diffJsonListsEachDifference();
};

// The two rows cover both ways of writing a species: by constant, which is the default, and by
// number. Either has to pack back to the same bytes.
void tst_CommunityFiles::splitExportPacksBackByteForByte_data() {
    QTest::addColumn<bool>("rom");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("Diamond ROM") << true << QStringList{};
    QTest::newRow("bare archive, species as numbers") << false << QStringList{"--species", "numbers"};
}

void tst_CommunityFiles::splitExportPacksBackByteForByte() {
    QFETCH(bool, rom);
    QFETCH(QStringList, options);
    const Bytes archive = communityArchive();
    QTemporaryDir dir;
    const QString file = dir.filePath(rom ? "diamond.nds" : "d_enc_data.narc");
    writeBytes(file, asBytes(rom ? FixtureRom("ADAE", archive, FixtureArchive().bytes()).bytes() : archive));
    const QString folder = dir.filePath("encounters");

    const CliRun run = runCli(QStringList{"export", file, "--split", folder} + options);
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(run.out, QByteArray());
    // One file for each record and nothing beside them.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 183);

    // The archive's framing before the first record, as any archive of 183 records has it.
    const Bytes framing = FixtureArchive().bytes();
    Bytes packed(framing.begin(), framing.begin() + 1516);
    // The records are appended in row order, which is their order in the archive; a file under the
    // wrong route's name would put its bytes in the wrong place.
    for (int row = 0; row < 183; ++row) {
        const QString path = QDir(folder).filePath(fileOf(row));
        const QByteArray text = fileBytes(path);
        // No line break after the last brace, as the community's files end.
        QVERIFY2(text.startsWith("{\n    \"land_rate\": ") && text.endsWith("\n}"), qPrintable(path));
        const Json record = Json::parse(text.toStdString());
        // The order counts as well as the names, because the list is compared element by element.
        QCOMPARE(keysOf(record), RecordKeys);
        QCOMPARE(keysOf(record["land_encounters"][0]), (QStringList{"level", "species"}));
        QCOMPARE(keysOf(record["good_rod_encounters"][4]), (QStringList{"level_max", "level_min", "species"}));
        QCOMPARE(keysOf(record["map_category"]), (QStringList{"map_type", "map_number"}));
        // The packing is the fixture's and not the program's own import, so a mistake that export
        // and import shared would still show.
        const RecordBytes bytes = FixtureCommunity::packRecord(record);
        packed.insert(packed.end(), bytes.begin(), bytes.end());
    }
    QVERIFY(packed == archive);

    // The Pokédex area of the record, and its species as the option asks.
    const Json canalave = readJson(QDir(folder).filePath("encounters_canalave_city.json"));
    // Two records are checked because the map type takes different values: a city belongs to the
    // field, a mine to the dungeons.
    COMPARE_JSON(canalave["map_category"], Json::parse(R"({"map_type": "field", "map_number": 1})"));
    const Json mine = readJson(QDir(folder).filePath("encounters_oreburgh_mine_b2f.json"));
    COMPARE_JSON(mine["map_category"], Json::parse(R"({"map_type": "dungeon", "map_number": 1})"));
    const Json route201 = readJson(QDir(folder).filePath("encounters_route_201.json"));
    // The same two species in both spellings: 16 and 19 are the numbers of Pidgey and Rattata.
    // Empty options stand for the default, the constants.
    COMPARE_JSON(route201["day"], options.isEmpty() ? Json::parse(R"(["SPECIES_PIDGEY", "SPECIES_RATTATA"])")
                                                    : Json::parse("[16, 19]"));
}

void tst_CommunityFiles::splitFolderImportedBackChangesNothing() {
    const Bytes image = FixtureRom("ADAE", communityArchive(), FixtureArchive().bytes()).bytes();
    QTemporaryDir dir;
    const QString file = dir.filePath("diamond.nds");
    writeBytes(file, asBytes(image));
    const QString folder = dir.filePath("encounters");
    QCOMPARE(runCli({"export", file, "--split", folder}).exitCode, 0);

    // The dry run goes first, so if it wrote anything the comparison would show it before the real
    // import touches the file. Both must report no changes, since the folder holds just what the
    // ROM gave.
    for (const bool dryRun : {true, false}) {
        const CliRun run = runCli(QStringList{"import", file, folder} + (dryRun ? QStringList{"--dry-run"} : QStringList{}));
        QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
        QVERIFY2(run.out.startsWith("no changes: the file holds every value the patch gives"), run.describe());
        QCOMPARE(run.err, QByteArray());
        QVERIFY(fileBytes(file) == asBytes(image));
    }
}

void tst_CommunityFiles::oneEditedFileChangesExactlyItsField_data() {
    QTest::addColumn<QString>("name");       // of the edited file
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("inFolder");      // imported as the only file of a folder
    // The route of a lone record comes from its file's name or from --route. The name edited.json
    // gives none, so that row has to pass the option.
    QTest::newRow("the route from the file's name") << "encounters_route_201.json" << QStringList{} << false;
    QTest::newRow("the route from --route") << "edited.json" << QStringList{"--route", "Route 201"} << false;
    QTest::newRow("a folder of one file") << "encounters_route_201.json" << QStringList{} << true;
}

void tst_CommunityFiles::oneEditedFileChangesExactlyItsField() {
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    QFETCH(bool, inFolder);
    const Bytes archive = communityArchive();
    QTemporaryDir dir;
    const QString file = dir.filePath("d_enc_data.narc");
    writeBytes(file, asBytes(archive));
    const QString folder = dir.filePath("encounters");
    // The record to edit is taken from the program's own export, so before the edit it agrees with
    // the archive in each value, and the one changed species is the one change to report.
    QCOMPARE(runCli({"export", file, "--split", folder}).exitCode, 0);

    // The community's files of Mt. Coronet B1F and the Trophy Garden carry keys
    // of encdata_ex, which a bare archive has not: they are left out, and said so.
    Json record = readJson(QDir(folder).filePath("encounters_route_201.json"));
    record["land_encounters"][3]["species"] = "SPECIES_SHINX";
    // Added beside the changed species to show that a value the archive has no place for does not
    // stop the rest of the import.
    record["elusive_rod_encounter"] = "SPECIES_FEEBAS";
    QVERIFY(QDir(dir.path()).mkdir("edited"));
    // Without the folder the patch lies in the workspace itself, next to the archive, and "edited"
    // stays empty and unused.
    const QString patch = QDir(dir.filePath(inFolder ? "edited" : "")).filePath(name);
    writeBytes(patch, QByteArray::fromStdString(record.dump(4) + "\n"));

    const CliRun run = runCli(QStringList{"import", file, inFolder ? dir.filePath("edited") : patch} + options);
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // The whole output is compared: a line for the change with its old and new species, the count,
    // and then the note on what was left out. A second change would add a line and fail here.
    QCOMPARE(run.out, QByteArray("row 140 Route 201: land_encounters[3].species SPECIES_BIDOOF \u2192 SPECIES_SHINX\n"
                                 "1 change to 1 route written\n" + LeftOut));
    Bytes expected = archive;
    // The expected archive is the old one with this single number replaced, so a byte changed
    // anywhere else fails the comparison below.
    put32(expected, 140, landSpecies(3), 403); // Shinx
    QVERIFY(fileBytes(file) == asBytes(expected));
}

void tst_CommunityFiles::recordsThatCannotBeImported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("message");

    // A valid record, so in the two rows that use it the fault lies in the route and not in the
    // content.
    const QByteArray record = R"({"land_rate": 12})";
    QTest::newRow("a file whose name gives no route") << "notes.json" << record << QStringList{}
                                                      << QByteArray("a record without its route: give --route, or name "
                                                                    "the file encounters_<id>.json after its route's id");
    QTest::newRow("a route that names nothing") << "notes.json" << record << QStringList{"--route", "rout 201"}
                                                << QByteArray("--route: no route \"rout 201\"; did you mean Route 201 "
                                                              "(route_201, row 140)?");
    QTest::newRow("--route with Fernwick's document")
        << "patch.json" << QByteArray(R"({"routes": [{"row": 140, "land_rate": 12}]})")
        << QStringList{"--route", "140"}
        << QByteArray("--route names the route of a record in the community's layout; this patch is not one");
    // Both lists hold the same species, so what is refused is giving the key twice and not a
    // conflict between its values.
    QTest::newRow("the day species under both names")
        << "encounters_route_201.json" << QByteArray(R"({"day": [1, 2], "morning": [1, 2]})") << QStringList{}
        << QByteArray("morning: \"morning\" is the old name of \"day\"; a route gives one of them");
    QTest::newRow("a list too long") << "encounters_route_201.json" << QByteArray(R"({"swarms": [1, 2, 3]})")
                                     << QStringList{} << QByteArray("swarms: a list of 3 where a list of up to 2 belongs");
}

// Each row's patch is refused on its own, with its path before the reason, and the archive keeps
// its bytes. The line break after the message fixes where the reason ends; more text may follow
// it.
void tst_CommunityFiles::recordsThatCannotBeImported() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, message);
    const Bytes archive = communityArchive();
    QTemporaryDir dir;
    const QString file = dir.filePath("d_enc_data.narc");
    writeBytes(file, asBytes(archive));
    const QString patch = dir.filePath(name);
    writeBytes(patch, content);

    const CliRun run = runCli(QStringList{"import", file, patch} + options);
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QVERIFY2(run.err.startsWith("fernwick-cli: " + patch.toUtf8() + ": " + message + "\n"), run.describe());
    QCOMPARE(run.out, QByteArray());
    QVERIFY(fileBytes(file) == asBytes(archive));

    // A folder's files are named by their routes.
    const CliRun folder = runCli({"import", file, dir.path(), "--route", "140"});
    // The temporary folder is passed as the patch, together with a --route that would be valid for
    // a single record. The option cannot apply to several files, so it is refused whatever the row
    // put in the folder.
    QCOMPARE(folder.exitCode, 1);
    QVERIFY2(folder.err.contains("the files of a folder are named by their routes"), folder.describe());
}

void tst_CommunityFiles::communityFilesExportedByteForByte_data() {
    QTest::addColumn<DsGame>("game");
    QTest::newRow("Diamond") << DsGame::Diamond;
    QTest::newRow("Platinum, the files' own game") << DsGame::Platinum;
}

// A ROM packed from the community's own files gives them back byte for byte: the
// record files with their keys of encdata_ex, and the two files of encdata_ex.
void tst_CommunityFiles::communityFilesExportedByteForByte() {
    QFETCH(DsGame, game);
    QTemporaryDir dir;
    const QString file = writeCommunityRom(dir, game);
    const QString folder = dir.filePath("encounters");
    const CliRun run = runCli({"export", file, "--split", folder});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(run.out, QByteArray());
    // 183 records and the two files that belong to no record, those of the honey trees and the
    // Great Marsh.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 185);
    const std::vector<std::string> names = FixtureCommunity::fileNames();
    // Checks the fixture itself: with names missing from the list, the loop below would compare
    // fewer files and still pass.
    QCOMPARE(names.size(), std::size_t{185}); // every file the community keeps
    for (const std::string& name : names) {
        const QByteArray exported = fileBytes(QDir(folder).filePath(QString::fromStdString(name)));
        QVERIFY2(exported == QByteArray::fromStdString(FixtureCommunity::text(name)), name.c_str());
    }

    // Named routes are written alone, without the files of encdata_ex.
    const QString some = dir.filePath("some");
    // The folder does not exist yet; the export makes it. The route is given by its id, and its
    // file still carries the daily species, which come from encdata_ex and not from the record.
    QCOMPARE(runCli({"export", file, "--split", some, "trophy_garden"}).exitCode, 0);
    QCOMPARE(QDir(some).entryList(QDir::Files), QStringList{"encounters_trophy_garden.json"});
    QVERIFY(fileBytes(QDir(some).filePath("encounters_trophy_garden.json")) ==
            QByteArray::fromStdString(FixtureCommunity::text("encounters_trophy_garden.json")));
}

void tst_CommunityFiles::eachGameExportsItsOwnHoneyTrees_data() {
    QTest::addColumn<DsGame>("game");
    QTest::addColumn<QString>("common"); // the first species of the honey trees the game reads
    // The three first species differ, so an export that read another game's honey trees would fail
    // in its row.
    QTest::newRow("Diamond") << DsGame::Diamond << "SPECIES_COMBEE";
    QTest::newRow("Pearl") << DsGame::Pearl << "SPECIES_HERACROSS";
    QTest::newRow("Platinum") << DsGame::Platinum << "SPECIES_BURMY";
}

// The 185 files of every game, the honey trees of encdata_ex its own; the other
// values of encdata_ex as the fixture gives them to all three.
void tst_CommunityFiles::eachGameExportsItsOwnHoneyTrees() {
    QFETCH(DsGame, game);
    QFETCH(QString, common);
    QTemporaryDir dir;
    // The name says no game and no --game is given, so the program has to learn the game from the
    // ROM.
    const QString file = dir.filePath("game.nds");
    writeBytes(file, asBytes(FixturePokedex::gameRom(game).bytes()));
    const QString folder = dir.filePath("encounters");
    const CliRun run = runCli({"export", file, "--split", folder});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 185);
    const Json honey = readJson(QDir(folder).filePath("encounters_honey_tree.json"));
    // Key order again, as the community's file has it. One species or count from each remaining
    // part of encdata_ex follows, enough to show that the lists landed under the right keys.
    QCOMPARE(keysOf(honey), (QStringList{"common", "uncommon", "rare"}));
    COMPARE_JSON(honey["common"][0], Json(common.toStdString()));
    const Json marsh = readJson(QDir(folder).filePath("encounters_great_marsh_lookout.json"));
    QCOMPARE(keysOf(marsh), (QStringList{"before_national_dex", "after_national_dex", "binocular_coords"}));
    COMPARE_JSON(marsh["before_national_dex"][0], Json("SPECIES_YANMA"));
    COMPARE_JSON(marsh["binocular_coords"].size(), Json(36));
    const Json garden = readJson(QDir(folder).filePath("encounters_trophy_garden.json"));
    COMPARE_JSON(garden["daily_encounters"][1], Json("SPECIES_JIGGLYPUFF"));
    // The daily species stand just before map_category, which remains the last key. mid from size
    // minus two takes the last two keys.
    QCOMPARE(keysOf(garden).mid(keysOf(garden).size() - 2), (QStringList{"daily_encounters", "map_category"}));
}

// The community's folder as it stands, the two files of encdata_ex among its
// records, goes into the ROM it came from without a byte changing.
void tst_CommunityFiles::communityFolderImportedAsItStandsWritesNothing_data() {
    // The same games serve both tests. The columns have to match what that function declares, so a
    // game added there is covered here too.
    communityFilesExportedByteForByte_data();
}

void tst_CommunityFiles::communityFolderImportedAsItStandsWritesNothing() {
    QFETCH(DsGame, game);
    QTemporaryDir dir;
    const QString file = writeCommunityRom(dir, game);
    const QByteArray before = fileBytes(file);
    // The checked-in folder itself is passed and not a copy, since an import reads its patch and
    // writes to the ROM.
    const QString folder = QString::fromStdString(FixtureCommunity::folder().string());
    // Both the dry run and the real import have to recognise the two files without a route as
    // well, because standard error must stay empty.
    for (const bool dryRun : {true, false}) {
        const CliRun run =
            runCli(QStringList{"import", file, folder} + (dryRun ? QStringList{"--dry-run"} : QStringList{}));
        QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
        QVERIFY2(run.out.startsWith("no changes: the file holds every value the patch gives"), run.describe());
        QCOMPARE(run.err, QByteArray());
        QVERIFY(fileBytes(file) == before);
    }
}

void tst_CommunityFiles::extraEncountersImported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("list"); // the list of ExtraEncounters that changes
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("species");

    QTest::newRow("a honey tree, by constant")
        << "encounters_honey_tree.json" << "/rare/5" << QByteArray(R"("SPECIES_PIKACHU")")
        << QByteArray("encdata_ex encounters_honey_tree.json.rare[5]: SPECIES_MUNCHLAX \u2192 SPECIES_PIKACHU")
        << "rare" << 5 << 25;
    // The rows give the new species in different spellings: a constant, a plain name in lower
    // case, and a number. The reported line uses constants whichever was given, so "shelgon" comes
    // out as SPECIES_SHELGON.
    QTest::newRow("the Trophy Garden in its record's file, by name")
        << "encounters_trophy_garden.json" << "/daily_encounters/0" << QByteArray(R"("shelgon")")
        << QByteArray("encdata_ex encounters_trophy_garden.json.daily_encounters[0]: SPECIES_EEVEE \u2192 "
                      "SPECIES_SHELGON")
        << "daily" << 0 << 372;
    // Feebas is a single species and not a list, so the index 0 of this row is not used.
    QTest::newRow("Mt. Coronet's Feebas, by number")
        << "encounters_mt_coronet_b1f.json" << "/elusive_rod_encounter/species" << QByteArray("129")
        << QByteArray("encdata_ex encounters_mt_coronet_b1f.json.elusive_rod_encounter.species: SPECIES_FEEBAS "
                      "\u2192 SPECIES_MAGIKARP")
        << "feebas" << 0 << 129;
    // Index 31 is the last of the list, so a loop that stopped one short would miss this change.
    QTest::newRow("the Great Marsh's last species after the National Dex")
        << "encounters_great_marsh_lookout.json" << "/after_national_dex/31" << QByteArray(R"("SPECIES_BIDOOF")")
        << QByteArray("encdata_ex encounters_great_marsh_lookout.json.after_national_dex[31]: SPECIES_TANGELA "
                      "\u2192 SPECIES_BIDOOF")
        << "after" << 31 << 399;
}

// One species of encdata_ex changed in its file: the line says it, and the ROM
// then holds that species there and every other byte outside encdata_ex as before.
void tst_CommunityFiles::extraEncountersImported() {
    QFETCH(QString, name);
    QFETCH(QString, pointer);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, line);
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(int, species);
    QTemporaryDir dir;
    const auto [file, before, folder] = editedRom(dir, name, pointer, value);

    // A folder of the one file: its places name it.
    const CliRun run = runCli({"import", file, folder, "--no-pokedex"});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // The output must begin with this line, so no other change may be reported before it; the
    // count then says that there was one.
    QVERIFY2(run.out.startsWith(line + "\n"), run.describe());
    QVERIFY2(run.out.contains("1 change to encdata_ex written\n"), run.describe());

    // The expected values start from what the fixture packed into the ROM, and one entry is
    // changed by hand. Comparing the whole structure then catches a species written to the wrong
    // list or index.
    ExtraEncounters expected = FixtureCommunity::extra();
    const auto at = static_cast<std::size_t>(index);
    const auto number = static_cast<ExtraEncounters::Species>(species);
    // The names are those of the table's "list" column. The last branch takes whatever is left,
    // which is "after" in the present rows; a new list needs a branch of its own.
    if (list == "rare") {
        expected.honeyRare.at(at) = number;
    } else if (list == "daily") {
        expected.trophyGarden.at(at) = number;
    } else if (list == "feebas") {
        expected.feebas = number;
    } else {
        expected.marshAfter.at(at) = number;
    }
    const ExtraEncountersFile written = extraOf(file);
    QVERIFY(written.values() == expected);
    const QByteArray after = fileBytes(file);
    QCOMPARE(after.size(), before.size());
    // Inside encdata_ex the values were compared above, so just the bytes around it are checked
    // here. The range includes its start and excludes its end: with a start of 1000 and a length
    // of 200, bytes 1000 to 1199 are passed over and byte 1200 must be unchanged.
    for (qsizetype i = 0; i < after.size(); ++i) {
        const bool inside = static_cast<std::uint64_t>(i) >= written.start() &&
                            static_cast<std::uint64_t>(i) < written.start() + written.length();
        if (!inside && after[i] != before[i]) {
            QFAIL(qPrintable(QString("byte %1 outside encdata_ex changed").arg(i)));
        }
    }
}

// A route of Fernwick's own document may carry the same keys, and they are taken
// the same way: with their place in the document.
void tst_CommunityFiles::extraEncountersInFernwicksDocument() {
    QTemporaryDir dir;
    const QString file = writeCommunityRom(dir);
    const QString patch = dir.filePath("patch.json");
    // Row 117 is the Trophy Garden. The null leaves the first daily species as it is, so the list
    // changes in its second place alone, and the land rate makes the one change to a route.
    writeBytes(patch, R"({"routes": [{"row": 117, "land_rate": 0, "daily_encounters": [null, "SPECIES_PIKACHU"]}]})");
    const CliRun run = runCli({"import", file, patch});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // The line break in front shows that the route's own change is reported first. The place is
    // given by position in the document, routes[0], because there is no record file to name.
    QVERIFY2(run.out.contains("\nencdata_ex routes[0].daily_encounters[1]: SPECIES_BONSLY \u2192 SPECIES_PIKACHU\n"
                              "1 change to 1 route and 1 change to encdata_ex written\n"),
             run.describe());
    ExtraEncounters expected = FixtureCommunity::extra();
    // The first entry keeps the fixture's species; a null taken as "no species" would fail this
    // comparison.
    expected.trophyGarden[1] = 25;
    QVERIFY(extraOf(file).values() == expected);
}

void tst_CommunityFiles::extraEncountersRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("no such species")
        << "encounters_honey_tree.json" << "/rare/0" << QByteArray(R"("Pikachoo")")
        << QByteArray("encounters_honey_tree.json.rare[0]: no species \"Pikachoo\"; did you mean Pikachu "
                      "(SPECIES_PIKACHU, 25)?");
    // The species numbers end at 493, so 494 is the first one past the range.
    QTest::newRow("species 494")
        << "encounters_great_marsh_lookout.json" << "/before_national_dex/3" << QByteArray("494")
        << QByteArray("encounters_great_marsh_lookout.json.before_national_dex[3]: 494 is not a species: a species "
                      "number is 0 to 493");
    // The coordinates may stand in a patch as long as they equal the file's, as they do when the
    // community's folder goes in unedited. One changed number refuses the list, and the message
    // names the list and not the element.
    QTest::newRow("a binocular's place moved")
        << "encounters_great_marsh_lookout.json" << "/binocular_coords/0/x" << QByteArray("82")
        << QByteArray("encounters_great_marsh_lookout.json.binocular_coords: these are kept as the file holds "
                      "them, and this value differs from the file's");
    QTest::newRow("a Feebas tile moved")
        << "encounters_mt_coronet_b1f.json" << "/elusive_rod_encounter/tiles/0" << QByteArray("1")
        << QByteArray("encounters_mt_coronet_b1f.json.elusive_rod_encounter.tiles: these are kept as the file holds "
                      "them");
    QTest::newRow("a key the honey trees have not")
        << "encounters_honey_tree.json" << "/rarest" << QByteArray("[]")
        << QByteArray("encounters_honey_tree.json.rarest: honey_tree has no key \"rarest\"; did you mean \"rare\"?");
    // The list holds 16 species, at indexes 0 to 15, so setting index 16 makes it 17 long.
    QTest::newRow("a daily species too many")
        << "encounters_trophy_garden.json" << "/daily_encounters/16" << QByteArray(R"("SPECIES_EEVEE")")
        << QByteArray("encounters_trophy_garden.json.daily_encounters: a list of 17 where a list of up to 16 "
                      "species belongs");
}

// A value of encdata_ex that cannot be taken refuses the whole import, with its
// place and reason, and nothing is written.
void tst_CommunityFiles::extraEncountersRefused() {
    QFETCH(QString, name);
    QFETCH(QString, pointer);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const auto [file, before, folder] = editedRom(dir, name, pointer, value);
    // A record changed beside it is not written either.
    static_cast<void>(editedCommunityFile(folder, "encounters_route_201.json", "/land_rate", "45"));

    const CliRun run = runCli({"import", file, folder});
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QVERIFY2(run.err.contains(": " + message), run.describe());
    // One mistake is counted although two files were edited: the change to Route 201 is valid by
    // itself, yet it must not be written. The comparison of the bytes below covers it too.
    QVERIFY2(run.err.contains("the patch was refused (1 mistake); nothing was written"), run.describe());
    QVERIFY(fileBytes(file) == before);
}

// A bare archive holds no encdata_ex: the community's folder goes in all the same,
// its records as they are, and the import says that encdata_ex's values were left out.
void tst_CommunityFiles::extraEncountersLeftOutOfABareArchive() {
    QTemporaryDir dir;
    const QString file = dir.filePath("d_enc_data.narc");
    // The archive is packed from the same files that are imported, so the records agree and the
    // note on encdata_ex is the only thing left to report.
    writeBytes(file, asBytes(FixtureCommunity::archive()));
    const QByteArray before = fileBytes(file);
    const CliRun run = runCli({"import", file, QString::fromStdString(FixtureCommunity::folder().string())});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QVERIFY2(run.out.startsWith("no changes: the file holds every value the patch gives"), run.describe());
    // Leaving values out is no failure: the exit code stays 0, and the note closes the output
    // after the statement that nothing changed.
    QVERIFY2(run.out.endsWith(LeftOut), run.describe());
    QVERIFY(fileBytes(file) == before);
}

void tst_CommunityFiles::showJsonIsTheExportOfThatRoute() {
    QTemporaryDir dir;
    const QString file = dir.filePath("d_enc_data.narc");
    writeBytes(file, asBytes(communityArchive()));
    // The route is asked for by its id here and by its row, 140, in the export. Both must find the
    // same record and print the same bytes; export without a file to write to prints its document
    // to standard output.
    const CliRun shown = runCli({"show", file, "route_201", "--json"});
    QVERIFY2(shown.exitedNormally && shown.exitCode == 0, shown.describe());
    const CliRun exported = runCli({"export", file, "140"});
    QCOMPARE(shown.out, exported.out);
    const Json document = Json::parse(shown.out.toStdString());
    QCOMPARE(document["routes"].size(), std::size_t{1});
    COMPARE_JSON(document["routes"][0]["id"], Json("route_201"));
}

void tst_CommunityFiles::diffJsonListsEachDifference() {
    const Bytes a = communityArchive();
    Bytes b = a;
    // Three differences over two rows: a rate, a species, and a byte that belongs to no field.
    // Offset 250 lies in the stretch communityArchive sets to zero, so its old value is known to
    // be 0.
    put32(b, 140, LandRate, 45);
    put32(b, 141, landSpecies(0), 403);
    put8(b, 141, 250, 7); // in no field
    QTemporaryDir dir;
    const QString first = dir.filePath("a.narc");
    const QString second = dir.filePath("b.narc");
    writeBytes(first, asBytes(a));
    writeBytes(second, asBytes(b));

    // Bare archives whose names do not say their game.
    const CliRun run = runCli({"diff", first, second, "--json", "--game", "diamond"});
    // Like the diff tool, the command ends with 1 when the files differ, and here that is a result
    // and not a refusal: the document is still printed in full.
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    const Json document = Json::parse(run.out.toStdString());
    QCOMPARE(keysOf(document), (QStringList{"a", "b", "differences"}));
    // A bare archive has no game code, so the key is there with null. The file is named without
    // its folder, which keeps the expected text free of the temporary path.
    COMPARE_JSON(document["b"], Json::parse(R"({"file": "b.narc", "game": "diamond", "code": null})"));
    // The list goes by row, and within row 141 the field comes before the loose byte. A byte in no
    // field has "byte" with its offset in place of "field", and its values are plain numbers.
    COMPARE_JSON(document["differences"], Json::parse(R"([
        {"row": 140, "name": "Route 201", "id": "route_201", "field": "land_rate", "before": 30, "after": 45},
        {"row": 141, "name": "Route 202", "id": "route_202", "field": "land_encounters[0].species",
         "before": "SPECIES_STARLY", "after": "SPECIES_SHINX"},
        {"row": 141, "name": "Route 202", "id": "route_202", "byte": 250, "before": 0, "after": 7}])"));

    const CliRun same = runCli({"diff", first, first, "--json", "--game", "diamond"});
    QVERIFY2(same.exitedNormally && same.exitCode == 0, same.describe());
    // Equal files must still give the key, with an empty list. Were the key missing, the index
    // would give null, which is not equal to an empty array.
    COMPARE_JSON(Json::parse(same.out.toStdString())["differences"], Json::array());
}

// The tests need no window, so the main is the one without a GUI.
QTEST_GUILESS_MAIN(tst_CommunityFiles)
#include "tst_CommunityFiles.moc"
