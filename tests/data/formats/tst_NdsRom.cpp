// The cartridge file system: the header checksum, the header's fields, paths
// found through the FNT (small and several KiB long), files placed by the FAT,
// every malformed table refused with what is wrong, and a 64 MiB ROM read only
// where its tables are.
#include "data/files/MemoryFile.h"
#include "data/formats/NdsRom.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/CountingFile.h"
#include "tests/support/FixtureRom.h"

#include <QTest>
#include <filesystem>
#include <functional>

namespace fernwick {

namespace {

namespace fs = std::filesystem;

const fs::path Path = "roms/diamond.nds";
constexpr std::string_view Diamond = FixtureRom::DiamondPath;
constexpr std::string_view Pearl = FixtureRom::PearlPath;

// Keeps a lookup that wrongly succeeds from dereferencing an empty optional: the placeholder text
// matches no expected reason, so the comparison fails and prints it.
QString reasonOf(const std::optional<ArchiveError>& error) {
    return error ? QString::fromStdString(error->reason()) : QStringLiteral("(no error)");
}

// Pads to four digits and raises only the digits to upper case, as the prefix is joined on
// afterwards: 0xf006 comes out as 0xF006, the form the reasons use.
QString hex4(unsigned value) {
    return "0x" + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// Reads the little-endian 16-bit value at 0x15E, just behind the 350 bytes it covers. The shift
// binds tighter than the |, so the high byte is moved up before the two are joined.
unsigned storedChecksum(const FixtureRom& rom) {
    return rom.bytes()[0x15E] | rom.bytes()[0x15F] << 8u;
}

// Everything identify asks of the cartridge: the header, the path, the range.
FileRange lookUp(OpenFile& file, std::string_view name) {
    const NdsRom rom = NdsRom::read(file, Path);
    const std::optional<std::uint16_t> id = rom.findFile(file, name);
    if (!id) {
        // A missing name is not a malformed ROM, so it is thrown as another type than ArchiveError
        // and cannot be mistaken for one of the refusals expected in refuses.
        throw std::logic_error("the fixture ROM lost " + std::string(name));
    }
    return rom.fileRange(file, *id);
}

// How refuses breaks the fixture ROM, and the reason it expects, from the
// places of the fixture as it was built.
struct Breakage {
    std::function<void(FixtureRom&)> apply;
    std::function<QString(const FixtureRom&)> reason;
    std::string_view path = Diamond;
};

} // namespace

} // namespace fernwick

// Lets a Breakage travel through a test column as a QVariant. The macro specialises a template of
// the global namespace, so the namespace is closed around it, and it has to come before the first
// addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(fernwick::Breakage)

namespace fernwick {

// Each _data slot fills the table for the slot named like it, which Qt Test then runs once per
// row. Both have to be private slots for this to work.
class tst_NdsRom : public QObject {
    Q_OBJECT

private slots:
    void crc16_data();
    void crc16();
    void decodesTheHeader();
    void recognises_data();
    void recognises();
    void findFile_data();
    void findFile();
    void fileRangeOfEveryFile();
    void refuses_data();
    void refuses();
    void readsOnlyItsTables();
};

void tst_NdsRom::crc16_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");

    QTest::newRow("nothing: the initial value") << QByteArray() << 0xFFFF;
    // The well-known check value of the CRC-16 that starts at 0xFFFF, uses the reflected
    // polynomial 0xA001 and does not invert its result. Nine bytes are one step of eight and one
    // byte over.
    QTest::newRow("the catalogue's check string") << QByteArray("123456789") << 0x4B37;
    // Longer than a step of eight bytes, and not a whole number of them: the
    // values come from the bit-by-bit definition.
    QByteArray seventeen;
    // The bytes run 3, 10, 17 up to 115, all different, so a table or byte used out of turn
    // changes the result. Seventeen is two steps of eight and one byte over.
    for (int i = 0; i < 17; ++i) {
        seventeen.append(static_cast<char>((i * 7 + 3) & 0xFF));
    }
    QTest::newRow("17 bytes") << seventeen << 0xCFD1;
    QByteArray header;
    // 0x15E is the number of bytes the header checksum covers. The values wrap to 0 after 255 and
    // end at 93; 350 bytes are 43 steps of eight with six left over.
    for (int i = 0; i < 0x15E; ++i) {
        header.append(static_cast<char>(i & 0xFF));
    }
    QTest::newRow("a header's 350 bytes") << header << 0x3106;
}

void tst_NdsRom::crc16() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);

    // Turns the signed chars of QByteArray into bytes from 0 to 255 before they reach the
    // checksum.
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    QCOMPARE(int{NdsRom::crc16(data)}, crc);
}

