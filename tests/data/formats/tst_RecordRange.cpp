// All records with one read: the range of the 183 records of a bare archive or of
// a ROM's archive, split row by row; refused before reading when the file changed
// length or the range does not lie inside the archive.
#include "data/files/MemoryFile.h"
#include "data/formats/RecordRange.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/CountingFile.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"

#include <QTest>

#include <algorithm>

using namespace fernwick;

namespace {

constexpr std::uint64_t RangeLength = 424 * 183;

// An archive whose every record is told apart by its first two bytes.
std::vector<std::uint8_t> markedArchive() {
    FixtureArchive archive;
    for (int row = 0; row < FixtureArchive::RecordCount; ++row) {
        archive.setWord(1516 + 424 * row, static_cast<std::uint16_t>(0xA000 + row));
    }
    return archive.bytes();
}

} // namespace

class tst_RecordRange : public QObject {
    Q_OBJECT

private slots:
    void readsEveryRecordWithOneRead_data();
    void readsEveryRecordWithOneRead();
    void refusesFileOfAnotherLength();
    void refusesRangePastTheArchive();
};

void tst_RecordRange::readsEveryRecordWithOneRead_data() {
    QTest::addColumn<bool>("rom");
    QTest::newRow("bare archive") << false;
    QTest::newRow("ROM") << true;
}

void tst_RecordRange::readsEveryRecordWithOneRead() {
    QFETCH(bool, rom);
    const std::vector<std::uint8_t> archive = markedArchive();
    const std::vector<std::uint8_t> image =
        rom ? FixtureRom("ADAE", archive, FixtureArchive().bytes()).bytes() : archive;
    MemoryFile memory(image);
    const EncounterFile found = EncounterFile::identify(memory, "file");
    CountingFile counting(memory);

    const RecordRange::Records records = RecordRange::readAll(counting, found);

    QCOMPARE(counting.reads.size(), std::size_t{1});
    QCOMPARE(counting.reads[0].offset, found.archiveStart + 1516);
    QCOMPARE(counting.reads[0].length, RangeLength);
    QCOMPARE(records.size(), std::size_t{183});
    for (std::size_t row = 0; row < records.size(); ++row) {
        const auto first = archive.begin() + static_cast<std::ptrdiff_t>(1516 + 424 * row);
        QVERIFY2(std::equal(records[row].begin(), records[row].end(), first), qPrintable(QString::number(row)));
    }
}

void tst_RecordRange::refusesFileOfAnotherLength() {
    MemoryFile memory(FixtureArchive().bytes());
    const EncounterFile found = EncounterFile::identify(memory, "file");
    std::vector<std::uint8_t> longer = FixtureArchive().bytes();
    longer.push_back(0);
    MemoryFile changed(longer);
    CountingFile counting(changed);

    const std::optional<ArchiveError> error = archiveErrorOf([&] { (void)RecordRange::readAll(counting, found); });
    QVERIFY(error);
    QVERIFY2(error->reason().find("79109 bytes long now, not 79108") != std::string::npos, error->what());
    QVERIFY(counting.reads.empty());
}

void tst_RecordRange::refusesRangePastTheArchive() {
    MemoryFile memory(FixtureArchive().bytes());
    EncounterFile found = EncounterFile::identify(memory, "file");
    // An archive one record short: its last record lies past the archive's end.
    found.archiveLength -= 424;
    CountingFile counting(memory);

    const std::optional<ArchiveError> error = archiveErrorOf([&] { (void)RecordRange::readAll(counting, found); });
    QVERIFY(error);
    QVERIFY2(error->reason().find("past the archive's end") != std::string::npos, error->what());
    QVERIFY(counting.reads.empty());
}

QTEST_GUILESS_MAIN(tst_RecordRange)
#include "tst_RecordRange.moc"
