// Opening a file as the user does, on real files: a bare archive and ROMs of
// the three games are found by their bytes, everything else is refused with what it
// is; records are read in one call and written back as the one range that
// changed, never outside the archive.
#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/CountingFile.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <limits>
#include <random>

// The macro specialises a Qt template, so it has to stand outside the fernwick namespace. It lets
// the test tables hold the type in a column and QFETCH take it out again.
Q_DECLARE_METATYPE(fernwick::EncounterFile::Kind)
Q_DECLARE_METATYPE(std::optional<fernwick::DsGame>)

namespace fernwick {

namespace {

namespace fs = std::filesystem;
using Archive = FixtureRom::Archive;
using Mode = FileAccess::Mode;

// 183 records of 424 bytes follow the 1516 bytes before the first one: 1516 + 183 * 424 = 79108.
constexpr std::uint64_t ArchiveLength = 79108;
// The NARC header, the head of the member table and eight bytes for each of 183 members, 1492
// bytes in all. Record data is not part of it, so an edit to a record leaves the signature as it
// was.
constexpr std::size_t ArchiveSignatureLength = 16 + 12 + 8 * 183;
constexpr std::size_t HeaderLength = 0x160;

// Gives a text even when nothing was thrown, so that a comparison with the expected reason fails
// readably instead of reading an empty optional.
QString reasonOf(const std::optional<ArchiveError>& error) {
    return error ? QString::fromStdString(error->reason()) : QStringLiteral("(no error)");
}

// The length is passed along because the images hold zero bytes, at which a plain C string would
// end.
QByteArray asBytes(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

std::vector<std::uint8_t> fromBytes(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Archives told apart by their first record's first byte.
FixtureArchive markedArchive(std::uint8_t mark) {
    FixtureArchive archive;
    archive.setByte(1516, mark);
    return archive;
}
constexpr std::uint8_t DiamondMark = 0xD1;
constexpr std::uint8_t PearlMark = 0xE2;
constexpr std::uint8_t PlatinumMark = 0xF3;

// A ROM of the game code's game; a Platinum ROM holds the three archives.
FixtureRom markedRom(std::string_view code) {
    // The Platinum factory takes its own archive first, then Diamond's and Pearl's, while the
    // constructor below takes Diamond's and then Pearl's. Swapping them would put the marks in the
    // wrong archives.
    if (code.starts_with("CPU")) {
        return FixtureRom::platinum(markedArchive(PlatinumMark).bytes(),
                                    markedArchive(DiamondMark).bytes(),
                                    markedArchive(PearlMark).bytes(), code);
    }
    return FixtureRom(code, markedArchive(DiamondMark).bytes(), markedArchive(PearlMark).bytes());
}

std::vector<std::uint8_t> archiveWithMembers(std::uint16_t count) {
    FixtureArchive archive;
    // Only the count at byte 24 changes. The table and the records stay those of 183 members, so
    // the count is what the refusal has to rest on.
    archive.setWord(24, count);
    return archive.bytes();
}

std::vector<std::uint8_t> archiveWithMember5Of400Bytes() {
    FixtureArchive archive;
    // Each table entry is a start and an end of four bytes, so byte 72 holds the end of member 5.
    // Its start stays 2120 and the end becomes 2520 instead of 2544, which makes it 400 bytes
    // long.
    archive.setWord(32 + 8 * 5, 424 * 5 + 400);
    return archive.bytes();
}

} // namespace

// Most tests put an image on disk, identify it through one handle and then read or write through a
// second one wrapped in a CountingFile. What identify returns therefore has to stay usable after
// its own handle is closed.
class tst_EncounterFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void identifiesABareArchive();
    void gameOfABareArchive_data();
    void gameOfABareArchive();
    void identifiesARom_data();
    void identifiesARom();
    void refuses_data();
    void refuses();
    void readsAFewKiBOfA64MiBRom();
    void signatureTellsAReplacedFile();
    void recordOffset_data();
    void recordOffset();
    void readRecord_data();
    void readRecord();
    void writeRecord_data();
    void writeRecord();
    void writeRecord_refusesOutsideTheArchive();
    void writeRecord_reachesOnlyTheGamesArchive_data();
    void writeRecord_reachesOnlyTheGamesArchive();
    void refusesAFileOfAnotherLength();

private:
    // The path is the same for each test that uses it, so a test must write its image before it
    // identifies or reads anything. The name says no game, which leaves a bare archive here
    // without one.
    [[nodiscard]] fs::path filePath() const {
        return dir_.filePath("encounters.bin").toStdString();
    }
    [[nodiscard]] std::vector<std::uint8_t> onDisk() const {
        return FixtureArchive::readFile(filePath());
    }
    // Borrows the fixture archive for its writing only: its bytes are replaced whole, so ROMs,
    // text and empty content go to disk the same way.
    void write(const std::vector<std::uint8_t>& bytes) const {
        FixtureArchive image;
        image.bytes() = bytes;
        image.writeTo(filePath());
    }
    [[nodiscard]] EncounterFile identify() const {
        const auto file = FileAccess::system().open(filePath(), Mode::Read);
        return EncounterFile::identify(*file, filePath());
    }
    // A bare archive, or a Pearl ROM, on disk; where its archive starts.
    [[nodiscard]] std::uint64_t writeKind(EncounterFile::Kind kind) const {
        // An archive on its own starts at byte 0, so a forgotten archive start would go unseen
        // there. The ROM case, whose archive lies further in, is what brings such a mistake to
        // light.
        if (kind == EncounterFile::Kind::Archive) {
            write(FixtureArchive::withSavableValues(1).bytes());
            return 0;
        }
        const FixtureRom rom("APAE", FixtureArchive().bytes(),
                             FixtureArchive::withSavableValues(1).bytes());
        write(rom.bytes());
        return rom.archiveStart(Archive::Pearl);
    }

    QTemporaryDir dir_;
};

// Qt Test calls this before each test function and each data row, so a missing temporary folder is
// reported here and not as a puzzling file error later.
void tst_EncounterFile::init() {
    QVERIFY(dir_.isValid());
}

// Without a ROM header there is no game code, and the name encounters.bin tells no game either, so
// code, game and game name all stay empty. The archive is the whole file, which makes both lengths
// equal.
void tst_EncounterFile::identifiesABareArchive() {
    const FixtureArchive archive;
    archive.writeTo(filePath());

    const EncounterFile found = identify();

    QCOMPARE(found.path, filePath());
    QCOMPARE(found.kind, EncounterFile::Kind::Archive);
    QCOMPARE(found.gameCode, std::string());
    QCOMPARE(found.game, std::optional<DsGame>());
    QCOMPARE(found.gameName(), std::string_view());
    QCOMPARE(found.archiveStart, std::uint64_t{0});
    QCOMPARE(found.archiveLength, ArchiveLength);
    QCOMPARE(found.fileLength, ArchiveLength);
    QCOMPARE(found.signature,
             std::vector<std::uint8_t>(archive.bytes().begin(),
                                       archive.bytes().begin() + ArchiveSignatureLength));
}

// The game a bare archive's name says, in any case; the game the caller gives
// only where the name says none. The bytes are the same every time.
void tst_EncounterFile::gameOfABareArchive_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<DsGame>>("given");
    QTest::addColumn<std::optional<DsGame>>("game");
    QTest::addColumn<QString>("gameName");
    QTest::addColumn<QString>("jsonName");

