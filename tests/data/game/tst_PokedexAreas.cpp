// The rules that rebuild the Pokédex's area lists: each part of a record in its
// categories, the extra encounters of encdata_ex at their areas, the records no
// map uses left out, the lists ascending and each area once; the members' u32
// form; and the changes a user is told about.
#include "data/game/PokedexAreas.h"
#include "data/record/RouteBlockLayout.h"

#include <QTest>

#include <set>

namespace fernwick {

namespace {

using namespace PokedexAreas;
using C = PokedexCategory;
using A = ControlArray;

constexpr int Route201 = 140;  // field area 12
constexpr std::uint32_t Route201Area = 12;
constexpr int Route202 = 141;  // field area 13
constexpr int OreburghB1F = 5; // dungeon area 1, as is B2F (row 6)
constexpr int OreburghB2F = 6;
constexpr int UnusedRow = 60;  // a Turnback Cave record no map reads
constexpr int Pikachu = 25;

// One all-zero record per row, indexed by row number. Each slot then holds species 0, so whatever
// a test finds for another species comes from what that test put in.
std::vector<RecordBytes> emptyRecords() {
    return std::vector<RecordBytes>(RouteTable::RowCount, RecordBytes{});
}

// Writes the species as a four-byte little-endian number at the offset the layout table gives for
// the box: 396 (0x18C) becomes 8C 01 00 00. Overwriting with 0 empties the slot again.
void setSpecies(std::vector<RecordBytes>& records, int row, ControlRef box, std::uint32_t species) {
    const int field = RouteBlockLayout::fieldIndexOf(box);
    // A box unknown to the layout must stop here, before the index is cast to std::size_t. QVERIFY
    // marks the test failed but returns only from this helper, so the calling test runs on.
    QVERIFY(field >= 0);
    const auto at = static_cast<std::size_t>(RouteBlockLayout::fields()[static_cast<std::size_t>(field)].relativeOffset);
    for (std::size_t i = 0; i < 4; ++i) {
        records[static_cast<std::size_t>(row)][at + i] = static_cast<std::uint8_t>(species >> (8 * i));
    }
}

// The categories whose list of `species` holds `area`.
std::set<C> categoriesOf(const AreaLists& lists, int species, std::uint32_t area) {
    // A set makes the comparison independent of the order in which categories are visited; an
    // empty set means the area is in no list of that species.
    std::set<C> found;
    for (int c = 0; c < CategoryCount; ++c) {
        const AreaList& list = lists.of(static_cast<C>(c), species);
        if (std::find(list.begin(), list.end(), area) != list.end()) {
            found.insert(static_cast<C>(c));
        }
    }
    return found;
}

// Every list of species 1 to 494 that holds anything.
int filledLists(const AreaLists& lists) {
    int filled = 0;
    for (int c = 0; c < CategoryCount; ++c) {
        // Species 0 is skipped because its special lists hold areas even when every record is
        // empty; counting them would add to each total the tests compare.
        for (int species = 1; species < SpeciesCount; ++species) {
            // Counts lists, not areas: a list of twenty areas adds 1, the same as a list of one.
            filled += lists.of(static_cast<C>(c), species).empty() ? 0 : 1;
        }
    }
    return filled;
}

} // namespace

} // namespace fernwick

// Lets the test data columns below hold these types. The macro specialises a Qt template, so it
// has to stand at global scope, which is why the namespace is closed and reopened around it, and
// it has to come before the first column that uses the type.
Q_DECLARE_METATYPE(fernwick::ControlRef)
Q_DECLARE_METATYPE(std::set<fernwick::PokedexCategory>)

