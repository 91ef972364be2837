/*
 * Checks the number and hex text helpers of HexFunctions against worked values, on plain values,
 * on a record in memory and on a file on disk. QTest runs a test once for each row that the
 * function of the same name ending in _data adds. Tests that write to a record start from
 * fillerRecord and compare all of it, so a stray byte shows as well as a wrong one. For the file
 * tests, init writes a fresh archive before each row. No test changes archive_, so it gives the
 * untouched bytes to compare the disk with.
 */
#include "data/formats/EncounterFile.h"
#include "tests/support/HexFunctions.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/ReadOnlyFile.h"
#include "tests/support/FixtureArchive.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

using namespace fernwick;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using HexFunctions::UInt128;

// A record's bytes as the editor holds them, each byte different from its
// neighbours so that a byte written in the wrong place shows.
RecordBytes fillerRecord() {
    RecordBytes record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = FixtureArchive::filler(static_cast<std::int64_t>(1516 + i));
    }
    return record;
}

// Takes the lowest digit off with each division and puts it in front: 255 gives 5, then 55, then
// 255. The loop tests at its end so that 0 still yields one digit.
QString decimal(UInt128 value) {
    QString text;
    do {
        text.prepend(QChar(u'0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

} // namespace


class tst_HexFunctions : public QObject {
    Q_OBJECT

private slots:
    void init();

    void hexDigits_data();
    void hexDigits();
    void writes_data();
    void writes();
    void writes_refuseTextThatIsNoWholeNumber_data();
    void writes_refuseTextThatIsNoWholeNumber();
    void reads_data();
    void reads();
    void readsAndWritesAtTheLastBytes();
    void outsideTheRecord_data();
    void outsideTheRecord();

    void writeHexString_outsideTheFile_data();
    void writeHexString_outsideTheFile();
    void writeHexString_missingFile();
    void writeHexString_readOnlyFile();

    void addHalfAndRound_data();
    void addHalfAndRound();
    void binToDec_data();
    void binToDec();
    void decToBin_data();
    void decToBin();
    void decToHex_data();
    void decToHex();
    void hexToDec_data();
    void hexToDec();
    void reverseHexBytes_data();
    void reverseHexBytes();
    void readHexString_data();
    void readHexString();
    void writeHexString_data();
    void writeHexString();
    void writeHexString_handlesEventsAfterEachByte();
    void writeHexString_refusesBeforeTheFirstByte_data();
    void writeHexString_refusesBeforeTheFirstByte();

private:
    [[nodiscard]] fs::path archivePath() const { return dir_.filePath("p_enc_data.narc").toStdString(); }
    [[nodiscard]] Bytes onDisk() const { return FixtureArchive::readFile(archivePath()); }
    // The archive written afresh for each test, and the bytes it holds.
    FixtureArchive archive_;
    QTemporaryDir dir_;
};

// QTest calls this before every data row as well as every plain test, so a row never sees what the
// row before it wrote or removed.
void tst_HexFunctions::init() {
    QVERIFY(dir_.isValid());
    archive_ = FixtureArchive();
    archive_.writeTo(archivePath());
}

void tst_HexFunctions::hexDigits_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("digits");

    QTest::newRow("255") << 255 << 2 << "FF";
    QTest::newRow("5, leading zero") << 5 << 2 << "05";
    // The value's digits follow eight zeros, and the last count characters are taken. For 10 that
    // text has 9 characters, fewer than the 12 asked for, so it comes back whole.
    QTest::newRow("10 with count 12: the whole text") << 10 << 12 << "00000000A";
    QTest::newRow("0x1234: higher digits cut off") << 0x1234 << 2 << "34";
    QTest::newRow("-1 as two's complement") << -1 << 4 << "FFFF";
    // Here the text is eight zeros and eight F, 16 characters, of which the last 12 are four zeros
    // and eight F.
    QTest::newRow("-1, all of it") << -1 << 12 << "0000FFFFFFFF";
    QTest::newRow("lowest 32-bit value") << std::numeric_limits<int>::min() << 8 << "80000000";
    QTest::newRow("0") << 0 << 2 << "00";
    QTest::newRow("count 0") << 0x1234 << 0 << "";
}

void tst_HexFunctions::hexDigits() {
    QFETCH(int, value);
    QFETCH(int, count);
    QFETCH(QString, digits);
    QCOMPARE(QString::fromStdString(HexFunctions::HexDigits(value, static_cast<std::uint8_t>(count))), digits);
}

void tst_HexFunctions::writes_data() {
    QTest::addColumn<bool>("word");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("byte 255") << false << "255" << QByteArray("\xFF");
    QTest::newRow("byte 5") << false << "5" << QByteArray("\x05");
    QTest::newRow("byte 100") << false << "100" << QByteArray("\x64");
    // 256 is 0x100, whose low byte is 0. The length is passed because a zero byte would otherwise
    // end the literal and leave an empty array.
    QTest::newRow("byte 256 keeps the low bits") << false << "256" << QByteArray("\x00", 1);
    // 300 is 0x12C, and the low byte 2C stays.
    QTest::newRow("byte 300") << false << "300" << QByteArray("\x2C");
    QTest::newRow("byte -1") << false << "-1" << QByteArray("\xFF");
    QTest::newRow("byte +7") << false << "+7" << QByteArray("\x07");
    QTest::newRow("byte 007") << false << "007" << QByteArray("\x07");
    QTest::newRow("byte of a number above 32 bits") << false << "99999999999" << QByteArray("\xFF");
    QTest::newRow("word 1") << true << "1" << QByteArray("\x01\x00", 2);
    QTest::newRow("word 5, a walking level") << true << "5" << QByteArray("\x05\x00", 2);
    QTest::newRow("word 493, Arceus") << true << "493" << QByteArray("\xED\x01");
    QTest::newRow("word 0x1234") << true << "4660" << QByteArray("\x34\x12");
    QTest::newRow("word 65536 keeps the low bits") << true << "65536" << QByteArray("\x00\x00", 2);
    // 70000 is 0x11170. The low 16 bits are 0x1170, stored low byte first as 70 11.
    QTest::newRow("word 70000") << true << "70000" << QByteArray("\x70\x11");
    QTest::newRow("word -1") << true << "-1" << QByteArray("\xFF\xFF");
    QTest::newRow("word 256") << true << "256" << QByteArray("\x00\x01", 2);
    // 99999999999 is 0x174876E7FF.
    QTest::newRow("word of a number above 32 bits") << true << "99999999999" << QByteArray("\xFF\xE7");
    // The low 16 bits of the positive number are 0xE7FF. Negated in two's complement they become
    // 0x10000 - 0xE7FF = 0x1801, stored as 01 18.
    QTest::newRow("word -99999999999") << true << "-99999999999" << QByteArray("\x01\x18");
}

void tst_HexFunctions::writes() {
    QFETCH(bool, word);
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);

    constexpr std::size_t Offset = 100;
    RecordBytes record = fillerRecord();
    // The expected record is a copy with just the target bytes replaced, so the final comparison
    // also covers the neighbours on both sides.
    RecordBytes expected = record;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        expected[Offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    }
    // The bytes written must differ from the ones there, or a skipped write passes.
    QVERIFY(expected != record);

    if (word) {
        HexFunctions::WriteWord(record, Offset, value.toStdString());
    } else {
        HexFunctions::WriteByte(record, Offset, value.toStdString());
    }
    QCOMPARE(record, expected);
}

// The whole text must be a number. A bare std::stoi would accept several of these rows: it skips a
// leading space and stops at the first character that does not fit, reading "12a" as 12 and "1.5"
// as 1.
void tst_HexFunctions::writes_refuseTextThatIsNoWholeNumber_data() {
    QTest::addColumn<QString>("value");

    QTest::newRow("empty") << "";
    QTest::newRow("a sign alone") << "-";
    QTest::newRow("letters") << "abc";
    QTest::newRow("digits then a letter") << "12a";
    QTest::newRow("a fraction") << "1.5";
    QTest::newRow("a leading space") << " 5";
    QTest::newRow("a trailing space") << "5 ";
    QTest::newRow("hex text") << "&HFF";
    QTest::newRow("two signs") << "--5";
}

void tst_HexFunctions::writes_refuseTextThatIsNoWholeNumber() {
    QFETCH(QString, value);
    RecordBytes record = fillerRecord();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, HexFunctions::WriteByte(record, 100, value.toStdString()));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, HexFunctions::WriteWord(record, 100, value.toStdString()));
    // Both refusals ran on the same record, so neither may have stored a byte before throwing.
    QCOMPARE(record, fillerRecord());
}