    // Qt Test checks the type of each value against its column, so the missing game needs a typed
    // optional; a bare std::nullopt would not match.
    const std::optional<DsGame> none;
    QTest::newRow("d_enc_data.narc") << "d_enc_data.narc" << none << std::optional(DsGame::Diamond)
                                     << "Diamond" << "diamond";
    QTest::newRow("P_ENC_DATA.NARC") << "P_ENC_DATA.NARC" << none << std::optional(DsGame::Pearl)
                                     << "Pearl" << "pearl";
    QTest::newRow("pl_enc_data.narc") << "pl_enc_data.narc" << none
                                      << std::optional(DsGame::Platinum) << "Platinum" << "platinum";
    QTest::newRow("Pl_Enc_Data.Narc") << "Pl_Enc_Data.Narc" << none
                                      << std::optional(DsGame::Platinum) << "Platinum" << "platinum";
    QTest::newRow("foo.narc") << "foo.narc" << none << none << "" << "";
    // This name and the next contain a game's file name with something before or after it. Both
    // must give no game, so the whole name has to match and not a part of it.
    QTest::newRow("a name around the game's") << "my_pl_enc_data.narc" << none << none << "" << "";
    QTest::newRow("a copy's name") << "pl_enc_data.narc.bak" << none << none << "" << "";
    QTest::newRow("foo.narc, Platinum given") << "foo.narc" << std::optional(DsGame::Platinum)
                                              << std::optional(DsGame::Platinum) << "Platinum"
                                              << "platinum";
    QTest::newRow("the name wins over the game given")
        << "d_enc_data.narc" << std::optional(DsGame::Platinum) << std::optional(DsGame::Diamond)
        << "Diamond" << "diamond";
}

void tst_EncounterFile::gameOfABareArchive() {
    QFETCH(QString, name);
    QFETCH(std::optional<DsGame>, given);
    QFETCH(std::optional<DsGame>, game);
    QFETCH(QString, gameName);
    QFETCH(QString, jsonName);

    // The file is written under the row's own name, since the name is what is tested here.
    const fs::path path = dir_.filePath(name).toStdString();
    FixtureArchive().writeTo(path);
    const auto file = FileAccess::system().open(path, Mode::Read);

    const EncounterFile found = EncounterFile::identify(*file, path, given);

    QCOMPARE(found.kind, EncounterFile::Kind::Archive);
    QCOMPARE(found.game, game);
    QCOMPARE(QString::fromUtf8(found.gameName()), gameName);
    QCOMPARE(QString::fromUtf8(found.gameJsonName()), jsonName);
}

// The first three letters of the code decide the game and the fourth is the region, so each game
// comes with several regions that must lead to the same result.
void tst_EncounterFile::identifiesARom_data() {
    QTest::addColumn<QString>("gameCode");
    QTest::addColumn<DsGame>("game");

    QTest::newRow("Diamond, America") << "ADAE" << DsGame::Diamond;
    QTest::newRow("Diamond, Japan") << "ADAJ" << DsGame::Diamond;
    QTest::newRow("Diamond, Germany") << "ADAD" << DsGame::Diamond;
    QTest::newRow("Pearl, America") << "APAE" << DsGame::Pearl;
    QTest::newRow("Pearl, Spain") << "APAS" << DsGame::Pearl;
    QTest::newRow("Pearl, Korea") << "APAK" << DsGame::Pearl;
    QTest::newRow("Platinum, America") << "CPUE" << DsGame::Platinum;
    QTest::newRow("Platinum, Japan") << "CPUJ" << DsGame::Platinum;
    QTest::newRow("Platinum, Europe") << "CPUP" << DsGame::Platinum;
    QTest::newRow("Platinum, France") << "CPUF" << DsGame::Platinum;
}

void tst_EncounterFile::identifiesARom() {
    QFETCH(QString, gameCode);
    QFETCH(DsGame, game);

    const FixtureRom rom = markedRom(gameCode.toStdString());
    rom.writeTo(filePath());
    // The expected archive and the mark are both chosen from the row's game, so the place found
    // and the bytes read there are checked separately.
    const Archive expected = game == DsGame::Diamond ? Archive::Diamond
                             : game == DsGame::Pearl ? Archive::Pearl
                                                     : Archive::Platinum;
    const std::uint8_t mark = game == DsGame::Diamond ? DiamondMark
                              : game == DsGame::Pearl ? PearlMark
                                                      : PlatinumMark;

    // A game given for a bare archive says nothing about a ROM.
    const auto file = FileAccess::system().open(filePath(), Mode::Read);
    const EncounterFile found = EncounterFile::identify(*file, filePath(), DsGame::Pearl);
    // 1516 is the first record's offset within the archive. Its first byte is the mark, so reading
    // from another game's archive shows at once.
    const RecordBytes first = found.readRecord(*file, 1516);

    QCOMPARE(found.kind, EncounterFile::Kind::Rom);
    QCOMPARE(QString::fromStdString(found.gameCode), gameCode);
    QCOMPARE(found.game, std::optional(game));
    QCOMPARE(found.gameName(), GameTable::displayName(game));
    QCOMPARE(found.archiveStart, rom.archiveStart(expected));
    QCOMPARE(found.archiveLength, ArchiveLength);
    QCOMPARE(found.fileLength, std::uint64_t{rom.bytes().size()});
    QCOMPARE(first[0], mark);
    // For a ROM the signature is the 352 header bytes followed by the first 1492 bytes of the
    // game's own archive, 1844 bytes in all. The two parts lie apart in the file and are joined in
    // this order.
    std::vector<std::uint8_t> signature(rom.bytes().begin(), rom.bytes().begin() + HeaderLength);
    const auto archive =
        rom.bytes().begin() + static_cast<std::ptrdiff_t>(rom.archiveStart(expected));
    signature.insert(signature.end(), archive, archive + ArchiveSignatureLength);
    QCOMPARE(found.signature, signature);
}

// Each row pairs a file's content with the full text of the refusal, so a change to the wording of
// a message has to be made here as well.
void tst_EncounterFile::refuses_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QString neither =
        QStringLiteral("it is neither an encounter archive (NARC) nor a DS ROM.");
    const QString rom = QStringLiteral("it is a DS ROM, but ");

