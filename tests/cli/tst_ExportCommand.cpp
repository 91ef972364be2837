// fernwick-cli export: one known route as the hand-written object it must be, key
// for key and in order; the document's head for an archive and for ROMs of both
// games; species as constants or numbers; the routes chosen; the output file.
#include "tests/cli/CliProcess.h"
#include "tests/cli/JsonCompare.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace fernwick;
using namespace fernwick::RecordPlaces;
using Json = nlohmann::ordered_json;

namespace {

// Copies the bytes with their length given, so a zero byte inside an archive or a ROM does not end
// the array early.
QByteArray asBytes(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Writes a whole file into the temporary folder and returns its path. The QFile is closed when the
// function returns, so the bytes are on disk before a caller starts the CLI on them. The helper
// returns a value and so cannot use QVERIFY; a failure ends the test program through qFatal.
QString writeIn(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    // The write is tried only after the open succeeded, and a short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write a file of the test");
    }
    return dir.filePath(name);
}

// The fixture archive with row 140 overwritten by the route that PlainRoute spells out. It is
// built anew on each call, so a test can call it again later to get the bytes its input file
// started with.
Bytes plainArchive() {
    Bytes bytes = FixtureArchive().bytes();
    putPlainRoute(bytes, 140);
    return bytes;
}

// Runs the CLI and parses its standard output. Only a normal exit with code 0 is parsed; otherwise
// the run is printed as a warning and a null JSON value comes back. Json is nlohmann's
// ordered_json, which keeps the keys as they stand in the text, and that is what lets keysOf check
// their order.
Json exported(const QStringList& arguments) {
    const CliRun run = runCli(arguments);
    if (!run.exitedNormally || run.exitCode != 0) {
        qWarning("%s", run.describe().constData());
        return nullptr;
    }
    return Json::parse(run.out.toStdString());
}

// The keys of an object, in their order.
QStringList keysOf(const Json& object) {
    // Called on a parsed document this gives the order in the text, not an alphabetical one, so
    // QCOMPARE on two such lists fails for a moved key as well as for a missing or added one.
    QStringList keys;
    for (const auto& item : object.items()) {
        keys << QString::fromStdString(item.key());
    }
    return keys;
}

// Route 201 as RecordPlaces::putPlainRoute stores it, written out by hand.
constexpr const char* PlainRoute = R"({
  "row": 140, "name": "Route 201", "id": "route_201",
  "land_rate": 30,
  "land_encounters": [
    {"level": 2, "species": "SPECIES_STARLY"}, {"level": 3, "species": "SPECIES_STARAVIA"},
    {"level": 4, "species": "SPECIES_STARAPTOR"}, {"level": 5, "species": "SPECIES_BIDOOF"},
    {"level": 6, "species": "SPECIES_STARLY"}, {"level": 7, "species": "SPECIES_STARAVIA"},
    {"level": 8, "species": "SPECIES_STARAPTOR"}, {"level": 9, "species": "SPECIES_BIDOOF"},
    {"level": 10, "species": "SPECIES_STARLY"}, {"level": 11, "species": "SPECIES_STARAVIA"},
    {"level": 12, "species": "SPECIES_STARAPTOR"}, {"level": 13, "species": "SPECIES_BIDOOF"}
  ],
  "swarms": ["SPECIES_DODUO", "SPECIES_DODUO"],
  "day": ["SPECIES_PIDGEY", "SPECIES_RATTATA"],
  "night": ["SPECIES_HOOTHOOT", "SPECIES_NOCTOWL"],
  "radar": ["SPECIES_PIKACHU", "SPECIES_PIKACHU", "SPECIES_RAICHU", "SPECIES_RAICHU"],
  "rate_form0": 0, "rate_form1": 0, "rate_form2": 0, "rate_form3": 0, "rate_form4": 0,
  "unown_table": 0,
  "ruby": ["SPECIES_ZIGZAGOON", "SPECIES_LINOONE"],
  "sapphire": ["SPECIES_POOCHYENA", "SPECIES_MIGHTYENA"],
  "emerald": ["SPECIES_SEEDOT", "SPECIES_NUZLEAF"],
  "firered": ["SPECIES_ODDISH", "SPECIES_GLOOM"],
  "leafgreen": ["SPECIES_BELLSPROUT", "SPECIES_WEEPINBELL"],
  "surf_rate": 10,
  "surf_encounters": [
    {"level_max": 30, "level_min": 20, "species": "SPECIES_TENTACOOL"},
    {"level_max": 35, "level_min": 25, "species": "SPECIES_TENTACOOL"},
    {"level_max": 40, "level_min": 30, "species": "SPECIES_TENTACOOL"},
    {"level_max": 45, "level_min": 35, "species": "SPECIES_TENTACOOL"},
    {"level_max": 50, "level_min": 40, "species": "SPECIES_TENTACRUEL"}
  ],
  "old_rod_rate": 25,
  "old_rod_encounters": [
    {"level_max": 10, "level_min": 3, "species": "SPECIES_MAGIKARP"},
    {"level_max": 10, "level_min": 3, "species": "SPECIES_MAGIKARP"},
    {"level_max": 10, "level_min": 3, "species": "SPECIES_MAGIKARP"},
    {"level_max": 10, "level_min": 3, "species": "SPECIES_MAGIKARP"},
    {"level_max": 10, "level_min": 3, "species": "SPECIES_MAGIKARP"}
  ],
  "good_rod_rate": 50,
  "good_rod_encounters": [
    {"level_max": 25, "level_min": 10, "species": "SPECIES_MAGIKARP"},
    {"level_max": 25, "level_min": 10, "species": "SPECIES_MAGIKARP"},
    {"level_max": 25, "level_min": 10, "species": "SPECIES_GOLDEEN"},
    {"level_max": 25, "level_min": 10, "species": "SPECIES_SEAKING"},
    {"level_max": 25, "level_min": 10, "species": "SPECIES_GOLDEEN"}
  ],
  "super_rod_rate": 75,
  "super_rod_encounters": [
    {"level_max": 55, "level_min": 30, "species": "SPECIES_GYARADOS"},
    {"level_max": 55, "level_min": 30, "species": "SPECIES_GYARADOS"},
    {"level_max": 55, "level_min": 30, "species": "SPECIES_GYARADOS"},
    {"level_max": 55, "level_min": 30, "species": "SPECIES_GYARADOS"},
    {"level_max": 55, "level_min": 30, "species": "SPECIES_GYARADOS"}
  ]
})";

} // namespace

