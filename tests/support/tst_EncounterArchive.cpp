/*
 * Tests EncounterArchive on a real file in a temporary folder: opening, reading and writing single
 * bytes, and the errors it throws. Before each test, init writes the fixture archive to the
 * folder. A test then acts through EncounterArchive, catches any ArchiveError with archiveErrorOf,
 * and compares the file on disk with the bytes archive_ holds. After a refused write the two must
 * still be equal.
 */
#include "tests/support/EncounterArchive.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/ReadOnlyFile.h"
#include "tests/support/FixtureArchive.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <optional>

using namespace fernwick;

// Lets QTest carry the access mode in a data column. It has to stand outside any namespace,
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(EncounterArchive::Access)

namespace {

namespace fs = std::filesystem;
using Access = EncounterArchive::Access;

// Takes the wording from the standard library, since the text for an error code differs between
// platforms.
QString systemMessage(std::errc error) {
    return QString::fromStdString(std::make_error_code(error).message());
}

} // namespace

class tst_EncounterArchive : public QObject {
    Q_OBJECT

private slots:
    void init();

    void errorNamesPathAndReason();
    void open_refuses_data();
    void open_refuses();
    void readOnlyFile();
    void readsAndWritesSingleBytes();
    void readOnlyAccessRefusesWrites();
    void writeNeverLengthensAFileThatShrank();

private:
    [[nodiscard]] fs::path archivePath() const { return dir_.filePath("d_enc_data.narc").toStdString(); }
    [[nodiscard]] std::vector<std::uint8_t> onDisk() const { return FixtureArchive::readFile(archivePath()); }
    FixtureArchive archive_;
    QTemporaryDir dir_;
};

// The file is written anew, but archive_ lives as long as the test object. Bytes that one test
// sets in it are in the file of the tests after it, so the two still agree.
void tst_EncounterArchive::init() {
    QVERIFY(dir_.isValid());
    archive_.writeTo(archivePath());
}

void tst_EncounterArchive::errorNamesPathAndReason() {
    const ArchiveError error("/archives/d_enc_data.narc", "No such file or directory");
    QCOMPARE(QString::fromUtf8(error.what()), u"/archives/d_enc_data.narc: No such file or directory");
    QCOMPARE(error.path(), fs::path("/archives/d_enc_data.narc"));
    QCOMPARE(QString::fromStdString(error.reason()), u"No such file or directory");
}

void tst_EncounterArchive::open_refuses_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Access>("access");
    QTest::addColumn<QString>("reason");

    for (const auto& [label, access] : {std::pair{"reading", Access::Read}, {"writing", Access::ReadWrite}}) {
        QTest::addRow("missing file, %s", label) << "p_enc_data.narc" << access
                                                 << systemMessage(std::errc::no_such_file_or_directory);
        // The name "." joined to the temporary folder gives the folder itself, which exists but is
        // no file.
        QTest::addRow("a folder, %s", label) << "." << access << systemMessage(std::errc::is_a_directory);
    }
}

void tst_EncounterArchive::open_refuses() {
    QFETCH(QString, name);
    QFETCH(Access, access);
    QFETCH(QString, reason);

    const fs::path path = dir_.filePath(name).toStdString();
    // The constructor must throw, so the archive is made inside the lambda and dropped there.
    const std::optional<ArchiveError> error = archiveErrorOf([&] { const EncounterArchive archive(path, access); });

    QVERIFY(error);
    QCOMPARE(error->path(), path);
    QCOMPARE(QString::fromStdString(error->reason()), reason);
    QCOMPARE(QString::fromUtf8(error->what()), QString::fromStdString(path.string()) + ": " + reason);
    // The folder exists all along, so just the missing file can show whether opening creates one.
    if (name != ".") {
        QVERIFY2(!fs::exists(path), "opening created the file");
    }
}

