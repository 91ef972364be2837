// The check of an encounter archive: the fixture's real archive passes, alone
// and inside a larger file; every broken field of its header, its sections and
// its members is refused with what is wrong; and the check reads only the
// header and the BTAF.
#include "data/files/MemoryFile.h"
#include "data/formats/NarcArchive.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/CountingFile.h"
#include "tests/support/FixtureArchive.h"

#include <QTest>
#include <filesystem>

namespace fernwick {

namespace {

namespace fs = std::filesystem;

// A label only, as the bytes come from FixtureArchive. The same value goes to MemoryFile and to
// check, so that refuses can compare it with the path the error carries.
const fs::path Path = "archives/d_enc_data.narc";
// 8 * 183 is 1464, so this is 1492: the length of what signature() returns, and also the offset at
// which the BTNF starts in the rows below.
constexpr std::size_t SignatureLength = 16 + 12 + 8 * 183; // the header and the whole BTAF

// Gives the low `width` bytes of value, lowest first, as the archive stores its numbers: le(79000,
// 4) is 98 34 01 00. The width must stay at 4 or below, since a shift by 32 or more bits is
// undefined for a 32-bit value.
QByteArray le(std::uint32_t value, int width) {
    QByteArray bytes;
    for (int i = 0; i < width; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return bytes;
}

// An empty optional becomes a text that no row expects, so a check that wrongly passes fails the
// comparison with a readable message instead of dereferencing nothing.
QString reasonOf(const std::optional<ArchiveError>& error) {
    return error ? QString::fromStdString(error->reason()) : QStringLiteral("(no error)");
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name plus
// _data, running it once for each row that one adds. Renaming one of a pair without the other
// leaves the test without its columns.
class tst_NarcArchive : public QObject {
    Q_OBJECT

private slots:
    void checksTheFixtureArchive();
    void checksAnArchiveInsideALargerFile();
    void readsOnlyTheHeaderAndTheBtaf();
    void refuses_data();
    void refuses();
    void sectionCutByTheArchivesEnd_data();
    void sectionCutByTheArchivesEnd();
    void subjectNamesTheArchive();
};

void tst_NarcArchive::checksTheFixtureArchive() {
    const FixtureArchive fixture;
    MemoryFile file(fixture.bytes(), Path);

    const NarcArchive archive = NarcArchive::check(file, Path, 0, file.size());

    QCOMPARE(archive.signature(),
             std::vector<std::uint8_t>(fixture.bytes().begin(),
                                       fixture.bytes().begin() + SignatureLength));
}

void tst_NarcArchive::checksAnArchiveInsideALargerFile() {
    const FixtureArchive fixture;
    // Filler before and after the archive, 1000 + 79108 + 500 = 80608 bytes in all. The two values
    // differ from each other and from zero, so bytes taken from outside the archive would show up
    // in the signature.
    std::vector<std::uint8_t> bytes(1000, 0xA5);
    bytes.insert(bytes.end(), fixture.bytes().begin(), fixture.bytes().end());
    bytes.insert(bytes.end(), 500, 0x5A);
    MemoryFile file(bytes, Path);
    const auto length = static_cast<std::uint64_t>(FixtureArchive::FileLength);

    const NarcArchive archive = NarcArchive::check(file, Path, 1000, length);
    // Four bytes late, the range still fits in the file (1004 + 79108 = 80112), so it is the tag
    // that fails: the check meets the byte-order mark and version, which the message shows as
    // escapes because they are not printable.
    const auto shifted =
        archiveErrorOf([&] { (void)NarcArchive::check(file, Path, 1004, length); });
    // The filler leaves room for four more bytes, so only the header's own length, 79108, can
    // contradict the length passed in.
    const auto longer =
        archiveErrorOf([&] { (void)NarcArchive::check(file, Path, 1000, length + 4); });
    // 1000 + 79108 + 501 is 80609, one byte more than the file holds. The header's length is wrong
    // for this range too, but the reason expected is the end of the file, so that test has to come
    // first.
    const auto pastTheFile =
        archiveErrorOf([&] { (void)NarcArchive::check(file, Path, 1000, length + 501); });

    QCOMPARE(archive.signature(),
             std::vector<std::uint8_t>(fixture.bytes().begin(),
                                       fixture.bytes().begin() + SignatureLength));
    QCOMPARE(reasonOf(shifted), u"it is not an encounter archive of Diamond, Pearl or Platinum: it starts "
                                u"with \\xFE\\xFF\\x00\\x01, not NARC.");
    QCOMPARE(reasonOf(longer),
             u"it is not an encounter archive of Diamond, Pearl or Platinum: its header gives its length "
             u"as 79108 bytes, but it is 79112 bytes long.");
    QCOMPARE(reasonOf(pastTheFile), u"it is not an encounter archive of Diamond, Pearl or Platinum: it would "
                                    u"run past the end of the file, which is 80608 bytes long.");
}

void tst_NarcArchive::readsOnlyTheHeaderAndTheBtaf() {
    MemoryFile memory(FixtureArchive().bytes(), Path);
    CountingFile file(memory);

    (void)NarcArchive::check(file, Path, 0, memory.size());

    // The header, the BTAF, and the heads of BTNF and GMIF: nothing of the members.
    QCOMPARE(file.bytesRead(), std::uint64_t{SignatureLength + 8 + 8});
    // Byte 1516 is where member 0 starts: 1492 for the BTNF, 1508 for the GMIF, then the GMIF's
    // head of 8 bytes. The 8 bytes of BTNF content from 1500 to 1508 lie below this bound but are
    // not in the sum above.
    for (const CountingFile::Call& read : file.reads) {
        QVERIFY2(read.offset + read.length <= 1516, qPrintable(QString::number(read.offset)));
    }
}

void tst_NarcArchive::refuses_data() {
    QTest::addColumn<int>("at");           // where the archive's bytes are replaced
    QTest::addColumn<QByteArray>("bytes"); // by these
    QTest::addColumn<qint64>("length");    // then it is cut to this length; -1 keeps it
    QTest::addColumn<QString>("what");

    // Member i's entry in the BTAF: u32 start at 28 + 8 * i, u32 end at 32 + 8 * i.
    QTest::newRow("magic") << 0 << QByteArray("NARD") << qint64{-1}
                           << QStringLiteral("it starts with NARD, not NARC");
    QTest::newRow("byte-order mark swapped")
        << 4 << QByteArray("\xFF\xFE") << qint64{-1}
        << QStringLiteral("its byte-order mark is the bytes FF FE, not FE FF");
    QTest::newRow("version") << 6 << le(0x0101, 2) << qint64{-1}
                             << QStringLiteral("its version is 0x0101, not 0x0100");
    QTest::newRow("file size in the header")
        << 8 << le(79000, 4) << qint64{-1}
        << QStringLiteral("its header gives its length as 79000 bytes, but it is 79108 bytes long");
    // No bytes are replaced; only the cut matters. The header still says 79108, and this is
    // reported before the BTAF that the cut also damages.
    QTest::newRow("cut short")
        << 0 << QByteArray() << qint64{1000}
        << QStringLiteral("its header gives its length as 79108 bytes, but it is 1000 bytes long");
    // Ten bytes hold the tag and the length only in part, so the size has to be tested before any
    // header field is read.
    QTest::newRow("shorter than a header")
        << 0 << QByteArray() << qint64{10}
        << QStringLiteral("it is 10 bytes long, shorter than a NARC header");
    QTest::newRow("header size") << 12 << le(0x20, 2) << qint64{-1}
                                 << QStringLiteral("its header size is 32, not 16");
    QTest::newRow("section count")
        << 14 << le(4, 2) << qint64{-1} << QStringLiteral("it has 4 sections, not 3");
    QTest::newRow("BTAF tag") << 16 << QByteArray("BTAX") << qint64{-1}
                              << QStringLiteral("its first section is BTAX, not BTAF");
    QTest::newRow("12 members") << 24 << le(12, 2) << qint64{-1}
                                << QStringLiteral("it holds 12 members, not 183");
    QTest::newRow("184 members") << 24 << le(184, 2) << qint64{-1}
                                 << QStringLiteral("it holds 184 members, not 183");
    // Four bytes more than 12 + 8 * 183 = 1476. The count stays 183, so only the section's size is
    // wrong.
    QTest::newRow("BTAF size")
        << 20 << le(1480, 4) << qint64{-1}
        << QStringLiteral("its BTAF is 1480 bytes long, not the 1476 that 183 members take");
    // Only the end changes: the member starts at 424 * 5 = 2120 and now ends at 2520, which makes
    // 400 bytes.
    QTest::newRow("member 5 short") << 32 + 8 * 5 << le(424 * 5 + 400, 4) << qint64{-1}
                                    << QStringLiteral("member 5 is 400 bytes long, not 424");
    // The last member, one byte too long: 77593 - 77168 = 425. This shows that the check reaches
    // the last entry and allows no slack.
    QTest::newRow("member 182 long") << 32 + 8 * 182 << le(424 * 183 + 1, 4) << qint64{-1}
                                     << QStringLiteral("member 182 is 425 bytes long, not 424");
    // Start and end both move by 4, so the length stays 424 and only the position can give it
    // away: 1516 + 2124 = 3640 instead of 1516 + 2120 = 3636.
    QTest::newRow("member 5 moved")
        << 28 + 8 * 5 << le(424 * 5 + 4, 4) + le(424 * 6 + 4, 4) << qint64{-1}
        << QStringLiteral("member 5 starts at byte 3640 of the archive, not at byte 3636");
    // Both entries keep the right length and together cover the same bytes, so only a check of
    // each member's own place finds the swap: 1516 + 424 = 1940.
    QTest::newRow("members 0 and 1 swapped")
        << 28 << le(424, 4) + le(848, 4) + le(0, 4) + le(424, 4) << qint64{-1}
        << QStringLiteral("member 0 starts at byte 1940 of the archive, not at byte 1516");
    // The start is wrong too, yet the order of the two ends is what must be reported. Subtracted
    // as unsigned numbers, 0 - 424 would wrap to a huge length.
    QTest::newRow("member 0 ends before it starts")
        << 28 << le(424, 4) + le(0, 4) << qint64{-1}
        << QStringLiteral("member 0 ends before it starts");
    QTest::newRow("BTNF tag") << 1492 << QByteArray("BTNX") << qint64{-1}
                              << QStringLiteral("its second section is BTNX, not BTNF");
    // In 32 bits 1492 + 4294967280 wraps to 1476, which looks as if it lay inside the archive. The
    // row holds the check to a sum that cannot wrap.
    QTest::newRow("BTNF past the end")
        << 1496 << le(0xFFFFFFF0, 4) << qint64{-1}
        << QStringLiteral(
               "its BTNF (the 4294967280 bytes from byte 1492) runs past its end at byte 79108");
    QTest::newRow("BTNF shorter than its head")
        << 1496 << le(4, 4) << qint64{-1}
        << QStringLiteral("its BTNF is 4 bytes long, shorter than the 8 bytes of a section's head");
    // The explicit length 4 is needed, because QByteArray would otherwise stop at the zero byte
    // and replace only three bytes.
    QTest::newRow("GMIF tag") << 1508 << QByteArray("GMI\0", 4) << qint64{-1}
                              << QStringLiteral("its third section is GMI\\x00, not GMIF");
    // The right size is 79108 - 1508 = 77600; this one ends four bytes early. The GMIF must reach
    // the archive's end exactly, not merely stay inside it.
    QTest::newRow("GMIF short of the end")
        << 1512 << le(77596, 4) << qint64{-1}
        << QStringLiteral("its GMIF (the 77596 bytes from byte 1508) does not end where the "
                          "archive does, at byte 79108");
}

void tst_NarcArchive::refuses() {
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, length);
    QFETCH(QString, what);

    std::vector<std::uint8_t> archive = FixtureArchive().bytes();
    // Overwrites in place and does not grow the vector, so a row's `at` plus its bytes must stay
    // within the full archive. The cut comes afterwards for the same reason.
    std::copy(bytes.begin(), bytes.end(), archive.begin() + at);
    if (length >= 0) {
        archive.resize(static_cast<std::size_t>(length));
    }
    MemoryFile file(archive, Path);

    const auto error =
        archiveErrorOf([&] { (void)NarcArchive::check(file, Path, 0, file.size()); });

    QCOMPARE(reasonOf(error), "it is not an encounter archive of Diamond, Pearl or Platinum: " + what + ".");
    // Reached only with an error present: QCOMPARE leaves the function when it fails, and an empty
    // optional has already failed the line above.
    QCOMPARE(error->path(), Path);
}

void tst_NarcArchive::sectionCutByTheArchivesEnd_data() {
    QTest::addColumn<int>("length"); // of the archive, which its header gives as well
    QTest::addColumn<QString>("what");
    // Each length ends inside the part named: the BTAF's head would run from 16 to 28, its entries
    // from 28 to 1492, the BTNF's head from 1492 to 1500 and the GMIF's from 1508 to 1516.
    QTest::newRow("inside the BTAF's head")
        << 20 << QStringLiteral("its BTAF (the 12 bytes from byte 16) runs past its end at byte 20");
    QTest::newRow("inside the BTAF's entries")
        << 1000 << QStringLiteral("its BTAF (the 1464 bytes from byte 28) runs past its end at byte 1000");
    QTest::newRow("inside the BTNF's head")
        << 1496 << QStringLiteral("its BTNF (the 8 bytes from byte 1492) runs past its end at byte 1496");
    QTest::newRow("inside the GMIF's head")
        << 1512 << QStringLiteral("its GMIF (the 8 bytes from byte 1508) runs past its end at byte 1512");
}

// An archive inside a larger file (as in a ROM) whose header gives its length
// right, cut inside a section: the bytes that follow in the file belong to
// something else and are never read as the section's.
void tst_NarcArchive::sectionCutByTheArchivesEnd() {
    QFETCH(int, length);
    QFETCH(QString, what);

    std::vector<std::uint8_t> bytes = FixtureArchive().bytes();
    const QByteArray size = le(static_cast<std::uint32_t>(length), 4);
    // Without the new length at byte 8 the check would stop at the mismatch with the header and
    // never come to the section. The file itself keeps all its bytes, so a bound taken from the
    // file instead of the archive would let these rows pass.
    std::copy(size.begin(), size.end(), bytes.begin() + 8);
    MemoryFile file(bytes, Path);

    const auto error = archiveErrorOf(
        [&] { (void)NarcArchive::check(file, Path, 0, static_cast<std::uint64_t>(length)); });

    QCOMPARE(reasonOf(error), "it is not an encounter archive of Diamond, Pearl or Platinum: " + what + ".");
}

void tst_NarcArchive::subjectNamesTheArchive() {
    std::vector<std::uint8_t> archive = FixtureArchive().bytes();
    // Replaces the low byte of the member count. 183 fits in one byte, so the high byte at 25 is
    // already zero and the count becomes 12.
    archive[24] = 12;
    MemoryFile file(archive, Path);

    // The last argument takes the place of the "it" that opens the reasons in the other tests; the
    // rest of the sentence stays the same.
    const auto error = archiveErrorOf([&] {
        (void)NarcArchive::check(file, Path, 0, file.size(), "it is a DS ROM, but its a/b.narc");
    });

    QCOMPARE(reasonOf(error), u"it is a DS ROM, but its a/b.narc is not an encounter archive of "
                              u"Diamond, Pearl or Platinum: it holds 12 "
                              u"members, not 183.");
}

} // namespace fernwick

// Makes a main without a GUI application, so the test needs no display. The moc file is included
// here because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(fernwick::tst_NarcArchive)
#include "tst_NarcArchive.moc"