void tst_HexFunctions::reads_data() {
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("word");

    QTest::newRow("34 12") << 0x34 << 0x12 << 4660;
    QTest::newRow("ED 01, Arceus") << 0xED << 0x01 << 493;
    QTest::newRow("00 00") << 0x00 << 0x00 << 0;
    // The word is 0x80 * 256 = 32768. Read as a signed 16-bit number it would come out as -32768.
    QTest::newRow("00 80 is not negative") << 0x00 << 0x80 << 32768;
    QTest::newRow("FF FF is not negative") << 0xFF << 0xFF << 65535;
}

void tst_HexFunctions::reads() {
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, word);

    RecordBytes record = fillerRecord();
    // The low byte comes first: 0x34 + 0x12 * 256 = 52 + 4608 = 4660.
    record[100] = static_cast<std::uint8_t>(low);
    record[101] = static_cast<std::uint8_t>(high);

    QCOMPARE(HexFunctions::ReadWord(record, 100), word);
    QCOMPARE(HexFunctions::ReadByte(record, 100), low);
    QCOMPARE(HexFunctions::ReadByte(record, 101), high);
}

void tst_HexFunctions::readsAndWritesAtTheLastBytes() {
    RecordBytes record = fillerRecord();
    const std::size_t last = record.size() - 1;
    QCOMPARE(HexFunctions::ReadByte(record, last), record[last]);
    // A word needs two bytes, so the last one in a record starts at last - 1. Its higher byte is
    // the record's final byte.
    QCOMPARE(HexFunctions::ReadWord(record, last - 1), record[last] * 256 + record[last - 1]);
    HexFunctions::WriteWord(record, last - 1, "4660");

    RecordBytes expected = fillerRecord();
    expected[last - 1] = 0x34;
    expected[last] = 0x12;
    QCOMPARE(record, expected);
}

