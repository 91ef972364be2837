// The slot chances and the rules by which swarm, time-of-day, radar and game
// species take the grass slots over: each species box's place, the slots met under
// each state of the game, and the total chance of each species.
#include "editor/EncounterChances.h"

#include <QTest>

#include <map>
#include <utility>
#include <vector>

using namespace fernwick;
using namespace fernwick::EncounterChances;

// addColumn and QFETCH carry the values as meta types, and the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(ControlRef)
Q_DECLARE_METATYPE(Condition)
Q_DECLARE_METATYPE(Section)
Q_DECLARE_METATYPE(Conditions)

namespace {

using A = ControlArray;
using Totals = std::vector<std::pair<std::uint32_t, int>>;

} // namespace

// The macro takes one argument, and the comma inside the pair type would split it in two; the
// alias avoids that. It can only stand after the alias, hence apart from the others.
Q_DECLARE_METATYPE(Totals)

namespace {

ControlRef box(ControlArray array, int index) {
    return {array, index};
}

// A route's species by box: grass slots A A B B C C D D E E F F (1 to 6), a swarm
// of G and H, K and B by day, I and A at night, A in all four radar slots, J twice
// for Ruby; on the water X Y X Z X when surfing and X X Y Y Y with the good rod.
std::uint32_t speciesOf(ControlRef box) {
    // Built once, at the first call. The letters are numbers here: A to K are 1 to 11, and X, Y
    // and Z are 24, 25 and 26.
    static const std::map<std::pair<ControlArray, int>, std::uint32_t> Species = [] {
        std::map<std::pair<ControlArray, int>, std::uint32_t> species;
        for (int i = 0; i < 12; ++i) {
            // Integer division pairs the boxes: 0 and 1 give species 1, and 10 and 11 give species
            // 6.
            species[{A::cboPokeAll, i}] = static_cast<std::uint32_t>(1 + i / 2);
        }
        // Two swarm boxes, then two for the day and two for the night. B and A return here so that
        // a species' total has to gather slots that lie apart.
        const std::uint32_t time[] = {7, 8, 11, 2, 9, 1};
        for (int i = 0; i < 6; ++i) {
            species[{A::cboPokeTime, i}] = time[i];
        }
        for (int i = 0; i < 4; ++i) {
            species[{A::cboPokePR, i}] = 1;
        }
        for (int i = 0; i < 10; ++i) {
            // Boxes 0 and 1 are Ruby's. The other games share 30, a number no expected total
            // contains, so taking the wrong game's boxes shows.
            species[{A::cboPokeDongle, i}] = i < 2 ? 10 : 30;
        }
        const std::uint32_t surf[] = {24, 25, 24, 26, 24};
        const std::uint32_t goodRod[] = {24, 24, 25, 25, 25};
        for (int i = 0; i < 5; ++i) {
            species[{A::cboPokeSurf, i}] = surf[i];
            species[{A::cboPokeGR, i}] = goodRod[i];
        }
        return species;
    }();
    const auto found = Species.find({box.array, box.index});
    // Boxes without an entry, such as those of the old rod and the super rod, give 0.
    return found == Species.end() ? 0 : found->second;
}

// Keeps the order of the totals, so comparing the pairs also checks which species was met first.
Totals asPairs(const std::vector<SpeciesTotal>& totals) {
    Totals pairs;
    for (const SpeciesTotal& total : totals) {
        pairs.emplace_back(total.species, total.percent);
    }
    return pairs;
}

} // namespace

class tst_EncounterChances : public QObject {
    Q_OBJECT

private slots:
    void chancesOfEachSection_data();
    void chancesOfEachSection();
    void slotOfEachSpeciesBox_data();
    void slotOfEachSpeciesBox();
    void everySpeciesBoxIsOneSlot();
    void slotsMetUnderConditions_data();
    void slotsMetUnderConditions();
    void totalsAddTheSlotsOfEachSpecies_data();
    void totalsAddTheSlotsOfEachSpecies();
};

// The chances of each section add up to 100, as in 40 + 40 + 15 + 4 + 1; a changed number needs
// another one changed with it.
void tst_EncounterChances::chancesOfEachSection_data() {
    QTest::addColumn<Section>("section");
    QTest::addColumn<QList<int>>("chances");
    QTest::newRow("grass") << Section::Walking << QList<int>{20, 20, 10, 10, 10, 10, 5, 5, 4, 4, 1, 1};
    QTest::newRow("surf") << Section::Surf << QList<int>{60, 30, 5, 4, 1};
    QTest::newRow("old rod") << Section::OldRod << QList<int>{60, 30, 5, 4, 1};
    QTest::newRow("good rod") << Section::GoodRod << QList<int>{40, 40, 15, 4, 1};
    QTest::newRow("super rod") << Section::SuperRod << QList<int>{40, 40, 15, 4, 1};
}

