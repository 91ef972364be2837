/*
 * Checks the table that maps editor controls to bytes of a 424-byte route block, using a second
 * description of the format typed in by hand. The helpers at the top give the expected offsets,
 * the expected load order and the bytes that belong to no field. The tests compare these with what
 * RouteBlockLayout reports, for the first and last route in particular, and finally write all
 * fields into an archive in memory to see which bytes change. A change to the format has to be
 * made in the helpers as well as in the layout, since neither is derived from the other.
 */
#include "data/record/RouteBlockLayout.h"
#include "tests/support/FixtureArchive.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <span>
#include <string>

using namespace fernwick;

// Lets these types travel through the data columns, which store their values as QVariant. The
// macro has to be used outside any namespace, so it comes before the unnamed one.
Q_DECLARE_METATYPE(ControlRef)
Q_DECLARE_METATYPE(ControlArray)
Q_DECLARE_METATYPE(FieldKind)

namespace {

using A = ControlArray;
using K = FieldKind;

// Start of route 0 in the archive. Blocks follow one another at 424 bytes, so route n starts at
// 1516 + 424 * n.
constexpr ArchiveOffset FirstBlock = 1516;
// Start of route 182, the last one: 1516 + 424 * 182 = 78684.
constexpr ArchiveOffset LastBlock = 78684;

// The field table of the record format, typed in here from the format's own
// description rather than taken from the layout: element i of an array lies at
// first + step * i from the start of the block.
struct ExpectedArray {
    ControlArray array;
    std::int32_t first;
    // Distance in bytes between neighbouring elements, which can exceed the width because other
    // fields or unused bytes lie between them. It is 0 for the single rates, where i stays 0.
    std::int32_t step;
    int count;
    // Bytes taken by one element, 1 or 2.
    int width;
    FieldKind kind;
};

// Levels and species share their slots. Walking level i lies at 4 + 8 * i and its species four
// bytes later, so slot 3 has its level at 28 and its species at 32. The four water groups have one
// shape: rate at the start, highest level at +4, lowest at +5 and species at +8, the last three
// repeating every 8 bytes. The list is built on the first call and returned by reference.
const std::vector<ExpectedArray>& expectedArrays() {
    static const std::vector<ExpectedArray> arrays = {
        {A::txtEncRateWalk, 0, 0, 1, 1, K::Rate},
        {A::txtLevelAll, 4, 8, 12, 2, K::WalkingLevel},
        {A::cboPokeAll, 8, 8, 12, 2, K::Species},
        {A::cboPokeTime, 100, 4, 6, 2, K::Species},
        {A::cboPokePR, 124, 4, 4, 2, K::Species},
        {A::cboPokeDongle, 164, 4, 10, 2, K::Species},
        {A::txtEncRateSurf, 204, 0, 1, 1, K::Rate},
        {A::txtLevelMaxSurf, 208, 8, 5, 1, K::WaterMaxLevel},
        {A::txtLevelMinSurf, 209, 8, 5, 1, K::WaterMinLevel},
        {A::cboPokeSurf, 212, 8, 5, 2, K::Species},
        {A::txtEncRateOR, 292, 0, 1, 1, K::Rate},
        {A::txtLevelMaxOR, 296, 8, 5, 1, K::WaterMaxLevel},
        {A::txtLevelMinOR, 297, 8, 5, 1, K::WaterMinLevel},
        {A::cboPokeOR, 300, 8, 5, 2, K::Species},
        {A::txtEncRateGR, 336, 0, 1, 1, K::Rate},
        {A::txtLevelMaxGR, 340, 8, 5, 1, K::WaterMaxLevel},
        {A::txtLevelMinGR, 341, 8, 5, 1, K::WaterMinLevel},
        {A::cboPokeGR, 344, 8, 5, 2, K::Species},
        {A::txtEncRateSR, 380, 0, 1, 1, K::Rate},
        {A::txtLevelMaxSR, 384, 8, 5, 1, K::WaterMaxLevel},
        {A::txtLevelMinSR, 385, 8, 5, 1, K::WaterMinLevel},
        {A::cboPokeSR, 388, 8, 5, 2, K::Species},
    };
    return arrays;
}

// The 251 bytes of a block that no field covers, as the record format lists them.
std::vector<std::int32_t> expectedUntouchedBytes() {
    // Bytes 1 to 3 follow the one-byte walking rate. A set keeps the numbers in ascending order
    // whatever order they go in, which the comparison with the layout's list depends on.
    std::set<std::int32_t> bytes = {1, 2, 3};
    // Each slot has 8 bytes, of which the two-byte level and the two-byte species use four. Slot 0
    // uses 4, 5, 8 and 9, leaving 6, 7, 10 and 11.
    for (int i = 0; i < 12; ++i) { // walking slots
        bytes.insert({6 + 8 * i, 7 + 8 * i, 10 + 8 * i, 11 + 8 * i});
    }
    // The six time entries and four radar entries adjoin, 100 to 123 and 124 to 139, so one loop
    // of ten covers both. The upper two bytes of each four are unused.
    for (int i = 0; i < 10; ++i) { // time-of-day and radar entries
        bytes.insert({102 + 4 * i, 103 + 4 * i});
    }
    // The gap of 24 bytes between the radar entries and the cartridge entries.
    for (int at = 140; at <= 163; ++at) {
        bytes.insert(at);
    }
    for (int i = 0; i < 10; ++i) { // cartridge entries
        bytes.insert({166 + 4 * i, 167 + 4 * i});
    }
    // Here w is the start of a water group. For 204 the bytes 205 to 207 follow the rate, and slot
    // 0 leaves 210, 211, 214 and 215.
    for (const int w : {204, 292, 336, 380}) {
        bytes.insert({w + 1, w + 2, w + 3});
        for (int i = 0; i < 5; ++i) {
            bytes.insert({w + 6 + 8 * i, w + 7 + 8 * i, w + 10 + 8 * i, w + 11 + 8 * i});
        }
    }
    // The 44 bytes between the end of the surf group and the old rod group at 292.
    for (int at = 248; at <= 291; ++at) {
        bytes.insert(at);
    }
    return {bytes.begin(), bytes.end()};
}

// The load and save order as the editor reads a route, written out here.
std::vector<ControlRef> expectedOrder() {
    // The five rates come first, ahead of any slot.
    std::vector<ControlRef> order = {{A::txtEncRateWalk, 0}, {A::txtEncRateSurf, 0}, {A::txtEncRateOR, 0},
                                     {A::txtEncRateGR, 0}, {A::txtEncRateSR, 0}};
    for (int i = 0; i < 12; ++i) {
        order.push_back({A::cboPokeAll, i});
        order.push_back({A::txtLevelAll, i});
    }
    // The first entry names its type so that the bare braces after it can take the same one. These
    // entries hold a species with no level of their own.
    for (const auto& [array, count] : {std::pair{A::cboPokeTime, 6}, {A::cboPokePR, 4}, {A::cboPokeDongle, 10}}) {
        for (int i = 0; i < count; ++i) {
            order.push_back({array, i});
        }
    }
    // Goes through the water groups slot by slot: slot 0 of surf, old, good and super rod, then
    // slot 1 of all four. Within a slot the species comes first, then the lowest level, then the
    // highest, although the highest has the lower address. With 5 rates, 24 walking fields and 20
    // single species, these 60 make 109 fields.
    for (int i = 0; i < 5; ++i) {
        for (const A array : {A::cboPokeSurf, A::txtLevelMinSurf, A::txtLevelMaxSurf, A::cboPokeOR, A::txtLevelMinOR,
                              A::txtLevelMaxOR, A::cboPokeGR, A::txtLevelMinGR, A::txtLevelMaxGR, A::cboPokeSR,
                              A::txtLevelMinSR, A::txtLevelMaxSR}) {
            order.push_back({array, i});
        }
    }
    return order;
}

// Gives a control the form "cboPokeSR(4)" for failure messages.
QString nameOf(ControlRef control) {
    return QString::fromUtf8(controlArrayName(control.array)) + u'(' + QString::number(control.index) + u')';
}

} // namespace

