// A species box of the window under the mouse: a click that brings the focus
// selects the whole name, as Tab does, so that the next key replaces it; a
// click into a box that has the focus places the caret. The sorted index of
// the species list finds the entry the list's own search finds.
#include "data/game/SpeciesTable.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/surface/SpeciesNameIndex.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringListModel>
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
    void indexFindsTheExactNameFirst_data();
    void indexFindsTheExactNameFirst();
    void indexFindsWhatTheListFinds();
    void indexFindsAFormerName_data();
    void indexFindsAFormerName();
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


void tst_ComboSpeciesBox::indexFindsTheExactNameFirst_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::newRow("a prefix: the first from the top") << QStringLiteral("pidge") << 0;
    QTest::newRow("a whole name wins over a longer one above it") << QStringLiteral("pidgey") << 2;
    QTest::newRow("a whole name in another case") << QStringLiteral("PIDGEY") << 2;
    QTest::newRow("the first of two equal names") << QStringLiteral("abra") << 1;
    QTest::newRow("a prefix below every name") << QStringLiteral("aa") << -1;
    QTest::newRow("a prefix above every name") << QStringLiteral("zu") << -1;
    QTest::newRow("longer than every name it begins like") << QStringLiteral("pidgeys") << -1;
    QTest::newRow("a letter outside ASCII") << QStringLiteral("NIDORAN\u2640") << 4;
}

void tst_ComboSpeciesBox::indexFindsTheExactNameFirst() {
    QFETCH(QString, text);
    QFETCH(int, row);
    const SpeciesNameIndex index({QStringLiteral("Pidgeotto"), QStringLiteral("Abra"), QStringLiteral("Pidgey"),
                                  QStringLiteral("ABRA"), QStringLiteral("Nidoran\u2640")});
    QCOMPARE(index.find(text), row);
}

// Every beginning of every name, as typed and in capitals: the row of the
// name equal to it ignoring case, else of the first name that begins with it.
void tst_ComboSpeciesBox::indexFindsWhatTheListFinds() {
    QStringList names;
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number) {
        const std::string_view name = SpeciesTable::name(number);
        names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    QStringListModel list(names);
    QComboBox box;
    box.setModel(&list);
    const SpeciesNameIndex index(names);
    for (const QString& name : names) {
        for (int length = 1; length <= name.size(); ++length) {
            for (const QString& text : {name.left(length), name.left(length).toUpper()}) {
                int expected = box.findText(text, Qt::MatchFixedString);
                if (expected < 0)
                    expected = box.findText(text, Qt::MatchStartsWith);
                QVERIFY2(index.find(text) == expected, qPrintable(text));
            }
        }
    }
}

void tst_ComboSpeciesBox::indexFindsAFormerName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current"); // the row find gives
    QTest::addColumn<int>("former");  // the row findFormer gives
    QTest::newRow("a whole former name") << QStringLiteral("shellgon") << -1 << 2;
    QTest::newRow("the beginning of a former name") << QStringLiteral("SHELLG") << -1 << 2;
    QTest::newRow("a whole former name wins over a longer one above it") << QStringLiteral("nidoran-f") << -1 << 3;
    QTest::newRow("the first former name from the top") << QStringLiteral("nidoran-") << -1 << 1;
    QTest::newRow("a name of today is no former name") << QStringLiteral("shelgon") << 2 << -1;
    QTest::newRow("an unchanged name is none") << QStringLiteral("abra") << 0 << -1;
}

// The former names are a second search of their own: the rows of the names
// that changed, whole name first, then the first from the top.
void tst_ComboSpeciesBox::indexFindsAFormerName() {
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, former);
    const SpeciesNameIndex index(
        {QStringLiteral("Abra"), QStringLiteral("Nidoran\u2642"), QStringLiteral("Shelgon"), QStringLiteral("Nidoran\u2640")},
        {QStringLiteral("Abra"), QStringLiteral("Nidoran-Feral"), QStringLiteral("Shellgon"), QStringLiteral("Nidoran-F")});
    QCOMPARE(index.find(text), current);
    QCOMPARE(index.findFormer(text), former);
}

QTEST_MAIN(tst_ComboSpeciesBox)
#include "tst_ComboSpeciesBox.moc"
