// A journal beside a file, as a kill leaves one or as another program plants
// one: the commands that only read the file refuse it and write nothing, the
// journal included, and export does not write over such a file without --force.
#include "data/files/WriteJournal.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureJournal.h"
#include "tests/support/FixtureRom.h"

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

using namespace fernwick;
using Bytes = std::vector<std::uint8_t>;

class tst_CutWriteRefusals : public QObject {
    Q_OBJECT

private slots:
    void readingCommandsRefuseAndWriteNothing_data();
    void readingCommandsRefuseAndWriteNothing();
};

void tst_CutWriteRefusals::readingCommandsRefuseAndWriteNothing_data() {
    QTest::addColumn<QStringList>("arguments"); // ROM stands for the ROM, OTHER for a copy without a journal
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");
    const QString cutOff = QString::fromUtf8("an earlier write of Fernwick was cut off; open the file for editing to "
                                             "finish it (its journal is “rom.nds.fernwick-journal”, beside it)");
    QTest::newRow("routes") << QStringList{"routes", "ROM"} << 2 << cutOff;
    QTest::newRow("show") << QStringList{"show", "ROM", "140"} << 2 << cutOff;
    QTest::newRow("diff, first") << QStringList{"diff", "ROM", "OTHER"} << 2 << cutOff;
    QTest::newRow("diff, second") << QStringList{"diff", "OTHER", "ROM"} << 2 << cutOff;
    QTest::newRow("export onto it")
        << QStringList{"export", "OTHER", "-o", "ROM"} << 1
        << QString::fromUtf8("it is a file an earlier write of Fernwick was cut off in (its journal "
                             "“rom.nds.fernwick-journal” lies beside it); give another name, or --force to replace "
                             "it. Nothing was written");
}

void tst_CutWriteRefusals::readingCommandsRefuseAndWriteNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString rom = dir.filePath("rom.nds");
    const QString other = dir.filePath("other.nds");
    const FixtureRom fixture("ADAE");
    fixture.writeTo(rom.toStdString());
    fixture.writeTo(other.toStdString());
    // Eight bytes over the ROM's header, in a journal that names no file.
    const std::filesystem::path journal = WriteJournal::pathOf(rom.toStdString());
    const Bytes planted = FixtureJournal::firstVersion(fixture.bytes().size(), 0, Bytes(8, 0xEE));
    FixtureArchive bytes;
    bytes.bytes() = planted;
    bytes.writeTo(journal);

    arguments.replaceInStrings("ROM", rom).replaceInStrings("OTHER", other);
    const CliRun run = runCli(arguments);
    QVERIFY2(run.exitedNormally && run.exitCode == exitCode, run.describe());
    QCOMPARE(QString::fromUtf8(run.err), "fernwick-cli: " + rom + ": " + reason + "\n");
    QCOMPARE(FixtureArchive::readFile(rom.toStdString()), fixture.bytes());
    QCOMPARE(FixtureArchive::readFile(journal), planted);
}

QTEST_GUILESS_MAIN(tst_CutWriteRefusals)
#include "tst_CutWriteRefusals.moc"