// Each test runs the real command line program on files in its own QTemporaryDir, which is deleted
// when the test ends, so no test relies on files of another. Qt Test calls the private slots by
// name: a slot with a twin ending in _data runs once for each row the twin adds, and reads the
// row's columns with QFETCH.
class tst_ExportCommand : public QObject {
    Q_OBJECT

private slots:
    void knownRouteIsTheHandWrittenObject();
    void documentHead_data();
    void documentHead();
    void speciesAsConstantsOrNumbers();
    void routesChosen_data();
    void routesChosen();
    void routesRefused_data();
    void routesRefused();
    void writesToTheOutputFile();
    void refusesToWriteOverItsInput();
    void unwritableOutputEndsWithTwo();
    void outputReplacedWhole();
    void refusesArchiveOrRomAsOutput_data();
    void refusesArchiveOrRomAsOutput();
    void fullStandardOutputSaysWhy();
    void outputThroughALinkReplacesItsFile();
    void outputThatIsAFifoIsRefusedAtOnce();
    void splitNeverWritesThroughALink_data();
    void splitNeverWritesThroughALink();
};

void tst_ExportCommand::knownRouteIsTheHandWrittenObject() {
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    const Json document = exported({"export", file, "140"});
    // Row 140 was asked for alone, so a second route here would mean that the argument did not
    // limit the export.
    QCOMPARE(document["routes"].size(), std::size_t{1});
    const Json& route = document["routes"][0];
    const Json expected = Json::parse(PlainRoute);

    // This comparison has to come before the loop. The route is const, and reading a key it lacks
    // is undefined in nlohmann's JSON; once the key lists are equal, each lookup below finds its
    // key.
    QCOMPARE(keysOf(route), keysOf(expected));
    for (const auto& item : expected.items()) {
        const std::string& key = item.key();
        // Key by key rather than the two objects at once, so that a failure names the key and
        // prints both values.
        QVERIFY2(route[key] == item.value(),
                 qPrintable(QString::fromStdString(key + ": " + route[key].dump() + " where " + item.value().dump())));
        // For the lists of encounters, the order of the keys inside an entry is checked on the
        // first entry, for example level_max, level_min, species in surf_encounters. Reading
        // element 0 needs a list that is not empty, which holds for each list in PlainRoute.
        if (item.value().is_array() && item.value()[0].is_object()) {
            QCOMPARE(keysOf(route[key][0]), keysOf(item.value()[0]));
        }
    }
}

