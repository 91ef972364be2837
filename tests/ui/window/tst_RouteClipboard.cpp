// Whole-route editing: Edit > Revert Route shows the route as the file holds
// it; Copy Route puts the route in the boxes on the clipboard as the JSON of
// `fernwick-cli export`; Paste Route fills the boxes from such JSON, checked as
// `import` checks a patch, and only Save Route writes it.
#include "data/game/RouteTable.h"
#include "data/record/ControlArrays.h"
#include "editor/JsonText.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <memory>

using namespace fernwick;

namespace {

constexpr int Route201 = 140;
constexpr int Route202 = 141;
using A = ControlArray;

std::vector<std::uint8_t> recordOf(const std::vector<std::uint8_t>& file, int row) {
    const auto start = file.begin() + 1516 + 424 * row;
    return {start, start + 424};
}

} // namespace

class tst_RouteClipboard : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user;
    FixtureArchive archive = FixtureArchive::withSavableValues(1);


    [[nodiscard]] QString said() const {
        return user->window().findChild<StatusMessages*>()->message();
    }
    void typeOver(ControlRef box, const QString& text) const {
        QLineEdit* edit = user->numberBox(box);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        user->type(text);
    }
    void copyRoute() const { user->press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); }
    void pasteRoute() const { user->press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }

private slots:
    void init() {
        // Route 201 with a few values, Route 202 empty but for its walking rate.
        for (const int row : {Route201, Route202}) {
            for (int offset = 0; offset < 424; ++offset)
                archive.setByte(1516 + 424 * row + offset, 0);
        }
        archive.setField(Route201, {A::txtEncRateWalk, 0}, 30);
        archive.setField(Route201, {A::cboPokeAll, 4}, 25);
        archive.setField(Route201, {A::txtLevelAll, 4}, 7);
        archive.setField(Route201, {A::txtLevelMinSR, 1}, 20);
        archive.setField(Route201, {A::txtLevelMaxSR, 1}, 40);
        archive.setField(Route202, {A::txtEncRateWalk, 0}, 3);
        // Route 201's Shellos of the East Sea and its Unown table of F.
        archive.setByte(1516 + 424 * Route201 + 140, 100);
        archive.setByte(1516 + 424 * Route201 + 160, 2);
        user = std::make_unique<ArchiveWindow>();
        user->write(archive);
        user->open(user->path());
        user->clickRow(Route201);
    }
    void cleanup() { user.reset(); }

    void copyAndPasteBetweenRoutes();
    void copyIsTheCommandLinesJson();
    void pasteIsCheckedAsAnImport();
    void revertGoesBackToTheFile();
    void copyAndPasteCarryUnsavedForms();
    void aFormWordOfNoChoicePastesAsItIs();
};

void tst_RouteClipboard::copyAndPasteBetweenRoutes() {
    typeOver({A::txtEncRateSR, 0}, QStringLiteral("77")); // an unsaved edit is copied too
    copyRoute();
    QCOMPARE(said(), QStringLiteral("Copied Route 201 to the clipboard as JSON"));
    user->catcher().answerWith(QMessageBox::Discard);
    user->clickRow(Route202);
    QCOMPARE(user->numberBox({A::txtEncRateWalk, 0})->text(), QStringLiteral("3"));
    pasteRoute();
    QCOMPARE(user->catcher().texts().size(), 1); // only the question about the edit
    QCOMPARE(user->numberBox({A::txtEncRateWalk, 0})->text(), QStringLiteral("30"));
    QCOMPARE(user->speciesBox({A::cboPokeAll, 4})->currentIndex(), 25);
    QCOMPARE(user->numberBox({A::txtEncRateSR, 0})->text(), QStringLiteral("77"));
    QVERIFY2(said().startsWith(QStringLiteral("Pasted into Route 202: 8 values differ")), qPrintable(said()));
    QVERIFY2(!said().contains(QStringLiteral("left out")), qPrintable(said())); // the FORMS lists take theirs
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 202* - d_enc_data.narc (Diamond)"));
    // Nothing is written until the user saves.
    QCOMPARE(user->onDisk(), archive.bytes());
    user->save();
    const std::vector<std::uint8_t> saved = user->onDisk();
    std::vector<std::uint8_t> expected = recordOf(archive.bytes(), Route201);
    expected[380] = 77; // the super rod's rate
    QCOMPARE(recordOf(saved, Route202), expected);
    QCOMPARE(recordOf(saved, Route201), recordOf(archive.bytes(), Route201));
}

void tst_RouteClipboard::copyIsTheCommandLinesJson() {
    copyRoute();
    const JsonText::Parsed parsed = JsonText::parse(QGuiApplication::clipboard()->text().toStdString());
    QVERIFY(parsed.value);
    const Json& route = *parsed.value;
    QCOMPARE(route["row"].get<int>(), Route201);
    QCOMPARE(QString::fromStdString(route["name"].get<std::string>()), QStringLiteral("Route 201"));
    QCOMPARE(route["land_rate"].get<int>(), 30);
    QVERIFY(route.contains("land_encounters"));
    QVERIFY(route.contains("super_rod_encounters"));
}

