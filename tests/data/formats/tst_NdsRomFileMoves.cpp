// Files given new bytes inside a cartridge image: written over the old ones
// where they fit the room up to the next file, otherwise moved after the end of
// everything on a 512-byte boundary with the FAT entry, the used ROM size and
// the header checksum following; never past the capacity; a move's bytes always
// written and flushed before the FAT and the header name them, which go in with
// one write, as do bytes in place and their entry, of which only the bytes that
// differ are written. A moved file goes back into the room it had when it fits
// there again, with the used ROM size it had when nothing else lies past it.
#include "data/files/MemoryFile.h"
#include "data/formats/NdsRom.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/ChangedRuns.h"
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

// A 1000-byte Pokédex archive with the next file right behind it.
FixtureRom tightRom() {
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = true;
    return romWith(1000, files);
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
    void theRoomAMovedFileHadIsFoundInTheFat_data();
    void theRoomAMovedFileHadIsFoundInTheFat();
    void aMovedFileGoesBackIntoItsRoom_data();
    void aMovedFileGoesBackIntoItsRoom();
    void theUsedRomSizeStaysWhenMoreLiesPastTheFile_data();
    void theUsedRomSizeStaysWhenMoreLiesPastTheFile();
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
    const FixtureRom fixture = tightRom();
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
    const FixtureRom fixture = tightRom();
    const std::uint16_t id = fixture.fileId(Moved);
    MemoryFile file(fixture.bytes(), Path);
    const FilePlacement first = NdsRom::read(file, Path).replaceFile(file, id, content(1100, 5));
    // Now the last file: its room ends where the used ROM does.
    QCOMPARE(NdsRom::read(file, Path).roomOf(file, id), std::uint64_t{1100});
    // Shorter, but longer than the 1000 bytes of the room it had before: it stays.
    const FilePlacement shorter = NdsRom::read(file, Path).replaceFile(file, id, content(1050, 6));
    QCOMPARE(shorter, (FilePlacement{{first.range.start, first.range.start + 1050}, false}));
    // The used ROM size still covers the bytes past the shorter file.
    QCOMPARE(read32(file.bytes(), 0x80), static_cast<std::uint32_t>(first.range.end));
    const FilePlacement second = NdsRom::read(file, Path).replaceFile(file, id, content(1200, 7));
    QCOMPARE(second.moved, true);
    QCOMPARE(second.range.start, (first.range.end + 511) / 512 * 512);
    QCOMPARE(read32(file.bytes(), 0x80), static_cast<std::uint32_t>(second.range.end));
}

void tst_NdsRomFileMoves::aMovePastTheCapacityIsRefused() {
    FixtureRom fixture = tightRom();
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
    const FixtureRom fixture = tightRom();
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
    // Only the bytes that differ: byte 1004 of the new bytes is the 0xFF of the
    // room, and the entry's start stays.
    const std::uint64_t roomyStart = roomy.fileStart(roomyId);
    const std::uint64_t entryAt = roomy.fatOffset() + 8u * roomyId;
    const auto runs = changedRuns(roomy.bytes(), roomyMemory.bytes(), roomyStart, roomyStart + 1010);
    QCOMPARE(runs.size(), std::size_t{2});
    QCOMPARE(grown.calls,
             (std::vector<std::string>{"together " + logged(runs) + " " +
                                           logged(changedRuns(roomy.bytes(), roomyMemory.bytes(), entryAt, entryAt + 8)),
                                       "flush"}));
    QVERIFY(slice(roomyMemory.bytes(), roomyStart, roomyStart + 1010) == content(1010, 3));
}

void tst_NdsRomFileMoves::theRoomAMovedFileHadIsFoundInTheFat_data() {
    QTest::addColumn<QString>("moves"); // the files moved past the end, in order
    QTest::addColumn<bool>("found");
    QTest::newRow("where it belongs") << "" << false;
    QTest::newRow("moved to the end") << "moved" << true;
    // Where the next file started is no longer known, nor where the free
    // bytes before the next file in place stop being its own.
    QTest::newRow("the file after it moved as well") << "moved behind" << false;
    // The free bytes before the next file were the file before's as well.
    QTest::newRow("the file before it moved as well") << "before moved" << false;
    QTest::newRow("a file further on moved as well") << "moved further" << true;
}

void tst_NdsRomFileMoves::theRoomAMovedFileHadIsFoundInTheFat() {
    QFETCH(QString, moves);
    QFETCH(bool, found);
    const FixtureRom fixture = tightRom();
    const std::uint16_t id = fixture.fileId(Moved);
    MemoryFile file(fixture.bytes(), Path);
    for (const QString& name : moves.split(' ', Qt::SkipEmptyParts)) {
        const auto which = static_cast<std::uint16_t>(name == "moved"    ? id
                                                      : name == "behind" ? id + 1
                                                      : name == "further" ? id + 2
                                                                          : id - 1);
        QVERIFY(which < fixture.fileCount());
        const std::uint32_t length = fixture.fileEnd(which) - fixture.fileStart(which);
        QVERIFY(NdsRom::read(file, Path).replaceFile(file, which, content(length + 600, 4)).moved);
    }
    const std::optional<FileRange> home = NdsRom::read(file, Path).fileTable(file).homeOf(id, NdsRom::FileAlignment);
    QCOMPARE(home.has_value(), found);
    if (found) {
        QCOMPARE(*home, (FileRange{fixture.fileStart(id), fixture.fileStart(static_cast<std::uint16_t>(id + 1))}));
    }
}

