// The record's fields read and written as little-endian numbers give the same
// numbers and bytes as the hex-text encoding, for every byte and word value.
#include "data/files/LittleEndian.h"
#include "data/formats/EncounterFile.h"
#include "tests/support/HexFunctions.h"
#include "data/record/RouteBlockLayout.h"
#include "data/record/RouteTextFields.h"
#include "tests/support/FixtureArchive.h"

#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace fernwick;

namespace {

// A record whose bytes differ from their neighbours, so that a byte written in
// the wrong place or left out shows.
RecordBytes fillerRecord() {
    RecordBytes record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        record[i] = FixtureArchive::filler(static_cast<std::int64_t>(1516 + i));
    }
    return record;
}

const RouteField& routeFieldOf(FieldKind kind, int width) {
    const auto& fields = RouteBlockLayout::fields();
    const auto found = std::ranges::find_if(fields, [&](const RouteField& field) {
        return field.kind == kind && field.width == width;
    });
    Q_ASSERT(found != fields.end());
    return *found;
}

const TextField& textFieldOf(int width) {
    const auto& fields = RouteTextFields::fields();
    const auto found =
        std::ranges::find_if(fields, [&](const TextField& field) { return field.width == width; });
    Q_ASSERT(found != fields.end());
    return *found;
}

// The hex-text encoding of one value of a field: a byte, a word, or the two
// words of a 32-bit value, low word first.
std::uint32_t hexRead(const RecordBytes& record, std::size_t at, int width) {
    if (width == 1) {
        return static_cast<std::uint32_t>(HexFunctions::ReadByte(record, at));
    }
    auto value = static_cast<std::uint32_t>(HexFunctions::ReadWord(record, at));
    if (width == 4) {
        value |= static_cast<std::uint32_t>(HexFunctions::ReadWord(record, at + 2)) << 16;
    }
    return value;
}

// `value` is written as the save writes it, its decimal text; a negative or
// wider value keeps its lowest bits.
void hexWrite(RecordBytes& record, std::size_t at, int width, std::int64_t value) {
    if (width == 1) {
        HexFunctions::WriteByte(record, at, std::to_string(value));
        return;
    }
    HexFunctions::WriteWord(record, at, std::to_string(value));
    if (width == 4) {
        HexFunctions::WriteWord(record, at + 2, std::to_string((value >> 16) & 0xFFFF));
    }
}

enum class Layout { Route, Text };

} // namespace

Q_DECLARE_METATYPE(Layout)

class tst_LittleEndian : public QObject {
    Q_OBJECT

private slots:
    void fieldsAgreeWithTheHexEncoding_data();
    void fieldsAgreeWithTheHexEncoding();
    void fieldsOutsideTheRecordAreRefused();
};

void tst_LittleEndian::fieldsAgreeWithTheHexEncoding_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("valueCount"); // every value from 0 to valueCount - 1
    QTest::addColumn<int>("shift");      // where those values lie in the field's bits

    QTest::newRow("a rate, every byte") << Layout::Route << 1 << 256 << 0;
    QTest::newRow("a species, every word") << Layout::Route << 2 << 65536 << 0;
    QTest::newRow("text form, a water level, every byte") << Layout::Text << 1 << 256 << 0;
    QTest::newRow("text form, 32 bits, every low word") << Layout::Text << 4 << 65536 << 0;
    QTest::newRow("text form, 32 bits, every high word") << Layout::Text << 4 << 65536 << 16;
}

void tst_LittleEndian::fieldsAgreeWithTheHexEncoding() {
    QFETCH(Layout, layout);
    QFETCH(int, width);
    QFETCH(int, valueCount);
    QFETCH(int, shift);

    const RouteField& routeField =
        layout == Layout::Route ? routeFieldOf(width == 1 ? FieldKind::Rate : FieldKind::Species, width)
                                : RouteBlockLayout::fields().front();
    const TextField& textField = layout == Layout::Text ? textFieldOf(width) : RouteTextFields::fields().front();
    const auto at = static_cast<std::size_t>(layout == Layout::Route ? routeField.relativeOffset : textField.offset);
    const auto read = [&](const RecordBytes& record) {
        return layout == Layout::Route ? RouteBlockLayout::read(record, routeField)
                                       : RouteTextFields::read(record, textField);
    };
    const auto write = [&](RecordBytes& record, std::uint32_t value) {
        if (layout == Layout::Route) {
            RouteBlockLayout::write(record, routeField, value);
        } else {
            RouteTextFields::write(record, textField, value);
        }
    };

    const RecordBytes filler = fillerRecord();
    // The bits of the field outside the values tried keep the filler's.
    const std::uint32_t rest = hexRead(filler, at, width) & ~(std::uint32_t(valueCount - 1) << shift);
    for (int i = 0; i < valueCount; ++i) {
        const std::uint32_t value = rest | std::uint32_t(i) << shift;

        RecordBytes byHex = filler;
        hexWrite(byHex, at, width, value);
        RecordBytes byNumber = filler;
        write(byNumber, value);
        if (byNumber != byHex) {
            QFAIL(qPrintable(QString("writing %1 gives other bytes than its hex text").arg(value)));
        }
        if (read(byHex) != hexRead(byHex, at, width) || read(byHex) != value) {
            QFAIL(qPrintable(QString("%1 reads as %2, its hex text as %3")
                                 .arg(value)
                                 .arg(read(byHex))
                                 .arg(hexRead(byHex, at, width))));
        }

        // A value the field cannot hold, as a save's negative or too large
        // number would be: both keep its lowest bits.
        const std::int64_t wider = width == 4 ? -std::int64_t(value) : std::int64_t(value) - 65536 * 3;
        RecordBytes wideByHex = filler;
        hexWrite(wideByHex, at, width, wider);
        RecordBytes wideByNumber = filler;
        write(wideByNumber, static_cast<std::uint32_t>(wider));
        if (wideByNumber != wideByHex) {
            QFAIL(qPrintable(QString("writing %1 gives other bytes than its hex text").arg(wider)));
        }
    }
}

void tst_LittleEndian::fieldsOutsideTheRecordAreRefused() {
    // The last word of the record fits; a byte further it does not.
    const std::array<std::uint8_t, 4> bytes{0x34, 0x12, 0xCD, 0xAB};
    QCOMPARE(LittleEndian::read(bytes, 2, 2), 0xABCDu);
    const RouteField lastWord{{ControlArray::cboPokeAll, 0}, FieldKind::Species, 2, 2};
    QCOMPARE(RouteBlockLayout::read(bytes, lastWord), 0xABCDu);

    RecordBytes record = fillerRecord();
    const RecordBytes untouched = record;
    for (const std::int32_t offset : {-1, 423, 424, 100000}) {
        const RouteField word{{ControlArray::cboPokeAll, 0}, FieldKind::Species, offset, 2};
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)RouteBlockLayout::read(record, word));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, RouteBlockLayout::write(record, word, 7));
    }
    for (const std::int32_t offset : {-1, 421, 424, 100000}) {
        TextField text = textFieldOf(4);
        text.offset = offset;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)RouteTextFields::read(record, text));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, RouteTextFields::write(record, text, 7));
    }
    QVERIFY(record == untouched);
}

QTEST_APPLESS_MAIN(tst_LittleEndian)
#include "tst_LittleEndian.moc"