namespace fernwick {

class tst_PokedexAreas : public QObject {
    Q_OBJECT

private slots:
    void eachPartOfARecordGoesToItsCategories_data();
    void eachPartOfARecordGoesToItsCategories();
    void unusedRecordsAddNothing();
    void listsAreAscendingWithEachAreaOnce();
    void speciesZeroSpecialListsHoldEveryUsedArea();
    void anEmptySlotCountsAsSpeciesZero_data();
    void anEmptySlotCountsAsSpeciesZero();
    void extraEncountersGoToTheirAreas();
    void membersStoreU32ListsEndedByZero();
    void changesNameGainedLostAndMovedAreas();
};

void tst_PokedexAreas::eachPartOfARecordGoesToItsCategories_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<std::set<C>>("expected");
    const std::set<C> fieldTimes{C::FieldMorning, C::FieldDay, C::FieldNight};
    QTest::newRow("walking slot 0") << Route201 << ControlRef{A::cboPokeAll, 0} << fieldTimes;
    QTest::newRow("walking slot 11") << Route201 << ControlRef{A::cboPokeAll, 11} << fieldTimes;
    // The time-of-day pairs replace slots 2 and 3 by day and by night.
    QTest::newRow("walking slot 2") << Route201 << ControlRef{A::cboPokeAll, 2} << std::set<C>{C::FieldMorning};
    QTest::newRow("walking slot 3") << Route201 << ControlRef{A::cboPokeAll, 3} << std::set<C>{C::FieldMorning};
    // The empty set is a real expectation: a species found only here must appear in no list at
    // all.
    QTest::newRow("swarm") << Route201 << ControlRef{A::cboPokeTime, 0} << std::set<C>{};
    // The same control array serves swarm, day and night, so the index alone decides the category:
    // 2 and 3 count by day, 5 by night, 0 not at all.
    QTest::newRow("day") << Route201 << ControlRef{A::cboPokeTime, 2} << std::set<C>{C::FieldDay};
    QTest::newRow("day 2") << Route201 << ControlRef{A::cboPokeTime, 3} << std::set<C>{C::FieldDay};
    QTest::newRow("night") << Route201 << ControlRef{A::cboPokeTime, 5} << std::set<C>{C::FieldNight};
    // Only the national list is expected; an entry in FieldSpecial as well would fail the test.
    QTest::newRow("radar") << Route201 << ControlRef{A::cboPokePR, 3} << std::set<C>{C::FieldSpecialNational};
    QTest::newRow("cartridge") << Route201 << ControlRef{A::cboPokeDongle, 4} << std::set<C>{};
    QTest::newRow("surf") << Route201 << ControlRef{A::cboPokeSurf, 4} << fieldTimes;
    QTest::newRow("old rod") << Route201 << ControlRef{A::cboPokeOR, 0} << fieldTimes;
    QTest::newRow("good rod") << Route201 << ControlRef{A::cboPokeGR, 2} << fieldTimes;
    QTest::newRow("super rod") << Route201 << ControlRef{A::cboPokeSR, 1} << fieldTimes;
    // The same slot as on a route, but this row's area is a dungeon, so the three times of day
    // land in the dungeon categories instead.
    QTest::newRow("dungeon walking") << OreburghB1F << ControlRef{A::cboPokeAll, 0}
                                     << std::set<C>{C::DungeonMorning, C::DungeonDay, C::DungeonNight};
    QTest::newRow("dungeon radar") << OreburghB1F << ControlRef{A::cboPokePR, 0}
                                   << std::set<C>{C::DungeonSpecialNational};
}

void tst_PokedexAreas::eachPartOfARecordGoesToItsCategories() {
    QFETCH(int, row);
    QFETCH(ControlRef, box);
    QFETCH(std::set<C>, expected);
    std::vector<RecordBytes> records = emptyRecords();
    setSpecies(records, row, box, Pikachu);
    // The empty second argument means no extra encounters, so the one slot set above is the only
    // source of Pikachu.
    const AreaLists lists = rebuild(records, {});
    const auto area = static_cast<std::uint32_t>(RouteTable::pokedexArea(row).number);
    QCOMPARE(categoriesOf(lists, Pikachu, area), expected);
    // Nothing else: one list per category found, each holding the one area.
    QCOMPARE(filledLists(lists), static_cast<int>(expected.size()));
    for (const C category : expected) {
        QCOMPARE(lists.of(category, Pikachu), AreaList{area});
    }
}

void tst_PokedexAreas::unusedRecordsAddNothing() {
    // Guards the premise: if the row ever gained a map, the comparison below would no longer test
    // an unused record.
    QVERIFY(RouteTable::diamondPearlMap(UnusedRow).empty());
    std::vector<RecordBytes> records = emptyRecords();
    setSpecies(records, UnusedRow, {A::cboPokeAll, 0}, Pikachu);
    setSpecies(records, UnusedRow, {A::cboPokeSurf, 0}, Pikachu);
    // Compares the complete results, so an area added to species 0's lists would be noticed as
    // well as one added to Pikachu's.
    QCOMPARE(rebuild(records, {}), rebuild(emptyRecords(), {}));
}