void tst_NdsRomFileMoves::aMovedFileGoesBackIntoItsRoom_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("seed");
    QTest::newRow("its old bytes") << 1000 << 1;
    QTest::newRow("shorter") << 600 << 9;
    QTest::newRow("filling its room") << 1000 << 9;
}

void tst_NdsRomFileMoves::aMovedFileGoesBackIntoItsRoom() {
    QFETCH(int, length);
    QFETCH(int, seed);
    const FixtureRom fixture = tightRom();
    const std::uint16_t id = fixture.fileId(Moved);
    MemoryFile memory(fixture.bytes(), Path);
    const FilePlacement moved = NdsRom::read(memory, Path).replaceFile(memory, id, content(1300, 77));
    QVERIFY(moved.moved);
    const std::vector<std::uint8_t> beforeReturn = memory.bytes();

    WriteLog file(memory);
    const std::vector<std::uint8_t> bytes = content(static_cast<std::size_t>(length), static_cast<std::uint8_t>(seed));
    const FilePlacement back = NdsRom::read(file, Path).replaceFile(file, id, bytes);
    const std::uint32_t start = fixture.fileStart(id);
    QCOMPARE(back, (FilePlacement{{start, start + bytes.size()}, false, true}));

    // The image as it was but for the new bytes and their entry: the header,
    // its used ROM size and checksum, as before the move, and 0xFF over the
    // rest of the room up to the next file.
    std::vector<std::uint8_t> expected = fixture.bytes();
    std::copy(bytes.begin(), bytes.end(), expected.begin() + start);
    std::fill(expected.begin() + start + length, expected.begin() + fixture.fileEnd(id), 0xFF);
    const std::size_t entry = fixture.fatOffset() + 8u * id;
    for (std::size_t i = 0; i < 4; ++i) {
        expected[entry + 4 + i] = static_cast<std::uint8_t>((start + bytes.size()) >> (8 * i));
    }
    const std::vector<std::uint8_t>& after = memory.bytes();
    // The file keeps the length the move gave it: what lies past the old end is
    // the move's 0xFF up to its boundary and the moved bytes, which no FAT entry
    // names and the used ROM size no longer covers.
    QCOMPARE(after.size(), moved.range.end);
    QVERIFY(slice(after, 0, expected.size()) == expected);
    QVERIFY(slice(after, expected.size(), after.size()) == slice(beforeReturn, expected.size(), after.size()));
    QCOMPARE(read32(after, 0x80), static_cast<std::uint32_t>(fixture.bytes().size()));
    // One write of the bytes that differ from what the file held: of the room,
    // of the FAT entry and of the header.
    const std::uint32_t roomEnd = fixture.fileStart(static_cast<std::uint16_t>(id + 1));
    auto runs = changedRuns(beforeReturn, after, start, roomEnd);
    for (const auto& run : changedRuns(beforeReturn, after, entry, entry + 8)) {
        runs.push_back(run);
    }
    for (const auto& run : changedRuns(beforeReturn, after, 0, 0x160)) {
        runs.push_back(run);
    }
    QCOMPARE(file.calls, (std::vector<std::string>{"together " + logged(runs), "flush"}));
    // Nothing else changed.
    QVERIFY(slice(after, 0x160, entry) == slice(beforeReturn, 0x160, entry));
    QVERIFY(slice(after, entry + 8, start) == slice(beforeReturn, entry + 8, start));
    QVERIFY(slice(after, roomEnd, after.size()) == slice(beforeReturn, roomEnd, after.size()));
    MemoryFile reopened(after, Path);
    QCOMPARE(NdsRom::read(reopened, Path).fileRange(reopened, id), back.range);
}

void tst_NdsRomFileMoves::theUsedRomSizeStaysWhenMoreLiesPastTheFile_data() {
    QTest::addColumn<bool>("another"); // another file moved after it; else it moved twice
    QTest::newRow("another file moved after it") << true;
    QTest::newRow("moved again past its first move") << false;
}

void tst_NdsRomFileMoves::theUsedRomSizeStaysWhenMoreLiesPastTheFile() {
    QFETCH(bool, another);
    const FixtureRom fixture = tightRom();
    const std::uint16_t id = fixture.fileId(Moved);
    const auto further = static_cast<std::uint16_t>(id + 2);
    QVERIFY(further < fixture.fileCount());
    MemoryFile file(fixture.bytes(), Path);
    QVERIFY(NdsRom::read(file, Path).replaceFile(file, id, content(1100, 5)).moved);
    if (another) {
        const std::uint32_t length = fixture.fileEnd(further) - fixture.fileStart(further);
        QVERIFY(NdsRom::read(file, Path).replaceFile(file, further, content(length + 600, 6)).moved);
    } else {
        QVERIFY(NdsRom::read(file, Path).replaceFile(file, id, content(1200, 6)).moved);
    }
    const std::uint32_t used = read32(file.bytes(), 0x80);
    const std::vector<std::uint8_t> header = slice(file.bytes(), 0, 0x160);
    const FilePlacement back = NdsRom::read(file, Path).replaceFile(file, id, content(1000, 1));
    QVERIFY(back.returned);
    QCOMPARE(back.range, (FileRange{fixture.fileStart(id), fixture.fileEnd(id)}));
    // The header as it was: the bytes past the end of the other files are not
    // only what this file's move left there.
    QCOMPARE(read32(file.bytes(), 0x80), used);
    QVERIFY(slice(file.bytes(), 0, 0x160) == header);
    QCOMPARE(read32(file.bytes(), fixture.fatOffset() + 8u * id), fixture.fileStart(id));
}

} // namespace fernwick

QTEST_GUILESS_MAIN(fernwick::tst_NdsRomFileMoves)
#include "tst_NdsRomFileMoves.moc"