// Holds no data of its own. Each test builds what it needs, so none depends on another having run
// first.
class tst_RouteBlockLayout : public QObject {
    Q_OBJECT

private slots:
    void offsetsOfEveryField_data();
    void offsetsOfEveryField();
    void namedOffsetsOfTheFirstRoute_data();
    void namedOffsetsOfTheFirstRoute();
    void lastRouteReachesByte79105();
    void fieldsComeInLoadOrder();
    void untouchedBytesAreThoseNoFieldCovers();
    void controlArrays_data();
    void controlArrays();
    void fieldIndexOf_noSuchControl_data();
    void fieldIndexOf_noSuchControl();
    void writingEveryFieldChangesExactlyItsBytes_data();
    void writingEveryFieldChangesExactlyItsBytes();
};

// One row per control array, named after it. newRow() takes a C string, so the text behind
// controlArrayName() has to end in a zero.
void tst_RouteBlockLayout::offsetsOfEveryField_data() {
    QTest::addColumn<ControlArray>("array");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<FieldKind>("kind");
    for (const ExpectedArray& row : expectedArrays()) {
        QTest::newRow(controlArrayName(row.array).data())
            << row.array << row.first << row.step << row.count << row.width << row.kind;
    }
}

// Looks up each element by its control and checks its entry, then its place in two routes. For
// txtLevelAll(3) that is 4 + 8 * 3 = 28 in the block, 1544 in the first route and 78712 in the
// last. The lookup index must serve both fields() and absoluteOffsets(), which therefore have to
// keep the same order.
void tst_RouteBlockLayout::offsetsOfEveryField() {
    QFETCH(ControlArray, array);
    QFETCH(int, first);
    QFETCH(int, step);
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(FieldKind, kind);

    const auto firstRoute = RouteBlockLayout::absoluteOffsets(FirstBlock);
    const auto lastRoute = RouteBlockLayout::absoluteOffsets(LastBlock);
    for (int i = 0; i < count; ++i) {
        const ControlRef control{array, i};
        const int index = RouteBlockLayout::fieldIndexOf(control);
        // Must come before the cast below: a -1 for an unknown control would turn into a huge
        // index.
        QVERIFY2(index >= 0, qPrintable(nameOf(control)));
        const RouteField& field = RouteBlockLayout::fields()[static_cast<std::size_t>(index)];
        QVERIFY(field.control == control);
        QCOMPARE(field.relativeOffset, first + step * i);
        QCOMPARE(field.width, width);
        QCOMPARE(field.kind, kind);
        QCOMPARE(firstRoute[static_cast<std::size_t>(index)], FirstBlock + first + step * i);
        QCOMPARE(lastRoute[static_cast<std::size_t>(index)], LastBlock + first + step * i);
    }
    // Rules out further elements that the loop above would not have looked at.
    QCOMPARE(elementCount(array), count);
}