    // Files of other kinds.
    std::mt19937 random(20240601);
    // The generator's seed is fixed and the standard defines its sequence, so the noise is the
    // same on each run and cannot happen to begin with a valid magic one day.
    std::vector<std::uint8_t> noise(100000);
    std::generate(noise.begin(), noise.end(), [&] { return static_cast<std::uint8_t>(random()); });
    QTest::newRow("random bytes") << asBytes(noise) << neither;
    QTest::newRow("a text file")
        << QByteArray("Route 201\tStarly\t2\t3\nRoute 202\tShinx\t3\t4\n").repeated(40) << neither;
    QTest::newRow("an empty file") << QByteArray() << QString("it is empty (0 bytes).");
    // Three bytes cannot hold the four-byte magic, so the file counts as neither kind. With the
    // fourth byte, in the next row, it is taken for a NARC and the refusal names the missing
    // header instead.
    QTest::newRow("the start of a NARC magic") << QByteArray("NAR") << neither;
    QTest::newRow("a NARC magic alone")
        << QByteArray("NARC")
        << QStringLiteral("it is not an encounter archive of Diamond, Pearl or Platinum: it is 4 bytes long, "
                          "shorter than a NARC "
                          "header.");

    // Archives that are not the encounters of Diamond, Pearl or Platinum.
    QTest::newRow("an archive of 12 members")
        << asBytes(archiveWithMembers(12))
        << QStringLiteral(
               "it is not an encounter archive of Diamond, Pearl or Platinum: it holds 12 members, not 183.");
    QTest::newRow("an archive whose member 5 is short")
        << asBytes(archiveWithMember5Of400Bytes())
        << QStringLiteral("it is not an encounter archive of Diamond, Pearl or Platinum: member 5 is 400 "
                          "bytes long, not 424.");

