// Files given new bytes inside a cartridge image: written over the old ones
// where they fit the room up to the next file, otherwise moved after the end of
// everything on a 512-byte boundary with the FAT entry, the used ROM size and
// the header checksum following; never past the capacity; a move's bytes always
// written and flushed before the FAT and the header name them, which go in with
// one write, as do bytes in place and their entry.
#include "data/files/MemoryFile.h"
#include "data/formats/NdsRom.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/WriteLog.h"
#include "tests/support/FixtureRom.h"

#include <QTest>

#include <string>

namespace fernwick {

namespace {

const std::filesystem::path Path = "roms/diamond.nds";
constexpr std::string_view Moved = "application/zukanlist/zkn_data/zukan_enc_diamond.narc";
constexpr std::string_view Behind = "application/zukanlist/zkn_data/zukan_data.narc";

std::vector<std::uint8_t> content(std::size_t length, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
    }
    return bytes;
}

FixtureRom romWith(std::size_t length, FixturePokedexFiles files = {}) {
    files.pokedex = content(length, 1);
    files.encdataEx = content(64, 2);
    return FixtureRom("ADAE", FixtureArchive().bytes(), FixtureArchive().bytes(), 0, std::move(files));
}

std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
                                      static_cast<std::uint32_t>(bytes.at(at + 3)) << 24);
}

std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& bytes, std::uint64_t start, std::uint64_t end) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.begin() + static_cast<std::ptrdiff_t>(end)};
}

// Every file but `id` holds the same bytes in both images.
void requireOtherFilesKept(const FixtureRom& before, const std::vector<std::uint8_t>& after, std::uint16_t id) {
    for (std::uint16_t other = 0; other < before.fileCount(); ++other) {
        if (other == id) {
            continue;
        }
        const std::uint32_t start = before.fileStart(other);
        const std::uint32_t end = before.fileEnd(other);
        QCOMPARE(read32(after, before.fatOffset() + 8u * other), start);
        QVERIFY2(slice(after, start, end) == slice(before.bytes(), start, end),
                 qPrintable(QString("file %1 changed").arg(other)));
    }
}

} // namespace

class tst_NdsRomFileMoves : public QObject {
    Q_OBJECT

private slots:
    void roomReachesTheNextFile_data();
    void roomReachesTheNextFile();
    void bytesThatFitAreWrittenInPlace_data();
    void bytesThatFitAreWrittenInPlace();
    void bytesThatDoNotFitMoveToTheEnd();
    void aMovedFileMovesAgainPastItself();
    void aMovePastTheCapacityIsRefused();
    void newBytesAreFlushedBeforeTheFatAndHeaderNameThem();
};

void tst_NdsRomFileMoves::roomReachesTheNextFile_data() {
    QTest::addColumn<bool>("noRoom");
    QTest::addColumn<int>("roomAfter");
    QTest::addColumn<int>("expected");
    // 1000 bytes: the next boundary is 24 bytes on.
    QTest::newRow("next file on the boundary") << false << 0 << 1024;
    QTest::newRow("next file right behind") << true << 0 << 1000;
    QTest::newRow("300 bytes between") << false << 300 << 1300;
}

void tst_NdsRomFileMoves::roomReachesTheNextFile() {
    QFETCH(bool, noRoom);
    QFETCH(int, roomAfter);
    QFETCH(int, expected);
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = noRoom;
    files.roomAfterPokedex = static_cast<std::uint32_t>(roomAfter);
    const FixtureRom fixture = romWith(1000, files);
    QCOMPARE(fixture.fileStart(fixture.fileId(Behind)), fixture.fileStart(fixture.fileId(Moved)) + expected);
    MemoryFile file(fixture.bytes(), Path);
    const NdsRom rom = NdsRom::read(file, Path);
    QCOMPARE(rom.roomOf(file, fixture.fileId(Moved)), std::uint64_t(expected));
}

void tst_NdsRomFileMoves::bytesThatFitAreWrittenInPlace_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("shorter") << 600;
    QTest::newRow("as long") << 1000;
    QTest::newRow("up to the next file") << 1024;
}