void tst_EncounterChances::chancesOfEachSection() {
    QFETCH(Section, section);
    QFETCH(QList<int>, chances);
    // The qualifier is needed because the fetched variable of the same name hides the function.
    const std::span<const int> found = EncounterChances::chances(section);
    QCOMPARE(QList<int>(found.begin(), found.end()), chances);
}

void tst_EncounterChances::slotOfEachSpeciesBox_data() {
    QTest::addColumn<ControlRef>("species");
    QTest::addColumn<Condition>("condition");
    // slot counts from 1 among the boxes of the same condition, while takes is the slot of the
    // section that the box fills. The two are equal where the condition is Always.
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("takes");
    QTest::addColumn<int>("percent");
    QTest::addColumn<ControlRef>("minimumLevel");
    QTest::addColumn<ControlRef>("maximumLevel");

    // Slot numbers start at 1 and box indexes at 0. A grass slot has a single level box, which
    // serves as both minimum and maximum.
    const auto level = [](int slot) { return box(A::txtLevelAll, slot - 1); };
    QTest::newRow("grass 1") << box(A::cboPokeAll, 0) << Condition::Always << 1 << 1 << 20 << level(1) << level(1);
    QTest::newRow("grass 12") << box(A::cboPokeAll, 11) << Condition::Always << 12 << 12 << 1 << level(12)
                              << level(12);
    QTest::newRow("swarm 1") << box(A::cboPokeTime, 0) << Condition::Swarm << 1 << 1 << 20 << level(1) << level(1);
    QTest::newRow("swarm 2") << box(A::cboPokeTime, 1) << Condition::Swarm << 2 << 2 << 20 << level(2) << level(2);
    // The box brings only the species. Chance and level are those of the slot it takes: the first
    // day box takes slot 3, with 10 percent and the level box of slot 3.
    QTest::newRow("day 1") << box(A::cboPokeTime, 2) << Condition::Day << 1 << 3 << 10 << level(3) << level(3);
    QTest::newRow("day 2") << box(A::cboPokeTime, 3) << Condition::Day << 2 << 4 << 10 << level(4) << level(4);
    QTest::newRow("night 1") << box(A::cboPokeTime, 4) << Condition::Night << 1 << 3 << 10 << level(3) << level(3);
    QTest::newRow("night 2") << box(A::cboPokeTime, 5) << Condition::Night << 2 << 4 << 10 << level(4) << level(4);
    QTest::newRow("radar 1") << box(A::cboPokePR, 0) << Condition::Radar << 1 << 5 << 10 << level(5) << level(5);
    QTest::newRow("radar 2") << box(A::cboPokePR, 1) << Condition::Radar << 2 << 6 << 10 << level(6) << level(6);
    // The radar's slots are not in one run: after 5 and 6 come 11 and 12, with 1 percent each.
    QTest::newRow("radar 3") << box(A::cboPokePR, 2) << Condition::Radar << 3 << 11 << 1 << level(11) << level(11);
    QTest::newRow("radar 4") << box(A::cboPokePR, 3) << Condition::Radar << 4 << 12 << 1 << level(12) << level(12);
    QTest::newRow("Ruby 1") << box(A::cboPokeDongle, 0) << Condition::Ruby << 1 << 9 << 4 << level(9) << level(9);
    // Each game has two boxes in a row, Ruby's first, so Sapphire's second has index 3. All the
    // games take slots 9 and 10.
    QTest::newRow("Sapphire 2") << box(A::cboPokeDongle, 3) << Condition::Sapphire << 2 << 10 << 4 << level(10)
                                << level(10);
    QTest::newRow("Emerald 1") << box(A::cboPokeDongle, 4) << Condition::Emerald << 1 << 9 << 4 << level(9)
                               << level(9);
    QTest::newRow("FireRed 2") << box(A::cboPokeDongle, 7) << Condition::FireRed << 2 << 10 << 4 << level(10)
                               << level(10);
    QTest::newRow("LeafGreen 2") << box(A::cboPokeDongle, 9) << Condition::LeafGreen << 2 << 10 << 4 << level(10)
                                 << level(10);
    // The water slots have separate boxes for the lowest and the highest level, both with the
    // index of the species box.
    QTest::newRow("surf 1") << box(A::cboPokeSurf, 0) << Condition::Always << 1 << 1 << 60
                            << box(A::txtLevelMinSurf, 0) << box(A::txtLevelMaxSurf, 0);
    QTest::newRow("old rod 2") << box(A::cboPokeOR, 1) << Condition::Always << 2 << 2 << 30
                               << box(A::txtLevelMinOR, 1) << box(A::txtLevelMaxOR, 1);
    QTest::newRow("good rod 3") << box(A::cboPokeGR, 2) << Condition::Always << 3 << 3 << 15
                                << box(A::txtLevelMinGR, 2) << box(A::txtLevelMaxGR, 2);
    QTest::newRow("super rod 5") << box(A::cboPokeSR, 4) << Condition::Always << 5 << 5 << 1
                                 << box(A::txtLevelMinSR, 4) << box(A::txtLevelMaxSR, 4);
}