void tst_NdsRom::decodesTheHeader() {
    const FixtureRom fixture("APAJ");
    MemoryFile file(fixture.bytes(), Path);

    const NdsHeader header = NdsRom::read(file, Path).header();

    // The offsets and sizes are compared with what the fixture reports about itself instead of
    // with literals, so the test still holds when the fixture's layout changes.
    QCOMPARE(header.gameCode, std::string("APAJ"));
    QCOMPARE(header.fntOffset, fixture.fntOffset());
    QCOMPARE(header.fntSize, fixture.fntSize());
    QCOMPARE(header.fatOffset, fixture.fatOffset());
    QCOMPARE(header.fatSize, fixture.fatSize());
    QCOMPARE(header.logoChecksum, std::uint16_t{0xCF56});
    QCOMPARE(unsigned{header.headerChecksum}, storedChecksum(fixture));
}

void tst_NdsRom::recognises_data() {
    QTest::addColumn<int>("checksumChange"); // added to the stored header checksum
    QTest::addColumn<int>("logoChecksum");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("recognised");

    // The rows show that one matching checksum is enough, whichever it is, and that the data must
    // reach 0x160 bytes.
    QTest::newRow("a good header") << 0 << 0xCF56 << 0x160 << true;
    QTest::newRow("a good header checksum, another logo") << 0 << 0x1234 << 0x160 << true;
    QTest::newRow("a damaged header with the cartridge logo") << 1 << 0xCF56 << 0x160 << true;
    QTest::newRow("neither checksum") << 1 << 0x1234 << 0x160 << false;
    // 0x15F bytes end between the two bytes of the stored header checksum, so that value cannot be
    // read whole. The logo checksum before it is intact but does not help.
    QTest::newRow("one byte short of a header") << 0 << 0xCF56 << 0x15F << false;
}

void tst_NdsRom::recognises() {
    QFETCH(int, checksumChange);
    QFETCH(int, logoChecksum);
    QFETCH(int, length);
    QFETCH(bool, recognised);

    FixtureRom fixture;
    // This writes four bytes: the logo checksum at 0x15C and zeros over the header checksum at
    // 0x15E. The logo checksum is itself among the bytes covered, so the header checksum has to be
    // worked out anew after each change to it.
    fixture.setHeader32(
        0x15C, static_cast<std::uint32_t>(logoChecksum)); // keeps the header checksum right
    // Has to follow the call above, since it starts from the checksum that is right for the new
    // logo value. A change of 0 leaves it right; a change of 1 makes it wrong, even where the cast
    // wraps 0xFFFF to 0.
    fixture.setHeaderChecksum(static_cast<std::uint16_t>(storedChecksum(fixture) +
                                                         static_cast<unsigned>(checksumChange)));
    const std::vector<std::uint8_t> first(fixture.bytes().begin(),
                                          fixture.bytes().begin() + length);

    QCOMPARE(NdsRom::recognises(first), recognised);
}

void tst_NdsRom::findFile_data() {
    QTest::addColumn<int>("extraFiles");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");

    // 300 more names in fielddata make an FNT of several blocks, with
    // encountdata's sub-table far from fielddata's.
    for (const int extra : {0, 300}) {
        const auto row = [&](const char* name, bool found) {
            QTest::addRow("%s, %d more files", name, extra)
                << extra << QString::fromLatin1(name) << found;
        };
        row("fielddata/encountdata/d_enc_data.narc", true);
        row("fielddata/encountdata/p_enc_data.narc", true);
        row("fielddata/areadata/area_data.narc", true);
        row("fielddata/eventdata.narc", true);
        row("poketool/trainer.narc", true);
        row("battle/skill.narc", true);
        row("rom.ver", true);
        row("title.dat", true); // after three directories in the root, which take no file ids
        row("fielddata/encountdata", false); // a directory
        // Paths that are not there give an empty result and no error. This name has the length of
        // a real one and differs in its first letter only, so a comparison of lengths is not
        // enough.
        row("fielddata/encountdata/e_enc_data.narc", false);
        row("fielddata/encountdata/d_enc_data.narc/x", false); // a file taken for a directory
        row("rom.ver/x", false);
        row("encountdata/d_enc_data.narc", false); // not at the root
        // Names are matched with their case, and in the next row a mere beginning of a name does
        // not match.
        row("FIELDDATA/encountdata/d_enc_data.narc", false);
        row("fielddata/encountdata/d_enc_data.nar", false);
        // Empty parts, whether the whole path, before a leading slash, between two slashes or
        // after a trailing one, name nothing: they are not skipped, nor do they stand for the
        // directory itself.
        row("", false);
        row("/fielddata/encountdata/d_enc_data.narc", false);
        row("fielddata//encountdata/d_enc_data.narc", false);
        row("fielddata/encountdata/", false);
    }
    // The extra files count from 0, so number 299 is the last of 300. The row stands outside the
    // loop because the name is absent when there are no extra files.
    QTest::newRow("the last extra file") << 300 << QStringLiteral("fielddata/file0299.bin") << true;
}

