// The record layout as a value: the fields derived from it read and write the
// bytes the hex reference finds at their places in a fixture record, writing
// every field changes exactly the bytes the layout gives its fields, and a
// layout whose table does not hold together is refused by its check.
#include "data/record/RecordLayout.h"
#include "data/record/RouteBlockLayout.h"
#include "data/record/RouteTextFields.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/HexFunctions.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <stdexcept>
#include <span>
#include <string>
#include <vector>

using namespace fernwick;

namespace {

const RecordLayout& Layout = RecordLayouts::DiamondPearlPlatinum;

// Record `route` of the fixture archive, every byte its filler.
std::vector<std::uint8_t> fixtureRecord(int route) {
    const FixtureArchive archive;
    const auto at = static_cast<std::ptrdiff_t>(Layout.geometry.recordOffset(route));
    return {archive.bytes().begin() + at, archive.bytes().begin() + at + Layout.geometry.recordLength};
}

// The reference's value of `width` bytes at offset: its words and bytes joined
// with the arithmetic of numbers, not of bits.
std::uint32_t referenceValue(std::span<const std::uint8_t> record, std::int32_t offset, int width) {
    const auto at = static_cast<std::size_t>(offset);
    switch (width) {
    case 1:
        return static_cast<std::uint32_t>(HexFunctions::ReadByte(record, at));
    case 2:
        return static_cast<std::uint32_t>(HexFunctions::ReadWord(record, at));
    default:
        return static_cast<std::uint32_t>(HexFunctions::ReadWord(record, at)) +
               65536u * static_cast<std::uint32_t>(HexFunctions::ReadWord(record, at + 2));
    }
}

// The text form's field of a field no box shows.
const TextField& textFieldOf(const HiddenField& hidden) {
    const TextKey* key = RouteTextFields::findKey(hidden.key);
    if (key == nullptr) {
        throw std::logic_error("the text form has no key " + std::string(hidden.key));
    }
    return RouteTextFields::fields()[static_cast<std::size_t>(key->firstField)];
}

// A copy of the shipped table that a case may spoil, and the layout over it.
struct Spoilt {
    std::array<ControlArrayInfo, ControlArrayCount> arrays = RecordLayouts::DiamondPearlPlatinumRows::Arrays;
    std::array<SectionInfo, SectionCount> sections = RecordLayouts::DiamondPearlPlatinumRows::Sections;
    std::vector<std::span<const ControlArray>> loadOrder{RecordLayouts::DiamondPearlPlatinumRows::LoadOrder.begin(),
                                                         RecordLayouts::DiamondPearlPlatinumRows::LoadOrder.end()};
    std::array<HiddenField, 6> hidden = RecordLayouts::DiamondPearlPlatinumRows::Hidden;
    std::vector<ValueRule> rules{Layout.rules.begin(), Layout.rules.end()};
    RecordGeometry geometry = Layout.geometry;

    [[nodiscard]] RecordLayout layout() const {
        return {"spoilt", geometry, sections, arrays, loadOrder, hidden, rules};
    }
};

using Spoil = std::function<void(Spoilt&)>;

ControlArrayInfo& row(Spoilt& table, ControlArray array) {
    return table.arrays.at(static_cast<std::size_t>(array));
}

// The walking slots and the time-of-day species in one run: 12 and 6 elements.
constexpr ControlArray UnevenRun[] = {ControlArray::cboPokeAll, ControlArray::txtLevelAll, ControlArray::cboPokeTime};

} // namespace

Q_DECLARE_METATYPE(Spoil)

class tst_RecordLayout : public QObject {
    Q_OBJECT

private slots:
    void everyFieldReadsAsTheHexReferenceDoes_data();
    void everyFieldReadsAsTheHexReferenceDoes();
    void writingEveryFieldChangesExactlyTheLayoutsBytes();
    void soundnessCheckRefusesASpoiltTable_data();
    void soundnessCheckRefusesASpoiltTable();
};

void tst_RecordLayout::everyFieldReadsAsTheHexReferenceDoes_data() {
    QTest::addColumn<int>("route");
    QTest::newRow("first route") << 0;
    QTest::newRow("a middle route") << 91;
    QTest::newRow("last route") << Layout.geometry.recordCount - 1;
}

// The fields derived from the layout, the boxes' and the text form's, read the
// value the reference reads at the offset and width the layout gives.
void tst_RecordLayout::everyFieldReadsAsTheHexReferenceDoes() {
    QFETCH(int, route);
    const std::vector<std::uint8_t> record = fixtureRecord(route);

    const std::vector<RouteField> fields = RouteBlockLayout::fieldsOf(Layout);
    QCOMPARE(fields.size(), std::size_t(Layout.boxFieldCount()));
    for (const RouteField& field : fields) {
        QCOMPARE(field.relativeOffset, Layout.offsetOf(field.control));
        QCOMPARE(RouteBlockLayout::read(record, field),
                 referenceValue(record, field.relativeOffset, field.width));
    }
    for (const TextField& field : RouteTextFields::fields()) {
        QCOMPARE(RouteTextFields::read(record, field), referenceValue(record, field.offset, field.width));
    }
    for (const HiddenField& hidden : Layout.hidden) {
        const TextField& field = textFieldOf(hidden);
        QCOMPARE(field.offset, hidden.offset);
        QCOMPARE(RouteTextFields::read(record, field), referenceValue(record, hidden.offset, hidden.width));
    }
}