// Each row gives the name of the input file, the game code of the ROM around the archive, further
// options, and the source object expected in the document as JSON text.
void tst_ExportCommand::documentHead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gameCode"); // empty for a bare archive
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("source");
    // With no ROM and no --game, the file name is all that can tell the game here, and it is in
    // capitals.
    QTest::newRow("archive named by its game")
        << "PL_ENC_DATA.NARC" << "" << QStringList{}
        << QByteArray(R"({"file": "PL_ENC_DATA.NARC", "game": "platinum", "code": null})");
    // This file name says nothing about the game, so pearl has to come from the option. The code
    // is null because a bare archive carries none.
    QTest::newRow("archive of the game given")
        << "encounters.bin" << "" << QStringList{"--game", "pearl"}
        << QByteArray(R"({"file": "encounters.bin", "game": "pearl", "code": null})");
    // The ROM rows keep the name encounters.bin, so neither the name nor its ending gives the game
    // away: it must come from the code inside the image.
    QTest::newRow("Diamond ROM") << "encounters.bin" << "ADAE" << QStringList{}
                                 << QByteArray(R"({"file": "encounters.bin", "game": "diamond", "code": "ADAE"})");
    QTest::newRow("Pearl ROM") << "encounters.bin" << "APAJ" << QStringList{}
                               << QByteArray(R"({"file": "encounters.bin", "game": "pearl", "code": "APAJ"})");
    QTest::newRow("Platinum ROM") << "encounters.bin" << "CPUE" << QStringList{}
                                  << QByteArray(R"({"file": "encounters.bin", "game": "platinum", "code": "CPUE"})");
    // A ROM's game code decides; --game is for bare archives only.
    QTest::newRow("Platinum ROM, another game given")
        << "encounters.bin" << "CPUJ" << QStringList{"--game", "diamond"}
        << QByteArray(R"({"file": "encounters.bin", "game": "platinum", "code": "CPUJ"})");
}

// Builds the input the row asks for, exports one route from it and checks the head of the
// document. The route is compared as well, which shows that the right archive was read from inside
// a ROM.
void tst_ExportCommand::documentHead() {
    QFETCH(QString, name);
    QFETCH(QString, gameCode);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, source);
    const Bytes archive = plainArchive();
    using Archive = FixtureRom::Archive;
    // Three kinds of input: an empty code gives the bare archive; a code that starts with CPU
    // gives a Platinum ROM, which holds Diamond's and Pearl's archives beside the one under test;
    // another code gives a ROM that gets the same archive for both of its places, so the route is
    // there whichever of the two is read.
    const Bytes image = gameCode.isEmpty() ? archive
                        : gameCode.startsWith("CPU")
                            ? FixtureRom::platinum(archive, FixtureRom::gameArchive(Archive::Diamond),
                                                   FixtureRom::gameArchive(Archive::Pearl), gameCode.toStdString())
                                  .bytes()
                            : FixtureRom(gameCode.toStdString(), archive, archive).bytes();
    QTemporaryDir dir;
    const QString file = writeIn(dir, name, asBytes(image));

    // The route's name is a single argument with a space in it, and the options follow it, so the
    // command has to accept options after the routes.
    const Json document = exported(QStringList{"export", file, "Route 201"} + options);
    // The four top-level keys in the order in which they must be written.
    QCOMPARE(keysOf(document), (QStringList{"format", "version", "source", "routes"}));
    COMPARE_JSON(document["format"], Json("fernwick-encounters"));
    COMPARE_JSON(document["version"], Json(2));
    COMPARE_JSON(document["source"], Json::parse(source.toStdString()));
    QCOMPARE(keysOf(document["source"]), (QStringList{"file", "game", "code"}));
    COMPARE_JSON(document["routes"][0], Json::parse(PlainRoute));
}