    // ROMs of other games.
    const QString games = QStringLiteral("; Fernwick edits the encounters of Diamond (ADA\u2026), "
                                         "Pearl (APA\u2026) and Platinum (CPU\u2026).");
    // Three of these codes differ from a supported one in the third letter only, such as ADBE from
    // ADA, so matching two letters would wrongly accept them.
    for (const char* code : {"ADBE", "APBJ", "CPVE", "IPKE"}) {
        QTest::addRow("a ROM of %s", code)
            << asBytes(FixtureRom(code).bytes())
            << QStringLiteral("it is a ROM of game %1").arg(QString::fromLatin1(code)) + games;
    }
    // The length 4 is given because the code holds a zero byte, at which a string made from the
    // literal alone would end. The message shows that byte as \x00.
    QTest::newRow("a ROM of a game code with a control byte")
        << asBytes(FixtureRom(std::string_view("AD\0E", 4)).bytes())
        << QStringLiteral("it is a ROM of game AD\\x00E") + games;

    // Malformed ROMs of Diamond and Pearl.
    {
        FixtureRom broken;
        const std::uint16_t id = broken.fileId(FixtureRom::DiamondPath);
        const std::uint32_t length = static_cast<std::uint32_t>(broken.bytes().size());
        // The file keeps its start, and only its end moves to 424 bytes past the end of the ROM.
        // The message gives the end as the first byte after the file, so the same number appears
        // in it.
        broken.setFatEntry(id, broken.fileStart(id), length + 424);
        QTest::newRow("a ROM whose FAT points past its end")
            << asBytes(broken.bytes())
            << rom + QStringLiteral("its FAT puts file %1 from byte %2 up to byte %3, past the end "
                                    "of the file, which "
                                    "is %4 bytes long.")
                         .arg(id)
                         .arg(broken.fileStart(id))
                         .arg(length + 424)
                         .arg(length);
    }
    {
        FixtureRom broken;
        // A directory inside fielddata/encountdata leads back to fielddata, so a walk down the
        // tree without a check for this would never end.
        broken.loopFnt(FixtureRom::Loop::ChildIsAncestor);
        QTest::newRow("a ROM whose FNT loops")
            << asBytes(broken.bytes())
            << rom +
                   QStringLiteral("its FNT loops: fielddata/encountdata leads back to fielddata.");
    }
    {
        FixtureRom broken("APAE");
        // Here it is the parent links that form a ring, so building a path upwards would never
        // reach the root. The walk down and the walk up each need their own guard.
        broken.loopFnt(FixtureRom::Loop::ParentCycle);
        QTest::newRow("a ROM whose FNT parents loop")
            << asBytes(broken.bytes())
            << rom + QStringLiteral("its FNT loops: the parents of fielddata/encountdata never "
                                    "lead up to the root "
                                    "directory.");
    }
    {
        FixtureRom broken;
        // The offset lies 256 bytes past the end of the name table, where a reader that trusted it
        // would take other bytes of the ROM for names.
        broken.setSubTableOffset("fielddata/encountdata", broken.fntSize() + 0x100);
        QTest::newRow("a ROM whose sub-table lies outside its FNT")
            << asBytes(broken.bytes())
            << rom + QStringLiteral("the sub-table of fielddata/encountdata starts at byte %1 of "
                                    "its FNT, which is %2 "
                                    "bytes long.")
                         .arg(broken.fntSize() + 0x100)
                         .arg(broken.fntSize());
    }
    {
        FixtureRom broken;
        // An entry starts with a byte for its type and name length, so one byte further is the
        // first letter of the name. The d becomes an x and the length stays right: the table is
        // still well formed, but the wanted name is gone.
        broken.setFntByte(broken.subTableOffset("fielddata/encountdata") + 1, 'x');
        QTest::newRow("a Diamond ROM without d_enc_data.narc")
            << asBytes(broken.bytes())
            << rom + QStringLiteral("it holds no fielddata/encountdata/d_enc_data.narc.");
    }
    QTest::newRow("a Diamond ROM whose archive holds 12 members")
        << asBytes(FixtureRom("ADAE", archiveWithMembers(12)).bytes())
        << rom + QStringLiteral("its fielddata/encountdata/d_enc_data.narc is not an encounter "
                                "archive of Diamond, Pearl or Platinum: it holds 12 members, not "
                                "183.");
    // The game code decides which archive counts, even when the other one is broken.
    QTest::newRow("a Pearl ROM whose archive has a short member")
        << asBytes(
               FixtureRom("APAE", archiveWithMembers(12), archiveWithMember5Of400Bytes()).bytes())
        << rom + QStringLiteral("its fielddata/encountdata/p_enc_data.narc is not an encounter "
                                "archive of Diamond, Pearl or Platinum: member 5 is 400 bytes "
                                "long, not 424.");
    // A Platinum ROM is read in its own archive only, whatever the other two hold.
    {
        // A ROM built as Diamond holds no Platinum archive. Changing only its code makes the
        // lookup search for a file that is not there, and the Diamond archive must not be taken in
        // its place.
        FixtureRom withoutItsOwn("ADAE");
        withoutItsOwn.setGameCode("CPUE");
        QTest::newRow("a Platinum ROM without pl_enc_data.narc")
            << asBytes(withoutItsOwn.bytes())
            << rom + QStringLiteral("it holds no fielddata/encountdata/pl_enc_data.narc.");
    }
    QTest::newRow("a Platinum ROM whose own archive holds 12 members")
        << asBytes(FixtureRom::platinum(archiveWithMembers(12)).bytes())
        << rom + QStringLiteral("its fielddata/encountdata/pl_enc_data.narc is not an encounter "
                                "archive of Diamond, Pearl or Platinum: it holds 12 members, not "
                                "183.");
}