// Absolute positions written out as plain numbers, so that a mistake shared by the table and its
// arithmetic would still show. cboPokeSR(4), for example, is 1516 + 388 + 8 * 4 = 1936.
void tst_RouteBlockLayout::namedOffsetsOfTheFirstRoute_data() {
    QTest::addColumn<ControlRef>("control");
    QTest::addColumn<int>("offset");

    QTest::newRow("walking rate") << ControlRef{A::txtEncRateWalk, 0} << 1516;
    QTest::newRow("walking level 0") << ControlRef{A::txtLevelAll, 0} << 1520;
    QTest::newRow("walking species 0") << ControlRef{A::cboPokeAll, 0} << 1524;
    QTest::newRow("cboPokeTime(0)") << ControlRef{A::cboPokeTime, 0} << 1616;
    QTest::newRow("cboPokePR(0)") << ControlRef{A::cboPokePR, 0} << 1640;
    QTest::newRow("cboPokeDongle(0)") << ControlRef{A::cboPokeDongle, 0} << 1680;
    QTest::newRow("surf rate") << ControlRef{A::txtEncRateSurf, 0} << 1720;
    QTest::newRow("txtLevelMaxSurf(0)") << ControlRef{A::txtLevelMaxSurf, 0} << 1724;
    QTest::newRow("txtLevelMinSurf(0)") << ControlRef{A::txtLevelMinSurf, 0} << 1725;
    QTest::newRow("cboPokeSurf(0)") << ControlRef{A::cboPokeSurf, 0} << 1728;
    QTest::newRow("old rod rate") << ControlRef{A::txtEncRateOR, 0} << 1808;
    QTest::newRow("good rod rate") << ControlRef{A::txtEncRateGR, 0} << 1852;
    QTest::newRow("super rod rate") << ControlRef{A::txtEncRateSR, 0} << 1896;
    QTest::newRow("cboPokeSR(4)") << ControlRef{A::cboPokeSR, 4} << 1936;
}

