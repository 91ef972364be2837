// The ratios, their figures and the three forms of the final table.

#include "bench/RatioTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

using namespace fernwick;

namespace {

using Unit = Comparison::Unit;

// Checks how a Comparison derives its ratio and verdict, and how RatioTable writes figures and
// whole tables as plain text, Markdown and JSON. Small helpers build sample comparisons and cut
// the output into lines; the tests then compare lines, line endings or values parsed back from the
// JSON. The tests share no state, since each builds the comparisons it needs.
Comparison timed(double measured, double floor, double goal) {
    return {"Load one route", "load", goal, Unit::Seconds, measured, floor};
}

// One comparison that meets its goal, one that misses it, one without a floor.
std::vector<Comparison> threeComparisons() {
    // The first two ratios are 1.2 and 3 against a goal of 1.5. The third figure, 2048 KiB, is
    // shown as 2.00 MiB, and the quotes in its title have to be escaped in the JSON form.
    return {timed(1.2e-3, 1e-3, 1.5),
            timed(3e-3, 1e-3, 1.5),
            {"Peak \"memory\"", "peakMemory", 1.2, Unit::KiB, 2048.0, std::nullopt}};
}

// Empty parts are dropped, so a newline at the end of the text does not count as a line. A blank
// line between rows would go unnoticed as well.
QStringList linesOf(const std::string& text) {
    return QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test finds the tests through the private slots. A slot ending in _data is not a test itself
// but supplies the rows for the slot named before the ending, so the two names must change
// together.
class tst_RatioTable : public QObject {
    Q_OBJECT
private slots:
    void ratioNeedsBothFigures_data();
    void ratioNeedsBothFigures();
    void formatFigure_data();
    void formatFigure();
    void plainTextAlignsItsColumns();
    void markdownHasOneRowPerComparison();
    void jsonCarriesEveryFigure();
    void aComparisonWithoutGoalHasNoVerdict();
    void aCountIsJudgedByItsGoal_data();
    void aCountIsJudgedByItsGoal();
};

void tst_RatioTable::ratioNeedsBothFigures_data() {
    QTest::addColumn<double>("measured");
    QTest::addColumn<bool>("hasMeasured");
    QTest::addColumn<double>("floor");
    QTest::addColumn<bool>("hasFloor");
    QTest::addColumn<double>("ratio"); // negative: no ratio

    QTest::newRow("both") << 3.0 << true << 2.0 << true << 1.5;
    QTest::newRow("no measured figure") << 0.0 << false << 2.0 << true << -1.0;
    QTest::newRow("no floor") << 3.0 << true << 0.0 << false << -1.0;
    // This floor is present but cannot be divided by, so the result is the same as with no floor
    // at all.
    QTest::newRow("a floor of zero") << 3.0 << true << 0.0 << true << -1.0;
}

void tst_RatioTable::ratioNeedsBothFigures() {
    QFETCH(double, measured);
    QFETCH(bool, hasMeasured);
    QFETCH(double, floor);
    QFETCH(bool, hasFloor);
    QFETCH(double, ratio);

    // Both figures start out empty and the flags decide which are set. A plain double in the table
    // could not tell a floor of zero from a missing one.
    Comparison comparison{"x", "x", 1.0, Unit::Seconds, std::nullopt, std::nullopt};
    if (hasMeasured)
        comparison.measured = measured;
    if (hasFloor)
        comparison.floor = floor;
    if (ratio < 0) {
        QVERIFY(!comparison.ratio().has_value());
        QVERIFY(!comparison.isComplete());
    } else {
        QCOMPARE(comparison.ratio().value_or(-1), ratio);
        QVERIFY(comparison.isComplete());
    }
}

void tst_RatioTable::formatFigure_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("inKiB");
    QTest::addColumn<QString>("text");

    // The unit is the one that brings the time to at least 1, except that nanoseconds are the
    // smallest here. Three digits are shown: two decimals below 10, one below 100 and none from
    // 100 on.
    QTest::newRow("nanoseconds") << 0.5e-6 << false << "500 ns";
    QTest::newRow("one microsecond") << 1e-6 << false << "1.00 us";
    QTest::newRow("microseconds") << 850e-6 << false << "850 us";
    QTest::newRow("milliseconds") << 12.34e-3 << false << "12.3 ms";
    QTest::newRow("seconds") << 2.5 << false << "2.50 s";
    // Memory comes in as KiB: 46285 / 1024 is 45.2 MiB.
    QTest::newRow("memory") << 46285.0 << true << "45.2 MiB";
    // A figure is shown with the decimals of the value it rounds to.
    QTest::newRow("rounds up to three whole figures") << 99.97e-6 << false << "100 us";
    // With two decimals 9.996 would become 10.00, one digit too many, so the decimals must be
    // chosen for the rounded value.
    QTest::newRow("rounds up to two whole figures") << 9.996e-3 << false << "10.0 ms";
    // 999.7 us rounds to 1000 us, which has to move on to the next unit instead of being shown
    // with four digits.
    QTest::newRow("rounds up to the next unit") << 999.7e-6 << false << "1.00 ms";
    QTest::newRow("nanoseconds round up to a microsecond") << 999.6e-9 << false << "1.00 us";
    // 99.94 rounds to 99.9 at one decimal and stays below 100, so it keeps the decimal that 99.97
    // loses.
    QTest::newRow("just below the rounding") << 99.94e-6 << false << "99.9 us";
    // Memory does not change unit at this edge: 1023.99 MiB rounds to 1024 and remains in MiB.
    QTest::newRow("memory rounding up") << 1023.99 * 1024 << true << "1024 MiB";
}

void tst_RatioTable::formatFigure() {
    QFETCH(double, value);
    QFETCH(bool, inKiB);
    QFETCH(QString, text);

    const Unit unit = inKiB ? Unit::KiB : Unit::Seconds;
    QCOMPARE(QString::fromStdString(RatioTable::formatFigure(value, unit)), text);
    // A missing figure is a dash whatever the unit; the check is repeated for each row.
    QCOMPARE(QString::fromStdString(RatioTable::formatFigure(std::nullopt, unit)),
             QStringLiteral("-"));
}

void tst_RatioTable::plainTextAlignsItsColumns() {
    const QStringList lines = linesOf(RatioTable::plainText(threeComparisons()));
    QCOMPARE(lines.size(), 4);
    // Heading and rows come out equally long only if short cells are padded, the last column
    // included.
    for (const QString& line : lines)
        QCOMPARE(line.size(), lines.front().size());
    QVERIFY(lines[0].startsWith(QStringLiteral("Comparison")));
    QVERIFY(lines[1].endsWith(QStringLiteral("1.20x  <= 1.50x  yes")));
    // The verdict is aligned to the right, so "no" has one more space before it than "yes".
    QVERIFY(lines[2].endsWith(QStringLiteral("3.00x  <= 1.50x   no")));
    QVERIFY(lines[3].contains(QStringLiteral("2.00 MiB")));
    // Without a floor the goal is still shown, but the verdict is a dash and not "no".
    QVERIFY(lines[3].endsWith(QStringLiteral("-  <= 1.20x    -")));
}

void tst_RatioTable::markdownHasOneRowPerComparison() {
    const QStringList lines = linesOf(RatioTable::markdown(threeComparisons()));
    QCOMPARE(lines.size(), 5); // heading, rule, three rows
    QCOMPARE(lines[0], QStringLiteral("| Comparison | Measured | Floor | Ratio | Goal | Met |"));
    // Six columns take seven bars, in the heading and the rule as in the rows.
    for (const QString& line : lines)
        QCOMPARE(line.count(QLatin1Char('|')), 7);
    QCOMPARE(lines[2],
             QStringLiteral("| Load one route | 1.20 ms | 1.00 ms | 1.20x | <= 1.50x | yes |"));
}

void tst_RatioTable::jsonCarriesEveryFigure() {
    // The quotes and the tab must be escaped inside a JSON string; the parsed name has to come
    // back with both.
    const std::string text = RatioTable::json(threeComparisons(), "a \"quoted\"\tmachine");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject root = document.object();
    QCOMPARE(root.value("machine").toString(), QStringLiteral("a \"quoted\"\tmachine"));
    const QJsonArray comparisons = root.value("comparisons").toArray();
    QCOMPARE(comparisons.size(), 3);

    const QJsonObject met = comparisons[0].toObject();
    QCOMPARE(met.value("key").toString(), QStringLiteral("load"));
    QCOMPARE(met.value("unit").toString(), QStringLiteral("s"));
    // JSON carries the figure in plain seconds, not the scaled 1.20 ms of the other forms.
    // QCOMPARE allows doubles a small relative difference, so the written digits need not be exact
    // to the last bit.
    QCOMPARE(met.value("measured").toDouble(), 1.2e-3);
    QCOMPARE(met.value("floor").toDouble(), 1e-3);
    QCOMPARE(met.value("ratio").toDouble(), 1.2e-3 / 1e-3);
    QCOMPARE(met.value("goal").toDouble(), 1.5);
    QCOMPARE(met.value("met").toBool(true), true);
    // The default is the opposite of the expected value, so a missing verdict fails too.
    QCOMPARE(comparisons[1].toObject().value("met").toBool(true), false);

    const QJsonObject incomplete = comparisons[2].toObject();
    QCOMPARE(incomplete.value("title").toString(), QStringLiteral("Peak \"memory\""));
    QCOMPARE(incomplete.value("unit").toString(), QStringLiteral("KiB"));
    // isNull is false for a key that is absent, so the keys must be written with an explicit null.
    QVERIFY(incomplete.value("floor").isNull());
    QVERIFY(incomplete.value("ratio").isNull());
    QVERIFY(incomplete.value("met").isNull());
}

// Figures shown for their own sake: a ratio, but no goal and no verdict in any
// of the three forms, even for a ratio far above every goal.
void tst_RatioTable::aComparisonWithoutGoalHasNoVerdict() {
    const std::vector<Comparison> comparisons{
        timed(1.2e-3, 1e-3, 1.5),
        {"Export all routes", "export", std::nullopt, Unit::Seconds, 40e-3, 1e-3}};
    // Being complete depends on the two figures and not on a goal.
    QVERIFY(comparisons[1].isComplete());

    const QStringList plain = linesOf(RatioTable::plainText(comparisons));
    QCOMPARE(plain.size(), 3);
    QCOMPARE(plain[2].size(), plain[0].size());
    QVERIFY(plain[1].endsWith(QStringLiteral("1.20x  <= 1.50x  yes")));
    // The dash for the goal is padded to the width of "<= 1.50x": two spaces between columns and
    // seven of padding make the nine seen here.
    QVERIFY(plain[2].endsWith(QStringLiteral("40.00x         -    -")));

    const QStringList markdown = linesOf(RatioTable::markdown(comparisons));
    // Index 3 is the second comparison, after the heading, the rule and the first one.
    QCOMPARE(markdown[3],
             QStringLiteral("| Export all routes | 40.0 ms | 1.00 ms | 40.00x | - | - |"));

    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromStdString(RatioTable::json(comparisons, "machine")));
    const QJsonObject unjudged = document.object().value("comparisons").toArray()[1].toObject();
    QCOMPARE(unjudged.value("ratio").toDouble(), 40e-3 / 1e-3);
    QVERIFY(unjudged.value("goal").isNull());
    QVERIFY(unjudged.value("met").isNull());
    QCOMPARE(document.object().value("comparisons").toArray()[0].toObject().value("met").toBool(),
             true);
}

