// The maps that use each record: one map header for most rows, none for the 29
// records of Turnback Cave that no map of any of the three games reads; Platinum's
// maps by Platinum's names.
#include "data/RouteMaps.h"
#include "data/RouteTable.h"

#include <QTest>

// Lets a DsGame pass through the test data table, whose columns hold their values by Qt's
// meta-type system. The macro specialises a Qt template, so it stands outside any namespace and
// names the type in full.
Q_DECLARE_METATYPE(fernwick::DsGame)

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
    QTest::addColumn<DsGame>("game");
    QTest::addColumn<QString>("map");

    QTest::newRow("first, Diamond") << 0 << DsGame::Diamond << "CANALAVE";
    QTest::newRow("first, Pearl") << 0 << DsGame::Pearl << "CANALAVE";
    QTest::newRow("first, Platinum") << 0 << DsGame::Platinum << "CANALAVE_CITY";
    // Row 30 is one of 18 rows called "Solaceon Ruins", yet it still has a single map of its own,
    // under a different name in Platinum.
    QTest::newRow("a name shared by rows") << 30 << DsGame::Diamond << "SOLACEON_RUINS_B1F_ROOM_1";
    QTest::newRow("a name shared by rows, Platinum")
        << 30 << DsGame::Platinum << "SOLACEON_RUINS_ROOM_2_NORTHEAST_DEAD_END";
    QTest::newRow("Route 201") << 140 << DsGame::Pearl << "ROUTE_201";
    QTest::newRow("Route 201, Platinum") << 140 << DsGame::Platinum << "ROUTE_201";
    QTest::newRow("last") << 182 << DsGame::Diamond << "ROUTE_230";
}

void tst_RouteMaps::mapsOfRow() {
    QFETCH(int, row);
    QFETCH(DsGame, game);
    QFETCH(QString, map);
    const auto maps = RouteMaps::maps(row, game);
    // QCOMPARE leaves the function when it fails, so front() below is not reached on an empty
    // list.
    QCOMPARE(maps.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(std::string(maps.front())), map);
}

void tst_RouteMaps::unusedRecordsAreTheTwentyNineOfTurnbackCave() {
    // Three rows here and the 26 from 80 to 105 make 29. They are listed in ascending order, as
    // the loop below finds them, because the vectors are compared element by element.
    std::vector<int> expected = {60, 61, 62};
    for (int row = 80; row <= 105; ++row) {
        expected.push_back(row);
    }
    // The games are counted apart, so a row that just one of them left unused would fail here.
    for (const DsGame game : {DsGame::Diamond, DsGame::Pearl, DsGame::Platinum}) {
        std::vector<int> unused;
        for (int row = 0; row < RouteTable::RowCount; ++row) {
            if (RouteMaps::maps(row, game).empty()) {
                unused.push_back(row);
                QVERIFY(RouteTable::name(row).starts_with("Turnback Cave"));
            }
        }
        QCOMPARE(unused, expected);
        // Ties the published constant to the table, so that neither can change without the other.
        QCOMPARE(static_cast<int>(unused.size()), RouteMaps::UnusedRecordCount);
    }
}

QTEST_GUILESS_MAIN(tst_RouteMaps)
#include "tst_RouteMaps.moc"