// A byte outside the record is refused, and a word across its end is refused
// before its low byte is stored.
void tst_HexFunctions::outsideTheRecord_data() {
    QTest::addColumn<int>("offset");
    QTest::newRow("at the end") << 424;
    QTest::newRow("far past the end") << 1'000'000;
    // 423 is the last valid byte: the word's low byte would fit, its high byte would not.
    QTest::newRow("a word across the end") << 423;
}

void tst_HexFunctions::outsideTheRecord() {
    QFETCH(int, offset);
    const auto at = static_cast<std::size_t>(offset);
    RecordBytes record = fillerRecord();
    // Single bytes are tried just from 424 on, because at 423 a byte is still inside the record
    // and must not be refused.
    if (offset >= 424) {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)HexFunctions::ReadByte(record, at));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, HexFunctions::WriteByte(record, at, "7"));
    }
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)HexFunctions::ReadWord(record, at));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, HexFunctions::WriteWord(record, at, "493"));
    QCOMPARE(record, fillerRecord());
}

// The hex text writer works on the file: outside it, on a missing file and on a
// read-only file it refuses before the first byte.
void tst_HexFunctions::writeHexString_outsideTheFile_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("reason");

    const int end = static_cast<int>(FixtureArchive::FileLength);
    // The first arg call fills %1 with the length and the second fills %2 with the offending byte,
    // so the order of the calls matters.
    const QString pastEnd = QString("the file is %1 bytes long; byte %2 lies past its end");
    QTest::newRow("at the end") << end << pastEnd.arg(end).arg(end);
    QTest::newRow("far past the end") << 1'000'000 << pastEnd.arg(end).arg(1'000'000);
    QTest::newRow("before the start") << -1 << "byte -1 lies before the start of the file";
    // The test writes two bytes. The first would fit at end - 1, so the error has to name the
    // second, at offset end.
    QTest::newRow("across the end") << end - 1 << pastEnd.arg(end).arg(end);
}