void tst_RouteBlockLayout::namedOffsetsOfTheFirstRoute() {
    QFETCH(ControlRef, control);
    QFETCH(int, offset);

    const int index = RouteBlockLayout::fieldIndexOf(control);
    QVERIFY(index >= 0);
    QCOMPARE(RouteBlockLayout::absoluteOffsets(FirstBlock)[static_cast<std::size_t>(index)], offset);
}

// Finds the lowest and highest byte that a field of the last route touches. The top one belongs to
// cboPokeSR(4), which starts at 78684 + 420 = 79104 and is two bytes wide. The block itself runs
// on to 79107, but its last two bytes belong to no field.
void tst_RouteBlockLayout::lastRouteReachesByte79105() {
    const auto offsets = RouteBlockLayout::absoluteOffsets(LastBlock);
    const auto& fields = RouteBlockLayout::fields();
    ArchiveOffset lowest = offsets[0];
    ArchiveOffset highest = offsets[0];
    int highestField = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        lowest = std::min(lowest, offsets[i]);
        // Compares last bytes and not starting offsets, so the width of a field counts.
        if (offsets[i] + fields[i].width - 1 > highest) {
            highest = offsets[i] + fields[i].width - 1;
            highestField = static_cast<int>(i);
        }
    }
    QCOMPARE(lowest, LastBlock);
    QCOMPARE(highest, 79105);
    QVERIFY(fields[static_cast<std::size_t>(highestField)].control == (ControlRef{A::cboPokeSR, 4}));
}

// The order of fields() is part of what callers get, so it is checked entry by entry, and
// fieldIndexOf() must lead back to the same position. The sizes are compared first, as the loop
// indexes both lists.
void tst_RouteBlockLayout::fieldsComeInLoadOrder() {
    const std::vector<ControlRef> expected = expectedOrder();
    const auto& fields = RouteBlockLayout::fields();
    QCOMPARE(expected.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QVERIFY2(fields[i].control == expected[i],
                 qPrintable(QString("field %1 is %2, expected %3").arg(i).arg(nameOf(fields[i].control),
                                                                              nameOf(expected[i]))));
        QCOMPARE(RouteBlockLayout::fieldIndexOf(expected[i]), static_cast<int>(i));
    }
}