void tst_NdsRom::findFile() {
    QFETCH(int, extraFiles);
    QFETCH(QString, path);
    QFETCH(bool, found);

    const FixtureRom fixture("ADAE", FixtureArchive().bytes(), FixtureArchive().bytes(),
                             extraFiles);
    MemoryFile file(fixture.bytes(), Path);
    const NdsRom rom = NdsRom::read(file, Path);

    const std::optional<std::uint16_t> id = rom.findFile(file, path.toStdString());

    if (found) {
        // Stops the test before the next line dereferences an empty id.
        QVERIFY(id);
        QCOMPARE(*id, fixture.fileId(path.toStdString()));
    } else {
        QCOMPARE(id, std::optional<std::uint16_t>());
    }
}

void tst_NdsRom::fileRangeOfEveryFile() {
    const FixtureRom fixture;
    MemoryFile file(fixture.bytes(), Path);
    const NdsRom rom = NdsRom::read(file, Path);

    QCOMPARE(rom.fatEntryCount(), std::uint32_t{fixture.fileCount()});
    // Walks every id the FAT holds, 0 to fileCount() - 1, so files that no other test looks up are
    // compared with the fixture's own places too.
    for (std::uint16_t id = 0; id < fixture.fileCount(); ++id) {
        QCOMPARE(rom.fileRange(file, id), (FileRange{fixture.fileStart(id), fixture.fileEnd(id)}));
    }
    QCOMPARE(lookUp(file, Diamond).start, fixture.archiveStart(FixtureRom::Archive::Diamond));
    QCOMPARE(lookUp(file, Pearl).start, fixture.archiveStart(FixtureRom::Archive::Pearl));
    // The end of a range is the first byte after the file, so end minus start gives the archive's
    // 79108 bytes without adding one.
    QCOMPARE(lookUp(file, Pearl).length(), std::uint64_t{79108});
    // The first id without an entry: a FAT of n entries holds the ids 0 to n - 1. Here the id does
    // not come from the FNT, so fileRange has to refuse it by itself.
    const auto pastTheFat = archiveErrorOf([&] { (void)rom.fileRange(file, fixture.fileCount()); });
    QCOMPARE(reasonOf(pastTheFat),
             QStringLiteral("it is a DS ROM, but file id %1 lies past the end of its FAT, "
                            "which holds %1 entries.")
                 .arg(fixture.fileCount()));
}

