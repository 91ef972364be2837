// The cartridge's FAT checked whole: files that share a byte with another file
// or with a region of the header are refused when the ROM is opened, naming both
// by id and path; files of length 0 share no byte with anything, and files out
// of id order are a cartridge's own layout. The room a file takes in place
// stops at the first byte another file or region takes, and for the last file
// at the used ROM size; replaceFile never writes into another file's range, and
// refuses a header that changed since it was read.
#include "data/files/MemoryFile.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/NdsRom.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/support/FixtureRom.h"

#include <QTest>

#include <functional>

namespace fernwick {

namespace {

const std::filesystem::path Path = "roms/diamond.nds";
constexpr std::string_view Personal = "poketool/personal.narc";
constexpr std::string_view Trainer = "poketool/trainer.narc";
constexpr std::string_view Pokedex = "application/zukanlist/zkn_data/zukan_enc_diamond.narc";
constexpr std::string_view Behind = "application/zukanlist/zkn_data/zukan_data.narc";

using Change = std::function<void(FixtureRom&)>;
// The reason expected of a broken image, from the places of the image as built.
using Reason = std::function<QString(const FixtureRom&)>;

std::vector<std::uint8_t> content(std::size_t length, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(seed + i * 11);
    }
    return bytes;
}

// A Diamond image with a Pokédex archive of 1000 bytes, the file behind it
// right after it, and encdata_ex: the last file of the image.
FixtureRom pokedexRom() {
    FixturePokedexFiles files;
    files.pokedex = content(1000, 1);
    files.encdataEx = content(64, 2);
    files.noRoomAfterPokedex = true;
    return FixtureRom("ADAE", FixtureArchive().bytes(), FixtureArchive().bytes(), 0, std::move(files));
}

std::uint16_t lastFile(const FixtureRom& rom) {
    return static_cast<std::uint16_t>(rom.fileCount() - 1);
}

QString placed(std::uint32_t start, std::uint32_t end) {
    return QStringLiteral("from byte %1 up to byte %2").arg(start).arg(end);
}

QString fileText(const FixtureRom& rom, std::string_view path) {
    const std::uint16_t id = rom.fileId(path);
    return QStringLiteral("file %1 (%2) ").arg(id).arg(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()))) +
           placed(rom.fileStart(id), rom.fileEnd(id));
}

void setRange(FixtureRom& rom, std::string_view path, std::uint32_t start, std::uint32_t end) {
    rom.setFatEntry(rom.fileId(path), start, end);
}

std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& bytes, std::uint64_t start, std::uint64_t end) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.begin() + static_cast<std::ptrdiff_t>(end)};
}

QString reasonOf(const std::optional<ArchiveError>& error) {
    return error ? QString::fromStdString(error->reason()) : QStringLiteral("(no error)");
}

} // namespace

} // namespace fernwick

Q_DECLARE_METATYPE(fernwick::Change)
Q_DECLARE_METATYPE(fernwick::Reason)

