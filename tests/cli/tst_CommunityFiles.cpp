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
#include "tests/support/FixtureArchive.h"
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

namespace {

QByteArray asBytes(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write a file of the test");
    }
}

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
        for (int offset = 248; offset < 292; ++offset) {
            put8(bytes, row, offset, 0);
        }
        for (const int section : {Surf, OldRod, GoodRod, SuperRod}) {
            for (int slot = 0; slot < 5; ++slot) {
                put8(bytes, row, waterMin(section, slot) + 1, 0);
                put8(bytes, row, waterMin(section, slot) + 2, 0);
            }
        }
    }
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

QStringList keysOf(const Json& object) {
    QStringList keys;
    for (const auto& item : object.items()) {
        keys << QString::fromStdString(item.key());
    }
    return keys;
}

// The disassembly's packer, written out on its own: every value little-endian in
// a 424-byte record, a water slot as {level_max, level_min, 2 zero bytes, species},
// the 44 bytes after the surf section zero; a species as its constant or number.
class Packer {
public:
    explicit Packer(const Json& file) : file_(file) {}

    Bytes record() {
        put32(file_["land_rate"]);
        for (const Json& slot : file_["land_encounters"]) {
            put32(slot["level"]);
            put32(slot["species"]);
        }
        for (const char* key : {"swarms", "day", "night", "radar"}) {
            for (const Json& species : file_[key]) {
                put32(species);
            }
        }
        for (const char* key : {"rate_form0", "rate_form1", "rate_form2", "rate_form3", "rate_form4", "unown_table"}) {
            put32(file_[key]);
        }
        for (const char* key : {"ruby", "sapphire", "emerald", "firered", "leafgreen"}) {
            for (const Json& species : file_[key]) {
                put32(species);
            }
        }
        water("surf");
        bytes_.insert(bytes_.end(), 44, 0);
        water("old_rod");
        water("good_rod");
        water("super_rod");
        return bytes_;
    }

private:
    void put32(const Json& value) {
        std::uint32_t number = 0;
        if (value.is_string()) {
            const SpeciesNumber species = SpeciesTable::findConstant(value.get<std::string>());
            if (species < 0) {
                qFatal("a species constant the packer does not know");
            }
            number = static_cast<std::uint32_t>(species);
        } else {
            number = value.get<std::uint32_t>();
        }
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
        }
    }

    void water(const std::string& name) {
        put32(file_[name + "_rate"]);
        for (const Json& slot : file_[name + "_encounters"]) {
            bytes_.push_back(slot["level_max"].get<std::uint8_t>());
            bytes_.push_back(slot["level_min"].get<std::uint8_t>());
            bytes_.insert(bytes_.end(), 2, 0);
            put32(slot["species"]);
        }
    }

    const Json& file_;
    Bytes bytes_;
};

