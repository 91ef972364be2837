/*
 * Pins the fixed table of 183 encounter records: where each block lies in the archive, what the
 * record is called now and formerly, its id, its Pokédex area and the maps that read it. Sample
 * rows with literal values catch a shifted or edited entry, while loops over the whole table check
 * what must hold for every row, such as even spacing, unique names and ids, and which records no
 * map uses. The tests share no state and can run in any order. A slot ending in _data fills the
 * rows that its namesake fetches column by column.
 */
#include "data/game/RouteTable.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

// Lets DsGame travel as a column of mapsOfRow_data. The macro has to stand at global scope,
// outside any namespace, and ahead of its use.
Q_DECLARE_METATYPE(fernwick::DsGame)

using namespace fernwick;

class tst_RouteTable : public QObject {
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void offsetsRiseBy424FromByte1516();
    void rowOfInvertsBlockOffset_data();
    void rowOfInvertsBlockOffset();
    void accentedNameIsUtf8();
    void repeatedNamesLieInTheirRows();
    void namesArePlainAndOfDisplayLength();
    void recordFacts_data();
    void recordFacts();
    void idsAreUniqueAndUnusedRecordsHaveNoMaps();
    // The maps that use each record: one map header for most rows, none for the
    // 29 records of Turnback Cave that no map of any of the three games reads;
    // Platinum's maps by Platinum's names.
    void mapsOfRow_data();
    void mapsOfRow();
    void unusedRecordsAreTheTwentyNineOfTurnbackCave();
};

void tst_RouteTable::rows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    // Left empty where the name never changed; rows() then expects formerName to return today's
    // name.
    QTest::addColumn<QString>("formerName"); // empty: the same
    QTest::addColumn<int>("offset");

    // Offsets are 1516 + 424 * row, written out for some rows so that the formula is checked
    // against plain numbers: row 1 gives 1940.
    QTest::newRow("0") << 0 << "Canalave City" << "" << 1516;
    QTest::newRow("1") << 1 << "Eterna City" << "" << 1940;
    QTest::newRow("5, one of two Oreburgh Mines") << 5 << "Oreburgh Mine [B1F]" << "Oreburgh Mine" << 3636;
    QTest::newRow("22, the B1F room") << 22 << "Mt. Coronet [B1F]" << "Mt. Coronet [R000 Entrance]"
                                      << 1516 + 424 * 22;
    QTest::newRow("29") << 29 << "Solaceon Ruins [2F]" << "Solaceon Ruins" << 1516 + 424 * 29;
    QTest::newRow("30") << 30 << "Solaceon Ruins [B1F Room 1]" << "Solaceon Ruins" << 14236;
    QTest::newRow("31, next block") << 31 << "Solaceon Ruins [1F Room 1]" << "Solaceon Ruins" << 14660;
    QTest::newRow("47, floors as the maps write them") << 47 << "Victory Road [1F]" << "Victory Road [F1]"
                                                       << 1516 + 424 * 47;
    QTest::newRow("48") << 48 << "Victory Road [2F]" << "Victory Road [F2]" << 1516 + 424 * 48;
    QTest::newRow("57, spelt right") << 57 << "Stark Mountain [Inside - First Room]"
                                     << "Stark Mountain [Inside - Fist Room]" << 1516 + 424 * 57;
    // 1516 + 424 * 74 = 32892, while row 73 still starts at 32468. An offset kept in a signed
    // 16-bit integer would turn negative from here on.
    QTest::newRow("74, first above 32767") << 74 << "Turnback Cave [Before Pillar 2, Room 6]"
                                           << "Turnback Cave [Between 1st & 2nd Pillar Chamber]" << 32892;
    QTest::newRow("105, last Turnback Cave") << 105 << "Turnback Cave [Unused Copy 25]"
                                             << "Turnback Cave [Between 1st & 2nd Pillar Chamber]" << 46036;
    QTest::newRow("106") << 106 << "Snowpoint Temple [1F]" << "" << 46460;
    QTest::newRow("114") << 114 << "Ruin Maniac's Cave [<10 Unown]" << "" << 1516 + 424 * 114;
    QTest::newRow("115, from 10 to 25 Unown") << 115 << QString::fromUtf8("Ruin Maniac's Cave [10\u201325 Unown]")
                                              << "Ruin Maniac's Cave [=10 Unown]" << 1516 + 424 * 115;
    // Only the names of rows 122 and 123 trade places; the blocks stay at 53244 and 53668. Moving
    // the data along with the names would show each cave's encounters under the other.
    QTest::newRow("122, the sides of B2F swapped") << 122 << "Iron Island [Cave B2F - Right]"
                                                   << "Iron Island [Cave B2F - Left]" << 1516 + 424 * 122;
    QTest::newRow("123") << 123 << "Iron Island [Cave B2F - Left]" << "Iron Island [Cave B2F - Right]"
                         << 1516 + 424 * 123;
    QTest::newRow("125, the chateau's rooms") << 125 << "Old Chateau [Entrance]" << "Old Chateau [2F]"
                                              << 1516 + 424 * 125;
    // 1516 + 424 * 151 = 65540 no longer fits in 16 unsigned bits and would wrap to 4; row 150
    // ends the range that fits, at 65116.
    QTest::newRow("151, first above 65535") << 151 << "Lost Tower [1F]" << "" << 65540;
    QTest::newRow("182") << 182 << "Route 230" << "" << 78684;
}