// Counts for each byte of the block how many fields cover it. No count may be above 1, or saving
// one field would damage another, and the bytes with a count of 0 must match both the list typed
// in above and the one the layout reports.
void tst_RouteBlockLayout::untouchedBytesAreThoseNoFieldCovers() {
    std::vector<int> cover(RouteBlockLayout::BlockLength, 0);
    for (const RouteField& field : RouteBlockLayout::fields()) {
        for (int i = 0; i < field.width; ++i) {
            const std::int32_t at = field.relativeOffset + i;
            QVERIFY2(at >= 0 && at < RouteBlockLayout::BlockLength, qPrintable(nameOf(field.control)));
            ++cover[static_cast<std::size_t>(at)];
        }
    }
    std::vector<std::int32_t> uncovered;
    int coveredBytes = 0;
    for (std::int32_t at = 0; at < RouteBlockLayout::BlockLength; ++at) {
        QVERIFY2(cover[static_cast<std::size_t>(at)] <= 1, qPrintable(QString("byte %1 lies in two fields").arg(at)));
        if (cover[static_cast<std::size_t>(at)] == 0) {
            uncovered.push_back(at);
        } else {
            ++coveredBytes;
        }
    }

    const std::vector<std::int32_t> expected = expectedUntouchedBytes();
    QCOMPARE(expected.size(), std::size_t{251});
    // The five rates take 5 bytes, the walking slots 12 * 4 = 48, the twenty single species 40 and
    // the water slots 20 * 4 = 80. Together with the 251 unused bytes that fills the block of 424.
    QCOMPARE(coveredBytes, 173);
    QCOMPARE(uncovered, expected);
    QCOMPARE(RouteBlockLayout::untouchedBytes(), expected);
}

// The rates are single controls, so they are marked as not indexed and have a count of 1. An array
// with several elements is indexed.
void tst_RouteBlockLayout::controlArrays_data() {
    QTest::addColumn<ControlArray>("array");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<int>("count");

    const auto row = [](ControlArray array, const char* name, bool indexed, int count) {
        QTest::newRow(name) << array << QString::fromLatin1(name) << indexed << count;
    };
    row(A::txtEncRateWalk, "txtEncRateWalk", false, 1);
    row(A::txtEncRateSurf, "txtEncRateSurf", false, 1);
    row(A::txtEncRateOR, "txtEncRateOR", false, 1);
    row(A::txtEncRateGR, "txtEncRateGR", false, 1);
    row(A::txtEncRateSR, "txtEncRateSR", false, 1);
    row(A::cboPokeAll, "cboPokeAll", true, 12);
    row(A::txtLevelAll, "txtLevelAll", true, 12);
    row(A::cboPokeTime, "cboPokeTime", true, 6);
    row(A::cboPokePR, "cboPokePR", true, 4);
    row(A::cboPokeDongle, "cboPokeDongle", true, 10);
    for (const auto& [suffix, species, min, max] :
         {std::tuple{"Surf", A::cboPokeSurf, A::txtLevelMinSurf, A::txtLevelMaxSurf},
          {"OR", A::cboPokeOR, A::txtLevelMinOR, A::txtLevelMaxOR},
          {"GR", A::cboPokeGR, A::txtLevelMinGR, A::txtLevelMaxGR},
          {"SR", A::cboPokeSR, A::txtLevelMinSR, A::txtLevelMaxSR}}) {
        // The text from qPrintable() lasts until the end of this statement. That is long enough,
        // because row() makes its own copies of the name before it returns.
        row(species, qPrintable(QString("cboPoke") + suffix), true, 5);
        row(min, qPrintable(QString("txtLevelMin") + suffix), true, 5);
        row(max, qPrintable(QString("txtLevelMax") + suffix), true, 5);
    }
}

void tst_RouteBlockLayout::controlArrays() {
    QFETCH(ControlArray, array);
    QFETCH(QString, name);
    QFETCH(bool, indexed);
    QFETCH(int, count);

    QCOMPARE(QString::fromUtf8(controlArrayName(array)), name);
    QCOMPARE(isIndexed(array), indexed);
    QCOMPARE(elementCount(array), count);
}

