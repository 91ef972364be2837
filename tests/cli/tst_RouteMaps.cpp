// The maps that use each record: one map header for most rows, none for the 29
// records of Turnback Cave that no map of either game reads.
#include "data/RouteMaps.h"
#include "data/RouteTable.h"

#include <QTest>

#include <string>
#include <vector>

using namespace fernwick;

class tst_RouteMaps : public QObject {
    Q_OBJECT

private slots:
    void mapsOfRow_data();
    void mapsOfRow();
    void unusedRecordsAreTheTwentyNineOfTurnbackCave();
};

void tst_RouteMaps::mapsOfRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("map");

    QTest::newRow("first") << 0 << "CANALAVE";
    QTest::newRow("a name shared by rows") << 30 << "SOLACEON_RUINS_B1F_ROOM_1";
    QTest::newRow("Route 201") << 140 << "ROUTE_201";
    QTest::newRow("last") << 182 << "ROUTE_230";
}

void tst_RouteMaps::mapsOfRow() {
    QFETCH(int, row);
    QFETCH(QString, map);
    const auto maps = RouteMaps::maps(row);
    QCOMPARE(maps.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(std::string(maps.front())), map);
}

void tst_RouteMaps::unusedRecordsAreTheTwentyNineOfTurnbackCave() {
    std::vector<int> unused;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (RouteMaps::maps(row).empty()) {
            unused.push_back(row);
            QVERIFY(RouteTable::name(row).starts_with("Turnback Cave"));
        }
    }
    std::vector<int> expected = {60, 61, 62};
    for (int row = 80; row <= 105; ++row) {
        expected.push_back(row);
    }
    QCOMPARE(unused, expected);
    QCOMPARE(static_cast<int>(unused.size()), RouteMaps::UnusedRecordCount);
}

QTEST_GUILESS_MAIN(tst_RouteMaps)
#include "tst_RouteMaps.moc"