void tst_EncounterFile::refuses() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    write(fromBytes(content));
    const auto error = archiveErrorOf([&] { (void)identify(); });

    // This comparison comes first because it returns from the test when nothing was thrown. The
    // lines after it use the error without asking whether there is one.
    QCOMPARE(reasonOf(error), reason);
    QCOMPARE(error->path(), filePath());
    // The reason alone carries no path; what() puts the path and a colon before it, for messages
    // that stand on their own.
    QCOMPARE(QString::fromUtf8(error->what()),
             QString::fromStdString(filePath().string()) + ": " + reason);
    // A refused file must come through untouched, byte for byte.
    QCOMPARE(onDisk(), fromBytes(content));
}

void tst_EncounterFile::readsAFewKiBOfA64MiBRom() {
    FixtureRom rom("ADAE");
    // 64u << 20 is 67108864 bytes. The padding adds nothing that identifying needs, so the cost
    // must not grow with the size of the ROM.
    rom.padTo(64u << 20);
    rom.writeTo(filePath());
    const auto system = FileAccess::system().open(filePath(), Mode::Read);
    CountingFile file(*system);

    const EncounterFile found = EncounterFile::identify(file, filePath());

    QCOMPARE(found.archiveStart, rom.archiveStart(Archive::Diamond));
    QCOMPARE(found.fileLength, std::uint64_t{64u << 20});
    // The signature alone takes 1844 bytes, which leaves at most 2251 for finding the archive
    // through the name and file tables. Loading either the archive, 79108 bytes long, or the whole
    // ROM would break this limit.
    QVERIFY2(file.bytesRead() < 4096, qPrintable(QString::number(file.bytesRead())));
    QVERIFY2(file.reads.size() <= 10, qPrintable(QString::number(file.reads.size())));
}

