// View > Chances: off at start, shown from the View menu, with each species of
// the route and its total chance per condition, following the boxes as they change.
#include "data/record/ControlArrays.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace fernwick;

namespace {

constexpr int Route = 140; // "Route 201"
constexpr std::uint16_t Pikachu = 25;
constexpr std::uint16_t Bidoof = 399;
using A = ControlArray;

} // namespace

class tst_ChancesPanel : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user;

    [[nodiscard]] QTableWidget* table() const {
        return user->window().findChild<QTableWidget*>(QStringLiteral("tblChances"));
    }
    // The cell of a species (by its row heading) and a column (by its heading).
    [[nodiscard]] QString cell(const QString& species, const QString& column) const {
        QTableWidget* shown = table();
        for (int row = 0; row < shown->rowCount(); ++row) {
            if (shown->verticalHeaderItem(row)->text() != species)
                continue;
            for (int at = 0; at < shown->columnCount(); ++at) {
                if (shown->horizontalHeaderItem(at)->text() == column)
                    return shown->item(row, at)->text();
            }
        }
        return QStringLiteral("none");
    }

private slots:
    void init() {
        FixtureArchive archive = FixtureArchive::withSavableValues(1);
        for (int offset = 0; offset < 424; ++offset)
            archive.setByte(1516 + 424 * Route + offset, 0);
        archive.setField(Route, {A::cboPokeAll, 0}, Pikachu); // 20 %
        archive.setField(Route, {A::cboPokeAll, 1}, Pikachu); // 20 %
        archive.setField(Route, {A::cboPokeSurf, 0}, Bidoof); // 60 %
        archive.setField(Route, {A::txtEncRateWalk, 0}, 20);
        archive.setField(Route, {A::txtEncRateSurf, 0}, 10); // the rods stay at 0
        user = std::make_unique<ArchiveWindow>();
        user->write(archive);
        user->open(user->path());
    }
    void cleanup() { user.reset(); }

    void offUntilAskedFor();
    void followsTheBoxes();
    void leavesOutKindsNeverMet();
};

void tst_ChancesPanel::offUntilAskedFor() {
    auto* panel = user->window().findChild<QDockWidget*>(QStringLiteral("dckChances"));
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    auto* item = user->window().findChild<QAction*>(QStringLiteral("mnuChances"));
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(panel->isVisible());
    QCOMPARE(table()->rowCount(), 0); // no route yet
    QStringList headings;
    for (int at = 0; at < table()->columnCount(); ++at)
        headings << table()->horizontalHeaderItem(at)->text();
    QCOMPARE(headings, (QStringList{"morning", "day", "night", "swarm", "radar", "Ruby", "Sapphire",
                                    "Emerald", "FireRed", "LeafGreen", "surf", "old rod", "good rod",
                                    "super rod"}));
    item->trigger();
    QVERIFY(!panel->isVisible());
}

void tst_ChancesPanel::followsTheBoxes() {
    user->clickRow(Route);
    user->window().findChild<QAction*>(QStringLiteral("mnuChances"))->trigger();
    QCOMPARE(cell("Pikachu", "morning"), QStringLiteral("40"));
    QCOMPARE(cell("Pikachu", "night"), QStringLiteral("40"));
    QCOMPARE(cell(QStringLiteral("(empty)"), "morning"), QStringLiteral("60"));
    QCOMPARE(cell("??????????", "morning"), QStringLiteral("none"));
    QCOMPARE(cell("Bidoof", "surf"), QStringLiteral("60"));
    QCOMPARE(cell("Bidoof", "morning"), QString()); // not met on the grass
    QCOMPARE(cell("Pikachu", "surf"), QString());

    // One box changed: the panel follows once the change is done.
    user->speciesBox({A::cboPokeAll, 1})->setCurrentIndex(Bidoof);
    QTRY_COMPARE(cell("Pikachu", "morning"), QStringLiteral("20"));
    QCOMPARE(cell("Bidoof", "morning"), QStringLiteral("20"));

    // Another file: no route, no rows.
    user->open(user->path());
    QCOMPARE(table()->rowCount(), 0);
}

// A kind whose rate is 0 is never met: its columns are hidden and its slots
// give no rows, so that a route without rods shows no "(empty) 100" for them.
void tst_ChancesPanel::leavesOutKindsNeverMet() {
    user->clickRow(Route);
    user->window().findChild<QAction*>(QStringLiteral("mnuChances"))->trigger();
    const auto shownHeadings = [this] {
        QStringList shown;
        for (int at = 0; at < table()->columnCount(); ++at) {
            if (!table()->isColumnHidden(at))
                shown << table()->horizontalHeaderItem(at)->text();
        }
        return shown;
    };
    const QStringList grass{"morning", "day",      "night",   "swarm",   "radar",
                            "Ruby",    "Sapphire", "Emerald", "FireRed", "LeafGreen"};
    QCOMPARE(shownHeadings(), grass + QStringList{"surf"});
    // Surf slots 2 to 5 hold species 0, the grass' other ten too: one "(empty)" row.
    QCOMPARE(cell(QStringLiteral("(empty)"), "surf"), QStringLiteral("40"));

    user->numberBox({A::txtEncRateSurf, 0})->setText(QStringLiteral("0"));
    QTRY_COMPARE(shownHeadings(), grass);
    QCOMPARE(cell("Bidoof", "morning"), QStringLiteral("none")); // met only surfing

    user->numberBox({A::txtEncRateWalk, 0})->setText(QString()); // empty while typed: 0
    QTRY_COMPARE(table()->rowCount(), 0);
    user->numberBox({A::txtEncRateSurf, 0})->setText(QStringLiteral("5"));
    QTRY_COMPARE(shownHeadings(), QStringList{"surf"});
    QCOMPARE(cell("Bidoof", "surf"), QStringLiteral("60"));
}

QTEST_MAIN(tst_ChancesPanel)
#include "tst_ChancesPanel.moc"