void tst_NdsRom::refuses_data() {
    QTest::addColumn<Breakage>("breakage");

    using R = const FixtureRom&;
    // The helpers are captured by value in the rows below, because those lambdas run in refuses,
    // when this function has returned and a reference to its locals would dangle.
    const auto length = [](R rom) { return QString::number(rom.bytes().size()); };
    const auto fntSize = [](R rom) { return QString::number(rom.fntSize()); };
    const auto diamondId = [](R rom) { return rom.fileId(Diamond); };
    // Gives back a lambda that still needs a ROM, hence the two pairs of brackets where it is
    // used. It keeps only a view of the path, so it must be given a string that outlives the rows,
    // such as a literal.
    const auto directory = [](std::string_view path) {
        return [path](R rom) { return rom.directoryId(path); };
    };

    // The header and where its tables lie.
    QTest::newRow("header checksum")
        << Breakage{[](FixtureRom& rom) { rom.setHeaderChecksum(0x1234); },
                    [](R rom) {
                        return "its header checksum is 0x1234, while its header's bytes give " +
                               hex4(storedChecksum(rom));
                    }};
    QTest::newRow("FNT past the end") << Breakage{
        [](FixtureRom& rom) {
            // The FNT's offset stands at 0x40 of the header and its size at 0x44; the FAT's are at
            // 0x48 and 0x4C. Only 8 bytes are left from here to the end, fewer than the FNT needs.
            // setHeader32 keeps the header checksum right, so the checksum does not hide the
            // broken field.
            rom.setHeader32(0x40, static_cast<std::uint32_t>(rom.bytes().size() - 8));
        },
        [=](R rom) {
            return QStringLiteral("its FNT (the %1 bytes from byte %2) runs past the end of the "
                                  "file, which is %3 "
                                  "bytes long")
                .arg(fntSize(rom), QString::number(rom.bytes().size() - 8), length(rom));
        }};
    QTest::newRow("FNT past 4 GiB")
        << Breakage{[](FixtureRom& rom) { rom.setHeader32(0x40, 0xFFFFFFF0); },
                    [=](R rom) {
                        return QStringLiteral("its FNT (the %1 bytes from byte 4294967280) runs "
                                              "past the end of the file, which "
                                              "is %2 bytes long")
                            .arg(fntSize(rom), length(rom));
                    }};
    QTest::newRow("FNT inside the header") << Breakage{
        [](FixtureRom& rom) { rom.setHeader32(0x40, 0x100); },
        [](R) {
            return QStringLiteral("its FNT starts at byte 256, inside the cartridge header");
        }};
    QTest::newRow("FNT too short for the root")
        << Breakage{[](FixtureRom& rom) { rom.setHeader32(0x44, 7); },
                    [](R) {
                        return QStringLiteral(
                            "its FNT is 7 bytes long, too short to hold even the root directory");
                    }};
    QTest::newRow("FAT past the end")
        << Breakage{[](FixtureRom& rom) {
                        rom.setHeader32(0x48, static_cast<std::uint32_t>(rom.bytes().size() - 8));
                    },
                    [=](R rom) {
                        return QStringLiteral("its FAT (the %1 bytes from byte %2) runs past the "
                                              "end of the file, which is %3 "
                                              "bytes long")
                            .arg(QString::number(rom.fatSize()),
                                 QString::number(rom.bytes().size() - 8), length(rom));
                    }};
    QTest::newRow("FAT of part of an entry") << Breakage{
        [](FixtureRom& rom) { rom.setHeader32(0x4C, rom.fatSize() + 3); },
        [](R rom) {
            return QStringLiteral("its FAT is %1 bytes long, not a whole number of 8-byte entries")
                .arg(rom.fatSize() + 3);
        }};

    // The FAT entry of the archive.
    QTest::newRow("FAT entry past the end")
        << Breakage{[=](FixtureRom& rom) {
                        // The start stays right and the end is one byte past the file. As the end
                        // is exclusive, size() + 1 is the smallest value that is wrong.
                        rom.setFatEntry(diamondId(rom), rom.fileStart(diamondId(rom)),
                                        static_cast<std::uint32_t>(rom.bytes().size() + 1));
                    },
                    [=](R rom) {
                        return QStringLiteral("its FAT puts file %1 from byte %2 up to byte %3, "
                                              "past the end of the file, which is "
                                              "%4 bytes long")
                            .arg(QString::number(diamondId(rom)),
                                 QString::number(rom.fileStart(diamondId(rom))),
                                 QString::number(rom.bytes().size() + 1), length(rom));
                    }};
    QTest::newRow("FAT entry that ends before it starts")
        << Breakage{[=](FixtureRom& rom) { rom.setFatEntry(diamondId(rom), 0x9000, 0x8000); },
                    [=](R rom) {
                        return QStringLiteral("its FAT puts file %1 from byte 36864 up to byte "
                                              "32768, which ends before it starts")
                            .arg(diamondId(rom));
                    }};
    QTest::newRow("FAT entry over the header")
        << Breakage{[=](FixtureRom& rom) { rom.setFatEntry(diamondId(rom), 0x100, 0x200); },
                    [=](R rom) {
                        return QStringLiteral("its FAT puts file %1 from byte 256 up to byte 512, "
                                              "over the cartridge header")
                            .arg(diamondId(rom));
                    }};
    QTest::newRow("FAT entry over the FNT") << Breakage{
        [=](FixtureRom& rom) {
            // With an exclusive end, fntOffset() + 1 takes in exactly the first byte of the FNT:
            // the smallest overlap from the front.
            rom.setFatEntry(diamondId(rom), rom.fntOffset() - 4, rom.fntOffset() + 1);
        },
        [=](R rom) {
            return QStringLiteral("its FAT puts file %1 from byte %2 up to byte %3, over its FNT")
                .arg(diamondId(rom))
                .arg(rom.fntOffset() - 4)
                .arg(rom.fntOffset() + 1);
        }};
    QTest::newRow("FAT entry over the FAT") << Breakage{
        [=](FixtureRom& rom) {
            // Starts on the last byte of the FAT, the smallest overlap from behind. Together with
            // the row above it tests both edges of an overlap.
            rom.setFatEntry(diamondId(rom), rom.fatOffset() + rom.fatSize() - 1,
                            rom.fatOffset() + rom.fatSize() + 424);
        },
        [=](R rom) {
            return QStringLiteral("its FAT puts file %1 from byte %2 up to byte %3, over its FAT")
                .arg(diamondId(rom))
                .arg(rom.fatOffset() + rom.fatSize() - 1)
                .arg(rom.fatOffset() + rom.fatSize() + 424);
        }};

    // The FNT's main table.
    QTest::newRow("no directories") << Breakage{
        [](FixtureRom& rom) {
            // Bytes 6 and 7 of the root's entry hold the number of directories, where the entries
            // of the other directories hold their parent. Both bytes are cleared to make the count
            // 0.
            rom.setFntByte(6, 0);
            rom.setFntByte(7, 0);
        },
        [](R) {
            return QStringLiteral("its FNT counts 0 directories, where a cartridge has 1 to 4096");
        }};
    QTest::newRow("more directories than the FNT holds")
        << Breakage{[](FixtureRom& rom) { rom.setFntByte(6, 0xFF); },
                    [=](R rom) {
                        return QStringLiteral("its FNT counts 255 directories, whose entries take "
                                              "2040 bytes, but it is %1 bytes "
                                              "long")
                            .arg(fntSize(rom));
                    }};
    QTest::newRow("sub-table offset outside the FNT")
        << Breakage{[](FixtureRom& rom) { rom.setSubTableOffset("fielddata", rom.fntSize()); },
                    [=](R rom) {
                        return QStringLiteral("the sub-table of fielddata starts at byte %1 of its "
                                              "FNT, which is %1 bytes long")
                            .arg(fntSize(rom));
                    }};
    QTest::newRow("sub-table offset far outside the FNT")
        << Breakage{[](FixtureRom& rom) { rom.setSubTableOffset("", 0xFFFFFFFF); },
                    [=](R rom) {
                        return QStringLiteral("the sub-table of the root directory starts at byte "
                                              "4294967295 of its FNT, which "
                                              "is %1 bytes long")
                            .arg(fntSize(rom));
                    }};

    // The sub-tables. encountdata's is the last in the FNT, p_enc_data.narc its last name.
    QTest::newRow("FNT cut inside the last name") << Breakage{
        [](FixtureRom& rom) { rom.setHeader32(0x44, rom.fntSize() - 5); },
        [](R) {
            return QStringLiteral(
                "a name in the sub-table of fielddata/encountdata runs past the end of its FNT");
        },
        Pearl};
    QTest::newRow("FNT cut before the last end mark")
        << Breakage{[](FixtureRom& rom) {
                        // Drops just the end mark, leaving all the names whole. Only a search that
                        // finds nothing gets that far.
                        rom.setHeader32(0x44, rom.fntSize() - 1);
                        // The byte at the start of the sub-table is the length of the first name,
                        // so its first letter is one further on.
                        rom.setFntByte(rom.subTableOffset("fielddata/encountdata") + 1,
                                       'e'); // no longer finds d_enc_data.narc
                    },
                    [](R) {
                        return QStringLiteral(
                            "the sub-table of fielddata/encountdata runs past the end of its FNT");
                    }};
    QTest::newRow("entry of length 0x80") << Breakage{
        [](FixtureRom& rom) { rom.setFntByte(rom.subTableOffset("fielddata/encountdata"), 0x80); },
        [](R) {
            return QStringLiteral(
                "the sub-table of fielddata/encountdata holds an entry of length 0x80, which names "
                "nothing");
        }};
    QTest::newRow("directory id past the last directory") << Breakage{
        [](FixtureRom& rom) { rom.setDirectoryEntryId("fielddata", 0xF006); },
        [](R) {
            return QStringLiteral(
                "the root directory holds the directory fielddata as 0xF006, but the directory ids "
                "of its FNT run from 0xF000 to 0xF005");
        }};
    QTest::newRow("directory id out of range, under a name with a control byte") << Breakage{
        [](FixtureRom& rom) {
            // The path sought goes through fielddata, not battle, so the row also shows that
            // entries are checked as the search passes them, even when their name does not match.
            // The control byte has to appear as an escape in the message.
            rom.setFntByte(rom.subTableOffset("") + 1, 0x07); // "battle" is the first entry
            rom.setDirectoryEntryId("battle", 0xF006);
        },
        [](R) {
            return QStringLiteral("the root directory holds the directory \\x07attle as "
                                  "0xF006, but the directory ids of its FNT run from 0xF000 "
                                  "to 0xF005");
        }};
    QTest::newRow("directory id that is a file id") << Breakage{
        [](FixtureRom& rom) { rom.setDirectoryEntryId("fielddata/encountdata", 0x0005); },
        [](R) {
            return QStringLiteral(
                "fielddata holds the directory encountdata as 0x0005, but the directory ids of its "
                "FNT run from 0xF000 to 0xF005");
        }};
    QTest::newRow("file id past the FAT")
        << Breakage{[](FixtureRom& rom) {
                        // The place of the directory's entry in the main table: 8 bytes each,
                        // counted from 0xF000, so 0xF002 would be at byte 16. Its bytes 4 and 5
                        // hold the id of its first file.
                        const std::uint32_t entry =
                            8u * (rom.directoryId("fielddata/encountdata") - 0xF000u);
                        // The files of a directory take ids one after the other from the first:
                        // d_enc_data.narc gets 200 and p_enc_data.narc 201, both more than this
                        // FAT holds.
                        rom.setFntByte(entry + 4, 200);
                        rom.setFntByte(entry + 5, 0);
                    },
                    [](R rom) {
                        return QStringLiteral("its FNT gives fielddata/encountdata/p_enc_data.narc "
                                              "the file id 201, but its FAT "
                                              "holds %1 entries")
                            .arg(rom.fileCount());
                    },
                    Pearl};
    // The first file id that the FAT does not hold: encountdata's files start one
    // below it, so its second, p_enc_data.narc, gets it.
    QTest::newRow("file id equal to the FAT's entry count")
        << Breakage{[](FixtureRom& rom) {
                        const std::uint32_t entry =
                            8u * (rom.directoryId("fielddata/encountdata") - 0xF000u);
                        // With n entries in the FAT, Diamond gets n - 1, which is still valid, and
                        // Pearl gets n. A comparison that is off by one would let Pearl through.
                        const auto first = static_cast<std::uint16_t>(rom.fileCount() - 1);
                        rom.setFntByte(entry + 4, static_cast<std::uint8_t>(first & 0xFF));
                        rom.setFntByte(entry + 5, static_cast<std::uint8_t>(first >> 8));
                    },
                    [](R rom) {
                        return QStringLiteral("its FNT gives fielddata/encountdata/p_enc_data.narc "
                                              "the file id %1, but its FAT holds %1 entries")
                            .arg(rom.fileCount());
                    },
                    Pearl};
    QTest::newRow("file ids running into the directory ids") << Breakage{
        [](FixtureRom& rom) {
            const std::uint32_t entry = 8u * (rom.directoryId("fielddata/encountdata") - 0xF000u);
            // The first id becomes 0xEFFF, the last one a file can have. Diamond takes it, and
            // counting on to Pearl would give 0xF000, the id of the root directory.
            rom.setFntByte(entry + 4, 0xFF);
            rom.setFntByte(entry + 5, 0xEF);
        },
        [](R) {
            return QStringLiteral(
                "the file ids of fielddata/encountdata run into the directory ids from 0xF000 up");
        },
        Pearl};

    // Loops.
    QTest::newRow("a directory that holds itself") << Breakage{
        [](FixtureRom& rom) { rom.loopFnt(FixtureRom::Loop::ChildIsAncestor); },
        [](R) {
            return QStringLiteral("its FNT loops: fielddata/encountdata leads back to fielddata");
        }};
    QTest::newRow("a directory that holds the root") << Breakage{
        [](FixtureRom& rom) { rom.setDirectoryEntryId("fielddata", 0xF000); },
        [](R) {
            return QStringLiteral("its FNT loops: fielddata leads back to the root directory");
        }};
    QTest::newRow("two directories each the other's parent") << Breakage{
        [](FixtureRom& rom) { rom.loopFnt(FixtureRom::Loop::ParentCycle); },
        [](R) {
            return QStringLiteral(
                "its FNT loops: the parents of fielddata/encountdata never lead up to the root "
                "directory");
        }};
    QTest::newRow("a directory that is its own parent") << Breakage{
        [=](FixtureRom& rom) {
            // The shortest cycle, of one directory. The id is looked up in the copy being broken,
            // whose ids are still those of the fixture.
            rom.setParent("fielddata/encountdata", directory("fielddata/encountdata")(rom));
        },
        [](R) {
            return QStringLiteral(
                "its FNT loops: the parents of fielddata/encountdata never lead up to the root "
                "directory");
        }};
    QTest::newRow("a parent that is no directory")
        << Breakage{[](FixtureRom& rom) { rom.setParent("fielddata", 0x1234); },
                    [=](R rom) {
                        return QStringLiteral("its FNT names 0x1234 as the parent of directory %1, "
                                              "but its directory ids run from "
                                              "0xF000 to 0xF005")
                            .arg(hex4(directory("fielddata")(rom)));
                    }};
}