void tst_NdsRomFileMoves::bytesThatFitAreWrittenInPlace() {
    QFETCH(int, length);
    const FixtureRom fixture = romWith(1000);
    const std::uint16_t id = fixture.fileId(Moved);
    const std::uint32_t start = fixture.fileStart(id);
    MemoryFile file(fixture.bytes(), Path);
    const std::vector<std::uint8_t> bytes = content(static_cast<std::size_t>(length), 99);
    const FilePlacement placement = NdsRom::read(file, Path).replaceFile(file, id, bytes);
    QCOMPARE(placement, (FilePlacement{{start, start + bytes.size()}, false}));
    const std::vector<std::uint8_t>& after = file.bytes();
    QCOMPARE(after.size(), fixture.bytes().size());
    QVERIFY(slice(after, start, start + bytes.size()) == bytes);
    QCOMPARE(read32(after, fixture.fatOffset() + 8u * id), start);
    QCOMPARE(read32(after, fixture.fatOffset() + 8u * id + 4), static_cast<std::uint32_t>(start + bytes.size()));
    // The header, its used ROM size and checksum, stay as they were.
    QVERIFY(slice(after, 0, 0x160) == slice(fixture.bytes(), 0, 0x160));
    requireOtherFilesKept(fixture, after, id);
}

void tst_NdsRomFileMoves::bytesThatDoNotFitMoveToTheEnd() {
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = true;
    const FixtureRom fixture = romWith(1000, files);
    const std::uint16_t id = fixture.fileId(Moved);
    MemoryFile file(fixture.bytes(), Path);
    const std::vector<std::uint8_t> bytes = content(1001, 77);
    const FilePlacement placement = NdsRom::read(file, Path).replaceFile(file, id, bytes);

    const std::uint64_t oldEnd = fixture.bytes().size(); // the fixture ends with its last file
    const std::uint64_t start = (oldEnd + 511) / 512 * 512;
    QVERIFY(start > oldEnd); // the test shows the padding
    QCOMPARE(placement, (FilePlacement{{start, start + 1001}, true}));
    const std::vector<std::uint8_t>& after = file.bytes();
    QCOMPARE(after.size(), start + 1001);
    QVERIFY(slice(after, start, start + 1001) == bytes);
    QVERIFY(slice(after, oldEnd, start) == std::vector<std::uint8_t>(start - oldEnd, 0xFF));
    QCOMPARE(read32(after, fixture.fatOffset() + 8u * id), static_cast<std::uint32_t>(start));
    QCOMPARE(read32(after, fixture.fatOffset() + 8u * id + 4), static_cast<std::uint32_t>(start + 1001));
    QCOMPARE(read32(after, 0x80), static_cast<std::uint32_t>(start + 1001));
    // The header checksum is right again, and the ROM opens with the file moved.
    QCOMPARE(static_cast<unsigned>(after[0x15E] | after[0x15F] << 8),
             static_cast<unsigned>(NdsRom::crc16(std::span(after).first(0x15E))));
    MemoryFile reopened(after, Path);
    const NdsRom rom = NdsRom::read(reopened, Path);
    QCOMPARE(rom.fileRange(reopened, id), (FileRange{start, start + 1001}));
    // The old bytes are left where they were; only the FAT stopped naming them.
    QVERIFY(slice(after, fixture.fileStart(id), fixture.fileEnd(id)) ==
            slice(fixture.bytes(), fixture.fileStart(id), fixture.fileEnd(id)));
    requireOtherFilesKept(fixture, after, id);
}

void tst_NdsRomFileMoves::aMovedFileMovesAgainPastItself() {
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = true;
    const FixtureRom fixture = romWith(1000, files);
    const std::uint16_t id = fixture.fileId(Moved);
    MemoryFile file(fixture.bytes(), Path);
    const FilePlacement first = NdsRom::read(file, Path).replaceFile(file, id, content(1100, 5));
    // Now the last file: its room ends where the used ROM does.
    QCOMPARE(NdsRom::read(file, Path).roomOf(file, id), std::uint64_t{1100});
    const FilePlacement shorter = NdsRom::read(file, Path).replaceFile(file, id, content(900, 6));
    QCOMPARE(shorter, (FilePlacement{{first.range.start, first.range.start + 900}, false}));
    // The used ROM size still covers the bytes past the shorter file.
    QCOMPARE(read32(file.bytes(), 0x80), static_cast<std::uint32_t>(first.range.end));
    const FilePlacement second = NdsRom::read(file, Path).replaceFile(file, id, content(1200, 7));
    QCOMPARE(second.moved, true);
    QCOMPARE(second.range.start, (first.range.end + 511) / 512 * 512);
    QCOMPARE(read32(file.bytes(), 0x80), static_cast<std::uint32_t>(second.range.end));
}