void tst_HexFunctions::writeHexString_outsideTheFile() {
    QFETCH(int, offset);
    QFETCH(QString, reason);

    // The empty last argument stands for no event handler; the tests that watch events pass a
    // lambda there.
    const std::optional<ArchiveError> error =
        archiveErrorOf([&] { HexFunctions::WriteHexString(archivePath(), offset, "A1B2", {}); });

    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->reason()), reason);
    QCOMPARE(QString::fromStdString(error->what()), QString::fromStdString(archivePath().string()) + ": " + reason);
    // Nothing written, and the file no longer.
    QCOMPARE(onDisk(), archive_.bytes());
}

void tst_HexFunctions::writeHexString_missingFile() {
    // init has just created the file, so it is removed first. The write must then fail and not
    // make a new one.
    fs::remove(archivePath());

    const std::optional<ArchiveError> error =
        archiveErrorOf([&] { HexFunctions::WriteHexString(archivePath(), 100, "A1B2", {}); });

    QVERIFY(error);
    QCOMPARE(error->path(), archivePath());
    QCOMPARE(QString::fromStdString(error->reason()),
             QString::fromStdString(std::make_error_code(std::errc::no_such_file_or_directory).message()));
    QVERIFY2(!fs::exists(archivePath()), "the operation created the file");
}

void tst_HexFunctions::writeHexString_readOnlyFile() {
    const ReadOnlyFile readOnly(archivePath());
    // Without a real refusal by the system there is no error to check, so the test is skipped.
    if (!readOnly.refusesWrites()) {
        QSKIP(ReadOnlyFile::WritableReason);
    }

    const std::optional<ArchiveError> error =
        archiveErrorOf([&] { HexFunctions::WriteHexString(archivePath(), 100, "A1B2", {}); });
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->reason()),
             QString::fromStdString(std::make_error_code(std::errc::permission_denied).message()));
    // Reading needs no write access.
    QCOMPARE(QString::fromStdString(HexFunctions::ReadHexString(archivePath(), 2000, 1)),
             QString::fromStdString(HexFunctions::HexDigits(FixtureArchive::filler(2000), 2)));
    QCOMPARE(onDisk(), archive_.bytes());
}

// The function adds 0.5 to its argument in place and returns that sum rounded, with a tie going to
// the even neighbour. So 2.0 becomes 2.5 and returns 2, while 3.0 becomes 3.5 and returns 4.
void tst_HexFunctions::addHalfAndRound_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("increased");
    QTest::addColumn<double>("rounded");

    QTest::newRow("2.3") << 2.3 << 2.8 << 3.0;
    QTest::newRow("2.5") << 2.5 << 3.0 << 3.0;
    QTest::newRow("2: a half to the even 2") << 2.0 << 2.5 << 2.0;
    QTest::newRow("3: a half to the even 4") << 3.0 << 3.5 << 4.0;
    QTest::newRow("-3: a half to the even -2") << -3.0 << -2.5 << -2.0;
    QTest::newRow("0.5") << 0.5 << 1.0 << 1.0;
}