void tst_RouteTable::rows() {
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, formerName);
    QFETCH(int, offset);
    QCOMPARE(QString::fromUtf8(RouteTable::name(row)), name);
    // Resolves the empty column: "Canalave City" is expected from both functions for row 0.
    QCOMPARE(QString::fromUtf8(RouteTable::formerName(row)), formerName.isEmpty() ? name : formerName);
    QCOMPARE(RouteTable::blockOffset(row), offset);
}

// The first offset and the 182 steps of 424 together fix every block, so the sample rows need not
// cover them all.
void tst_RouteTable::offsetsRiseBy424FromByte1516() {
    QCOMPARE(RouteTable::RowCount, 183);
    QCOMPARE(RouteTable::blockOffset(0), RouteTable::FirstBlockOffset);
    QCOMPARE(RouteTable::FirstBlockOffset, 1516);
    for (int row = 1; row < RouteTable::RowCount; ++row) {
        QCOMPARE(RouteTable::blockOffset(row) - RouteTable::blockOffset(row - 1), 424);
    }
    // The last block ends with the last byte of a whole archive, 79107.
    QCOMPARE(RouteTable::blockOffset(RouteTable::RowCount - 1) + 424, 79108);
}

void tst_RouteTable::rowOfInvertsBlockOffset_data() {
    QTest::addColumn<int>("offset");
    // Stands for an empty optional, through value_or(-1) in the test.
    QTest::addColumn<int>("row"); // -1: no row's block starts there

    QTest::newRow("first block") << 1516 << 0;
    QTest::newRow("second block") << 1940 << 1;
    QTest::newRow("last block") << 1516 + 424 * 182 << 182;
    // One byte in, a plain division would still give row 0, so the remainder has to be checked as
    // well.
    QTest::newRow("inside the first block") << 1517 << -1;
    // 1092 lies a whole number of blocks from 1516, so the remainder is 0 and a lower bound has to
    // refuse it.
    QTest::newRow("one block before the first") << 1516 - 424 << -1;
    // 79108 is again a whole number of blocks on, and would give row 183; the last row is 182.
    QTest::newRow("where a 184th block would start") << 1516 + 424 * 183 << -1;
    QTest::newRow("archive header") << 0 << -1;
}

void tst_RouteTable::rowOfInvertsBlockOffset() {
    QFETCH(int, offset);
    QFETCH(int, row);
    const std::optional<int> found = RouteTable::rowOf(offset);
    QCOMPARE(found.value_or(-1), row);
    // Where a row is found, going back through blockOffset must give the offset asked for.
    if (found) {
        QCOMPARE(RouteTable::blockOffset(*found), offset);
    }
}

void tst_RouteTable::accentedNameIsUtf8() {
    const std::string_view name = RouteTable::name(4);
    // Compared as raw bytes first, which a wrongly encoded table would fail whatever the decoding
    // does; é is the two bytes C3 A9. The size is passed along because a string_view carries its
    // own length.
    QCOMPARE(QByteArray(name.data(), static_cast<qsizetype>(name.size())),
             QByteArray("Pok\xC3\xA9mon League"));
    QCOMPARE(QString::fromUtf8(name), QStringView(u"Pok\u00E9mon League"));
}