void tst_NdsRomFileMoves::aMovePastTheCapacityIsRefused() {
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = true;
    FixtureRom fixture = romWith(1000, files);
    // 128 KiB << 1: 256 KiB, a little more than the fixture uses.
    fixture.setCapacity(1);
    const std::uint64_t start = (fixture.bytes().size() + 511) / 512 * 512;
    const std::uint64_t left = 256 * 1024 - start;
    QVERIFY(fixture.bytes().size() < 256 * 1024);
    MemoryFile file(fixture.bytes(), Path);
    const std::uint16_t id = fixture.fileId(Moved);
    const std::vector<std::uint8_t> fits = content(static_cast<std::size_t>(left), 3);
    const std::vector<std::uint8_t> tooLong = content(static_cast<std::size_t>(left + 1), 3);
    const auto error = archiveErrorOf([&] { (void)NdsRom::read(file, Path).replaceFile(file, id, tooLong); });
    QVERIFY(error);
    QVERIFY(!error->mayHaveWritten());
    QCOMPARE(QString::fromStdString(error->reason()),
             QString("file %1 needs %2 bytes; where it lies it has room for 1000, and at the end of the ROM "
                     "(from byte %3) the cartridge's capacity of 262144 bytes leaves %4")
                 .arg(id).arg(left + 1).arg(start).arg(left));
    QVERIFY(file.bytes() == fixture.bytes());
    // What fits the capacity exactly is written.
    QCOMPARE(NdsRom::read(file, Path).replaceFile(file, id, fits).range.end, std::uint64_t{256 * 1024});
}

void tst_NdsRomFileMoves::newBytesAreFlushedBeforeTheFatAndHeaderNameThem() {
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = true;
    const FixtureRom fixture = romWith(1000, files);
    const std::uint16_t id = fixture.fileId(Moved);
    MemoryFile memory(fixture.bytes(), Path);
    WriteLog file(memory);
    const NdsRom rom = NdsRom::read(file, Path);

    const std::uint64_t end = fixture.bytes().size();
    const std::uint64_t start = (end + 511) / 512 * 512;
    (void)rom.replaceFile(file, id, content(2000, 1));
    // The new bytes past the end, flushed; then the FAT entry and the header
    // that name them in one write of two pieces.
    const std::vector<std::string> moved{
        "write " + std::to_string(end) + "+" + std::to_string(start - end + 2000), "flush",
        "together " + std::to_string(fixture.fatOffset() + 8u * id) + "+8 0+352", "flush"};
    QCOMPARE(file.calls, moved);

    file.calls.clear();
    const NdsRom again = NdsRom::read(file, Path);
    (void)again.replaceFile(file, id, content(2000, 2));
    // In place and as long as before: the FAT and the header stay.
    QCOMPARE(file.calls, (std::vector<std::string>{"together " + std::to_string(start) + "+2000", "flush"}));

    // Growing in place, in a file with room after it: the bytes and the entry
    // that ends where they do go in with one write.
    const FixtureRom roomy = romWith(1000);
    const std::uint16_t roomyId = roomy.fileId(Moved);
    MemoryFile roomyMemory(roomy.bytes(), Path);
    WriteLog grown(roomyMemory);
    (void)NdsRom::read(grown, Path).replaceFile(grown, roomyId, content(1010, 3));
    QCOMPARE(grown.calls,
             (std::vector<std::string>{"together " + std::to_string(roomy.fileStart(roomyId)) + "+1010 " +
                                           std::to_string(roomy.fatOffset() + 8u * roomyId) + "+8",
                                       "flush"}));
}

} // namespace fernwick

QTEST_GUILESS_MAIN(fernwick::tst_NdsRomFileMoves)
#include "tst_NdsRomFileMoves.moc"
