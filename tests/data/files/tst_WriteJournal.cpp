// A write that spans pages goes through a journal: whole journals finish their
// write at the next opening, cut ones are dropped, and a flushed write leaves none.
#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/files/WriteJournal.h"
#include "tests/support/FixtureArchive.h"

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace fernwick;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte i is start + 7i, cut to its low eight bits: from 200 the bytes run 200, 207, 214 and wrap
// to 0 at index 8. The pattern repeats only after 256 bytes, so bytes shifted by less than that do
// not match.
Bytes counting(std::size_t length, std::uint8_t start) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(start + i * 7);
    }
    return bytes;
}

void writeWhole(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The file is taken by value, so the caller's bytes stay as the state before the write. The patch
// must end within the file, since std::copy does not make the vector longer.
Bytes patched(Bytes file, std::uint64_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    return file;
}

} // namespace

class tst_WriteJournal : public QObject {
    Q_OBJECT

private slots:
    void canTear_data();
    void canTear();
    void flushedWriteLeavesNoJournal();
    void journalHoldsItsWriteAndChecksum();
    void wholeJournalIsFinishedAtTheNextOpening_data();
    void wholeJournalIsFinishedAtTheNextOpening();
    void cutJournalIsDroppedAndTheFileLeftAlone_data();
    void cutJournalIsDroppedAndTheFileLeftAlone();
    void journalOfAnotherLengthIsRefused();

private:
    QTemporaryDir dir_;
};

// The rows fix the page at 4096 bytes. 4000 + 96 ends at 4096 with its last byte still in the
// first page, while 4000 + 97 puts one byte in the next. A count of zero touches no page, wherever
// it starts.
void tst_WriteJournal::canTear_data() {
    QTest::addColumn<qulonglong>("offset");
    QTest::addColumn<qulonglong>("count");
    QTest::addColumn<bool>("tears");

    QTest::newRow("nothing") << 4090ull << 0ull << false;
    QTest::newRow("a record inside a page") << 1516ull << 424ull << false;
    QTest::newRow("ends on the page's last byte") << 4000ull << 96ull << false;
    QTest::newRow("one byte into the next page") << 4000ull << 97ull << true;
    QTest::newRow("a record across a page boundary") << 3900ull << 424ull << true;
    QTest::newRow("every record of an archive") << 1516ull << 77592ull << true;
}

void tst_WriteJournal::canTear() {
    QFETCH(qulonglong, offset);
    QFETCH(qulonglong, count);
    QFETCH(bool, tears);
    QCOMPARE(WriteJournal::canTear(offset, count), tears);
}

// Bytes 3000 to 11999 cross the boundaries at 4096 and 8192, so this write needs a journal. The
// inner block closes the file before its bytes are read back by path.
void tst_WriteJournal::flushedWriteLeavesNoJournal() {
    const std::filesystem::path path = dir_.filePath("flushed.narc").toStdString();
    const Bytes before = counting(20000, 1);
    writeWhole(path, before);
    const Bytes bytes = counting(9000, 200);
    {
        const auto file = FileAccess::system().open(path, FileAccess::Mode::ReadWrite);
        file->writeAt(3000, bytes);
        // Until the flush, the journal keeps the write safe.
        QVERIFY(std::filesystem::exists(WriteJournal::pathOf(path)));
        file->flush();
    }
    QVERIFY(!std::filesystem::exists(WriteJournal::pathOf(path)));
    QCOMPARE(FixtureArchive::readFile(path), patched(before, 3000, bytes));
}

void tst_WriteJournal::journalHoldsItsWriteAndChecksum() {
    const std::filesystem::path path = dir_.filePath("laid-out.narc").toStdString();
    writeWhole(path, counting(20000, 1));
    // Calling record directly lays down the journal without writing to the file itself, so the
    // journal is still there to be read. Its size is 4 bytes of magic, 24 of numbers, 9000 of data
    // and 4 of checksum.
    WriteJournal::record(path, 20000, 3000, counting(9000, 200));
    const Bytes journal = FixtureArchive::readFile(WriteJournal::pathOf(path));
    QCOMPARE(journal.size(), std::size_t{4 + 24 + 9000 + 4});
    QCOMPARE(Bytes(journal.begin(), journal.begin() + 4), (Bytes{'F', 'W', 'J', '1'}));
    // The file's length, the offset and the count, each a little-endian u64.
    QCOMPARE(Bytes(journal.begin() + 4, journal.begin() + 8), (Bytes{0x20, 0x4E, 0, 0}));
    // The numbers are checked by their low bytes: 0x0BB8 is the offset 3000, and 0x2328 below is
    // the count 9000.
    QCOMPARE(Bytes(journal.begin() + 12, journal.begin() + 14), (Bytes{0xB8, 0x0B}));
    QCOMPARE(Bytes(journal.begin() + 20, journal.begin() + 22), (Bytes{0x28, 0x23}));
    QCOMPARE(Bytes(journal.begin() + 28, journal.end() - 4), counting(9000, 200));
    // CRC-32 (as zip computes it) of everything before it.
    QCOMPARE(Bytes(journal.end() - 4, journal.end()), (Bytes{0x65, 0xCD, 0x29, 0x09}));
    WriteJournal::discard(path);
}

