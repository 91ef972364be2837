// The route filter as a user works it: Ctrl+L reaches it from anywhere in the
// window, typing keeps the rows whose name, record id or map holds the text in
// record order, Esc brings every row back, and Enter loads the first row shown;
// letters typed in the list and routes loaded from elsewhere keep to shown rows.
#include "data/game/RouteTable.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/RouteFilter.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

using namespace fernwick;

class tst_RouteFilter : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user;

    [[nodiscard]] QLineEdit* filter() const {
        return user->window().findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    }
    // The rows the list shows, by their text, in their order.
    [[nodiscard]] QStringList shownRows() const {
        QStringList rows;
        const QListWidget* list = user->routeList();
        for (int row = 0; row < list->count(); ++row) {
            if (!list->isRowHidden(row))
                rows << list->item(row)->text();
        }
        return rows;
    }

private slots:
    void init() {
        user = std::make_unique<ArchiveWindow>();
        user->write(FixtureArchive::withSavableValues(1));
        user->open(user->path());
    }
    void cleanup() { user.reset(); }

    void matches_data();
    void matches();
    void typingFiltersAndEnterLoads();
    void escapeShowsEveryRowAgain();
    void ctrlLReachesTheFilterFromABox();
    void downSelectsAShownRow();
    void typingInTheListKeepsToShownRows_data();
    void typingInTheListKeepsToShownRows();
    void aRouteLoadedElsewhereIsTheVisibleRow();
};

void tst_RouteFilter::matches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("a number in a name") << "201" << QStringList{"Route 201"};
    QTest::newRow("a name, ignoring case")
        << "route 20"
        << QStringList{"Route 201",         "Route 202",
                       "Route 203",         "Route 204 [South]",
                       "Route 204 [North]", "Route 205 [Before Eterna Forest]",
                       "Route 205 [After Eterna Forest]", "Route 206",
                       "Route 207",         "Route 208",
                       "Route 209"};
    QTest::newRow("the record id") << "tower_1f" << QStringList{"Lost Tower [1F]"};
    QTest::newRow("a map of Diamond and Pearl") << "acuity_galactic" << QStringList{"Lake Acuity"};
    QTest::newRow("spaces around") << "  Sunyshore City " << QStringList{"Sunyshore City"};
    QTest::newRow("nothing") << "no such place" << QStringList{};
}

void tst_RouteFilter::matches() {
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    filter()->setFocus();
    QTest::keyClicks(filter(), text);
    QCOMPARE(shownRows(), rows);
}

void tst_RouteFilter::typingFiltersAndEnterLoads() {
    filter()->setFocus();
    QTest::keyClicks(filter(), QStringLiteral("201"));
    QCOMPARE(shownRows(), QStringList{"Route 201"});
    QTest::keyClick(filter(), Qt::Key_Return);
    QCOMPARE(user->selectedRow(), 140);
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    QCOMPARE(QApplication::focusWidget(), user->routeList());
    QVERIFY(user->catcher().texts().isEmpty());

    // Enter with no row left loads nothing.
    filter()->setFocus();
    filter()->selectAll();
    QTest::keyClicks(filter(), QStringLiteral("zzz"));
    QTest::keyClick(filter(), Qt::Key_Return);
    QCOMPARE(user->selectedRow(), 140);
}

void tst_RouteFilter::escapeShowsEveryRowAgain() {
    filter()->setFocus();
    QTest::keyClicks(filter(), QStringLiteral("Solaceon"));
    QCOMPARE(shownRows().size(), 18);
    QTest::keyClick(filter(), Qt::Key_Escape);
    QVERIFY(filter()->text().isEmpty());
    QCOMPARE(shownRows().size(), RouteTable::RowCount + 4); // and the pages of encdata_ex
    QCOMPARE(shownRows().front(), QStringLiteral("Canalave City")); // record order
    // Down goes to the list and loads the first row, so that the list shows where it is.
    QTest::keyClick(filter(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), user->routeList());
    QCOMPARE(user->selectedRow(), 0);
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Canalave City - d_enc_data.narc (Diamond)"));
}