// Today's names are each a row's own; the names they replaced repeated.
void tst_RouteTable::repeatedNamesLieInTheirRows() {
    // Rows are added in rising order, so the expected lists below must rise too in order to
    // compare equal.
    std::map<std::string, std::vector<int>> rowsOf;
    std::set<std::string_view> names;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        rowsOf[std::string(RouteTable::formerName(row))].push_back(row);
        // insert gives false for a name already in the set, which fails the test and prints the
        // repeated name.
        QVERIFY2(names.insert(RouteTable::name(row)).second, RouteTable::name(row).data());
    }
    // Both ends are included: span(60, 62) gives 60, 61 and 62.
    const auto span = [](int first, int last) {
        std::vector<int> rows;
        for (int row = first; row <= last; ++row) {
            rows.push_back(row);
        }
        return rows;
    };
    // This former name lies in three separate stretches, of 3, 6 and 25 rows, 34 in all. They are
    // appended in rising order to match rowsOf.
    std::vector<int> betweenFirstAndSecond = span(60, 62);
    for (const int row : span(69, 74)) {
        betweenFirstAndSecond.push_back(row);
    }
    for (const int row : span(81, 105)) {
        betweenFirstAndSecond.push_back(row);
    }
    const std::map<std::string, std::vector<int>> expected = {
        {"Oreburgh Mine", {5, 6}},
        {"Solaceon Ruins", span(29, 46)},
        {"Turnback Cave [Between 1st & 2nd Pillar Chamber]", betweenFirstAndSecond},
        {"Turnback Cave [Between Entrance & First Pillar Chamber]", span(63, 68)},
        {"Turnback Cave [Between 2nd & 3rd Pillar Chamber]", span(75, 80)},
    };

    // Keeps the names with more than one row, so a repetition that is not listed above fails as
    // surely as a missing one.
    std::map<std::string, std::vector<int>> repeated;
    for (const auto& [name, rows] : rowsOf) {
        if (rows.size() > 1) {
            repeated[name] = rows;
        }
    }
    QCOMPARE(repeated, expected);
    // A name in n rows takes up one key, n - 1 fewer than its rows: 2, 18, 34, 6 and 6 rows take
    // away 1, 17, 33, 5 and 5, leaving 122 different names.
    QCOMPARE(rowsOf.size(), std::size_t{183 - 1 - 17 - 33 - 5 - 5});
}

void tst_RouteTable::namesArePlainAndOfDisplayLength() {
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        const QString name = QString::fromUtf8(RouteTable::name(row));
        // Counted on the decoded string, where é is one character rather than two bytes. "Route
        // 201" is as short as allowed, with 9.
        QVERIFY2(name.size() >= 9 && name.size() <= 55, qPrintable(name));
        const bool ascii =
            std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
        // Works both ways: a stray accent in another row fails, and so does a plain "Pokemon
        // League" in row 4 or a hyphen for the dash in row 115.
        QVERIFY2(ascii == (row != 4 && row != 115), qPrintable(name)); // an é and an en dash
    }
}

void tst_RouteTable::recordFacts_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("dungeon");
    // Field and dungeon areas are numbered apart, so a number means something only together with
    // the dungeon column.
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("diamondPearlMap");
    QTest::addColumn<QString>("platinumMap");

    QTest::newRow("first row") << 0 << "canalave_city" << false << 1 << "CANALAVE"
                               << "CANALAVE_CITY";
    QTest::newRow("cave, maps named apart")
        << 22 << "mt_coronet_b1f" << true << 3 << "MOUNT_CORONET_B1F"
        << "MT_CORONET_B1F";
    // An unused record still has an id and an area; its two map names are what is empty.
    QTest::newRow("unused record") << 60 << "turnback_cave_entrance" << true << 10 << ""
                                   << "";
    QTest::newRow("Route 201") << 140 << "route_201" << false << 12 << "ROUTE_201"
                               << "ROUTE_201";
    QTest::newRow("last row") << 182 << "route_230" << false << 49 << "ROUTE_230"
                              << "ROUTE_230";
}