void tst_EncounterChances::slotOfEachSpeciesBox() {
    QFETCH(ControlRef, species);
    QFETCH(Condition, condition);
    QFETCH(int, slot);
    QFETCH(int, takes);
    QFETCH(int, percent);
    QFETCH(ControlRef, minimumLevel);
    QFETCH(ControlRef, maximumLevel);

    const auto& all = speciesSlots();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Slot& one) { return one.species == species; });
    // The iterator is dereferenced below, so a box missing from the list has to end the test here.
    QVERIFY(found != all.end());
    QCOMPARE(found->condition, condition);
    QCOMPARE(found->slot, slot);
    QCOMPARE(found->takes, takes);
    QCOMPARE(found->percent, percent);
    QVERIFY(found->minimumLevel == minimumLevel);
    QVERIFY(found->maximumLevel == maximumLevel);
}

void tst_EncounterChances::everySpeciesBoxIsOneSlot() {
    std::map<std::pair<ControlArray, int>, int> seen;
    for (const Slot& slot : speciesSlots()) {
        // A box seen for the first time starts at 0, so the count shows both a missing and a
        // doubled box.
        ++seen[{slot.species.array, slot.species.index}];
        QCOMPARE(slot.section, infoOf(slot.species.array).section);
    }
    int boxes = 0;
    for (const ControlArrayInfo& info : ControlArrays::Table) {
        if (info.box != BoxKind::Species) {
            continue;
        }
        for (int index = 0; index < info.count; ++index) {
            // The extra parentheses keep the comma in the braces from splitting the macro's
            // arguments. A box without a slot reads as 0 here and fails.
            QCOMPARE((seen[{info.array, index}]), 1);
            ++boxes;
        }
    }
    QCOMPARE(boxes, SlotCount);
    // Every species box of the table is in the map by now, so a larger size would mean a slot
    // whose box is not in the table.
    QCOMPARE(static_cast<int>(seen.size()), SlotCount);
}

void tst_EncounterChances::slotsMetUnderConditions_data() {
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<QList<ControlRef>>("met"); // the box met in grass slot 1 to 12

    QList<ControlRef> own;
    for (int i = 0; i < 12; ++i) {
        own.append(box(A::cboPokeAll, i));
    }
    // Works on a copy of the twelve own boxes and replaces the named slots, counted from 1, so a
    // row states only what its conditions change.
    const auto with = [&](std::initializer_list<std::pair<int, ControlRef>> changes) {
        QList<ControlRef> met = own;
        for (const auto& [slot, species] : changes) {
            met[slot - 1] = species;
        }
        return met;
    };
    using T = TimeOfDay;
    QTest::newRow("morning: every slot its own") << Conditions{} << own;
    // The fields are the time of day, whether there is a swarm, whether the radar is used, and the
    // game.
    QTest::newRow("day") << Conditions{T::Day, false, false, Game::None}
                         << with({{3, box(A::cboPokeTime, 2)}, {4, box(A::cboPokeTime, 3)}});
    QTest::newRow("night") << Conditions{T::Night, false, false, Game::None}
                           << with({{3, box(A::cboPokeTime, 4)}, {4, box(A::cboPokeTime, 5)}});
    QTest::newRow("swarm in the morning") << Conditions{T::Morning, true, false, Game::None}
                                          << with({{1, box(A::cboPokeTime, 0)}, {2, box(A::cboPokeTime, 1)}});
    QTest::newRow("radar") << Conditions{T::Morning, false, true, Game::None}
                           << with({{5, box(A::cboPokePR, 0)},
                                    {6, box(A::cboPokePR, 1)},
                                    {11, box(A::cboPokePR, 2)},
                                    {12, box(A::cboPokePR, 3)}});
    QTest::newRow("Emerald") << Conditions{T::Morning, false, false, Game::Emerald}
                             << with({{9, box(A::cboPokeDongle, 4)}, {10, box(A::cboPokeDongle, 5)}});
    // The rules take separate slots: the swarm 1 and 2, the time 3 and 4, the radar 5, 6, 11 and
    // 12, the game 9 and 10. None overrides another, and only 7 and 8 keep their own species.
    QTest::newRow("everything at once, at night")
        << Conditions{T::Night, true, true, Game::LeafGreen}
        << with({{1, box(A::cboPokeTime, 0)},
                 {2, box(A::cboPokeTime, 1)},
                 {3, box(A::cboPokeTime, 4)},
                 {4, box(A::cboPokeTime, 5)},
                 {5, box(A::cboPokePR, 0)},
                 {6, box(A::cboPokePR, 1)},
                 {9, box(A::cboPokeDongle, 8)},
                 {10, box(A::cboPokeDongle, 9)},
                 {11, box(A::cboPokePR, 2)},
                 {12, box(A::cboPokePR, 3)}});
}