namespace fernwick {

class tst_NdsRomFileTable : public QObject {
    Q_OBJECT

private slots:
    void anOpeningRefusesFilesThatShareBytes_data();
    void anOpeningRefusesFilesThatShareBytes();
    void roomOf_data();
    void roomOf();
    void replaceFileNeverWritesIntoAnotherFile_data();
    void replaceFileNeverWritesIntoAnotherFile();
    void aHeaderChangedSinceItWasReadIsRefused();
};

void tst_NdsRomFileTable::anOpeningRefusesFilesThatShareBytes_data() {
    QTest::addColumn<bool>("platinum");
    QTest::addColumn<Change>("change");
    QTest::addColumn<Reason>("reason"); // empty: the image opens
    using R = const FixtureRom&;
    const Reason opens = [](R) { return QString(); };

    QTest::newRow("a file that runs 155 bytes into the next")
        << false
        << Change([](FixtureRom& rom) {
               setRange(rom, Personal, rom.fileStart(rom.fileId(Personal)), rom.fileStart(rom.fileId(Trainer)) + 155);
           })
        << Reason([](R rom) { return fileText(rom, Trainer) + ", over " + fileText(rom, Personal); });
    QTest::newRow("a file inside another")
        << false
        << Change([](FixtureRom& rom) {
               const std::uint32_t start = rom.fileStart(rom.fileId(Personal));
               setRange(rom, Trainer, start + 8, start + 16);
           })
        << Reason([](R rom) { return fileText(rom, Trainer) + ", over " + fileText(rom, Personal); });
    QTest::newRow("two files on the same bytes")
        << false
        << Change([](FixtureRom& rom) {
               const std::uint16_t personal = rom.fileId(Personal);
               setRange(rom, Trainer, rom.fileStart(personal), rom.fileEnd(personal));
           })
        << Reason([](R rom) { return fileText(rom, Trainer) + ", over " + fileText(rom, Personal); });
    QTest::newRow("the encounter archive over the next file")
        << false
        << Change([](FixtureRom& rom) {
               const std::uint16_t diamond = rom.fileId(FixtureRom::DiamondPath);
               setRange(rom, FixtureRom::DiamondPath, rom.fileStart(diamond),
                        rom.fileStart(rom.fileId(FixtureRom::PearlPath)) + 1);
           })
        << Reason([](R rom) {
               return fileText(rom, FixtureRom::PearlPath) + ", over " + fileText(rom, FixtureRom::DiamondPath);
           });
    // The overlays have no name in the FNT: their ids say which they are.
    QTest::newRow("two overlays, which have no names")
        << false << Change([](FixtureRom& rom) { rom.setFatEntry(1, rom.fileStart(0) + 4, rom.fileEnd(1)); })
        << Reason([](R rom) {
               return QStringLiteral("file 1 ") + placed(rom.fileStart(0) + 4, rom.fileEnd(1)) + ", over file 0 " +
                      placed(rom.fileStart(0), rom.fileEnd(0));
           });
    QTest::newRow("a file over the ARM9 program")
        << false
        << Change([](FixtureRom& rom) {
               rom.setHeader32(0x20, rom.fileStart(rom.fileId(Personal)) - 16);
               rom.setHeader32(0x2C, 32);
           })
        << Reason([](R rom) {
               const std::uint32_t start = rom.fileStart(rom.fileId(Personal));
               return fileText(rom, Personal) + ", over its ARM9 program (" + placed(start - 16, start + 16) + ")";
           });

    // What retail cartridges hold.
    QTest::newRow("files of length 0 at byte 0, where another starts and inside another")
        << false
        << Change([](FixtureRom& rom) {
               const std::uint32_t start = rom.fileStart(rom.fileId(Personal));
               setRange(rom, "rom.ver", 0, 0);
               setRange(rom, "title.dat", start, start);
               setRange(rom, "battle/skill.narc", start + 10, start + 10);
           })
        << opens;
    QTest::newRow("Platinum's archive ahead of files of lower ids") << true << Change([](FixtureRom&) {}) << opens;
}

void tst_NdsRomFileTable::anOpeningRefusesFilesThatShareBytes() {
    QFETCH(bool, platinum);
    QFETCH(Change, change);
    QFETCH(Reason, reason);
    FixtureRom rom = platinum ? FixtureRom::platinum() : FixtureRom();
    change(rom);
    MemoryFile file(rom.bytes(), Path);
    const auto error = archiveErrorOf([&] { (void)EncounterFile::identify(file, Path); });
    const QString expected = reason(rom);
    QCOMPARE(reasonOf(error), expected.isEmpty() ? QStringLiteral("(no error)")
                                                 : "it is a DS ROM, but its FAT puts " + expected + ".");
    QVERIFY(file.bytes() == rom.bytes());
}

void tst_NdsRomFileTable::roomOf_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("file"); // a path, or "last" for the last file
    QTest::addColumn<int>("room");     // past the file's length; -1: no room at all