// Exports the same route twice, once with the default style and once with --species numbers, and
// compares entries of the two.
void tst_ExportCommand::speciesAsConstantsOrNumbers() {
    Bytes archive = plainArchive();
    // Index 1 is the second land slot, Staravia in PlainRoute, so the change shows up as
    // land_encounters[1] below. The slots around it keep their species.
    put32(archive, 140, landSpecies(1), 600); // a stored value that names no species
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(archive));

    // The route is copied out of the temporary document in this statement, so it stays valid after
    // that document is gone.
    const Json constants = exported({"export", file, "140"})["routes"][0];
    COMPARE_JSON(constants["land_encounters"][0]["species"], Json("SPECIES_STARLY"));
    // A value without a constant is written as its number even in the constants style, so a reader
    // of the JSON must accept both kinds in one list.
    COMPARE_JSON(constants["land_encounters"][1]["species"], Json(600));
    COMPARE_JSON(constants["swarms"], Json::parse(R"(["SPECIES_DODUO", "SPECIES_DODUO"])"));

    const Json numbers = exported({"export", file, "140", "--species", "numbers"})["routes"][0];
    // The same slot that gave SPECIES_STARLY above, now as 396. Slot 1 reads 600 in both styles.
    COMPARE_JSON(numbers["land_encounters"][0]["species"], Json(396));
    COMPARE_JSON(numbers["land_encounters"][1]["species"], Json(600));
    COMPARE_JSON(numbers["swarms"], Json::parse("[84, 84]"));
    // Only the species differ.
    COMPARE_JSON(numbers["surf_encounters"][4], Json::parse(R"({"level_max": 50, "level_min": 40, "species": 73})"));
    COMPARE_JSON(numbers["land_rate"], constants["land_rate"]);
}

// Pairs the route arguments with the rows expected, in the order expected in the document.
void tst_ExportCommand::routesChosen_data() {
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<QList<int>>("rows");
    QList<int> all;
    // The rows go from 0 to 182, 183 in all; the refusal of row 183 in routesRefused_data rests on
    // the same count.
    for (int row = 0; row < 183; ++row) {
        all << row;
    }
    QTest::newRow("none: every route") << QStringList{} << all;
    // Five arguments give four rows: the second 182 adds nothing, and the row stays where it was
    // first given. The order is that of the arguments, not of the rows, and "route 201" matches in
    // small letters.
    QTest::newRow("rows and names, each once, in the order given")
        << QStringList{"182", "Route 202", "182", "route 201", "0"} << QList<int>{182, 141, 140, 0};
    // Again five arguments for four rows: two of them lead to the same row by different names, so
    // duplicates are dropped by row and not by the text given.
    QTest::newRow("ids, map constants and a former name")
        << QStringList{"route_203", "ROUTE_204_SOUTH", "MOUNT_CORONET_B1F", "Mt. Coronet [R000 Entrance]", "MT_CORONET_3F"}
        << QList<int>{142, 143, 22, 12};
}