// A count of calls has a goal of its own size, "at most 12", or a number of
// calls more than its floor's, "at most the floor's + 3"; neither looks at
// the ratio: 10 calls against a floor of 4 meet "at most 12" though their
// ratio is 2.5, and 12 against 9 meet "floor + 3" at its edge, 13 do not.
void tst_RatioTable::aCountIsJudgedByItsGoal_data() {
    QTest::addColumn<int>("goalOn");
    QTest::addColumn<double>("goal");
    QTest::addColumn<double>("floor");
    QTest::addColumn<double>("measured");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("goalOnName");
    QTest::addColumn<bool>("met");
    // The enum travels through the table as an int, and the test casts it back.
    const int measuredGoal = static_cast<int>(Comparison::GoalOn::Measured);
    const int floorPlus = static_cast<int>(Comparison::GoalOn::FloorPlus);
    QTest::newRow("within a count") << measuredGoal << 12.0 << 4.0 << 10.0
                                    << "| Import: calls | 10 calls | 4 calls | 2.50x | <= 12 calls | yes |"
                                    << "measured" << true;
    QTest::newRow("past a count") << measuredGoal << 12.0 << 4.0 << 566.0
                                  << "| Import: calls | 566 calls | 4 calls | 141.50x | <= 12 calls | no |"
                                  << "measured" << false;
    // The goal is written as "floor + 3" and not as its sum, 12. The ratio, 12 / 9 = 1.33, is
    // still shown though it does not decide the verdict.
    QTest::newRow("the floor's + 3 at its edge")
        << floorPlus << 3.0 << 9.0 << 12.0
        << "| Import: calls | 12 calls | 9 calls | 1.33x | <= floor + 3 calls | yes |" << "floorPlus" << true;
    QTest::newRow("one past the floor's + 3")
        << floorPlus << 3.0 << 9.0 << 13.0
        << "| Import: calls | 13 calls | 9 calls | 1.44x | <= floor + 3 calls | no |" << "floorPlus" << false;
}