    const auto usedPast = [](std::uint32_t more, bool padded) {
        return Change([=](FixtureRom& rom) {
            const auto end = static_cast<std::uint32_t>(rom.bytes().size());
            rom.setHeader32(0x80, end + more);
            if (padded) {
                rom.padTo(end + more);
            }
        });
    };
    QTest::newRow("the last file, the used ROM size 300 bytes past it") << usedPast(300, true) << "last" << 300;
    QTest::newRow("the last file, the used ROM size past the image's end") << usedPast(300, false) << "last" << 0;
    // The Pokédex archive ends where this file starts; the next file starts on
    // the next 512-byte boundary.
    QTest::newRow("a file right behind another") << Change([](FixtureRom&) {}) << QString(Behind.data()) << -2;
    QTest::newRow("a file of length 0 where another starts")
        << Change([](FixtureRom& rom) {
               const std::uint32_t start = rom.fileStart(rom.fileId(Personal));
               setRange(rom, "title.dat", start, start);
           })
        << "title.dat" << -1;
    QTest::newRow("a file of length 0 at byte 0, inside the header")
        << Change([](FixtureRom& rom) { setRange(rom, "title.dat", 0, 0); }) << "title.dat" << -1;
}

void tst_NdsRomFileTable::roomOf() {
    QFETCH(Change, change);
    QFETCH(QString, file);
    QFETCH(int, room);
    FixtureRom rom = pokedexRom();
    change(rom);
    const std::uint16_t id = file == "last" ? lastFile(rom) : rom.fileId(file.toStdString());
    const std::uint64_t length = rom.fileEnd(id) - rom.fileStart(id);
    // -2: up to the next 512-byte boundary.
    const std::uint64_t expected = room == -1   ? 0
                                   : room == -2 ? (rom.fileEnd(id) + 511) / 512 * 512 - rom.fileStart(id)
                                                : length + static_cast<std::uint64_t>(room);
    QVERIFY(room != -2 || expected > length);
    MemoryFile memory(rom.bytes(), Path);
    const NdsRom nds = NdsRom::read(memory, Path);
    QCOMPARE(nds.roomOf(memory, id), expected);

    // What fits the room is written where the file lies; one byte more moves it.
    MemoryFile fits(rom.bytes(), Path);
    const FilePlacement inPlace = NdsRom::read(fits, Path).replaceFile(fits, id, content(expected, 5));
    QCOMPARE(inPlace, (FilePlacement{{rom.fileStart(id), rom.fileStart(id) + expected}, false}));
    if (nds.header().usedRomSize <= rom.bytes().size()) {
        MemoryFile tooLong(rom.bytes(), Path);
        QVERIFY(NdsRom::read(tooLong, Path).replaceFile(tooLong, id, content(expected + 1, 5)).moved);
    }
}

void tst_NdsRomFileTable::replaceFileNeverWritesIntoAnotherFile_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Reason>("reason"); // empty: the file moves to the end
    using R = const FixtureRom&;
    const Reason moves = [](R) { return QString(); };

    QTest::newRow("the Pokédex archive runs 155 bytes into the next file")
        << Change([](FixtureRom& rom) {
               setRange(rom, Pokedex, rom.fileStart(rom.fileId(Pokedex)), rom.fileEnd(rom.fileId(Pokedex)) + 155);
           })
        << QString(Pokedex.data()) << Reason([](R rom) {
               return "it is a DS ROM, but its FAT puts " + fileText(rom, Behind) + ", over " + fileText(rom, Pokedex) +
                      ".";
           });
    QTest::newRow("a file of length 0 where another starts")
        << Change([](FixtureRom& rom) {
               const std::uint32_t start = rom.fileStart(rom.fileId(Personal));
               setRange(rom, "title.dat", start, start);
           })
        << "title.dat" << moves;
    QTest::newRow("a file of length 0 at byte 0")
        << Change([](FixtureRom& rom) { setRange(rom, "title.dat", 0, 0); }) << "title.dat" << moves;
    QTest::newRow("a file of length 0 inside another")
        << Change([](FixtureRom& rom) {
               const std::uint32_t start = rom.fileStart(rom.fileId(Personal));
               setRange(rom, "title.dat", start + 10, start + 10);
           })
        << "title.dat" << moves;
}