void tst_ExportCommand::routesChosen() {
    QFETCH(QStringList, routes);
    QFETCH(QList<int>, rows);
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    const Json document = exported(QStringList{"export", file} + routes);
    QList<int> found;
    // Gathers the rows in document order, so the comparison below checks the order along with the
    // choice.
    for (const Json& route : document["routes"]) {
        found << route["row"].get<int>();
    }
    QCOMPARE(found, rows);
}

// Each reason is the complete text after the file's path, newline included, since routesRefused
// compares the whole of standard error.
void tst_ExportCommand::routesRefused_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("reason");
    // A former name that fits rows 5 and 6 is refused and not settled by taking the first; the
    // message lists both rows so the user can choose.
    QTest::newRow("a former name of two rows") << "Oreburgh Mine"
                                               << QByteArray("\"Oreburgh Mine\" was the name of 2 routes, rows 5, 6; give "
                                                             "the row, the id or today's name instead\n");
    QTest::newRow("row 183") << "183" << QByteArray("there is no row 183: the rows go from 0 to 182\n");
    // Digits alone are read as a row, never as the number in a route's name. 201 is beyond 182 and
    // so refused, and the hint points to row 140, where Route 201 is.
    QTest::newRow("a row that is a route's number") << "201"
                                                   << QByteArray("there is no row 201: the rows go from 0 to 182; Route 201 "
                                                                 "(route_201, row 140) has that number in its name\n");
    QTest::newRow("no such name") << "Pallet Town"
                                  << QByteArray("no route \"Pallet Town\"; the command routes lists them\n");
    // A near miss is only suggested. The export does not go ahead with the guess.
    QTest::newRow("a name close to one") << "rout 201"
                                         << QByteArray("no route \"rout 201\"; did you mean Route 201 (route_201, "
                                                       "row 140)?\n");
    QTest::newRow("an id in capitals is no id") << "ROUTE_201_X"
                                                << QByteArray("no route \"ROUTE_201_X\"; did you mean Route 201 "
                                                              "(route_201, row 140)?\n");
}

void tst_ExportCommand::routesRefused() {
    QFETCH(QString, route);
    QFETCH(QByteArray, reason);
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    // The valid row 140 comes before the refused one, so the empty standard output checked below
    // shows that the routes are resolved before any of them is written.
    const CliRun run = runCli({"export", file, "140", route});
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QCOMPARE(run.err, "fernwick-cli: " + file.toUtf8() + ": " + reason);
    QCOMPARE(run.out, QByteArray());
}

// With -o nothing goes to standard output, and the file must hold byte for byte what the same
// export prints without it. No route is named, so both runs cover the whole archive.
void tst_ExportCommand::writesToTheOutputFile() {
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    const QString output = dir.filePath("routes.json");
    const CliRun toFile = runCli({"export", file, "-o", output});
    QVERIFY2(toFile.exitedNormally && toFile.exitCode == 0, toFile.describe());
    QCOMPARE(toFile.out, QByteArray());
    const CliRun toStandardOutput = runCli({"export", file});
    QFile written(output);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), toStandardOutput.out);
    // The document ends in exactly this way on both paths, as the bytes were found equal above.
    QVERIFY(toStandardOutput.out.endsWith("}\n"));
}

void tst_ExportCommand::refusesToWriteOverItsInput() {
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    // Input and output are the same path. The refusal must come before the file is opened for
    // writing, as opening it could already empty it.
    const CliRun run = runCli({"export", file, "--output", file});
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QVERIFY2(run.err.contains("it is the file the routes are read from"), run.describe());
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    // Compared with a second, freshly built archive, not with anything read back from the disk
    // earlier.
    QVERIFY(input.readAll() == asBytes(plainArchive()));
}