void tst_PokedexAreas::listsAreAscendingWithEachAreaOnce() {
    std::vector<RecordBytes> records = emptyRecords();
    // Route 202's area (13) comes from an earlier slot than Route 201's (12);
    // both Oreburgh Mine floors count for dungeon area 1.
    setSpecies(records, Route202, {A::cboPokeAll, 0}, Pikachu);
    setSpecies(records, Route201, {A::cboPokeAll, 5}, Pikachu);
    // A second part of the same record with the same species: walking and surfing both yield area
    // 12 in the morning, yet the list may hold it once.
    setSpecies(records, Route201, {A::cboPokeSurf, 0}, Pikachu);
    setSpecies(records, OreburghB1F, {A::cboPokeAll, 0}, Pikachu);
    setSpecies(records, OreburghB2F, {A::cboPokeAll, 1}, Pikachu);
    const AreaLists lists = rebuild(records, {});
    QCOMPARE(lists.of(C::FieldMorning, Pikachu), (AreaList{12, 13}));
    QCOMPARE(lists.of(C::DungeonNight, Pikachu), (AreaList{1}));
}

void tst_PokedexAreas::speciesZeroSpecialListsHoldEveryUsedArea() {
    const AreaLists lists = rebuild(emptyRecords(), {});
    std::set<std::uint32_t> field;
    std::set<std::uint32_t> dungeon;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (!RouteTable::diamondPearlMap(row).empty()) {
            const RouteTable::PokedexArea area = RouteTable::pokedexArea(row);
            (area.kind == RouteTable::AreaKind::Field ? field : dungeon).insert(static_cast<std::uint32_t>(area.number));
        }
    }
    // Every slot of every record is empty: species 0 is in every list of
    // every used area, as a species in every slot would be.
    for (int c = 0; c < CategoryCount; ++c) {
        const auto category = static_cast<C>(c);
        const std::set<std::uint32_t>& areas = kindOf(category) == RouteTable::AreaKind::Field ? field : dungeon;
        QCOMPARE(lists.of(category, 0), AreaList(areas.begin(), areas.end()));
    }
    QVERIFY(lists.of(C::FieldSpecial, 0).front() == 1);
}

void tst_PokedexAreas::anEmptySlotCountsAsSpeciesZero_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<std::set<C>>("expected");
    const std::set<C> times{C::FieldMorning, C::FieldDay, C::FieldNight};
    // Species 0's special list holds the area whatever the slots hold.
    const auto with = [](std::set<C> categories) {
        categories.insert(C::FieldSpecial);
        return categories;
    };
    QTest::newRow("walking 0") << ControlRef{A::cboPokeAll, 0} << with(times);
    QTest::newRow("walking 2, replaced by day and night") << ControlRef{A::cboPokeAll, 2} << with({C::FieldMorning});
    QTest::newRow("day") << ControlRef{A::cboPokeTime, 2} << with({C::FieldDay});
    QTest::newRow("night") << ControlRef{A::cboPokeTime, 5} << with({C::FieldNight});
    QTest::newRow("surf") << ControlRef{A::cboPokeSurf, 3} << with(times);
    QTest::newRow("super rod") << ControlRef{A::cboPokeSR, 4} << with(times);
    QTest::newRow("radar") << ControlRef{A::cboPokePR, 1} << with({C::FieldSpecialNational});
    QTest::newRow("swarm, not shown") << ControlRef{A::cboPokeTime, 0} << with({});
    QTest::newRow("cartridge, not shown") << ControlRef{A::cboPokeDongle, 0} << with({});
}

void tst_PokedexAreas::anEmptySlotCountsAsSpeciesZero() {
    QFETCH(ControlRef, box);
    QFETCH(std::set<C>, expected);
    // Pikachu in every slot of every record but one of Route 201.
    std::vector<RecordBytes> records = emptyRecords();
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        for (const RouteField& field : RouteBlockLayout::fields()) {
            if (field.kind == FieldKind::Species) {
                setSpecies(records, row, field.control, Pikachu);
            }
        }
    }
    setSpecies(records, Route201, box, 0);
    const AreaLists lists = rebuild(records, {});
    // Dungeon area 12 is another place: the field categories alone.
    std::set<C> found = categoriesOf(lists, 0, Route201Area);
    std::erase_if(found, [](C category) { return kindOf(category) != RouteTable::AreaKind::Field; });
    QCOMPARE(found, expected);
}

