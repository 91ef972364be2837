// The journal's bytes and the rules for using one: its layout, every way a
// journal can be cut, damaged or forged, and which state of the file lets a
// journal finish its write there.
#include "data/files/JournalFormat.h"

#include "data/files/LittleEndian.h"

#include <QTest>
#include <vector>

using namespace fernwick;
using namespace fernwick::JournalFormat;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The term i / 251 keeps the bytes from repeating after 256 places, where i * 7 wraps round: byte
// 0 is start, byte 256 is start + 1. Bytes one 4096-byte page apart differ by 16 or 17, so a
// checksum or copy taken from the wrong page shows.
Bytes counting(std::size_t length, std::uint8_t start) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(start + i * 7 + i / 251);
    }
    return bytes;
}

// The range from + count must not pass the end of bytes.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// The low word comes first. The high word is widened to 64 bits before the shift, since a 32-bit
// value cannot be shifted by 32.
std::uint64_t get64(const Bytes& bytes, std::size_t at) {
    return std::uint64_t{LittleEndian::read32(bytes, at)} | std::uint64_t{LittleEndian::read32(bytes, at + 4)} << 32;
}

void set64(Bytes& bytes, std::size_t at, std::uint64_t value) {
    LittleEndian::write(bytes, at, 4, static_cast<std::uint32_t>(value));
    LittleEndian::write(bytes, at + 4, 4, static_cast<std::uint32_t>(value >> 32));
}

// The head's and the whole journal's checksums made again after a change, as a
// forger would.
Bytes resealed(Bytes journal) {
    // The head's checksum goes in first because it lies among the bytes the closing checksum
    // covers; the other way round, the closing one would be out of date at once.
    LittleEndian::write(journal, 56, 4, crc32(std::span(journal).first(56)));
    LittleEndian::write(journal, journal.size() - 4, 4, crc32(std::span(journal).first(journal.size() - 4)));
    return journal;
}

constexpr qint64 Second = 1'000'000'000;
constexpr qint64 Modified = 1'767'000'000 * Second;
// Times are in nanoseconds. The journal is made three seconds after the file's last change, which
// leaves room for test times that fall between the two.
constexpr qint64 Made = Modified + 3 * Second;
const FileIdentity File{true, 2049, 1'234'567, 20000, Modified};

// A write of two pieces into the file File describes, whose bytes are Old:
// 10,000 bytes from byte 1000 (three pages: 3096, 4096 and 2808 bytes) and 8
// bytes from byte 15000.
const Bytes Old = counting(20000, 3);
// Laid over Old at their offsets, NewA differs from it by 6 or 7 in each byte and NewB by 100, so
// no written byte can pass for an old one.
const Bytes NewA = counting(10000, 101);
const Bytes NewB = counting(8, 202);

// The pieces go in with the later offset first, so that the decode test can see them come back
// sorted. The entries of before must stand in the same order as the pieces they belong to. The
// result is 10,120 bytes: 60 of head, 10,028 for the first piece, 28 for the second and 4 of
// checksum.
Bytes twoPieceJournal(const FileIdentity& file = File) {
    const SpanWrite pieces[] = {{15000, NewB}, {1000, NewA}};
    const std::vector<Bytes> before = {slice(Old, 15000, 8), slice(Old, 1000, 10000)};
    return encode(file, Made, pieces, before);
}

} // namespace

// These let Form and Verdict be columns of the test tables; they must stand outside any namespace
// and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(fernwick::JournalFormat::Form)
Q_DECLARE_METATYPE(fernwick::JournalFormat::Verdict)

class tst_JournalFormat : public QObject {
    Q_OBJECT

private slots:
    void crc32IsZips();
    void journalLaysOutItsFileAndPieces();
    void decodeGivesBackWhatWasEncoded();
    // Qt Test does not run a slot ending in _data as a test: it calls it to fill the table for the
    // slot of the same name without the ending, which then runs once per row.
    void decodeTellsWhole_Cut_AndForeign_data();
    void decodeTellsWhole_Cut_AndForeign();
    void judgeFinishesOnlyWritesOfTheFileAsItWasLeft_data();
    void judgeFinishesOnlyWritesOfTheFileAsItWasLeft();
    void judgeOfACutJournal_data();
    void judgeOfACutJournal();
    void pagesTheWriteLeavesAsTheyWereShowNothingOfIt();
};