void tst_NdsRomFileTable::replaceFileNeverWritesIntoAnotherFile() {
    QFETCH(Change, change);
    QFETCH(QString, file);
    QFETCH(Reason, reason);
    FixtureRom rom = pokedexRom();
    change(rom);
    const std::uint16_t id = rom.fileId(file.toStdString());
    MemoryFile memory(rom.bytes(), Path);
    const NdsRom nds = NdsRom::read(memory, Path);
    std::optional<FilePlacement> placement;
    const auto error = archiveErrorOf([&] { placement = nds.replaceFile(memory, id, content(100, 9)); });

    const QString expected = reason(rom);
    if (!expected.isEmpty()) {
        QCOMPARE(reasonOf(error), expected);
        QVERIFY(!error->mayHaveWritten());
        QVERIFY(memory.bytes() == rom.bytes());
        return;
    }
    QVERIFY2(!error, qPrintable(reasonOf(error)));
    QVERIFY(placement->moved);
    const std::vector<std::uint8_t>& after = memory.bytes();
    // The header as it was but for the used ROM size and the checksum.
    std::vector<std::uint8_t> header = slice(after, 0, 0x160);
    std::vector<std::uint8_t> headerBefore = slice(rom.bytes(), 0, 0x160);
    for (const std::size_t at : {0x80, 0x81, 0x82, 0x83, 0x15E, 0x15F}) {
        header[at] = headerBefore[at] = 0;
    }
    QVERIFY(header == headerBefore);
    // Every byte from the header's end to the old end is as it was but the file's FAT entry.
    std::vector<std::uint8_t> rest = slice(after, 0x160, rom.bytes().size());
    std::vector<std::uint8_t> restBefore = slice(rom.bytes(), 0x160, rom.bytes().size());
    const std::size_t entry = rom.fatOffset() + 8u * id - 0x160;
    std::fill(rest.begin() + static_cast<std::ptrdiff_t>(entry), rest.begin() + static_cast<std::ptrdiff_t>(entry + 8), 0);
    std::fill(restBefore.begin() + static_cast<std::ptrdiff_t>(entry),
              restBefore.begin() + static_cast<std::ptrdiff_t>(entry + 8), 0);
    QVERIFY(rest == restBefore);
    QVERIFY(slice(after, placement->range.start, placement->range.end) == content(100, 9));
}

void tst_NdsRomFileTable::aHeaderChangedSinceItWasReadIsRefused() {
    const FixtureRom rom = pokedexRom();
    const std::uint16_t id = rom.fileId(Pokedex);
    MemoryFile memory(rom.bytes(), Path);
    const NdsRom nds = NdsRom::read(memory, Path);
    // Another program's change after the read: a used ROM size 4 KiB larger,
    // with its checksum.
    FixtureRom changed = rom;
    changed.setHeader32(0x80, static_cast<std::uint32_t>(rom.bytes().size() + 4096));
    memory.writeAt(0, slice(changed.bytes(), 0, 0x160));
    const std::vector<std::uint8_t> before = memory.bytes();

    for (const std::size_t length : {std::size_t{600}, std::size_t{2000}}) {
        const auto error = archiveErrorOf([&] { (void)nds.replaceFile(memory, id, content(length, 3)); });
        QCOMPARE(reasonOf(error), QStringLiteral("it is a DS ROM, but its header changed since it was read; it was "
                                                 "changed by another program."));
        QVERIFY(!error->mayHaveWritten());
        QVERIFY(memory.bytes() == before);
    }
}

} // namespace fernwick

QTEST_GUILESS_MAIN(fernwick::tst_NdsRomFileTable)
#include "tst_NdsRomFileTable.moc"
