// The route list as a user reads it: a row's tooltip gives the name the narrow
// list cuts, the record's block offset and the maps that read it, of the game of
// the file that is open (of every game before one is), and says so where no map does.
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/Hover.h"
#include "tests/ui/WindowControls.h"
#include "ui/window/frmMain.h"

#include <QListWidget>
#include <QTest>
#include <memory>

using namespace fernwick;

namespace {

// Records that no map header of either game names.
QList<int> unusedRecords() {
    QList<int> rows{60, 61, 62};
    for (int row = 80; row <= 105; ++row)
        rows << row;
    return rows;
}

const QString UnusedNote = QStringLiteral("No map of Diamond, Pearl or Platinum reads this record");

} // namespace

class tst_RouteListRows : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    QListWidget& shownList() {
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("lstRoutes"));
        list->setEnabled(true); // as after Open
        return *list;
    }

private slots:
    void cleanup() { window.reset(); }

    void rowToolTip_data();
    void rowToolTip();
    void unusedRecordsAreTheOnesNoMapReads();
    void mapsOfTheOpenFilesGame_data();
    void mapsOfTheOpenFilesGame();
};

void tst_RouteListRows::rowToolTip_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("first row") << 0
                               << QStringList{"Canalave City",
                                              "Record 0, block at byte 1516 (0x5EC)",
                                              "Id: canalave_city", "Diamond and Pearl map: CANALAVE",
                                              "Platinum map: CANALAVE_CITY"};
    QTest::newRow("a name the list cuts")
        << 14
        << QStringList{"Mt. Coronet [South Mountainside]", "Record 14, block at byte 7452 (0x1D1C)",
                       "Id: mt_coronet_outside_south",
                       "Diamond and Pearl map: MOUNT_CORONET_SOUTH_MOUNTAINSIDE",
                       "Platinum map: MT_CORONET_OUTSIDE_SOUTH"};
    QTest::newRow("an unused record")
        << 60
        << QStringList{"Turnback Cave [Entrance, unused]",
                       "Record 60, block at byte 26956 (0x694C)", "Id: turnback_cave_entrance",
                       UnusedNote + QStringLiteral(": the game never shows what it holds.")};
    QTest::newRow("a room of the cave, read by a map")
        << 69
        << QStringList{"Turnback Cave [Before Pillar 2, Room 1]",
                       "Record 69, block at byte 30772 (0x7834)", "Id: turnback_cave_pillar_2_room_1",
                       "Diamond and Pearl map: TURNBACK_CAVE_RANDOM_ROOM_12",
                       "Platinum map: TURNBACK_CAVE_PILLAR_2_ROOM_1"};
    QTest::newRow("last row") << 182
                              << QStringList{"Route 230",
                                             "Record 182, block at byte 78684 (0x1335C)", "Id: route_230",
                                             "Diamond and Pearl map: ROUTE_230",
                                             "Platinum map: ROUTE_230"};
}

// The pointer resting on the row, scrolled into view as a user scrolls to it.
void tst_RouteListRows::rowToolTip() {
    QFETCH(int, row);
    QFETCH(QStringList, lines);
    QListWidget& list = shownList();
    list.scrollToItem(list.item(row));
    const QString shown =
        Hover::toolTipAt(*list.viewport(), list.visualItemRect(list.item(row)).center());
    QCOMPARE(shown.split(u'\n'), lines);
}

// Rows 60 to 62 and 80 to 105 carry the note, and no other row does: a record
// the game never reads is not worth an evening's editing.
void tst_RouteListRows::unusedRecordsAreTheOnesNoMapReads() {
    QListWidget& list = shownList();
    QCOMPARE(list.count(), 183 + 4); // the routes, then the pages of encdata_ex
    QList<int> noted;
    for (int row = 0; row < 183; ++row) {
        const QString tip = list.item(row)->toolTip();
        QVERIFY2(tip.startsWith(list.item(row)->text() + u'\n'), qPrintable(tip));
        QCOMPARE(list.item(row)->data(Qt::AccessibleDescriptionRole).toString(), tip);
        if (tip.contains(UnusedNote))
            noted << row;
        else
            QVERIFY2(tip.contains(QStringLiteral("\nPlatinum map: ")), qPrintable(tip));
    }
    QCOMPARE(noted, unusedRecords());
}

void tst_RouteListRows::mapsOfTheOpenFilesGame_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("gameCode"); // empty for a bare archive
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("Platinum ROM") << "platinum.nds" << "CPUE" << 7
                                  << "Platinum map: VALLEY_WINDWORKS_OUTSIDE";
    QTest::newRow("Diamond ROM") << "diamond.nds" << "ADAE" << 7 << "Diamond map: VALLEY_WINDWORKS_EXTERIOR";
    QTest::newRow("Pearl archive") << "p_enc_data.narc" << "" << 7 << "Pearl map: VALLEY_WINDWORKS_EXTERIOR";
    QTest::newRow("Platinum archive, unused record")
        << "pl_enc_data.narc" << "" << 60
        << "No map of Platinum reads this record: the game never shows what it holds.";
}

void tst_RouteListRows::mapsOfTheOpenFilesGame() {
    QFETCH(QString, name);
    QFETCH(QString, gameCode);
    QFETCH(int, row);
    QFETCH(QString, lastLine);
    ArchiveWindow user(ArchiveWindow::Layout::AsOpened);
    if (gameCode.isEmpty())
        user.write(FixtureArchive(), name);
    else
        FixtureRom(gameCode.toStdString()).writeTo(user.path(name).toStdString());
    QVERIFY(user.window().openFile(user.path(name)));
    QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join(u'\n')));
    QListWidget& list = *user.routeList();

    list.scrollToItem(list.item(row));
    const QString shown =
        Hover::toolTipAt(*list.viewport(), list.visualItemRect(list.item(row)).center());
    QCOMPARE(shown.split(u'\n').last(), lastLine);
}

QTEST_MAIN(tst_RouteListRows)
#include "tst_RouteListRows.moc"