void tst_HexFunctions::addHalfAndRound() {
    QFETCH(double, value);
    QFETCH(double, increased);
    QFETCH(double, rounded);

    // A separate variable is passed because the call changes it. It is called just once, as a
    // second call would add another half.
    double variable = value;
    QCOMPARE(HexFunctions::AddHalfAndRound(variable), rounded);
    QCOMPARE(variable, increased);
}

void tst_HexFunctions::binToDec_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("refusal"); // the exception expected, or empty

    QTest::newRow("1011") << "1011" << 11 << "";
    QTest::newRow("0") << "0" << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
    // 43 digits, yet the value is 5: overflow must be judged by the value and not by the length of
    // the text.
    QTest::newRow("leading zeros") << QString(40, u'0') + "101" << 5 << "";
    QTest::newRow("31 ones") << QString(31, u'1') << std::numeric_limits<int>::max() << "";
    // 31 ones are 2147483647, the largest int. This is one more and no longer fits, so it is
    // refused instead of wrapping round.
    QTest::newRow("2 to the power 31") << "1" + QString(31, u'0') << 0 << "out_of_range";
    QTest::newRow("a digit 2") << "102" << 0 << "invalid_argument";
    QTest::newRow("a space") << "1 0" << 0 << "invalid_argument";
}

void tst_HexFunctions::binToDec() {
    QFETCH(QString, digits);
    QFETCH(int, value);
    QFETCH(QString, refusal);

    const std::string text = digits.toStdString();
    // The refusal column picks the check: QVERIFY_THROWS_EXCEPTION needs its exception type at
    // compile time, so a row can carry just the name.
    if (refusal == "out_of_range") {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)HexFunctions::BinToDec(text));
    } else if (refusal == "invalid_argument") {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)HexFunctions::BinToDec(text));
    } else {
        QCOMPARE(HexFunctions::BinToDec(text), value);
    }
}

void tst_HexFunctions::decToBin_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("digits");

    QTest::newRow("6") << 6 << "110";
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("1") << 1 << "1";
    QTest::newRow("largest") << std::numeric_limits<int>::max() << QString(31, u'1');
}

void tst_HexFunctions::decToBin() {
    QFETCH(int, value);
    QFETCH(QString, digits);
    QCOMPARE(QString::fromStdString(HexFunctions::DecToBin(value)), digits);
    // The way back must give the same number, which ties DecToBin and BinToDec together.
    QCOMPARE(HexFunctions::BinToDec(digits.toStdString()), value);
    // Turns each row into a negative number without overflow: 0 gives -1, 6 gives -7, and the
    // largest int gives the lowest one.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)HexFunctions::DecToBin(-value - 1));
}

void tst_HexFunctions::decToHex_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("digits");

    QTest::newRow("255") << 255.0 << "FF";
    QTest::newRow("16") << 16.0 << "10";
    // Zero yields an empty text here and not "0", unlike DecToBin, which returns "0".
    QTest::newRow("0: no digits") << 0.0 << "";
    QTest::newRow("0.9 rounds down to 0") << 0.9 << "";
    QTest::newRow("15.99 rounds down") << 15.99 << "F";
    QTest::newRow("4096") << 4096.0 << "1000";
    // The first value that no 64-bit integer holds: a 1 followed by 16 zeros. A conversion through
    // such an integer would fail here.
    QTest::newRow("2 to the power 64") << std::ldexp(1.0, 64) << "1" + QString(16, u'0');
    // A double keeps 53 significant bits, so just below 2 to the power 96 the values lie 2 to the
    // power 43 apart. The number is 53 ones and 43 zeros in binary: 52 ones make 13 F, the last
    // one with three zeros makes 8, and 40 zeros make 10 zero digits.
    QTest::newRow("largest double below 2 to the power 96")
        << std::ldexp(1.0, 96) - std::ldexp(1.0, 43) << QString(13, u'F') + "8" + QString(10, u'0');
}

void tst_HexFunctions::decToHex() {
    QFETCH(double, value);
    QFETCH(QString, digits);
    QCOMPARE(QString::fromStdString(HexFunctions::DecToHex(value)), digits);
}