// Mostly the first index past the end of an array, such as 12 where 0 to 11 exist, plus a negative
// one. The rate with index 1 shows that a single control does not ignore its index.
void tst_RouteBlockLayout::fieldIndexOf_noSuchControl_data() {
    QTest::addColumn<ControlRef>("control");

    QTest::newRow("a second walking rate") << ControlRef{A::txtEncRateWalk, 1};
    QTest::newRow("cboPokeAll(12)") << ControlRef{A::cboPokeAll, 12};
    QTest::newRow("cboPokeTime(6)") << ControlRef{A::cboPokeTime, 6};
    QTest::newRow("txtLevelMaxSR(5)") << ControlRef{A::txtLevelMaxSR, 5};
    QTest::newRow("negative index") << ControlRef{A::cboPokeSurf, -1};
}

void tst_RouteBlockLayout::fieldIndexOf_noSuchControl() {
    QFETCH(ControlRef, control);
    QCOMPARE(RouteBlockLayout::fieldIndexOf(control), -1);
}

void tst_RouteBlockLayout::writingEveryFieldChangesExactlyItsBytes_data() {
    QTest::addColumn<int>("route");
    QTest::newRow("first route") << 0;
    // Route 74 starts at 1516 + 424 * 74 = 32892, while route 73 starts at 32468. It is the first
    // start that a signed 16-bit offset cannot hold.
    QTest::newRow("first route above 32767") << 74;
    QTest::newRow("last route") << 182;
}

// Writes all fields of one route and then compares the entire archive, so a write that lands in a
// neighbouring block is caught as well. The expected copy is patched byte by byte without using
// the layout's write().
void tst_RouteBlockLayout::writingEveryFieldChangesExactlyItsBytes() {
    QFETCH(int, route);
    const FixtureArchive archive;
    std::vector<std::uint8_t> written = archive.bytes();

    // Every field gets a value whose every byte differs from the filler it
    // replaces, so a byte left unwritten shows in the comparison.
    const ArchiveOffset block = FirstBlock + 424 * route;
    const auto offsets = RouteBlockLayout::absoluteOffsets(block);
    const auto& fields = RouteBlockLayout::fields();
    std::vector<std::uint8_t> expected = archive.bytes();
    // A view into written and not a copy, so writes through it change the archive bytes directly.
    // The vector must not be resized while the view is in use.
    const auto record = std::span(written).subspan(static_cast<std::size_t>(block), 424);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ArchiveOffset at = offsets[i];
        // The complement differs from the filler in all eight bits, so the byte is certain to
        // change.
        const auto low = static_cast<std::uint8_t>(~FixtureArchive::filler(at));
        expected[static_cast<std::size_t>(at)] = low;
        std::uint32_t value = low;
        if (fields[i].width == 2) {
            const auto high = static_cast<std::uint8_t>(~FixtureArchive::filler(at + 1));
            expected[static_cast<std::size_t>(at + 1)] = high;
            // The byte at the higher address becomes the upper half: 0x34 followed by 0x12 makes
            // 0x1234. The value passed to write() is then 0xABC1234, and 0x1234 must come back
            // from read().
            value |= std::uint32_t{high} << 8;
        }
        // Bits beyond the field's width are dropped.
        RouteBlockLayout::write(record, fields[i], value | 0xABC0000u);
        QCOMPARE(RouteBlockLayout::read(record, fields[i]), value);
    }

    QCOMPARE(written.size(), archive.bytes().size());
    int changed = 0;
    for (std::size_t at = 0; at < written.size(); ++at) {
        changed += written[at] != archive.bytes()[at] ? 1 : 0;
    }
    // One change for each byte covered by a field. A smaller count means a skipped byte, a larger
    // one a write outside the fields.
    QCOMPARE(changed, 173);
    for (const std::int32_t untouched : RouteBlockLayout::untouchedBytes()) {
        const auto at = static_cast<std::size_t>(block + untouched);
        QCOMPARE(written[at], archive.bytes()[at]);
    }
    // QVERIFY gives just pass or fail, but the checks before it already narrow down where a
    // difference lies.
    QVERIFY(written == expected);
}

// The layout needs no window system, so a core application is enough. The moc output follows
// because the test class is declared in this source file.
QTEST_GUILESS_MAIN(tst_RouteBlockLayout)
#include "tst_RouteBlockLayout.moc"