Json readJson(const QString& path) {
    return Json::parse(fileBytes(path).toStdString());
}

} // namespace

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
    void showJsonIsTheExportOfThatRoute();
    void diffJsonListsEachDifference();
};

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
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 183);

    // The archive's framing before the first record, as any archive of 183 records has it.
    const Bytes framing = FixtureArchive().bytes();
    Bytes packed(framing.begin(), framing.begin() + 1516);
    for (int row = 0; row < 183; ++row) {
        const QString path = QDir(folder).filePath(fileOf(row));
        const QByteArray text = fileBytes(path);
        QVERIFY2(text.startsWith("{\n    \"land_rate\": ") && text.endsWith("}\n"), qPrintable(path));
        const Json record = Json::parse(text.toStdString());
        QCOMPARE(keysOf(record), RecordKeys);
        QCOMPARE(keysOf(record["land_encounters"][0]), (QStringList{"level", "species"}));
        QCOMPARE(keysOf(record["good_rod_encounters"][4]), (QStringList{"level_max", "level_min", "species"}));
        QCOMPARE(keysOf(record["map_category"]), (QStringList{"map_type", "map_number"}));
        const Bytes bytes = Packer(record).record();
        QCOMPARE(bytes.size(), std::size_t{424});
        packed.insert(packed.end(), bytes.begin(), bytes.end());
    }
    QVERIFY(packed == archive);

    // The Pokédex area of the record, and its species as the option asks.
    const Json canalave = readJson(QDir(folder).filePath("encounters_canalave_city.json"));
    COMPARE_JSON(canalave["map_category"], Json::parse(R"({"map_type": "field", "map_number": 1})"));
    const Json mine = readJson(QDir(folder).filePath("encounters_oreburgh_mine_b2f.json"));
    COMPARE_JSON(mine["map_category"], Json::parse(R"({"map_type": "dungeon", "map_number": 1})"));
    const Json route201 = readJson(QDir(folder).filePath("encounters_route_201.json"));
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
    QCOMPARE(runCli({"export", file, "--split", folder}).exitCode, 0);

    // The community's files of Mt. Coronet B1F and the Trophy Garden carry keys
    // from another archive; they change nothing.
    Json record = readJson(QDir(folder).filePath("encounters_route_201.json"));
    record["land_encounters"][3]["species"] = "SPECIES_SHINX";
    record["elusive_rod_encounter"] = "SPECIES_FEEBAS";
    QVERIFY(QDir(dir.path()).mkdir("edited"));
    const QString patch = QDir(dir.filePath(inFolder ? "edited" : "")).filePath(name);
    writeBytes(patch, QByteArray::fromStdString(record.dump(4) + "\n"));

    const CliRun run = runCli(QStringList{"import", file, inFolder ? dir.filePath("edited") : patch} + options);
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(run.out, QByteArray("row 140 Route 201: land_encounters[3].species SPECIES_BIDOOF \u2192 SPECIES_SHINX\n"
                                 "1 change to 1 route written\n"));
    Bytes expected = archive;
    put32(expected, 140, landSpecies(3), 403); // Shinx
    QVERIFY(fileBytes(file) == asBytes(expected));
}

void tst_CommunityFiles::recordsThatCannotBeImported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("message");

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
    QTest::newRow("the day species under both names")
        << "encounters_route_201.json" << QByteArray(R"({"day": [1, 2], "morning": [1, 2]})") << QStringList{}
        << QByteArray("morning: \"morning\" is the old name of \"day\"; a route gives one of them");
    QTest::newRow("a list too long") << "encounters_route_201.json" << QByteArray(R"({"swarms": [1, 2, 3]})")
                                     << QStringList{} << QByteArray("swarms: a list of 3 where a list of up to 2 belongs");
}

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
    QCOMPARE(folder.exitCode, 1);
    QVERIFY2(folder.err.contains("the files of a folder are named by their routes"), folder.describe());
}

void tst_CommunityFiles::showJsonIsTheExportOfThatRoute() {
    QTemporaryDir dir;
    const QString file = dir.filePath("d_enc_data.narc");
    writeBytes(file, asBytes(communityArchive()));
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
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    const Json document = Json::parse(run.out.toStdString());
    QCOMPARE(keysOf(document), (QStringList{"a", "b", "differences"}));
    COMPARE_JSON(document["b"], Json::parse(R"({"file": "b.narc", "game": "diamond", "code": null})"));
    COMPARE_JSON(document["differences"], Json::parse(R"([
        {"row": 140, "name": "Route 201", "id": "route_201", "field": "land_rate", "before": 30, "after": 45},
        {"row": 141, "name": "Route 202", "id": "route_202", "field": "land_encounters[0].species",
         "before": "SPECIES_STARLY", "after": "SPECIES_SHINX"},
        {"row": 141, "name": "Route 202", "id": "route_202", "byte": 250, "before": 0, "after": 7}])"));

    const CliRun same = runCli({"diff", first, first, "--json", "--game", "diamond"});
    QVERIFY2(same.exitedNormally && same.exitCode == 0, same.describe());
    COMPARE_JSON(Json::parse(same.out.toStdString())["differences"], Json::array());
}

QTEST_GUILESS_MAIN(tst_CommunityFiles)
#include "tst_CommunityFiles.moc"