void tst_ExportCommand::unwritableOutputEndsWithTwo() {
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    // The parent folder does not exist. The export is not to create it, but to end with the
    // system's own reason.
    const QString output = dir.filePath("no such folder/routes.json");
    const CliRun run = runCli({"export", file, "-o", output});
    // Exit code 2 stands for a file that cannot be read or written, as also for the missing input
    // below; the routes refused above end with 1.
    QVERIFY2(run.exitedNormally && run.exitCode == 2, run.describe());
    QCOMPARE(run.err, "fernwick-cli: " + output.toUtf8() + ": it cannot be written: No such file or directory\n");
    const CliRun missing = runCli({"export", dir.filePath("missing.narc")});
    QVERIFY2(missing.exitCode == 2, missing.describe());
    QCOMPARE(missing.out, QByteArray());
}

// The output is replaced by a new file renamed over it: the old file's
// permissions stay, and no file of the write is left beside it.
void tst_ExportCommand::outputReplacedWhole() {
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    // The old file is far longer than the JSON of one route, so any tail left by overwriting in
    // place would break the comparison of the contents.
    const QString output = writeIn(dir, "routes.json", QByteArray(100000, 'x'));
    // Read and write for the owner and read for the group, which is 0640: a mode unlike the usual
    // defaults of a new file, so it survives only if it is carried over.
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(output, permissions));

    const CliRun run = runCli({"export", file, "140", "-o", output});

    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QFile written(output);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), runCli({"export", file, "140"}).out);
    // Qt also reports what the current user may do, as ReadUser and WriteUser. Those two are
    // masked out, since the mode was set through the owner and group flags alone.
    QCOMPARE(QFile::permissions(output) & ~(QFile::ReadUser | QFile::WriteUser), permissions);
    // Hidden files are listed too, because a temporary file may have a name that starts with a
    // dot. entryList sorts by name, so the order of the two is fixed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"d_enc_data.narc", "routes.json"}));
}

void tst_ExportCommand::refusesArchiveOrRomAsOutput_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("a ROM") << asBytes(FixtureRom("ADAE").bytes()) << QByteArray("a DS ROM");
    QTest::newRow("a Platinum ROM") << asBytes(FixtureRom::platinum().bytes()) << QByteArray("a DS ROM");
    // The game code of a game that is not exported still marks the file as a DS ROM, so the
    // refusal protects more than the supported games.
    QTest::newRow("a ROM of another game") << asBytes(FixtureRom("IPKE").bytes()) << QByteArray("a DS ROM");
    QTest::newRow("an archive") << asBytes(FixtureArchive().bytes()) << QByteArray("an archive (NARC)");
}

// First the refusal, with the target left as it was, then the same command with --force, which
// replaces it.
void tst_ExportCommand::refusesArchiveOrRomAsOutput() {
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, kind);
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    const QString output = writeIn(dir, "game.nds", target);

    const CliRun refused = runCli({"export", file, "-o", output});
    QVERIFY2(refused.exitedNormally && refused.exitCode == 1, refused.describe());
    QCOMPARE(refused.err, "fernwick-cli: " + output.toUtf8() + ": it is " + kind +
                              "; give another name, or --force to replace it. Nothing was written\n");
    QFile kept(output);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), target);
    // The same QFile is opened again below, and open fails on one that is still open. Opening it
    // anew also reads the file now at that path, not the one that was replaced.
    kept.close();

    const CliRun forced = runCli({"export", file, "-o", output, "--force"});
    QVERIFY2(forced.exitedNormally && forced.exitCode == 0, forced.describe());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The start is enough here: it shows that the JSON took the place of the ROM or archive, with
    // format as its first key.
    QVERIFY(kept.readAll().startsWith("{\n  \"format\": \"fernwick-encounters\""));
}

void tst_ExportCommand::fullStandardOutputSaysWhy() {
    // Not every system has this device, so the test is skipped there and not failed.
    if (!QFile::exists("/dev/full")) {
        QSKIP("this system has no /dev/full, a device that is always full");
    }
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    // A write to /dev/full fails for lack of space. Buffered output may report that only when it
    // is flushed, so the command has to check the end of its writing too before it exits with 0.
    const CliRun run = runCliWithOutputTo({"export", file}, "/dev/full");
    QVERIFY2(run.exitedNormally && run.exitCode == 2, run.describe());
    QCOMPARE(run.err, QByteArray("fernwick-cli: standard output: the export cannot be written: No space left on "
                                 "device\n"));
}