// Every field of the layout written with the complement of what it holds: the
// bytes that change are exactly those the layout's fields cover, and the
// reference reads back each value written.
void tst_RecordLayout::writingEveryFieldChangesExactlyTheLayoutsBytes() {
    const std::vector<std::uint8_t> before = fixtureRecord(7);
    std::vector<std::uint8_t> after = before;
    std::set<std::int32_t> covered;
    const auto cover = [&](std::int32_t offset, int width) {
        for (int i = 0; i < width; ++i) {
            QVERIFY2(covered.insert(offset + i).second, qPrintable(QStringLiteral("byte %1").arg(offset + i)));
        }
    };
    for (const RouteField& field : RouteBlockLayout::fieldsOf(Layout)) {
        const std::uint32_t value = ~RouteBlockLayout::read(after, field) & (field.width == 1 ? 0xFFu : 0xFFFFu);
        RouteBlockLayout::write(after, field, value);
        QCOMPARE(referenceValue(after, field.relativeOffset, field.width), value);
        cover(field.relativeOffset, field.width);
    }
    for (const HiddenField& hidden : Layout.hidden) {
        const TextField& field = textFieldOf(hidden);
        const std::uint32_t value = ~RouteTextFields::read(after, field);
        RouteTextFields::write(after, field, value);
        QCOMPARE(referenceValue(after, hidden.offset, hidden.width), value);
        cover(hidden.offset, hidden.width);
    }

    std::set<std::int32_t> changed;
    for (std::int32_t at = 0; at < Layout.geometry.recordLength; ++at) {
        if (before[static_cast<std::size_t>(at)] != after[static_cast<std::size_t>(at)]) {
            changed.insert(at);
        }
    }
    QCOMPARE(changed, covered);
    // The bytes no field covers are the boxes' untouched bytes less the hidden fields'.
    const std::vector<std::int32_t> untouched = RouteBlockLayout::untouchedBytes();
    const auto untouchedAndUnchanged = std::count_if(untouched.begin(), untouched.end(),
                                                     [&](std::int32_t at) { return !changed.contains(at); });
    QCOMPARE(untouchedAndUnchanged, std::ptrdiff_t(Layout.geometry.recordLength) - std::ptrdiff_t(covered.size()));
}

void tst_RecordLayout::soundnessCheckRefusesASpoiltTable_data() {
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<bool>("sound");
    using A = ControlArray;

    QTest::newRow("the shipped table") << Spoil([](Spoilt&) {}) << true;
    QTest::newRow("surf species laid over the surf levels")
        << Spoil([](Spoilt& t) { row(t, A::cboPokeSurf).first = 4; }) << false;
    QTest::newRow("a record that ends on the last super rod species' high byte")
        << Spoil([](Spoilt& t) { t.geometry.recordLength = 421; }) << false;
    QTest::newRow("a record that ends just after it")
        << Spoil([](Spoilt& t) { t.geometry.recordLength = 422; }) << true;
    QTest::newRow("the old rod section moved onto the surf's")
        << Spoil([](Spoilt& t) { t.sections.at(2).start = 244; }) << false;
    QTest::newRow("the Unown table on the first game's species")
        << Spoil([](Spoilt& t) { t.hidden.back().offset = 164; }) << false;
    QTest::newRow("a hidden field before the record")
        << Spoil([](Spoilt& t) { t.hidden.front().offset = -2; }) << false;
    QTest::newRow("two rows swapped") << Spoil([](Spoilt& t) {
        std::swap(row(t, A::cboPokeAll), row(t, A::txtLevelAll));
    }) << false;
    QTest::newRow("the games' boxes without their last game")
        << Spoil([](Spoilt& t) { row(t, A::cboPokeDongle).groups = row(t, A::cboPokeDongle).groups.first(4); })
        << false;
    QTest::newRow("a species row that edits levels")
        << Spoil([](Spoilt& t) { row(t, A::cboPokeOR).field = FieldKind::WaterMinLevel; }) << false;
    QTest::newRow("no rule for the surf rate's box") << Spoil([](Spoilt& t) {
        std::erase_if(t.rules, [](const ValueRule& rule) { return rule.box == BoxKind::SurfRate; });
    }) << false;
    QTest::newRow("a load order without the radar") << Spoil([](Spoilt& t) { t.loadOrder.erase(t.loadOrder.begin() + 3); })
                                                 << false;
    QTest::newRow("a load order walking the rates twice")
        << Spoil([](Spoilt& t) { t.loadOrder.push_back(t.loadOrder.front()); }) << false;
    QTest::newRow("a run of arrays of different lengths") << Spoil([](Spoilt& t) {
        t.loadOrder[1] = UnevenRun;
        t.loadOrder.erase(t.loadOrder.begin() + 2);
    }) << false;
}

// The check that guards each family's table at compile time, run on tables
// spoilt one fault at a time.
void tst_RecordLayout::soundnessCheckRefusesASpoiltTable() {
    QFETCH(Spoil, spoil);
    QFETCH(bool, sound);
    Spoilt table;
    spoil(table);
    QCOMPARE(isSound(table.layout()), sound);
}

QTEST_GUILESS_MAIN(tst_RecordLayout)
#include "tst_RecordLayout.moc"
