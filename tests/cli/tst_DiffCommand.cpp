// fernwick-cli diff: the fields whose values differ between two files, archive or
// ROM in any pairing, one line each in row and byte order, with the bytes no field
// covers; files of two games compared all the same, after a line that says so;
// exit 0 for the same encounters, 1 for different ones, 2 for a file that cannot be read.
#include "tests/cli/CliProcess.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

Bytes original() {
    Bytes bytes = FixtureArchive().bytes();
    putPlainRoute(bytes, 3);
    putPlainRoute(bytes, 140);
    putPlainRoute(bytes, 182);
    return bytes;
}

// Four changes: a rate, a species, an unused byte and a water level.
Bytes changed() {
    Bytes bytes = original();
    put32(bytes, 3, LandRate, 31);
    put32(bytes, 140, Swarms + 4, 396);
    bytes.at(at(140, 250)) = 0x12;
    put8(bytes, 182, waterMin(SuperRod, 4), 29);
    return bytes;
}

QString write(const QTemporaryDir& dir, const QString& name, const Bytes& bytes) {
    writeFile(dir.filePath(name).toStdString(), bytes);
    return dir.filePath(name);
}

} // namespace

class tst_DiffCommand : public QObject {
    Q_OBJECT

private slots:
    void sameEncountersInAnArchiveAndAROM();
    void differencesOneLineEach_data();
    void differencesOneLineEach();
    void gamesThatDiffer_data();
    void gamesThatDiffer();
    void fileThatCannotBeRead();
};

void tst_DiffCommand::sameEncountersInAnArchiveAndAROM() {
    QTemporaryDir dir;
    const QString archive = write(dir, "d_enc_data.narc", original());
    // The ROM's other archive and every other byte of it play no part.
    const QString rom = write(dir, "diamond.nds", FixtureRom("ADAE", original(), changed()).bytes());
    const CliRun run = runCli({"diff", archive, rom});
    QVERIFY2(run.exitedNormally && run.exitCode == 0, run.describe());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
}

void tst_DiffCommand::differencesOneLineEach_data() {
    QTest::addColumn<bool>("rom");
    QTest::newRow("two archives") << false;
    QTest::newRow("an archive and a ROM") << true;
}

void tst_DiffCommand::differencesOneLineEach() {
    QFETCH(bool, rom);
    QTemporaryDir dir;
    const QString a = write(dir, "before.narc", original());
    const QString b = rom ? write(dir, "after.nds", FixtureRom("APAE", original(), changed()).bytes())
                          : write(dir, "after.narc", changed());
    const std::uint8_t filler = FixtureArchive::filler(static_cast<std::int64_t>(at(140, 250)));
    const QString fillerText = QString("0x%1").arg(filler, 2, 16, QChar('0')).toUpper().replace("0X", "0x");

    // A Pearl ROM: the bare archives are Pearl's as well.
    const CliRun run = runCli({"diff", a, b, "--game", "pearl"});
    QVERIFY2(run.exitedNormally && run.exitCode == 1, run.describe());
    QCOMPARE(QString::fromUtf8(run.out),
             QString("row 3 Sunyshore City: land_rate 30 \u2192 31\n"
                     "row 140 Route 201: swarms[1] SPECIES_DODUO \u2192 SPECIES_STARLY\n"
                     "row 140 Route 201: byte 250, in no field, %1 \u2192 0x12\n"
                     "row 182 Route 230: super_rod_encounters[4].level_min 30 \u2192 29\n")
                 .arg(fillerText));
    QCOMPARE(run.err, QByteArray());
}

void tst_DiffCommand::gamesThatDiffer_data() {
    QTest::addColumn<bool>("sameRecords");
    QTest::newRow("the same records") << true;
    QTest::newRow("other records") << false;
}

// A Platinum ROM against a Diamond one: its own archive is compared, not the
// Diamond archive it carries, and the first line says the games differ.
void tst_DiffCommand::gamesThatDiffer() {
    QFETCH(bool, sameRecords);
    QTemporaryDir dir;
    const QString diamond = write(dir, "diamond.nds", FixtureRom("ADAE", original(), changed()).bytes());
    const QString platinum =
        write(dir, "platinum.nds", FixtureRom::platinum(sameRecords ? original() : changed(), changed(), changed()).bytes());

    const CliRun run = runCli({"diff", diamond, platinum});

    const QString games = "the games differ: " + diamond + " is Diamond, " + platinum +
                          " is Platinum; the records are compared field by field\n";
    QVERIFY2(run.exitedNormally && run.exitCode == (sameRecords ? 0 : 1), run.describe());
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(out.startsWith(games), run.describe());
    QCOMPARE(out.count(u'\n'), sameRecords ? 1 : 5);
    QCOMPARE(run.err, QByteArray());
}

void tst_DiffCommand::fileThatCannotBeRead() {
    QTemporaryDir dir;
    const QString a = write(dir, "d_enc_data.narc", original());
    const CliRun run = runCli({"diff", a, dir.filePath("missing.narc")});
    QVERIFY2(run.exitedNormally && run.exitCode == 2, run.describe());
    QCOMPARE(run.err, "fernwick-cli: " + dir.filePath("missing.narc").toUtf8() + ": No such file or directory\n");
    QCOMPARE(run.out, QByteArray());
}

QTEST_GUILESS_MAIN(tst_DiffCommand)
#include "tst_DiffCommand.moc"