void tst_HexFunctions::hexToDec_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // decimal, or "none"

    QTest::newRow("&HFF") << "&HFF" << "255";
    QTest::newRow("1F") << "1F" << "31";
    QTest::newRow("&hff") << "&hff" << "255";
    QTest::newRow("empty") << "" << "0";
    // The mark is removed before the digits are read, so what is left is empty and counts as 0, as
    // in the row above.
    QTest::newRow("the mark alone") << "&H" << "0";
    QTest::newRow("23 digits, 92 bits") << QString(23, u'F') << "4951760157141521099596496895";
    QTest::newRow("23 digits behind the mark") << "&H" + QString(23, u'F') << "4951760157141521099596496895";
    QTest::newRow("2 to the power 88") << "1" + QString(22, u'0') << "309485009821345068724781056";
    // 23 digits are the most accepted. One more is refused, although its 96 bits would fit in the
    // 128-bit result.
    QTest::newRow("24 digits") << QString(24, u'F') << "none";
    QTest::newRow("not a hex digit") << "G1" << "none";
    QTest::newRow("a space") << "1 2" << "none";
    // Just one mark is taken off; the & of the second is then no hex digit.
    QTest::newRow("a second mark") << "&H&HFF" << "none";
}

void tst_HexFunctions::hexToDec() {
    QFETCH(QString, text);
    QFETCH(QString, value);

    const std::optional<UInt128> result = HexFunctions::HexToDec(text.toStdString());
    // Both outcomes become text, so that a refusal and a number can be compared in one column and
    // a mismatch prints readably.
    QCOMPARE(result ? decimal(*result) : QString("none"), value);
}

void tst_HexFunctions::reverseHexBytes_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("reversed");

    QTest::newRow("A1B2C3") << "A1B2C3" << "C3B2A1";
    // Pairs are taken from the end of the text: BC first, then the single A left over, which is
    // filled up to 0A.
    QTest::newRow("ABC, odd") << "ABC" << "BC0A";
    QTest::newRow("F") << "F" << "0F";
    QTest::newRow("empty") << "" << "";
}

void tst_HexFunctions::reverseHexBytes() {
    QFETCH(QString, digits);
    QFETCH(QString, reversed);
    QCOMPARE(QString::fromStdString(HexFunctions::ReverseHexBytes(digits.toStdString())), reversed);
}

void tst_HexFunctions::readHexString_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("digits");

    QTest::newRow("three bytes") << 0 << 3 << "4E4152"; // "NAR"
    const auto last = static_cast<int>(FixtureArchive::FileLength - 1);
    const std::string lastTwo = HexFunctions::HexDigits(FixtureArchive::filler(last - 1), 2) +
                                HexFunctions::HexDigits(FixtureArchive::filler(last), 2);
    // Five bytes are asked for, but just two exist from last - 1 on. The read is cut short and
    // does not fail.
    QTest::newRow("across the end") << last - 1 << 5 << QString::fromStdString(lastTwo);
    // Of the offsets -2 to 1 just 0 and 1 exist, so two bytes come back. The part before the start
    // still uses up the count.
    QTest::newRow("from before the start") << -2 << 4 << "4E41";
    QTest::newRow("count 0") << 0 << 0 << "";
    QTest::newRow("negative count") << 0 << -3 << "";
    QTest::newRow("past the end") << 100'000 << 4 << "";
}

void tst_HexFunctions::readHexString() {
    QFETCH(int, offset);
    QFETCH(int, count);
    QFETCH(QString, digits);

    QCOMPARE(QString::fromStdString(HexFunctions::ReadHexString(archivePath(), offset, count)), digits);

    // The same read on a missing file gives an empty text and no exception, unlike WriteHexString,
    // which throws an ArchiveError.
    fs::remove(archivePath());
    QCOMPARE(QString::fromStdString(HexFunctions::ReadHexString(archivePath(), offset, count)), QString());
}