void tst_EncounterChances::slotsMetUnderConditions() {
    QFETCH(Conditions, conditions);
    QFETCH(QList<ControlRef>, met);
    const std::vector<Slot> found = metSlots(Section::Walking, conditions);
    // Taken slots replace the own ones and add none, so there are always twelve. The check also
    // protects the indexing below.
    QCOMPARE(static_cast<qsizetype>(found.size()), met.size());
    for (qsizetype i = 0; i < met.size(); ++i) {
        QVERIFY2(found[static_cast<std::size_t>(i)].species == met[i], qPrintable(QString("slot %1").arg(i + 1)));
        // The result has to be in the order of the grass slots, whichever boxes fill them.
        QCOMPARE(found[static_cast<std::size_t>(i)].takes, static_cast<int>(i + 1));
        QCOMPARE(found[static_cast<std::size_t>(i)].percent, chances(Section::Walking)[static_cast<std::size_t>(i)]);
    }
}

void tst_EncounterChances::totalsAddTheSlotsOfEachSpecies_data() {
    QTest::addColumn<Section>("section");
    QTest::addColumn<Conditions>("conditions");
    QTest::addColumn<Totals>("totals"); // species and percent, in the order first met

    using T = TimeOfDay;
    // Each species holds two neighbouring slots: 20 + 20, 10 + 10, 10 + 10, 5 + 5, 4 + 4 and 1 +
    // 1.
    QTest::newRow("morning") << Section::Walking << Conditions{}
                             << Totals{{1, 40}, {2, 20}, {3, 20}, {4, 10}, {5, 8}, {6, 2}};
    QTest::newRow("day: K and B in slots 3 and 4")
        << Section::Walking << Conditions{T::Day, false, false, Game::None}
        << Totals{{1, 40}, {11, 10}, {2, 10}, {3, 20}, {4, 10}, {5, 8}, {6, 2}};
    // A gains slot 4 and rises to 20 + 20 + 10 = 50. It keeps the first place, since slot 1
    // already met it.
    QTest::newRow("night: I and A") << Section::Walking << Conditions{T::Night, false, false, Game::None}
                                    << Totals{{1, 50}, {9, 10}, {3, 20}, {4, 10}, {5, 8}, {6, 2}};
    QTest::newRow("swarm") << Section::Walking << Conditions{T::Morning, true, false, Game::None}
                           << Totals{{7, 20}, {8, 20}, {2, 20}, {3, 20}, {4, 10}, {5, 8}, {6, 2}};
    // A gets 20 + 20 + 10 + 10 + 1 + 1 = 62. Species 3 and 6 lose both their slots and drop out of
    // the list instead of staying with 0.
    QTest::newRow("radar: A in four slots") << Section::Walking << Conditions{T::Morning, false, true, Game::None}
                                            << Totals{{1, 62}, {2, 20}, {4, 10}, {5, 8}};
    // J takes slots 9 and 10 with 4 percent each, which removes species 5 and puts J in its place
    // in the order.
    QTest::newRow("Ruby") << Section::Walking << Conditions{T::Morning, false, false, Game::Ruby}
                          << Totals{{1, 40}, {2, 20}, {3, 20}, {4, 10}, {10, 8}, {6, 2}};
    // X holds slots 1, 3 and 5, which gives 60 + 5 + 1 = 66.
    QTest::newRow("surf") << Section::Surf << Conditions{} << Totals{{24, 66}, {25, 30}, {26, 4}};
    QTest::newRow("good rod") << Section::GoodRod << Conditions{} << Totals{{24, 80}, {25, 20}};
    // The same totals as in the surf row above, although every condition is set.
    QTest::newRow("the water has no rules") << Section::Surf << Conditions{T::Night, true, true, Game::Ruby}
                                            << Totals{{24, 66}, {25, 30}, {26, 4}};
}

void tst_EncounterChances::totalsAddTheSlotsOfEachSpecies() {
    QFETCH(Section, section);
    QFETCH(Conditions, conditions);
    QFETCH(Totals, totals);
    // speciesOf is handed over as the function that gives the species number in a box, so no form
    // is needed. The qualifier is there because the fetched totals hides the function.
    QCOMPARE(asPairs(EncounterChances::totals(section, conditions, speciesOf)), totals);
}

QTEST_GUILESS_MAIN(tst_EncounterChances)
#include "tst_EncounterChances.moc"