void tst_JournalFormat::crc32IsZips() {
    const std::string check = "123456789";
    // 0xCBF43926 is the published check value of the zip CRC-32 for these nine digits; size()
    // leaves the string's closing null out.
    QCOMPARE(crc32(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())), 0xCBF43926u);
    // Past the eight-byte steps: a length that leaves three bytes over.
    QCOMPARE(crc32(counting(4099, 0)), crc32(counting(4099, 0)));
    // Starting from 1 instead of 0 changes all 4099 bytes, the three left over included.
    QVERIFY(crc32(counting(4099, 0)) != crc32(counting(4099, 1)));
}

void tst_JournalFormat::journalLaysOutItsFileAndPieces() {
    // Numbers that fill all eight bytes, so that each half lands in its place.
    const FileIdentity file{true, 0x0102030405060708, 0x8899AABBCCDDEEFF, 20000, 0x1122334455667788};
    // The piece covers bytes 3000 to 11999 of the file and so touches three pages, the first and
    // last of them in part: 1096 + 4096 + 3808 = 9000.
    const Bytes before = slice(Old, 3000, 9000);
    const Bytes bytes = counting(9000, 200);
    const SpanWrite piece{3000, bytes};
    const Bytes journal = encode(file, 0x7FEEDDCCBBAA9988, std::span(&piece, 1), std::vector<Bytes>{before});

    // Head, then the piece's offset and length, three page checksums of four bytes, its new bytes,
    // and the closing checksum: 9092 bytes in all.
    QCOMPARE(journal.size(), std::size_t{60 + 16 + 3 * 4 + 9000 + 4});
    QCOMPARE(slice(journal, 0, 4), (Bytes{'F', 'W', 'J', '2'}));
    QCOMPARE(slice(journal, 4, 8), (Bytes{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    QCOMPARE(slice(journal, 12, 8), (Bytes{0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88}));
    // 20000 is 0x4E20, low byte first.
    QCOMPARE(slice(journal, 20, 8), (Bytes{0x20, 0x4E, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(slice(journal, 28, 8), (Bytes{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
    QCOMPARE(slice(journal, 36, 8), (Bytes{0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x7F}));
    QCOMPARE(LittleEndian::read32(journal, 44), 1u);
    // This length counts what lies between the head and the closing checksum, and neither of those
    // two.
    QCOMPARE(get64(journal, 48), std::uint64_t{16 + 12 + 9000});
    QCOMPARE(LittleEndian::read32(journal, 56), crc32(std::span(journal).first(56)));
    QCOMPARE(get64(journal, 60), std::uint64_t{3000});
    QCOMPARE(get64(journal, 68), std::uint64_t{9000});
    // The old bytes page by page of the file: up to byte 4096, to 8192, to the end.
    QCOMPARE(LittleEndian::read32(journal, 76), crc32(std::span(before).subspan(0, 1096)));
    QCOMPARE(LittleEndian::read32(journal, 80), crc32(std::span(before).subspan(1096, 4096)));
    QCOMPARE(LittleEndian::read32(journal, 84), crc32(std::span(before).subspan(5192, 3808)));
    QCOMPARE(slice(journal, 88, 9000), bytes);
    // The closing checksum covers all that comes before it, the head and the head's own checksum
    // included.
    QCOMPARE(LittleEndian::read32(journal, journal.size() - 4), crc32(std::span(journal).first(journal.size() - 4)));
}

void tst_JournalFormat::decodeGivesBackWhatWasEncoded() {
    const Decoded decoded = decode(twoPieceJournal());
    QCOMPARE(decoded.form, Form::Whole);
    QCOMPARE(decoded.journal.file, File);
    QCOMPARE(decoded.journal.made, std::int64_t{Made});
    // In the order of their offsets.
    QCOMPARE(decoded.journal.pieces.size(), std::size_t{2});
    QCOMPARE(decoded.journal.pieces[0].offset, std::uint64_t{1000});
    QCOMPARE(decoded.journal.pieces[0].bytes, NewA);
    // Pages are counted from the start of the file, not of the piece, so the first checksum stops
    // at byte 4096 after 3096 bytes.
    QCOMPARE(decoded.journal.pieces[0].oldPages,
             (std::vector<std::uint32_t>{crc32(std::span(Old).subspan(1000, 3096)),
                                         crc32(std::span(Old).subspan(4096, 4096)),
                                         crc32(std::span(Old).subspan(8192, 2808))}));
    QCOMPARE(decoded.journal.pieces[1].offset, std::uint64_t{15000});
    QCOMPARE(decoded.journal.pieces[1].bytes, NewB);
}

// The why column holds a part of the reason decode gives, as the test looks for it inside the
// whole text.
void tst_JournalFormat::decodeTellsWhole_Cut_AndForeign_data() {
    QTest::addColumn<Bytes>("journal");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("why");

    const Bytes whole = twoPieceJournal();
    const auto cut = [&](std::size_t keep) { return slice(whole, 0, keep); };
    // Flips one bit and leaves the checksums as they were, so that they no longer agree with the
    // bytes.
    const auto changed = [&](std::size_t at) {
        Bytes journal = whole;
        journal[at] ^= 0x10;
        return journal;
    };
    QTest::newRow("whole") << whole << Form::Whole << "";
    QTest::newRow("empty") << Bytes{} << Form::Empty << "";
    QTest::newRow("magic only") << cut(4) << Form::Foreign << "its head is cut short";
    QTest::newRow("head cut") << cut(59) << Form::Foreign << "its head is cut short";
    // Byte 14 is covered by the head's checksum. A head that fails it is treated like one cut
    // short, since nothing it says can be relied on.
    QTest::newRow("a byte of the head damaged") << changed(14) << Form::Foreign << "its head is cut short";
    // The 60 bytes of the head are the least that makes a journal Cut instead of Foreign: from
    // there on it can name its file.
    QTest::newRow("head only") << cut(60) << Form::Cut << "";
    QTest::newRow("bytes cut") << cut(4096) << Form::Cut << "";
    QTest::newRow("checksum cut") << cut(whole.size() - 1) << Form::Cut << "";
    // The length is right here and the closing checksum fails, which counts as Cut just as missing
    // bytes do.
    QTest::newRow("a byte of a piece damaged") << changed(500) << Form::Cut << "";
    QTest::newRow("the checksum damaged") << changed(whole.size() - 2) << Form::Cut << "";

    Bytes longer = whole;
    longer.push_back(0);
    QTest::newRow("a byte more") << longer << Form::Foreign << "more bytes than its head gives it";
    // With both checksums good again, the length alone gives it away: 10,121 bytes where the head
    // accounts for 10,120.
    QTest::newRow("a byte more, sealed again") << resealed(longer) << Form::Foreign << "more bytes than its head";

    Bytes magic = whole;
    magic[3] = '3';
    // Sealed again, so that the refusal comes from the version and not from a failed checksum.
    QTest::newRow("another version's, sealed") << resealed(magic) << Form::Foreign << "another version";
    magic[0] = 'X';
    QTest::newRow("another magic, sealed") << resealed(magic) << Form::Foreign << "does not start as a journal";
    // A journal of the first version: "FWJ1", the length, the offset, the count, 8 bytes, a checksum.
    Bytes first = {'F', 'W', 'J', '1'};
    for (const std::uint64_t value : {std::uint64_t{20000}, std::uint64_t{0}, std::uint64_t{8}}) {
        first.resize(first.size() + 8);
        set64(first, first.size() - 8, value);
    }
    first.insert(first.end(), 8, 0xEE);
    first.resize(first.size() + 4);
    LittleEndian::write(first, first.size() - 4, 4, crc32(std::span(first).first(first.size() - 4)));
    // This journal is 40 bytes long, less than the present head, yet the reason must be its
    // version: decode has to look at the magic before it finds the head too short.
    QTest::newRow("the first version's") << first << Form::Foreign << "another version";

    // The second piece (8 bytes from 15000) against files of other lengths.
    Bytes shorter = whole;
    // Byte 20 of the head holds the file's length. The piece ends at 15000 + 8 = 15008, so that
    // length just fits and 15007 is one byte too few.
    set64(shorter, 20, 15008);
    QTest::newRow("the last piece ends at the file's end") << resealed(shorter) << Form::Whole << "";
    set64(shorter, 20, 15007);
    QTest::newRow("the last piece ends past the file's end")
        << resealed(shorter) << Form::Foreign << "do not fit the file";
    // The piece's offset is now larger than the length, where an unsigned length minus offset
    // would wrap to a huge number. The first piece, ending at 11000, still fits.
    set64(shorter, 20, 14000);
    QTest::newRow("the last piece starts past the file's end")
        << resealed(shorter) << Form::Foreign << "do not fit the file";

    Bytes overlapping = whole;
    // The first piece ends at 11000. From 10999 the eight bytes still lie within one page, so the
    // piece keeps its single page checksum and the overlap is all that is wrong.
    set64(overlapping, 60 + 16 + 12 + 10000, 10999); // the second piece's offset, one byte into the first
    QTest::newRow("pieces overlapping") << resealed(overlapping) << Form::Foreign << "do not fit the file";
    Bytes fewer = whole;
    LittleEndian::write(fewer, 44, 4, 1);
    // Read as one piece, the journal has the second piece's 28 bytes left over; read as three, it
    // runs out before the third.
    QTest::newRow("fewer pieces than it holds") << resealed(fewer) << Form::Foreign << "do not fit the file";
    LittleEndian::write(fewer, 44, 4, 3);
    QTest::newRow("more pieces than it holds") << resealed(fewer) << Form::Foreign << "do not fit the file";
    Bytes none = slice(whole, 0, 60);
    LittleEndian::write(none, 44, 4, 0);
    set64(none, 48, 0);
    // Room for the closing checksum, which resealed fills in. The journal then agrees with itself
    // throughout and is refused for having nothing to write.
    none.resize(64);
    QTest::newRow("no piece") << resealed(none) << Form::Foreign << "do not fit the file";
}

void tst_JournalFormat::decodeTellsWhole_Cut_AndForeign() {
    QFETCH(Bytes, journal);
    QFETCH(Form, form);
    QFETCH(QString, why);
    const Decoded decoded = decode(journal);
    QCOMPARE(decoded.form, form);
    QVERIFY2(QString::fromStdString(decoded.why).contains(why), decoded.why.c_str());
    if (form == Form::Cut) {
        // Its head still says which file it was written for.
        QCOMPARE(decoded.journal.file, File);
    }
}

// The rows show the rule. A page of a piece must hold all its old bytes or all its new ones, or
// the verdict is BytesChanged. One page already new is enough to finish, whatever the time; with
// all pages old, the modification time has to lie near the journal's making.
void tst_JournalFormat::judgeFinishesOnlyWritesOfTheFileAsItWasLeft_data() {
    QTest::addColumn<Bytes>("file");    // the whole file as it is now
    QTest::addColumn<qint64>("modified"); // its modification time now
    QTest::addColumn<Verdict>("verdict");

    // Here at is where the part begins in the file and from counts within the part: at 1000 with
    // from 3096, copying starts at byte 4096 of the file.
    const auto with = [](Bytes bytes, std::size_t at, const Bytes& part, std::size_t from, std::size_t count) {
        std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(from), count,
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + from));
        return bytes;
    };
    const Bytes firstPage = with(Old, 1000, NewA, 0, 3096);
    // 3096 + 4096 = 7192, which ends the second page at byte 8192 of the file.
    const Bytes twoPages = with(Old, 1000, NewA, 0, 7192);
    const Bytes firstPiece = with(Old, 1000, NewA, 0, 10000);
    const Bytes both = with(firstPiece, 15000, NewB, 0, 8);
    const qint64 later = Made + 3600 * Second;

    QTest::newRow("not begun, nothing since") << Old << Modified << Verdict::Finish;
    QTest::newRow("not begun, its write starting") << Old << Made + Second / 100 << Verdict::Finish;
    // The time is one second before the journal was made but two after Modified, as a file clock
    // running behind could give it.
    QTest::newRow("not begun, a coarse clock") << Old << Made - Second << Verdict::Finish;
    QTest::newRow("its bytes as before, the file written an hour after") << Old << later << Verdict::BytesChanged;
    QTest::newRow("its bytes as before, a time from long before") << Old << Modified - 3600 * Second
                                                                   << Verdict::BytesChanged;
    QTest::newRow("its first page written") << firstPage << later << Verdict::Finish;
    QTest::newRow("two pages written") << twoPages << later << Verdict::Finish;
    // The first page is still old and the second new: pages may reach the disk in any order.
    QTest::newRow("a page in the middle written") << with(Old, 1000, NewA, 3096, 4096) << later
                                                  << Verdict::Finish;
    QTest::newRow("one piece written, one not") << firstPiece << later << Verdict::Finish;
    QTest::newRow("only the other piece written") << with(Old, 15000, NewB, 0, 8) << later << Verdict::Finish;
    QTest::newRow("all written") << both << later << Verdict::Finish;
    // 3000 of the first page's 3096 bytes are new, so the page matches neither its old checksum
    // nor the journal's bytes.
    QTest::newRow("a page half written") << with(Old, 1000, NewA, 0, 3000) << later << Verdict::BytesChanged;
    QTest::newRow("a page of a written piece changed since") << with(both, 9000, Bytes{0}, 0, 1) << later
                                                             << Verdict::BytesChanged;
    QTest::newRow("the small piece changed since") << with(Old, 15003, Bytes{0xAB}, 0, 1) << Modified
                                                   << Verdict::BytesChanged;
    // Byte 999 is just before the first piece. The test hands judge the pieces' own ranges, so a
    // change there cannot count against the write.
    QTest::newRow("a byte just outside a piece changed") << with(both, 999, Bytes{0xAB}, 0, 1) << later
                                                         << Verdict::Finish;
}

void tst_JournalFormat::judgeFinishesOnlyWritesOfTheFileAsItWasLeft() {
    QFETCH(Bytes, file);
    QFETCH(qint64, modified);
    QFETCH(Verdict, verdict);
    const Decoded found = decode(twoPieceJournal());
    QCOMPARE(found.form, Form::Whole);
    FileIdentity now = File;
    now.modified = modified;
    // The bytes now in the file, one entry per piece in the decoded order of offsets, not the
    // order given to encode.
    const std::vector<Bytes> current = {slice(file, 1000, 10000), slice(file, 15000, 8)};
    QCOMPARE(judge(found, now, current), verdict);

    // The same state on another file, or at another length, is never finished.
    FileIdentity other = now;
    // These checks run for all rows, also those whose bytes have changed, so the file's identity
    // and length must be settled before its bytes are compared.
    other.inode += 1;
    QCOMPARE(judge(found, other, current), Verdict::OtherFile);
    other = now;
    other.device += 1;
    QCOMPARE(judge(found, other, current), Verdict::OtherFile);
    other = now;
    other.size += 1;
    QCOMPARE(judge(found, other, current), Verdict::LengthChanged);
}

void tst_JournalFormat::judgeOfACutJournal_data() {
    QTest::addColumn<qint64>("modified");
    QTest::addColumn<Verdict>("verdict");
    // An unchanged time means the write had not reached the file, so the unfinished journal can
    // go; a later time means the file may hold part of a write that this journal can no longer
    // complete.
    QTest::newRow("the file as the journal found it") << qint64{Modified} << Verdict::Drop;
    QTest::newRow("the file written since") << qint64{Made + Second / 100} << Verdict::Damaged;
}

void tst_JournalFormat::judgeOfACutJournal() {
    QFETCH(qint64, modified);
    QFETCH(Verdict, verdict);
    const Bytes whole = twoPieceJournal();
    // 5000 of 10,120 bytes: the head is whole, the first piece is not.
    const Decoded found = decode(slice(whole, 0, 5000));
    QCOMPARE(found.form, Form::Cut);
    FileIdentity now = File;
    now.modified = modified;
    // No current bytes are passed, as the verdict on a cut journal rests on the head and the
    // file's identity and time.
    QCOMPARE(judge(found, now, {}), verdict);
    now.inode += 1;
    QCOMPARE(judge(found, now, {}), Verdict::OtherFile);
}

void tst_JournalFormat::pagesTheWriteLeavesAsTheyWereShowNothingOfIt() {
    // A write over two pages whose first it leaves as it was.
    Bytes bytes = slice(Old, 0, 8192);
    // Byte 5000 lies in the second page, and flipping all its bits makes sure it changes. The
    // first page is then the same before and after the write.
    bytes[5000] ^= 0xFF;
    const SpanWrite piece{0, bytes};
    const Decoded found = decode(encode(File, Made, std::span(&piece, 1), std::vector<Bytes>{slice(Old, 0, 8192)}));
    FileIdentity now = File;
    now.modified = Made + 3600 * Second;
    // The file as before, written an hour after: the write had not begun, and
    // another program changed the file.
    QCOMPARE(judge(found, now, std::vector<Bytes>{slice(Old, 0, 8192)}), Verdict::BytesChanged);
    // The second page now holds its new bytes, which does show the write, and the late time no
    // longer matters.
    QCOMPARE(judge(found, now, std::vector<Bytes>{bytes}), Verdict::Finish);
}

// The test class is declared in this source file, so moc's output for it has to be included below;
// without it the class's meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(tst_JournalFormat)
#include "tst_JournalFormat.moc"
