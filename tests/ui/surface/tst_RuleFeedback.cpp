// The field rules speak: what a rule did to what the user typed stands in the
// status bar, and a box whose text a save would refuse is drawn in the error
// colour with a tooltip that says why, until the text is mended.
#include "data/record/ControlArrays.h"
#include "editor/FieldCaptions.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/UserKeys.h"
#include "ui/surface/BoxDescriptions.h"
#include "ui/surface/BoxProblems.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

using namespace fernwick;

Q_DECLARE_METATYPE(ControlRef)

namespace {

constexpr int Route = 140; // "Route 201"
using A = ControlArray;

QString where(ControlRef box) {
    return QStringLiteral(" (%1)").arg(QString::fromStdString(boxCaption(box)));
}

} // namespace

class tst_RuleFeedback : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user;

    [[nodiscard]] QString said() const {
        return user->window().findChild<StatusMessages*>()->message();
    }
    // Selects the box's text and types over it, the way a user replaces a value.
    void typeOver(QWidget* box, const QString& keys) const {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        else
            static_cast<QComboBox*>(box)->lineEdit()->selectAll();
        UserKeys::type(user->window().windowHandle(), keys);
    }
    [[nodiscard]] static bool drawnAsError(const QWidget& box) {
        return box.palette().color(QPalette::Active, QPalette::Text) ==
               BoxProblems::errorColour(box.palette());
    }

private slots:
    void init() {
        FixtureArchive archive = FixtureArchive::withSavableValues(1);
        archive.setField(Route, {A::txtLevelMinSurf, 2}, 20);
        archive.setField(Route, {A::txtLevelMaxSurf, 2}, 30);
        user = std::make_unique<ArchiveWindow>();
        user->write(archive);
        user->open(user->path());
        user->clickRow(Route);
    }
    void cleanup() { user.reset(); }

    void whatARuleDidIsSaid_data();
    void whatARuleDidIsSaid();
    void refusedTextIsMarkedUntilMended();
    void aRuleMessageGoesWithItsCause_data();
    void aRuleMessageGoesWithItsCause();
};

void tst_RuleFeedback::whatARuleDidIsSaid_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    const ControlRef level{A::txtLevelAll, 3};
    const ControlRef rate{A::txtEncRateOR, 0};
    const ControlRef surf{A::txtEncRateSurf, 0};
    const ControlRef lowest{A::txtLevelMinSurf, 2};
    const ControlRef highest{A::txtLevelMaxSurf, 2};
    QTest::newRow("a level above 100") << level << "101" << "100"
                                       << "Level 101 is above 100; set to 100" + where(level);
    QTest::newRow("a rate above 255") << rate << "300" << "255"
                                      << "Rate 300 is above 255; set to 255" + where(rate);
    QTest::newRow("the surf rate emptied") << surf << "{BS}" << "0"
                                           << "The surf rate is never empty; set to 0" + where(surf);
    QTest::newRow("a level of 0 left") << level << "0{Tab}" << "1"
                                       << "Level 0 is below 1; set to 1" + where(level);
    QTest::newRow("a level emptied and left") << level << "{BS}{Tab}" << "1"
                                              << "An empty level is below 1; set to 1" + where(level);
    QTest::newRow("a rate emptied and left") << rate << "{BS}{Tab}" << "0"
                                             << "An empty rate is 0; set to 0" + where(rate);
    QTest::newRow("the lowest level above the highest")
        << lowest << "45{Tab}" << "45"
        << "The lowest level 45 is above the highest, 30; the highest set to 45" + where(lowest);
    QTest::newRow("the highest level below the lowest")
        << highest << "9{Tab}" << "9"
        << "The highest level 9 is below the lowest, 20; the lowest set to 9" + where(highest);
}

void tst_RuleFeedback::whatARuleDidIsSaid() {
    QFETCH(ControlRef, box);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QLineEdit* edit = user->numberBox(box);
    typeOver(edit, keys);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(said(), message);
    QVERIFY(user->catcher().texts().isEmpty());
}