// Both ROMs are Diamond with the same marked archives, so kind, game and lengths cannot tell them
// apart. The region letter in the header is enough to change the signature, and with it the
// comparison of the two results.
void tst_EncounterFile::signatureTellsAReplacedFile() {
    markedRom("ADAE").writeTo(filePath());
    const EncounterFile first = identify();
    const EncounterFile again = identify();
    markedRom("ADAJ").writeTo(filePath()); // the same length, another region
    const EncounterFile otherRegion = identify();
    QVERIFY(first == again);
    QVERIFY(first != otherRegion);
    QVERIFY(first.signature != otherRegion.signature);
}

void tst_EncounterFile::recordOffset_data() {
    QTest::addColumn<EncounterFile::Kind>("kind");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("reason"); // empty when the record lies inside

    for (const auto& [label, kind] : {std::pair{"bare archive", EncounterFile::Kind::Archive},
                                      {"ROM", EncounterFile::Kind::Rom}}) {
        QTest::addRow("first route, %s", label) << kind << 1516 << QString();
        // The last record starts at 1516 + 424 * 182 = 78684 and ends exactly at the archive's
        // end, 79108, which is still allowed.
        QTest::addRow("last route, %s", label) << kind << 78684 << QString();
        // Byte 0 is no record's start but is accepted: the check is about the range alone and not
        // about where records begin.
        QTest::addRow("the archive's first byte, %s", label) << kind << 0 << QString();
        QTest::addRow("one byte past the last route, %s", label)
            << kind << 78685
            << QStringLiteral(
                   "the record at byte 78685 of the encounter archive ends at byte 79109, past the "
                   "archive's end at byte 79108");
        // The end, 2147483647 + 424, does not fit in 32 bits. The sum has to be made in a wider
        // type, or it would overflow and could pass as a small or negative end.
        QTest::addRow("the largest offset, %s", label)
            << kind << std::numeric_limits<std::int32_t>::max()
            << QStringLiteral("the record at byte 2147483647 of the encounter archive ends at byte "
                              "2147484071, past "
                              "the archive's end at byte 79108");
        QTest::addRow("before the archive, %s", label)
            << kind << -1
            << QStringLiteral("a record at byte -1 would start before the encounter archive");
    }
}

void tst_EncounterFile::recordOffset() {
    QFETCH(EncounterFile::Kind, kind);
    QFETCH(int, block);
    QFETCH(QString, reason);

    const std::uint64_t start = writeKind(kind);
    const EncounterFile found = identify();
    std::uint64_t offset = 0;
    const auto error = archiveErrorOf([&] { offset = found.recordOffset(block); });

    if (reason.isEmpty()) {
        QVERIFY2(!error, qPrintable(reasonOf(error)));
        // The offset returned counts from the start of the file, while the block counts from the
        // start of the archive. For a bare archive the two are equal.
        QCOMPARE(offset, start + static_cast<std::uint64_t>(block));
    } else {
        QCOMPARE(reasonOf(error), reason);
    }
}

void tst_EncounterFile::readRecord_data() {
    QTest::addColumn<EncounterFile::Kind>("kind");
    QTest::newRow("bare archive") << EncounterFile::Kind::Archive;
    QTest::newRow("ROM") << EncounterFile::Kind::Rom;
}