void tst_RatioTable::aCountIsJudgedByItsGoal() {
    QFETCH(int, goalOn);
    QFETCH(double, goal);
    QFETCH(double, floor);
    QFETCH(double, measured);
    QFETCH(QString, row);
    QFETCH(QString, goalOnName);
    QFETCH(bool, met);
    Comparison comparison{"Import: calls", "importCalls", goal, Unit::Calls, measured, floor};
    // The other tests leave goalOn unset, and their goals are limits on the ratio, such as "<=
    // 1.50x".
    comparison.goalOn = static_cast<Comparison::GoalOn>(goalOn);
    const std::vector<Comparison> comparisons{comparison};

    QCOMPARE(linesOf(RatioTable::markdown(comparisons))[2], row);
    const QJsonObject judged = QJsonDocument::fromJson(QByteArray::fromStdString(RatioTable::json(comparisons, "m")))
                                   .object()
                                   .value("comparisons")
                                   .toArray()[0]
                                   .toObject();
    QCOMPARE(judged.value("unit").toString(), QStringLiteral("calls"));
    QCOMPARE(judged.value("goalOn").toString(), goalOnName);
    // Defaulting to !met makes a missing or null verdict fail in every row, whichever verdict it
    // expects.
    QCOMPARE(judged.value("met").toBool(!met), met);
}

// The main made here has no GUI application, so the tests need no display. The .moc file is
// included below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_RatioTable)
#include "tst_RatioTable.moc"