void tst_RuleFeedback::refusedTextIsMarkedUntilMended() {
    // A species box whose text names no species.
    QComboBox* species = user->speciesBox({A::cboPokeSR, 1});
    typeOver(species, QStringLiteral("zzz"));
    QVERIFY(drawnAsError(*species));
    QVERIFY2(BoxDescriptions::toolTipOf(*species).startsWith(
                 QString::fromStdString(boxCaption({A::cboPokeSR, 1})) +
                 QStringLiteral(": \u201CZzz\u201D is not a species name.")),
             qPrintable(BoxDescriptions::toolTipOf(*species)));
    QVERIFY(BoxDescriptions::toolTipOf(*species).contains(
        BoxDescriptions::description({A::cboPokeSR, 1})));
    typeOver(species, QStringLiteral("pikachu{Enter}")); // Enter closes the list
    QVERIFY(!drawnAsError(*species));
    QCOMPARE(BoxDescriptions::toolTipOf(*species), BoxDescriptions::description({A::cboPokeSR, 1}));

    // A water slot out of order is marked in both boxes while the lowest has
    // the focus, and no longer once leaving it has coupled the two.
    QLineEdit* lowest = user->numberBox({A::txtLevelMinSurf, 2});
    QLineEdit* highest = user->numberBox({A::txtLevelMaxSurf, 2});
    typeOver(lowest, QStringLiteral("45"));
    QVERIFY(drawnAsError(*lowest));
    QVERIFY(drawnAsError(*highest));
    QVERIFY2(BoxProblems::problemOf(*highest).contains(QStringLiteral("the lowest level 45 is above the highest, 30")),
             qPrintable(BoxProblems::problemOf(*highest)));
    user->press(Qt::Key_Tab);
    QCOMPARE(highest->text(), QStringLiteral("45"));
    QVERIFY(!drawnAsError(*lowest));
    QVERIFY(!drawnAsError(*highest));

    // A level of 0 typed is marked until the rule mends it on leaving.
    QLineEdit* level = user->numberBox({A::txtLevelAll, 0});
    typeOver(level, QStringLiteral("0"));
    QVERIFY(drawnAsError(*level));
    user->press(Qt::Key_Tab);
    QVERIFY(!drawnAsError(*level));

    // Another route loaded starts with no marks.
    // A save refuses what a box is marked for, in the same words, and the mark stays.
    typeOver(species, QStringLiteral("zzz{Enter}")); // Enter closes the list, keeping the text
    QVERIFY(drawnAsError(*species));
    user->save();
    QCOMPARE(user->catcher().texts().size(), 1);
    QVERIFY(user->catcher().texts().front().contains(BoxProblems::problemOf(*species)));
    QVERIFY(drawnAsError(*species));
    user->catcher().answerWith(QMessageBox::Discard);
    user->clickRow(Route + 1);
    QVERIFY(!drawnAsError(*species));
    QVERIFY(BoxProblems::problemOf(*species).isEmpty());
}

void tst_RuleFeedback::aRuleMessageGoesWithItsCause_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<ControlRef>("next");
    QTest::addColumn<QString>("nextKeys");
    QTest::addColumn<bool>("stays");
    const ControlRef level{A::txtLevelAll, 3};
    const ControlRef rate{A::txtEncRateWalk, 0};
    const ControlRef lowest{A::txtLevelMinSurf, 2};
    const ControlRef highest{A::txtLevelMaxSurf, 2};
    QTest::newRow("a valid level typed over the corrected one") << level << "150" << level << "5" << false;
    QTest::newRow("the corrected rate typed again") << ControlRef{A::txtEncRateOR, 0} << "300"
                                                    << ControlRef{A::txtEncRateOR, 0} << "25" << false;
    QTest::newRow("another box typed in") << level << "150" << rate << "7" << true;
    QTest::newRow("the partner the rule set, typed over") << lowest << "45{Tab}" << highest << "50" << false;
    QTest::newRow("the box the rule left, typed over") << lowest << "45{Tab}" << lowest << "40" << false;
}

// "Level 150 is above 100; set to 100" holds while the box shows the 100 the
// rule set: typing there again, or in the box the rule set with it, takes the
// message away, and so does loading another route.
void tst_RuleFeedback::aRuleMessageGoesWithItsCause() {
    QFETCH(ControlRef, box);
    QFETCH(QString, keys);
    QFETCH(ControlRef, next);
    QFETCH(QString, nextKeys);
    QFETCH(bool, stays);
    typeOver(user->numberBox(box), keys);
    const QString message = said();
    QVERIFY(!message.isEmpty());
    typeOver(user->numberBox(next), nextKeys);
    QCOMPARE(said(), stays ? message : QString());
    user->clickRow(Route + 1);
    QVERIFY2(said().startsWith(QStringLiteral("Loaded ")), qPrintable(said()));
    QVERIFY(user->catcher().texts().size() <= 1); // the question about the edits, answered as it comes
}

QTEST_MAIN(tst_RuleFeedback)
#include "tst_RuleFeedback.moc"