void tst_NdsRom::refuses() {
    QFETCH(Breakage, breakage);

    const FixtureRom fixture;
    // The copy keeps the original whole, since breakage.reason needs the sizes and places from
    // before the damage.
    FixtureRom broken = fixture;
    breakage.apply(broken);
    MemoryFile file(broken.bytes(), Path);

    // Runs the whole chain of read, findFile and fileRange, so a row need not say which of the
    // three refuses; the reason text tells them apart.
    const auto error = archiveErrorOf([&] { (void)lookUp(file, breakage.path); });

    QCOMPARE(reasonOf(error), "it is a DS ROM, but " + breakage.reason(fixture) + ".");
    // An empty error has already failed the comparison above, which leaves the function, so the
    // dereference is only reached with an error.
    QCOMPARE(error->path(), Path);
}

void tst_NdsRom::readsOnlyItsTables() {
    FixtureRom fixture("ADAE", FixtureArchive().bytes(), FixtureArchive().bytes(), 300);
    // 64u << 20 is 67108864 bytes. The padding must be added before MemoryFile is given the bytes;
    // it makes reading the ROM whole stand out against reading its tables.
    fixture.padTo(64u << 20);
    MemoryFile memory(fixture.bytes(), Path);
    CountingFile file(memory);

    // Pearl is the second name of its directory, so the search passes over Diamond's entry as
    // well.
    const FileRange range = lookUp(file, Pearl);

    QCOMPARE(range.start, fixture.archiveStart(FixtureRom::Archive::Pearl));
    // The whole read must lie in one of the three regions. A read that begins in a table and runs
    // over its end fails, even if the bytes behind it are never used.
    const auto inside = [](const CountingFile::Call& read, std::uint64_t start,
                           std::uint64_t length) {
        return read.offset >= start && read.offset + read.length <= start + length;
    };
    for (const CountingFile::Call& read : file.reads) {
        QVERIFY2(inside(read, 0, 0x160) || inside(read, fixture.fntOffset(), fixture.fntSize()) ||
                     inside(read, fixture.fatOffset(), fixture.fatSize()),
                 qPrintable(QStringLiteral("a read of %1 bytes from byte %2")
                                .arg(read.length)
                                .arg(read.offset)));
    }
    // The header, the blocks of the FNT the walk passes through (most of it, as
    // fielddata's sub-table of several KiB lies on the way), one FAT entry.
    QVERIFY2(file.bytesRead() <= 0x160 + fixture.fntSize() + 512 + 8,
             qPrintable(QString::number(file.bytesRead())));
}

} // namespace fernwick

// No window system is needed for this main. The moc include after it supplies the meta-object code
// for the Q_OBJECT class defined above and has to stay in this source file.
QTEST_GUILESS_MAIN(fernwick::tst_NdsRom)
#include "tst_NdsRom.moc"