void tst_RouteTable::recordFacts() {
    QFETCH(int, row);
    QFETCH(QString, id);
    QFETCH(bool, dungeon);
    QFETCH(int, area);
    QFETCH(QString, diamondPearlMap);
    QFETCH(QString, platinumMap);
    QCOMPARE(QString::fromUtf8(RouteTable::id(row)), id);
    // The column is a bool, so a false expects any kind other than Dungeon.
    QCOMPARE(RouteTable::pokedexArea(row).kind == RouteTable::AreaKind::Dungeon, dungeon);
    QCOMPARE(RouteTable::pokedexArea(row).number, area);
    QCOMPARE(QString::fromUtf8(RouteTable::diamondPearlMap(row)), diamondPearlMap);
    QCOMPARE(QString::fromUtf8(RouteTable::platinumMap(row)), platinumMap);
}

void tst_RouteTable::idsAreUniqueAndUnusedRecordsHaveNoMaps() {
    std::map<std::string, int> rowOfId;
    int unused = 0;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        const std::string id(RouteTable::id(row));
        // emplace leaves the map alone and gives false when an earlier row has the same id.
        QVERIFY2(rowOfId.emplace(id, row).second, id.c_str());
        QVERIFY2(std::all_of(id.begin(), id.end(),
                             [](char c) {
                                 // Spelt out as ranges, so the result does not depend on the
                                 // locale as that of std::islower would.
                                 return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                        c == '_';
                             }),
                 id.c_str());
        // An empty Diamond and Pearl map name is what marks a record as unused.
        if (RouteTable::diamondPearlMap(row).empty()) {
            ++unused;
        }
    }
    QCOMPARE(unused, 29);
}

// Rows of used records only, since mapsOfRow expects exactly one map for each.
void tst_RouteTable::mapsOfRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<DsGame>("game");
    QTest::addColumn<QString>("map");

    QTest::newRow("first, Diamond") << 0 << DsGame::Diamond << "CANALAVE";
    QTest::newRow("first, Pearl") << 0 << DsGame::Pearl << "CANALAVE";
    QTest::newRow("first, Platinum") << 0 << DsGame::Platinum << "CANALAVE_CITY";
    // Row 30 shared its former name with rows 29 to 46, yet it has a map of its own, named
    // differently in Platinum.
    QTest::newRow("a name shared by rows") << 30 << DsGame::Diamond << "SOLACEON_RUINS_B1F_ROOM_1";
    QTest::newRow("a name shared by rows, Platinum")
        << 30 << DsGame::Platinum << "SOLACEON_RUINS_ROOM_2_NORTHEAST_DEAD_END";
    QTest::newRow("Route 201") << 140 << DsGame::Pearl << "ROUTE_201";
    QTest::newRow("Route 201, Platinum") << 140 << DsGame::Platinum << "ROUTE_201";
    QTest::newRow("last") << 182 << DsGame::Diamond << "ROUTE_230";
}

void tst_RouteTable::mapsOfRow() {
    QFETCH(int, row);
    QFETCH(DsGame, game);
    QFETCH(QString, map);
    const auto maps = RouteTable::maps(row, game);
    // Comes before front(), which must not be called on an empty list; a failed QCOMPARE leaves
    // the test.
    QCOMPARE(maps.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(std::string(maps.front())), map);
}

void tst_RouteTable::unusedRecordsAreTheTwentyNineOfTurnbackCave() {
    std::vector<int> expected = {60, 61, 62};
    // 60 to 62 are 3 rows and 80 to 105 are 26, which makes 29. The stretch starts at 80, a row
    // that formerly bore the name of rows 75 to 79, so the old names do not tell which records are
    // unused.
    for (int row = 80; row <= 105; ++row) {
        expected.push_back(row);
    }
    // The list is built anew for each game and must be the same in all three, so a record used in
    // Platinum alone would fail here.
    for (const DsGame game : {DsGame::Diamond, DsGame::Pearl, DsGame::Platinum}) {
        std::vector<int> unused;
        for (int row = 0; row < RouteTable::RowCount; ++row) {
            if (RouteTable::maps(row, game).empty()) {
                unused.push_back(row);
                QVERIFY(RouteTable::name(row).starts_with("Turnback Cave"));
            }
        }
        QCOMPARE(unused, expected);
        // Ties the constant to the table: a change to the unused rows has to change both.
        QCOMPARE(static_cast<int>(unused.size()), RouteTable::UnusedRecordCount);
    }
}

QTEST_GUILESS_MAIN(tst_RouteTable)
#include "tst_RouteTable.moc"