void tst_EncounterFile::readRecord() {
    QFETCH(EncounterFile::Kind, kind);

    const std::uint64_t start = writeKind(kind);
    const EncounterFile found = identify();
    const auto system = FileAccess::system().open(filePath(), Mode::Read);
    CountingFile file(*system);
    const std::vector<std::uint8_t> bytes = onDisk();

    // The first, a middle and the last record, at archive bytes 1516, 40100 and 78684.
    for (const int route : {0, 91, 182}) {
        const std::int32_t block = 1516 + 424 * route;
        const RecordBytes record = found.readRecord(file, block);
        const auto at =
            bytes.begin() + static_cast<std::ptrdiff_t>(start + static_cast<std::uint64_t>(block));
        QVERIFY(std::equal(record.begin(), record.end(), at));
    }
    // Three records give three reads, so a record is fetched whole in one call, and the file's
    // length is checked without reading any bytes.
    QCOMPARE(file.reads.size(), std::size_t{3});
    QCOMPARE(file.reads.back().length, std::uint64_t{424});
}

void tst_EncounterFile::writeRecord_data() {
    QTest::addColumn<EncounterFile::Kind>("kind");
    QTest::addColumn<QList<int>>("changed"); // the bytes of the record that after changes

    for (const auto& [label, kind] : {std::pair{"bare archive", EncounterFile::Kind::Archive},
                                      {"ROM", EncounterFile::Kind::Rom}}) {
        QTest::addRow("nothing, %s", label) << kind << QList<int>{};
        QTest::addRow("the first byte, %s", label) << kind << QList<int>{0};
        QTest::addRow("the last byte, %s", label) << kind << QList<int>{423};
        // The 289 bytes between the two changes stay the same but lie in the range written, since
        // a record goes out as one stretch and not as two.
        QTest::addRow("two bytes far apart, %s", label) << kind << QList<int>{10, 300};
        QTest::addRow("every byte, %s", label) << kind << [] {
            QList<int> all;
            for (int i = 0; i < 424; ++i) {
                all.append(i);
            }
            return all;
        }();
    }
}