void tst_RouteFilter::downSelectsAShownRow() {
    filter()->setFocus();
    QTest::keyClicks(filter(), QStringLiteral("solaceon"));
    QTest::keyClick(filter(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), user->routeList());
    QVERIFY(user->selectedRow() >= 0);
    QCOMPARE(user->routeList()->item(user->selectedRow())->text(), shownRows().front());
    QVERIFY2(user->shownCaption().startsWith(QStringLiteral("Fernwick - ") + shownRows().front() + " - "),
             qPrintable(user->shownCaption()));
    // The arrows go on among the rows shown, and Return on a row changes nothing.
    QTest::keyClick(user->routeList(), Qt::Key_Down);
    QCOMPARE(user->routeList()->item(user->selectedRow())->text(), shownRows().at(1));
    QTest::keyClick(user->routeList(), Qt::Key_Return);
    QCOMPARE(user->routeList()->item(user->selectedRow())->text(), shownRows().at(1));

    // A route in the window that the filter shows keeps its place.
    filter()->setFocus();
    filter()->selectAll();
    QTest::keyClicks(filter(), QStringLiteral("201"));
    QTest::keyClick(filter(), Qt::Key_Return);
    filter()->setFocus();
    filter()->selectAll();
    QTest::keyClicks(filter(), QStringLiteral("route 20"));
    QTest::keyClick(filter(), Qt::Key_Down);
    QCOMPARE(user->selectedRow(), 140);
    QVERIFY(user->catcher().texts().isEmpty());
}

void tst_RouteFilter::typingInTheListKeepsToShownRows_data() {
    QTest::addColumn<QString>("filterText");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("a letter no shown row starts with") << "route 201" << "p" << "Route 201";
    QTest::newRow("a letter of hidden rows only") << "route 201" << "s" << "Route 201";
    QTest::newRow("the next shown row") << "route 20" << "r" << "Route 202";
    QTest::newRow("the same letter again steps on") << "route 20" << "rr" << "Route 203";
    QTest::newRow("letters of one name") << "city" << "sun" << "Sunyshore City";
    QTest::newRow("past the last shown row, from the top") << "pastoria" << "p" << "Pastoria City";
}

// Filter, Return, then letters in the list: the route loaded is always one
// the list shows, and it is the selected row.
void tst_RouteFilter::typingInTheListKeepsToShownRows() {
    QFETCH(QString, filterText);
    QFETCH(QString, keys);
    QFETCH(QString, loaded);
    user->press(Qt::Key_L, Qt::ControlModifier);
    user->type(filterText);
    user->press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), user->routeList());
    QTest::keyClicks(user->routeList(), keys);
    const int row = user->selectedRow();
    QVERIFY(row >= 0);
    QCOMPARE(user->routeList()->item(row)->text(), loaded);
    QVERIFY(!user->routeList()->isRowHidden(row));
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - %1 - d_enc_data.narc (Diamond)").arg(loaded));
    QVERIFY(user->catcher().texts().isEmpty());
    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!folder.isEmpty() && keys == QStringLiteral("rr"))
        QVERIFY(user->window().grab().save(QDir(folder).filePath(QStringLiteral("routeFilterTyped.png"))));
}

// A route loaded from outside the list (the species finder's jump) that the
// filter hides brings every row back, with the route's row selected and in sight.
void tst_RouteFilter::aRouteLoadedElsewhereIsTheVisibleRow() {
    filter()->setFocus();
    QTest::keyClicks(filter(), QStringLiteral("route 201"));
    QVERIFY(user->window().showRouteBox(3, {ControlArray::txtEncRateWalk, 0}));
    QVERIFY(filter()->text().isEmpty());
    QCOMPARE(user->selectedRow(), 3);
    QVERIFY(!user->routeList()->isRowHidden(3));
    const QRect place = user->routeList()->visualItemRect(user->routeList()->item(3));
    QVERIFY(user->routeList()->viewport()->rect().contains(place));
    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(user->window().grab().save(QDir(folder).filePath(QStringLiteral("routeFilterJump.png"))));
}

void tst_RouteFilter::ctrlLReachesTheFilterFromABox() {
    user->clickRow(3);
    QLineEdit* rate = user->numberBox({ControlArray::txtEncRateWalk, 0});
    rate->setFocus();
    filter()->setText(QStringLiteral("old"));
    user->press(Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), filter());
    QCOMPARE(filter()->selectedText(), QStringLiteral("old")); // typing replaces it
    user->type(QStringLiteral("canalave"));
    QCOMPARE(filter()->text(), QStringLiteral("canalave"));
    QCOMPARE(shownRows(), QStringList{"Canalave City"});
}

QTEST_MAIN(tst_RouteFilter)
#include "tst_RouteFilter.moc"
