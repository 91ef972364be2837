// The window's rules asked of a value from a patch: what they keep, what they
// raise or cap, and when they make a water slot's other level follow.
#include "editor/ValueRules.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using namespace fernwick;
using ValueRules::Verdict;

// Lets addColumn and QFETCH carry the type through a test table. The macro specializes a template
// in the global namespace, so it has to stand outside the unnamed namespace and before the first
// table that uses the type.
Q_DECLARE_METATYPE(ControlRef)
Q_DECLARE_METATYPE(Verdict)

namespace {

using A = ControlArray;

// The index defaults to 0, which the rate rows rely on; the level rows name a slot where it
// matters to them.
ControlRef box(ControlArray array, int index = 0) {
    return {array, index};
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table, and its namesake then runs once per row.
class tst_ValueRules : public QObject {
    Q_OBJECT

private slots:
    void typedValue_data();
    void typedValue();
    void lowestAndHighest_data();
    void lowestAndHighest();
    void pairInOrder_data();
    void pairInOrder();
    void refusesBoxesWithoutTheRule();
};

void tst_ValueRules::typedValue_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<qulonglong>("value");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<qlonglong>("left"); // what the box holds afterwards

    // 18446744073709551615 does not fit the signed result type. Converted to signed before the
    // comparison it would become -1 and fall below the lowest rate, so this row holds the rule to
    // comparing first: Capped, leaving 255.
    constexpr auto Huge = std::numeric_limits<qulonglong>::max();
    QTest::newRow("rate 0") << box(A::txtEncRateWalk) << qulonglong{0} << Verdict::Kept << qlonglong{0};
    QTest::newRow("rate 255") << box(A::txtEncRateOR) << qulonglong{255} << Verdict::Kept << qlonglong{255};
    // The first rate above the range. Cut down to one byte, 256 would become 0; the rule has to
    // leave 255 instead.
    QTest::newRow("rate 256") << box(A::txtEncRateWalk) << qulonglong{256} << Verdict::Capped << qlonglong{255};
    QTest::newRow("surf rate 1000") << box(A::txtEncRateSurf) << qulonglong{1000} << Verdict::Capped
                                    << qlonglong{255};
    QTest::newRow("rate far above 64 bits' worth of digits")
        << box(A::txtEncRateSR) << Huge << Verdict::Capped << qlonglong{255};
    QTest::newRow("walking level 1") << box(A::txtLevelAll, 3) << qulonglong{1} << Verdict::Kept << qlonglong{1};
    QTest::newRow("walking level 100") << box(A::txtLevelAll, 11) << qulonglong{100} << Verdict::Kept
                                       << qlonglong{100};
    // Unlike a rate, which may be 0, a level starts at 1, so 0 is raised and reported as Raised,
    // not Kept.
    QTest::newRow("walking level 0") << box(A::txtLevelAll, 0) << qulonglong{0} << Verdict::Raised << qlonglong{1};
    QTest::newRow("walking level 101") << box(A::txtLevelAll, 0) << qulonglong{101} << Verdict::Capped
                                       << qlonglong{100};
    QTest::newRow("water minimum 0") << box(A::txtLevelMinGR, 2) << qulonglong{0} << Verdict::Raised
                                     << qlonglong{1};
    QTest::newRow("water maximum 250") << box(A::txtLevelMaxSurf, 4) << qulonglong{250} << Verdict::Capped
                                       << qlonglong{100};
    QTest::newRow("water maximum 50") << box(A::txtLevelMaxSR, 0) << qulonglong{50} << Verdict::Kept
                                      << qlonglong{50};
}

void tst_ValueRules::typedValue() {
    // From here the local box hides the helper box(), so the helper cannot be called in this body.
    QFETCH(ControlRef, box);
    QFETCH(qulonglong, value);
    QFETCH(Verdict, verdict);
    QFETCH(qlonglong, left);
    const ValueRules::Outcome outcome = ValueRules::typed(box, value);
    QCOMPARE(outcome.verdict, verdict);
    QCOMPARE(outcome.value, left);
}

void tst_ValueRules::lowestAndHighest_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<qlonglong>("lowest");
    QTest::addColumn<qlonglong>("highest");
    QTest::newRow("rate") << box(A::txtEncRateGR) << qlonglong{0} << qlonglong{255};
    QTest::newRow("surf rate") << box(A::txtEncRateSurf) << qlonglong{0} << qlonglong{255};
    QTest::newRow("walking level") << box(A::txtLevelAll, 5) << qlonglong{1} << qlonglong{100};
    QTest::newRow("water level") << box(A::txtLevelMinOR, 1) << qlonglong{1} << qlonglong{100};
}

void tst_ValueRules::lowestAndHighest() {
    QFETCH(ControlRef, box);
    QFETCH(qlonglong, lowest);
    QFETCH(qlonglong, highest);
    // These limits have to agree with what typedValue expects after raising or capping: 0 to 255
    // for a rate, 1 to 100 for a level.
    QCOMPARE(ValueRules::lowest(box), lowest);
    QCOMPARE(ValueRules::highest(box), highest);
}

void tst_ValueRules::pairInOrder_data() {
    QTest::addColumn<ControlRef>("minimumBox");
    QTest::addColumn<qulonglong>("minimum");
    QTest::addColumn<qulonglong>("maximum");
    QTest::addColumn<bool>("kept");
    QTest::newRow("below") << box(A::txtLevelMinSurf, 0) << qulonglong{20} << qulonglong{30} << true;
    // Equal levels are in order: only a minimum above its maximum, as 31 over 30 in the next row,
    // breaks the pair.
    QTest::newRow("equal") << box(A::txtLevelMinOR, 4) << qulonglong{25} << qulonglong{25} << true;
    QTest::newRow("above") << box(A::txtLevelMinGR, 2) << qulonglong{31} << qulonglong{30} << false;
    // As texts "9" sorts after "10", because '9' is greater than '1', and the pair would wrongly
    // be refused.
    QTest::newRow("9 below 10: numbers compared, not texts") << box(A::txtLevelMinSR, 1) << qulonglong{9} << qulonglong{10}
                                                  << true;
}

void tst_ValueRules::pairInOrder() {
    QFETCH(ControlRef, minimumBox);
    QFETCH(qulonglong, minimum);
    QFETCH(qulonglong, maximum);
    QFETCH(bool, kept);
    QCOMPARE(ValueRules::keepsPair(minimumBox, minimum, maximum), kept);
}

void tst_ValueRules::refusesBoxesWithoutTheRule() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)ValueRules::typed(box(A::cboPokeAll, 0), 5));
    // 5 and 6 are in order, so the exception can only come from the box: keepsPair wants the
    // minimum's box, and neither a maximum nor a walking level will do.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)ValueRules::keepsPair(box(A::txtLevelMaxSurf, 0), 5, 6));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)ValueRules::keepsPair(box(A::txtLevelAll, 0), 5, 6));
}

QTEST_GUILESS_MAIN(tst_ValueRules)
#include "tst_ValueRules.moc"