void tst_EncounterArchive::readOnlyFile() {
    const ReadOnlyFile readOnly(archivePath());
    // Where writing is still possible in spite of the protection, there is no refusal to observe.
    if (!readOnly.refusesWrites()) {
        QSKIP(ReadOnlyFile::WritableReason);
    }

    const auto writing = archiveErrorOf([&] { const EncounterArchive archive(archivePath(), Access::ReadWrite); });
    // Opening for reading must still work on the same protected file; if it threw here, the test
    // would fail.
    EncounterArchive reading(archivePath(), Access::Read);
    const std::uint8_t first = reading.readByte(0);

    QVERIFY(writing);
    QCOMPARE(writing->path(), archivePath());
    QCOMPARE(QString::fromStdString(writing->reason()), systemMessage(std::errc::permission_denied));
    QCOMPARE(first, std::uint8_t{'N'});
    QCOMPARE(onDisk(), archive_.bytes());
}

void tst_EncounterArchive::readsAndWritesSingleBytes() {
    {
        // The inner block destroys the archive before the file is compared, so the check sees what
        // remains after closing.
        EncounterArchive archive(archivePath(), Access::ReadWrite);
        QCOMPARE(archive.size(), FixtureArchive::FileLength);
        QCOMPARE(archive.readByte(2000), FixtureArchive::filler(2000));
        archive.writeByte(2000, 0x5C);
        QCOMPARE(archive.readByte(2000), std::uint8_t{0x5C});
        // The highest offset the file has: a bounds check that is one too strict would refuse it.
        archive.writeByte(static_cast<ArchiveOffset>(FixtureArchive::FileLength - 1), 0xC5);
    }
    // The same two changes are made to the expected bytes, so the comparison also finds any other
    // byte that moved.
    archive_.setByte(2000, 0x5C);
    archive_.setByte(static_cast<ArchiveOffset>(FixtureArchive::FileLength - 1), 0xC5);
    QCOMPARE(onDisk(), archive_.bytes());
}

void tst_EncounterArchive::readOnlyAccessRefusesWrites() {
    // Opening and writing share one lambda; the reason checked below shows that the write was what
    // failed.
    const auto error = archiveErrorOf([&] {
        EncounterArchive archive(archivePath(), Access::Read);
        archive.writeByte(2000, 0x5C);
    });
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->reason()), u"the file was opened for reading only");
    QCOMPARE(onDisk(), archive_.bytes());
}

void tst_EncounterArchive::writeNeverLengthensAFileThatShrank() {
    EncounterArchive archive(archivePath(), Access::ReadWrite);
    // Another program cuts the file short while it is open here.
    fs::resize_file(archivePath(), 3000);

    const auto write = archiveErrorOf([&] { archive.writeByte(5000, 0x5C); });
    // With 3000 bytes left, the last valid offset is 2999. Offset 3000 is where a write would
    // lengthen the file by one byte.
    const auto atTheNewEnd = archiveErrorOf([&] { archive.writeByte(3000, 0x5C); });
    const auto read = archiveErrorOf([&] { (void)archive.readByte(5000); });

    QVERIFY(write);
    QCOMPARE(QString::fromStdString(write->reason()), u"the file is 3000 bytes long; byte 5000 lies past its end");
    QVERIFY(atTheNewEnd);
    QCOMPARE(QString::fromStdString(atTheNewEnd->reason()),
             u"the file is 3000 bytes long; byte 3000 lies past its end");
    QVERIFY(read);
    QCOMPARE(QString::fromStdString(read->reason()),
             u"the file became shorter while it was open; byte 5000 lies past its end");
    QCOMPARE(fs::file_size(archivePath()), std::uintmax_t{3000});
    // The length alone would miss a byte changed before the cut, so the first 3000 bytes are
    // compared as well.
    const std::vector<std::uint8_t> start(archive_.bytes().begin(), archive_.bytes().begin() + 3000);
    QCOMPARE(onDisk(), start);
}

// Supplies main with an application object that needs no display. The .moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_EncounterArchive)
#include "tst_EncounterArchive.moc"
