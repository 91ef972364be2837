// The route filter as a user works it: Ctrl+L reaches it from anywhere in the
// window, typing keeps the rows whose name, record id or map holds the text in
// record order, Esc brings every row back, and Enter loads the first row shown.
#include "data/game/RouteTable.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/RouteFilter.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

using namespace fernwick;

// Each test gets its own window with a newly written archive open and no route chosen yet, so no
// filter text or selection carries over from one to the next.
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
            // The filter hides rows instead of removing them, so count() still covers the whole
            // list and a row keeps its number whatever is filtered.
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
};

// Each row is a run of matches() of its own, with a text to type and the exact rows that must
// remain, in order.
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
    // The shown name has no such text, so this row passes only if the id is searched too, again
    // ignoring case.
    QTest::newRow("the record id") << "tower_1f" << QStringList{"Lost Tower [1F]"};
    QTest::newRow("a map of Diamond and Pearl") << "acuity_galactic" << QStringList{"Lake Acuity"};
    QTest::newRow("spaces around") << "  Sunyshore City " << QStringList{"Sunyshore City"};
    QTest::newRow("nothing") << "no such place" << QStringList{};
}

void tst_RouteFilter::matches() {
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    filter()->setFocus();
    // Typed key by key, so the list is filtered anew on the way; only the final state is compared.
    QTest::keyClicks(filter(), text);
    QCOMPARE(shownRows(), rows);
}

void tst_RouteFilter::typingFiltersAndEnterLoads() {
    filter()->setFocus();
    QTest::keyClicks(filter(), QStringLiteral("201"));
    QCOMPARE(shownRows(), QStringList{"Route 201"});
    QTest::keyClick(filter(), Qt::Key_Return);
    // 140 is the row's number in the full list, not its place among the rows shown, which would be
    // 0.
    QCOMPARE(user->selectedRow(), 140);
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    QCOMPARE(QApplication::focusWidget(), user->routeList());
    QVERIFY(user->catcher().texts().isEmpty());

    // Enter with no row left loads nothing.
    filter()->setFocus();
    // Selected so that the typing replaces 201; otherwise the text would become 201zzz.
    filter()->selectAll();
    QTest::keyClicks(filter(), QStringLiteral("zzz"));
    QTest::keyClick(filter(), Qt::Key_Return);
    // The earlier route stays selected although the filter now hides its row.
    QCOMPARE(user->selectedRow(), 140);
}

void tst_RouteFilter::escapeShowsEveryRowAgain() {
    filter()->setFocus();
    QTest::keyClicks(filter(), QStringLiteral("Solaceon"));
    // The count shows that the filter did narrow the list, so that the full count after Esc means
    // something.
    QCOMPARE(shownRows().size(), 18);
    QTest::keyClick(filter(), Qt::Key_Escape);
    QVERIFY(filter()->text().isEmpty());
    QCOMPARE(shownRows().size(), RouteTable::RowCount);
    QCOMPARE(shownRows().front(), QStringLiteral("Canalave City")); // record order
    // Down goes to the list, without loading a route.
    QTest::keyClick(filter(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), user->routeList());
    // -1 means that no route is selected: moving the focus to the list must not choose one.
    QCOMPARE(user->selectedRow(), -1);
}

void tst_RouteFilter::ctrlLReachesTheFilterFromABox() {
    user->clickRow(3);
    QLineEdit* rate = user->numberBox({ControlArray::txtEncRateWalk, 0});
    rate->setFocus();
    // Set from code, which leaves the focus in the rate box, so that Ctrl+L has to move it.
    filter()->setText(QStringLiteral("old"));
    user->press(Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), filter());
    QCOMPARE(filter()->selectedText(), QStringLiteral("old")); // typing replaces it
    user->type(QStringLiteral("canalave"));
    // Had the old text not been selected, the typed letters would have been added to it and no row
    // would match.
    QCOMPARE(filter()->text(), QStringLiteral("canalave"));
    QCOMPARE(shownRows(), QStringList{"Canalave City"});
}

// Widgets need a QApplication, which this main creates before it runs the tests.
QTEST_MAIN(tst_RouteFilter)
#include "tst_RouteFilter.moc"