void tst_WriteJournal::wholeJournalIsFinishedAtTheNextOpening_data() {
    QTest::addColumn<bool>("forWriting");
    QTest::newRow("opened for reading") << false;
    QTest::newRow("opened for writing") << true;
}

// Both rows use the same path, so each one first writes the file afresh. Opening for reading must
// finish the write too, or a reader would see a half-written file.
void tst_WriteJournal::wholeJournalIsFinishedAtTheNextOpening() {
    QFETCH(bool, forWriting);
    const std::filesystem::path path = dir_.filePath("killed.narc").toStdString();
    const Bytes before = counting(20000, 3);
    writeWhole(path, before);
    // A kill after the journal and before (or during) the file's own write.
    const Bytes bytes = counting(12000, 90);
    WriteJournal::record(path, before.size(), 5000, bytes);
    // The file is left torn: bytes 5000 to 9095 are new, and those from 9096 to 16999 are still
    // the old ones.
    writeWhole(path, patched(before, 5000, Bytes(bytes.begin(), bytes.begin() + 4096)));

    const auto file = FileAccess::system().open(path, forWriting ? FileAccess::Mode::ReadWrite
                                                                 : FileAccess::Mode::Read);
    Bytes seen(before.size());
    file->readAt(0, seen);
    QCOMPARE(seen, patched(before, 5000, bytes));
    QVERIFY(!std::filesystem::exists(WriteJournal::pathOf(path)));
}

// The lengths cut the journal in each of its parts: 28 is the magic and the three numbers with no
// data, 2000 ends inside the data, and 8030 leaves two of the four checksum bytes.
void tst_WriteJournal::cutJournalIsDroppedAndTheFileLeftAlone_data() {
    QTest::addColumn<int>("keep"); // bytes of the whole journal left, or -1: one byte changed
    QTest::newRow("empty") << 0;
    QTest::newRow("magic only") << 4;
    QTest::newRow("head only") << 28;
    QTest::newRow("bytes cut") << 2000;
    QTest::newRow("checksum cut") << 28 + 8000 + 2;
    QTest::newRow("a byte damaged") << -1;
}

void tst_WriteJournal::cutJournalIsDroppedAndTheFileLeftAlone() {
    QFETCH(int, keep);
    const std::filesystem::path path = dir_.filePath("cut.narc").toStdString();
    const Bytes before = counting(20000, 5);
    writeWhole(path, before);
    WriteJournal::record(path, before.size(), 100, counting(8000, 77));
    Bytes journal = FixtureArchive::readFile(WriteJournal::pathOf(path));
    QCOMPARE(journal.size(), std::size_t{28 + 8000 + 4});
    if (keep >= 0) {
        journal.resize(static_cast<std::size_t>(keep));
    } else {
        // Byte 500 lies in the data, which runs from 28 to 8027. One flipped bit keeps the
        // journal's length and numbers whole, so only the checksum can tell that it is damaged.
        journal[500] ^= 0x10;
    }
    writeWhole(WriteJournal::pathOf(path), journal);

    // The handle is let go at once, because opening the file is what has to deal with the journal.
    static_cast<void>(FileAccess::system().open(path, FileAccess::Mode::Read));
    QVERIFY(!std::filesystem::exists(WriteJournal::pathOf(path)));
    QCOMPARE(FixtureArchive::readFile(path), before);
}

void tst_WriteJournal::journalOfAnotherLengthIsRefused() {
    const std::filesystem::path path = dir_.filePath("replaced.narc").toStdString();
    writeWhole(path, counting(20000, 9));
    // The journal is whole but names a length of 30000 for a file of 20000 bytes. Its write would
    // fit at bytes 100 to 8099, so it is the length alone that must stop it.
    WriteJournal::record(path, 30000, 100, counting(8000, 11));
    try {
        static_cast<void>(FileAccess::system().open(path, FileAccess::Mode::Read));
        QFAIL("a journal of a file of another length was applied");
    } catch (const ArchiveError& error) {
        QVERIFY2(error.reason().find("replaced.narc.fernwick-journal") != std::string::npos,
                 error.what());
        QVERIFY2(error.reason().find("length has changed") != std::string::npos, error.what());
    }
    QCOMPARE(FixtureArchive::readFile(path), counting(20000, 9));
    // Unlike a cut journal, this one stays on disk after the refusal, so its data is not lost.
    QVERIFY(std::filesystem::exists(WriteJournal::pathOf(path)));
}

QTEST_GUILESS_MAIN(tst_WriteJournal)
#include "tst_WriteJournal.moc"