void tst_EncounterFile::writeRecord() {
    QFETCH(EncounterFile::Kind, kind);
    QFETCH(QList<int>, changed);

    const std::uint64_t start = writeKind(kind);
    const EncounterFile found = identify();
    // Record 77 starts at archive byte 34164, well away from both ends, so bytes written too early
    // or too late would land in a neighbouring record and show in the comparison.
    constexpr std::int32_t Block = 1516 + 424 * 77;
    const std::uint64_t at = start + Block;
    std::vector<std::uint8_t> expected = onDisk();
    bool wrote = false;
    std::size_t writes = 0;
    CountingFile::Call written{};
    int flushes = 0;
    {
        const auto system = FileAccess::system().open(filePath(), Mode::ReadWrite);
        CountingFile file(*system);
        const RecordBytes before = found.readRecord(file, Block);
        RecordBytes after = before;
        for (const int i : changed) {
            // Inverting all bits is sure to change a byte whatever its value, so the bytes listed
            // are exactly those that differ.
            after[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(~before[static_cast<std::size_t>(i)]);
            expected[at + static_cast<std::size_t>(i)] = after[static_cast<std::size_t>(i)];
        }
        wrote = found.writeRecord(file, Block, before, after);
        writes = file.writes.size();
        // With nothing changed there is no write to look at, and calling front() on the empty list
        // would be undefined.
        if (!file.writes.empty()) {
            written = file.writes.front();
        }
        flushes = file.flushes;
    }

    // The comparisons stand after the block so that the file is closed before its bytes are read
    // back.
    QCOMPARE(onDisk(), expected);
    QCOMPARE(wrote, !changed.isEmpty());
    QCOMPARE(writes, std::size_t{changed.isEmpty() ? 0u : 1u});
    // Writing a record does not flush; that stays with the caller.
    QCOMPARE(flushes, 0);
    if (!changed.isEmpty()) {
        // The rows list their bytes in rising order, so the first and last bound the range:
        // changes at 10 and 300 give one write of 291 bytes, starting 10 bytes into the record.
        QCOMPARE(written.offset, at + static_cast<std::uint64_t>(changed.front()));
        QCOMPARE(written.length, static_cast<std::uint64_t>(changed.back() - changed.front() + 1));
    }
}

void tst_EncounterFile::writeRecord_refusesOutsideTheArchive() {
    // In a ROM the bytes past the archive belong to another file.
    const std::uint64_t start = writeKind(EncounterFile::Kind::Rom);
    const EncounterFile found = identify();
    const std::vector<std::uint8_t> original = onDisk();
    const auto system = FileAccess::system().open(filePath(), Mode::ReadWrite);
    CountingFile file(*system);
    RecordBytes before{};
    // The bytes are copied from the ROM itself, so the state before the write agrees with the disk
    // and the refusal can come only from the range. 78685 + 424 is 79109, a single byte too far.
    std::copy_n(original.begin() + static_cast<std::ptrdiff_t>(start + 78685), RecordLength,
                before.begin());
    RecordBytes after = before;
    // One byte has to differ, because a write without changes would leave the file alone even if
    // the range were not checked.
    after[0] ^= 0xFF;

    const auto error = archiveErrorOf([&] { (void)found.writeRecord(file, 78685, before, after); });

    QCOMPARE(reasonOf(error),
             u"the record at byte 78685 of the encounter archive ends at byte 79109, past the "
             u"archive's end at byte 79108");
    QVERIFY(file.writes.empty());
    QCOMPARE(onDisk(), original);
}

// Every game's ROM carries the archives of the others; an edit reaches only the
// archive the game code names, and a Platinum ROM opens with the other two broken.
void tst_EncounterFile::writeRecord_reachesOnlyTheGamesArchive_data() {
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<qulonglong>("start"); // where the game's own archive lies

    const auto add = [](const char* name, const FixtureRom& rom, Archive own) {
        // The start is taken from the fixture while the ROM is still at hand, since the row keeps
        // just its bytes.
        QTest::newRow(name) << asBytes(rom.bytes()) << qulonglong{rom.archiveStart(own)};
    };
    add("Diamond", FixtureRom("ADAE"), Archive::Diamond);
    add("Pearl", FixtureRom("APAE"), Archive::Pearl);
    add("Platinum", FixtureRom::platinum(), Archive::Platinum);
    add("Platinum, Japan, the other two broken",
        FixtureRom::platinum(FixtureRom::gameArchive(Archive::Platinum), archiveWithMembers(12),
                             archiveWithMember5Of400Bytes(), "CPUJ"),
        Archive::Platinum);
}

void tst_EncounterFile::writeRecord_reachesOnlyTheGamesArchive() {
    QFETCH(QByteArray, image);
    QFETCH(qulonglong, start);

    write(fromBytes(image));
    const EncounterFile found = identify();
    // Record 140, at archive byte 60876. Each game's archive has the same length, so this block
    // would be valid in the wrong one too.
    constexpr std::int32_t Block = 1516 + 424 * 140;
    std::vector<std::uint8_t> expected = fromBytes(image);
    {
        const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
        const RecordBytes before = found.readRecord(*file, Block);
        RecordBytes after = before;
        // Adding one and casting back turns 255 into 0, so the byte differs from the old one in
        // each case.
        after[0] = static_cast<std::uint8_t>(before[0] + 1);
        after[8] = static_cast<std::uint8_t>(before[8] + 1);
        QVERIFY(found.writeRecord(*file, Block, before, after));
        expected[start + Block] = after[0];
        expected[start + Block + 8] = after[8];
    }

    QCOMPARE(found.archiveStart, std::uint64_t{start});
    // The whole image is compared, so a byte changed in another game's archive would fail the test
    // as surely as a wrong one in its own.
    QCOMPARE(onDisk(), expected);
}

void tst_EncounterFile::refusesAFileOfAnotherLength() {
    (void)writeKind(EncounterFile::Kind::Archive);
    const EncounterFile found = identify();
    std::vector<std::uint8_t> longer = onDisk();
    // Four zero bytes are added at the end, which leaves the signature as it was. Only the length,
    // 79112 instead of 79108, tells that the file is no longer the one identified.
    longer.insert(longer.end(), 4, 0);
    write(longer);
    const auto system = FileAccess::system().open(filePath(), Mode::ReadWrite);
    CountingFile file(*system);
    RecordBytes after{};
    // All bytes differ from the zeros passed as the old record, so there is something to write and
    // the refusal is not just a case of nothing to do.
    after.fill(0x42);

    const auto reading = archiveErrorOf([&] { (void)found.readRecord(file, 1516); });
    const auto writing =
        archiveErrorOf([&] { (void)found.writeRecord(file, 1516, RecordBytes{}, after); });

    for (const auto& error : {reading, writing}) {
        QCOMPARE(reasonOf(error), u"it is 79112 bytes long now, not 79108 as when it was opened; "
                                  u"it was changed by another program");
    }
    // The length is checked before any byte is read or written, so a changed file gives away no
    // stale record and receives no bytes.
    QVERIFY(file.reads.empty());
    QVERIFY(file.writes.empty());
    QCOMPARE(onDisk(), longer);
}

} // namespace fernwick

QTEST_GUILESS_MAIN(fernwick::tst_EncounterFile)
#include "tst_EncounterFile.moc"
