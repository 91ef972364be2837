// The route form over the window's own boxes and the headless model the editor
// tests use must behave alike: the same values loaded or set give the same
// texts and selections in every box, so that what the editor tests prove of
// the model holds for the window.
#include "editor/RouteRecord.h"
#include "tests/editor/FormModel.h"
#include "tests/support/FixtureArchive.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/frmMain.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

using namespace fernwick;

namespace {

using A = ControlArray;

// One step done to a form, as the load or the window does it.
using Step = std::function<void(RouteForm&)>;

// Every box of both forms, compared: texts of the number boxes, selected rows
// and texts of the species boxes.
void compareEveryBox(const RouteForm& window, const RouteForm& model) {
    for (const RouteField& field : RouteBlockLayout::fields()) {
        const ControlRef box = field.control;
        const QString name = controlName(box);
        if (isSpeciesBox(box.array)) {
            QVERIFY2(window.selectedSpecies(box) == model.selectedSpecies(box), qPrintable(name));
            QVERIFY2(window.speciesText(box) == model.speciesText(box), qPrintable(name));
        } else {
            QVERIFY2(window.text(box) == model.text(box),
                     qPrintable(name + ": " + QString::fromStdString(window.text(box)) + " / " +
                                QString::fromStdString(model.text(box))));
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Step)

class tst_RouteFormParity : public QObject {
    Q_OBJECT

private slots:
    void sameStepsSameBoxes_data();
    void sameStepsSameBoxes();
    void sameLoadSameBoxes();
};

void tst_RouteFormParity::sameStepsSameBoxes_data() {
    QTest::addColumn<Step>("step");

    const auto text = [](ControlRef box, std::string value) {
        return Step([box, value](RouteForm& form) { form.setText(box, value); });
    };
    QTest::newRow("rate above the ceiling") << text({A::txtEncRateWalk, 0}, "300");
    QTest::newRow("rate emptied") << text({A::txtEncRateOR, 0}, "");
    QTest::newRow("surf rate emptied") << text({A::txtEncRateSurf, 0}, "");
    QTest::newRow("surf rate that is no number") << text({A::txtEncRateSurf, 0}, "ab");
    QTest::newRow("rate that is no number") << text({A::txtEncRateGR, 0}, "x1");
    QTest::newRow("walking level above 100") << text({A::txtLevelAll, 4}, "150");
    QTest::newRow("water level 0") << text({A::txtLevelMinSR, 2}, "0");
    QTest::newRow("level with leading zeros") << text({A::txtLevelMaxGR, 1}, "007");
    QTest::newRow("named species")
        << Step([](RouteForm& form) { form.showSpecies({A::cboPokeAll, 3}, 493); });
    QTest::newRow("placeholder species")
        << Step([](RouteForm& form) { form.showSpecies({A::cboPokeTime, 1}, 0); });
    QTest::newRow("unnamed number")
        << Step([](RouteForm& form) { form.showSpeciesText({A::cboPokeDongle, 9}, "#512"); });
    QTest::newRow("a name over an unnamed number") << Step([](RouteForm& form) {
        form.showSpeciesText({A::cboPokeSurf, 0}, "#600");
        form.showSpecies({A::cboPokeSurf, 0}, 16);
    });
}

void tst_RouteFormParity::sameStepsSameBoxes() {
    QFETCH(Step, step);
    frmMain window;
    RouteForm& onWindow = window.findChild<EditingSurface*>(QStringLiteral("picControls"))->routeForm();
    FormModel model;
    // Both start from the same values: a loaded route.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path path = folder.filePath(QStringLiteral("d_enc_data.narc")).toStdString();
    FixtureArchive::withSavableValues(1).writeTo(path);
    RouteRecord record;
    OpenedArchive file = record.open(path);
    record.load(onWindow, file, 1516);
    record.load(model, file, 1516);

    step(onWindow);
    step(model);

    compareEveryBox(onWindow, model);
}

// A route of values at every edge, loaded into both: levels above the ceiling,
// zeros, unnamed species numbers.
void tst_RouteFormParity::sameLoadSameBoxes() {
    constexpr int Route = 140;
    constexpr ArchiveOffset Block = 1516 + 424 * Route;
    FixtureArchive archive = FixtureArchive::withSavableValues(0);
    archive.setWord(Block + 4, 150);    // txtLevelAll(0)
    archive.setWord(Block + 12, 256);   // txtLevelAll(1), all in the high byte
    archive.setByte(Block + 208, 200);  // txtLevelMaxSurf(0)
    archive.setByte(Block + 209, 0);    // txtLevelMinSurf(0)
    archive.setWord(Block + 8, 0);      // cboPokeAll(0): the placeholder
    archive.setWord(Block + 100, 512);  // cboPokeTime(0): no name
    archive.setWord(Block + 420, 65535); // cboPokeSR(4): no name...
    archive.setWord(Block + 422, 0);     // ...in a word of the game with a high half of 0
    archive.setWord(Block + 10, 1);      // cboPokeAll(0): a high half that is not 0
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path path = folder.filePath(QStringLiteral("d_enc_data.narc")).toStdString();
    archive.writeTo(path);

    frmMain window;
    RouteForm& onWindow = window.findChild<EditingSurface*>(QStringLiteral("picControls"))->routeForm();
    FormModel model;
    RouteRecord record;
    OpenedArchive file = record.open(path);
    record.load(onWindow, file, Block);
    record.load(model, file, Block);

    compareEveryBox(onWindow, model);
    QCOMPARE(onWindow.text({A::txtLevelAll, 0}), std::string("150"));
    QCOMPARE(onWindow.speciesText({A::cboPokeAll, 0}), std::string("#65536"));
    QCOMPARE(onWindow.speciesText({A::cboPokeSR, 4}), std::string("#65535"));
}

QTEST_MAIN(tst_RouteFormParity)
#include "tst_RouteFormParity.moc"