void tst_RouteClipboard::pasteIsCheckedAsAnImport() {
    const QString before = user->numberBox({A::txtLevelAll, 0})->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("{\"land_rate\": 300}"));
    pasteRoute();
    QCOMPARE(user->catcher().texts().size(), 1);
    QVERIFY2(user->catcher().texts().front().contains(QStringLiteral("land_rate")),
             qPrintable(user->catcher().texts().front()));
    QCOMPARE(said(), QStringLiteral("Could not paste into Route 201"));
    QCOMPARE(user->numberBox({A::txtLevelAll, 0})->text(), before);

    QGuiApplication::clipboard()->setText(QStringLiteral("not json"));
    pasteRoute();
    QCOMPARE(user->catcher().texts().size(), 2);

    // Only what the text gives changes; a value equal to the file's is no change.
    QGuiApplication::clipboard()->setText(QStringLiteral("{\"row\": 3, \"land_rate\": 44}"));
    pasteRoute();
    QCOMPARE(user->catcher().texts().size(), 2);
    QCOMPARE(user->numberBox({A::txtEncRateWalk, 0})->text(), QStringLiteral("44"));
    QCOMPARE(user->numberBox({A::txtLevelAll, 0})->text(), before);
    QVERIFY2(said().startsWith(QStringLiteral("Pasted into Route 201: 1 value differs")), qPrintable(said()));
}

void tst_RouteClipboard::revertGoesBackToTheFile() {
    const QString rate = user->numberBox({A::txtEncRateWalk, 0})->text();
    typeOver({A::txtEncRateWalk, 0}, QStringLiteral("9"));
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201* - d_enc_data.narc (Diamond)"));
    auto* revert = user->window().findChild<QAction*>(QStringLiteral("mnuRevert"));
    QVERIFY(revert->isEnabled());
    revert->trigger();
    QVERIFY(user->catcher().texts().isEmpty()); // asked for, so not asked about
    QCOMPARE(user->numberBox({A::txtEncRateWalk, 0})->text(), rate);
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    QCOMPARE(said(), QStringLiteral("Reverted Route 201 to what d_enc_data.narc holds"));
    QCOMPARE(user->selectedRow(), Route201);
}

// The FORMS lists go with the route as they show, unsaved picks included, and
// a paste gives the other route's lists the copied words, which its save writes.
void tst_RouteClipboard::copyAndPasteCarryUnsavedForms() {
    auto* gastrodon = user->window().findChild<QComboBox*>(QStringLiteral("cboGastrodon"));
    auto* unown = user->window().findChild<QComboBox*>(QStringLiteral("cboUnown"));
    gastrodon->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(gastrodon, Qt::Key_Down);
    QCOMPARE(gastrodon->currentText(), QStringLiteral("Gastrodon East"));
    unown->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(unown, Qt::Key_Down);
    QTest::keyClick(unown, Qt::Key_Down);
    QVERIFY(user->window().isWindowModified());
    copyRoute();
    const JsonText::Parsed parsed = JsonText::parse(QGuiApplication::clipboard()->text().toStdString());
    QVERIFY(parsed.value);
    QCOMPARE((*parsed.value)["rate_form0"].get<int>(), 100); // the file's East, unchanged
    QCOMPARE((*parsed.value)["rate_form1"].get<int>(), 100);
    QCOMPARE((*parsed.value)["unown_table"].get<int>(), 4);

    user->catcher().answerWith(QMessageBox::Discard);
    user->clickRow(Route202);
    auto* shellos = user->window().findChild<QComboBox*>(QStringLiteral("cboShellos"));
    QCOMPARE(shellos->currentText(), QStringLiteral("Shellos West"));
    pasteRoute();
    QCOMPARE(shellos->currentText(), QStringLiteral("Shellos East"));
    QCOMPARE(gastrodon->currentText(), QStringLiteral("Gastrodon East"));
    QCOMPARE(unown->currentIndex(), 4);
    user->save();
    const std::vector<std::uint8_t> saved = recordOf(user->onDisk(), Route202);
    QCOMPARE(int(saved[140]), 100);
    QCOMPARE(int(saved[144]), 100);
    QCOMPARE(int(saved[160]), 4);
    QCOMPARE(recordOf(user->onDisk(), Route201), recordOf(archive.bytes(), Route201));
}

// A word the game reads as East though it is not the 100 of the list's choice
// goes over as it is: shown as its own entry, and saved.
void tst_RouteClipboard::aFormWordOfNoChoicePastesAsItIs() {
    archive.setByte(1516 + 424 * Route201 + 144, 7);
    user->write(archive);
    user->open(user->path());
    user->clickRow(Route201);
    auto* gastrodon = user->window().findChild<QComboBox*>(QStringLiteral("cboGastrodon"));
    QCOMPARE(gastrodon->currentText(), QStringLiteral("Gastrodon East (7)"));
    copyRoute();
    user->clickRow(Route202);
    pasteRoute();
    QCOMPARE(gastrodon->currentText(), QStringLiteral("Gastrodon East (7)"));
    QVERIFY(user->window().isWindowModified());
    user->save();
    QCOMPARE(int(recordOf(user->onDisk(), Route202)[144]), 7);
    QVERIFY(!user->window().isWindowModified());
}

QTEST_MAIN(tst_RouteClipboard)
#include "tst_RouteClipboard.moc"