// -o names the file the user means: a link there is followed, and the link stays.
void tst_ExportCommand::outputThroughALinkReplacesItsFile() {
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    const QString shared = writeIn(outside, "shared.json", "old");
    const QString output = dir.filePath("routes.json");
    // Makes routes.json in the first folder a symbolic link to shared.json in the second.
    QVERIFY(QFile::link(shared, output));

    const CliRun run = runCli({"export", file, "140", "-o", output});

    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    // A rename over the link itself would have left a plain file here, with no link target.
    QCOMPARE(QFileInfo(output).symLinkTarget(), shared);
    QFile written(shared);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), runCli({"export", file, "140"}).out);
    // A file that is renamed into place must lie on the same file system as its target, so this
    // outside folder is where one left over would be looked for.
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.json"});
}

// A FIFO is never opened, so the export does not wait for a reader; the run
// itself is given up after two minutes, which fails the test.
void tst_ExportCommand::outputThatIsAFifoIsRefusedAtOnce() {
    QTemporaryDir dir;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    const QString output = dir.filePath("pipe");
    // The path is a FIFO without a reader, on which an ordinary open for writing would block.
    QCOMPARE(::mkfifo(output.toUtf8().constData(), 0600), 0);

    const CliRun run = runCli({"export", file, "140", "-o", output});

    QVERIFY2(run.exitedNormally && run.exitCode == 2, run.describe());
    QCOMPARE(run.err, "fernwick-cli: " + output.toUtf8() + ": it is a FIFO (named pipe), not a file\n");
    // QDir lists a FIFO only with the System filter; with Files alone the pipe would be missing
    // from the list even though it is still there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             (QStringList{"d_enc_data.narc", "pipe"}));
}

void tst_ExportCommand::splitNeverWritesThroughALink_data() {
    QTest::addColumn<QByteArray>("outsideBytes");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("a link to a file outside") << QByteArray("{}\n") << QStringList{};
    // --force allows replacing a ROM, but it does not lift the refusal of links in split mode.
    QTest::newRow("a link to a ROM outside, with --force")
        << asBytes(FixtureRom("ADAE").bytes()) << QStringList{"--force"};
}

// A link in the folder, at the name of a route's file, leads out of it: the
// export stops there, the file outside and the link as they were.
void tst_ExportCommand::splitNeverWritesThroughALink() {
    QFETCH(QByteArray, outsideBytes);
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString file = writeIn(dir, "d_enc_data.narc", asBytes(plainArchive()));
    const QString shared = writeIn(outside, "shared.json", outsideBytes);
    const QString folder = dir.filePath("encounters");
    QVERIFY(QDir().mkdir(folder));
    // The name is that of the file the split writes for row 140, built from the route's id, so the
    // export meets the link at its second file.
    const QString link = QDir(folder).filePath("encounters_route_201.json");
    QVERIFY(QFile::link(shared, link));

    // Row 139 comes before the link and row 141 after it, which makes visible where the export
    // stops.
    const CliRun run = runCli(QStringList{"export", file, "139", "140", "141", "--split", folder} + options);

    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QCOMPARE(run.err, "fernwick-cli: " + link.toUtf8() +
                          ": it is a symbolic link, and the export writes into the folder alone; remove the link "
                          "or give another folder. The files before it were written\n");
    QFile kept(shared);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), outsideBytes);
    QCOMPARE(QFileInfo(link).symLinkTarget(), shared);
    // Row 139 was written, the link is still there, and nothing exists for row 141. So a refused
    // split leaves the earlier files in place, as its message says.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             (QStringList{"encounters_acuity_lakefront.json", "encounters_route_201.json"}));
}

// A main function with a QCoreApplication, so the test needs no display. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ExportCommand)
#include "tst_ExportCommand.moc"