void tst_PokedexAreas::extraEncountersGoToTheirAreas() {
    ExtraSpecies extra;
    extra.feebas = 349;
    extra.honeyTrees = {190};
    extra.trophyGarden = {35, 39};
    extra.greatMarsh = {193};
    extra.greatMarshNational = {194};
    const AreaLists lists = rebuild(emptyRecords(), extra);
    // Mt. Coronet B1F (row 22) counts for dungeon area 3, Trophy Garden (row 117) for 14.
    QCOMPARE(categoriesOf(lists, 349, 3), (std::set<C>{C::DungeonSpecial, C::DungeonSpecialNational}));
    // Feebas 2 lists, the garden 1 each, the honey tree 4, the marsh 1 each.
    QCOMPARE(filledLists(lists), 2 + 1 + 1 + 4 + 1 + 1);
    QCOMPARE(lists.of(C::DungeonSpecialNational, 35), AreaList{14});
    QCOMPARE(lists.of(C::DungeonSpecialNational, 39), AreaList{14});
    QCOMPARE(lists.of(C::DungeonSpecial, 190), AreaList{21});
    QCOMPARE(lists.of(C::DungeonSpecialNational, 190), AreaList{21});
    const AreaList trees{6, 7, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 34, 36, 37, 50};
    QCOMPARE(lists.of(C::FieldSpecial, 190), trees);
    QCOMPARE(lists.of(C::FieldSpecialNational, 190), trees);
    QCOMPARE(lists.of(C::DungeonSpecial, 193), AreaList{4});
    QCOMPARE(lists.of(C::DungeonSpecialNational, 194), AreaList{4});
}

void tst_PokedexAreas::membersStoreU32ListsEndedByZero() {
    QCOMPARE(encode({}), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // 0x01020304 has four different bytes, so a wrong byte order cannot pass: it is stored as 4,
    // 3, 2, 1. Two numbers and the closing 0 take 12 bytes.
    QCOMPARE(encode({12, 0x01020304}), (std::vector<std::uint8_t>{12, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0}));
    // 300 does not fit in one byte nor 70000 in two, so a round trip that narrowed the numbers
    // would fail.
    QCOMPARE(decode(encode({3, 300, 70000})), (AreaList{3, 300, 70000}));
    // Reading stops at the 0, or at the end of a member that has none.
    QCOMPARE(decode(std::vector<std::uint8_t>{5, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}), AreaList{5});
    // Six bytes hold one whole u32 and two left over; the incomplete number is dropped, not padded
    // into a 7.
    QCOMPARE(decode(std::vector<std::uint8_t>{5, 0, 0, 0, 7, 0}), AreaList{5});
}

void tst_PokedexAreas::changesNameGainedLostAndMovedAreas() {
    std::vector<RecordBytes> records = emptyRecords();
    setSpecies(records, Route202, {A::cboPokeAll, 0}, 396); // Starly
    setSpecies(records, Route201, {A::cboPokeAll, 0}, 399); // Bidoof, all day
    const AreaLists before = rebuild(records, {});
    // Three kinds of change follow: Pikachu gains Route 201, Starly loses its only place, and
    // Bidoof stays on Route 201 at fewer times of day.
    setSpecies(records, Route201, {A::cboPokeAll, 1}, Pikachu);
    setSpecies(records, Route202, {A::cboPokeAll, 0}, 0);
    setSpecies(records, Route201, {A::cboPokeAll, 0}, 0);
    // Slot 2 counts for the morning only, while slot 0 counted all day. Area 12 thus stays in one
    // of Bidoof's lists and leaves the day and night ones, which is reported as ~ and not as a
    // loss.
    setSpecies(records, Route201, {A::cboPokeAll, 2}, 399); // Bidoof, mornings only
    const AreaLists after = rebuild(records, {});

    const std::vector<SpeciesChange> found = changes(before, after);
    QCOMPARE(found.size(), std::size_t{3});
    // Changes come in ascending species number, 25, 396, 399, whatever their kind, and the summary
    // keeps that order.
    QCOMPARE(found[0].species, Pikachu);
    QCOMPARE(found[1].species, 396);
    QCOMPARE(found[2].species, 399);
    QCOMPARE(QString::fromStdString(summary(found)),
             QStringLiteral("+Pikachu (Route 201), \u2212Starly (Route 202), ~Bidoof (Route 201)"));
    // The second argument limits how many changes are named; the rest are only counted, here 3 - 1
    // = 2.
    QCOMPARE(QString::fromStdString(summary(found, 1)), QStringLiteral("+Pikachu (Route 201) and 2 more"));
    QVERIFY(changes(after, after).empty());
    // Areas several records share are named once, without the part in brackets.
    QCOMPARE(QString::fromStdString(areaName({RouteTable::AreaKind::Dungeon, 3})), QStringLiteral("Mt. Coronet"));
    // An area without a name to show falls back to its kind and number. Area 50 is one of the
    // honey tree areas listed above, so such a number can reach a summary.
    QCOMPARE(QString::fromStdString(areaName({RouteTable::AreaKind::Field, 50})), QStringLiteral("field area 50"));
}

} // namespace fernwick

// The guiless main creates no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(fernwick::tst_PokedexAreas)
#include "tst_PokedexAreas.moc"