void tst_HexFunctions::writeHexString_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("A1B2C3") << "A1B2C3" << QByteArray("\xA1\xB2\xC3");
    // With an odd number of digits the first one stands alone as the low half of its byte: A
    // becomes 0A, and BC follows.
    QTest::newRow("ABC, odd") << "ABC" << QByteArray("\x0A\xBC");
    QTest::newRow("lower case") << "ff00" << QByteArray("\xFF\x00", 2);
    QTest::newRow("empty") << "" << QByteArray();
}

void tst_HexFunctions::writeHexString() {
    QFETCH(QString, digits);
    QFETCH(QByteArray, bytes);

    constexpr ArchiveOffset Offset = 2000;
    // For the empty row the loop adds nothing, so the file must stay exactly as init wrote it.
    Bytes expected = archive_.bytes();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        expected[static_cast<std::size_t>(Offset + i)] = static_cast<std::uint8_t>(bytes[i]);
    }
    HexFunctions::WriteHexString(archivePath(), Offset, digits.toStdString(), {});
    QCOMPARE(onDisk(), expected);
}

void tst_HexFunctions::writeHexString_handlesEventsAfterEachByte() {
    constexpr ArchiveOffset Offset = 2000;
    const Bytes written = {0xA1, 0xB2, 0xC3, 0xD4};
    std::vector<Bytes> seen;
    // The handler reads the file from disk each time it runs. A byte still waiting in a buffer
    // would be missing from that copy, so this also checks that each byte is handed over before
    // the events run.
    HexFunctions::WriteHexString(archivePath(), Offset, "A1B2C3D4", [&] { seen.push_back(onDisk()); });

    // Each time the events run, the bytes so far are in the file and the next
    // is not yet.
    QCOMPARE(seen.size(), written.size());
    Bytes expected = archive_.bytes();
    for (std::size_t i = 0; i < written.size(); ++i) {
        // The expected bytes grow by one each round and keep the earlier ones, so seen[i] must
        // hold exactly i + 1 new bytes.
        expected[Offset + i] = written[i];
        QVERIFY2(seen[i] == expected, qPrintable(QString("after byte %1").arg(i)));
    }
    QCOMPARE(onDisk(), expected);
}

void tst_HexFunctions::writeHexString_refusesBeforeTheFirstByte_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("badDigit");

    // The pairs A1 and B2 are good and G3 is not. Writing while parsing would leave two bytes
    // changed before the error.
    QTest::newRow("a bad digit after good ones") << 2000 << "A1B2G3" << true;
    QTest::newRow("a space") << 2000 << "A1 B2" << true;
    // The first two bytes would fit at the end of the file and the third would not, so the whole
    // range has to be checked before writing starts.
    QTest::newRow("the last byte past the end") << static_cast<int>(FixtureArchive::FileLength) - 2 << "A1B2C3"
                                                << false;
}

void tst_HexFunctions::writeHexString_refusesBeforeTheFirstByte() {
    QFETCH(int, offset);
    QFETCH(QString, digits);
    QFETCH(bool, badDigit);

    int events = 0;
    // Kept as a lambda because both branches below make the same call and differ just in the
    // exception they expect: bad digits throw std::invalid_argument, a bad position throws
    // ArchiveError.
    const auto write = [&] {
        HexFunctions::WriteHexString(archivePath(), offset, digits.toStdString(), [&] { ++events; });
    };
    if (badDigit) {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, write());
    } else {
        const std::optional<ArchiveError> error = archiveErrorOf(write);
        QVERIFY(error);
        QCOMPARE(error->path(), archivePath());
    }
    // The handler runs after each stored byte, so a count of 0 shows that the refusal came before
    // the first one. The file comparison confirms it.
    QCOMPARE(events, 0);
    QCOMPARE(onDisk(), archive_.bytes());
}

QTEST_GUILESS_MAIN(tst_HexFunctions)
#include "tst_HexFunctions.moc"
