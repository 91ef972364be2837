// A species box of the window under the mouse: a click that brings the focus
// selects the whole name, as Tab does, so that the next key replaces it; a
// click into a box that has the focus places the caret.
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace fernwick;

namespace {

using A = ControlArray;
constexpr int Route = 140; // "Route 201"

} // namespace

class tst_ComboSpeciesBox : public QObject {
    Q_OBJECT

private slots:
    void clickSelectsTheWholeName_data();
    void clickSelectsTheWholeName();
    void clickIntoTheFocusedBoxPlacesTheCaret();
};

void tst_ComboSpeciesBox::clickSelectsTheWholeName_data() {
    QTest::addColumn<int>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>(
        "across"); // where the click falls, as a share of the text field's width
    QTest::newRow("walking box, right end") << int(A::cboPokeAll) << 3 << 0.9;
    QTest::newRow("walking box, middle") << int(A::cboPokeAll) << 3 << 0.5;
    QTest::newRow("swarm box, left end") << int(A::cboPokeTime) << 0 << 0.05;
    QTest::newRow("surf box") << int(A::cboPokeSurf) << 1 << 0.7;
}

// The box shows the placeholder "??????????"; typing "p" after the click gives
// the first species whose name begins with it, not "??????????p".
void tst_ComboSpeciesBox::clickSelectsTheWholeName() {
    QFETCH(int, array);
    QFETCH(int, index);
    QFETCH(double, across);
    const ControlRef box{static_cast<ControlArray>(array), index};
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.setField(Route, box, 0);
    ArchiveWindow user;
    user.write(archive);
    user.open(user.path());
    user.clickRow(Route);
    QComboBox* species = user.speciesBox(box);
    QLineEdit* field = species->lineEdit();
    QCOMPARE(field->text(), QStringLiteral("??????????"));
    QVERIFY(QApplication::focusWidget() != species);

    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(field->width() * across), field->height() / 2));
    QCOMPARE(QApplication::focusWidget(), species);
    QCOMPARE(field->selectedText(), QStringLiteral("??????????"));
    user.type(QStringLiteral("p"));
    QCOMPARE(field->text(), QStringLiteral("Pidgey"));
    QCOMPARE(species->currentIndex(), 16);
}

void tst_ComboSpeciesBox::clickIntoTheFocusedBoxPlacesTheCaret() {
    const ControlRef box{A::cboPokeAll, 5};
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.setField(Route, box, 0);
    ArchiveWindow user;
    user.write(archive);
    user.open(user.path());
    user.clickRow(Route);
    QLineEdit* field = user.speciesBox(box)->lineEdit();
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                      QPoint(field->width() / 2, field->height() / 2));
    QVERIFY(field->hasSelectedText());
    // The second click goes where the user points, to mend a name in place.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(2, field->height() / 2));
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(field->cursorPosition(), 0);
}

QTEST_MAIN(tst_ComboSpeciesBox)
#include "tst_ComboSpeciesBox.moc"
