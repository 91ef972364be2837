// Edit > Undo and Redo on a real route: each finished change (a value typed
// and left, a species picked, a form chosen, a paste, a revert) is one step
// that Ctrl+Z takes back and Ctrl+Shift+Z or Ctrl+Y does again; the history
// is the route's own; Escape and Ctrl+Z in a box give back what it held; a
// step undone to what the file holds is no longer an unsaved edit.
#include "data/record/ControlArrays.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/UserKeys.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <memory>

using namespace fernwick;

namespace {

constexpr int Route201 = 140;
constexpr int Route202 = 141;
constexpr int ShellosAt = 140; // the Shellos form word, from the record's first byte
using A = ControlArray;
const ControlRef WalkRate{A::txtEncRateWalk, 0};
const ControlRef Level{A::txtLevelAll, 4};
const ControlRef Species{A::cboPokeAll, 0};

std::size_t recordStart(int row) {
    return static_cast<std::size_t>(1516 + 424 * row);
}

} // namespace

Q_DECLARE_METATYPE(ControlRef)

class tst_UndoRedo : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user;
    FixtureArchive archive = FixtureArchive::withSavableValues(1);

    void keys(const QString& keys) const { UserKeys::type(user->window().windowHandle(), keys); }
    void typeOver(QWidget* box, const QString& text) const {
        box->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        else
            static_cast<QComboBox*>(box)->lineEdit()->selectAll();
        keys(text);
    }
    void undo() const { user->press(Qt::Key_Z, Qt::ControlModifier); }
    void redo() const { user->press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    [[nodiscard]] QAction* action(const char* name) const {
        return user->window().findChild<QAction*>(QString::fromLatin1(name));
    }
    [[nodiscard]] QComboBox* shellos() const {
        return user->window().findChild<QComboBox*>(QStringLiteral("cboShellos"));
    }
    [[nodiscard]] bool modified() const { return user->window().isWindowModified(); }

    // What the test looks at, as the boxes show it.
    struct Shown {
        QString rate, level, species, form;
        bool operator==(const Shown&) const = default;
    };
    [[nodiscard]] Shown shown() const {
        return {user->numberBox(WalkRate)->text(), user->numberBox(Level)->text(),
                user->speciesBox(Species)->currentText(), shellos()->currentText()};
    }
    void screenshot(const QString& name, QWidget* shown = nullptr) const {
        const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            QVERIFY((shown ? shown : &user->window())->grab().save(QDir(folder).filePath(name)));
    }

private slots:
    void init() {
        // Route 201: a walking rate of 30, Bidoof at level 7 in slot 4, Starly
        // in slot 0, Shellos of the West Sea.
        for (const int row : {Route201, Route202}) {
            for (std::size_t offset = 0; offset < 424; ++offset)
                archive.setByte(static_cast<ArchiveOffset>(recordStart(row) + offset), 0);
        }
        archive.setField(Route201, WalkRate, 30);
        archive.setField(Route201, {A::cboPokeAll, 4}, 399);
        archive.setField(Route201, Level, 7);
        archive.setField(Route201, Species, 396);
        archive.setField(Route202, WalkRate, 3);
        user = std::make_unique<ArchiveWindow>();
        user->write(archive);
        user->open(user->path());
        user->clickRow(Route201);
        QCOMPARE(shown().species, QStringLiteral("Starly"));
    }
    void cleanup() { user.reset(); }

    void everyStepUndoneThenRedone();
    void historyIsTheRoutes();
    void boxGivesBackWhatItHeld_data();
    void boxGivesBackWhatItHeld();
    void undoToTheSavedStateAndSaveAgain();
    void enterEndsATypedValue();
    void formOfAStoredValueOfItsOwn();
    void ruleMessageGoesWithItsStep();
};

void tst_UndoRedo::everyStepUndoneThenRedone() {
    QVERIFY(action("mnuUndo")->isEnabled());
    QVERIFY(!action("mnuRedo")->isEnabled());
    QCOMPARE(action("mnuUndo")->text(), QStringLiteral("&Undo"));
    QCOMPARE(action("mnuRedo")->text(), QStringLiteral("&Redo"));
    const Shown loaded = shown();
    QCOMPARE(loaded.form, QStringLiteral("Shellos West"));

    // A level typed and left: the rule's mending of 150 to 100 is part of its step.
    typeOver(user->numberBox(Level), QStringLiteral("150{Tab}"));
    const Shown typed = shown();
    QCOMPARE(typed.level, QStringLiteral("100"));
    // A species picked: type-ahead, Enter, and the focus leaving.
    typeOver(user->speciesBox(Species), QStringLiteral("pik{Enter}{Tab}"));
    const Shown picked = shown();
    QCOMPARE(picked.species, QStringLiteral("Pikachu"));
    // A form chosen.
    shellos()->setFocus(Qt::OtherFocusReason);
    keys(QStringLiteral("{Down}"));
    const Shown formed = shown();
    QCOMPARE(formed.form, QStringLiteral("Shellos East"));
    // A paste, and a revert.
    QGuiApplication::clipboard()->setText(QStringLiteral("{\"land_rate\": 44}"));
    user->press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    const Shown pasted = shown();
    QCOMPARE(pasted.rate, QStringLiteral("44"));
    action("mnuRevert")->trigger();
    QCOMPARE(shown(), loaded);
    QVERIFY(!modified());

    // Back in turn, with the focus in a number box: Ctrl+Z is the window's.
    user->numberBox({A::txtEncRateSurf, 0})->setFocus(Qt::OtherFocusReason);
    const std::vector<Shown> steps{loaded, typed, picked, formed, pasted};
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        undo();
        QCOMPARE(shown(), *step);
        QCOMPARE(modified(), step + 1 != steps.rend());
    }
    QVERIFY(action("mnuRedo")->isEnabled());
    undo(); // nothing more to take back
    QCOMPARE(shown(), loaded);
    screenshot(QStringLiteral("frmMainUndone.png"));

    // Forward again, Ctrl+Y for the last one, with the focus in a species box.
    user->speciesBox({A::cboPokeAll, 7})->setFocus(Qt::OtherFocusReason);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        redo();
        QCOMPARE(shown(), steps[i]);
        QVERIFY(modified());
    }
    user->press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown(), loaded); // the revert
    QVERIFY(!modified());
    QVERIFY(!action("mnuRedo")->isEnabled());
    QVERIFY(user->catcher().texts().isEmpty());
    QCOMPARE(user->onDisk(), archive.bytes()); // nothing was written
}

void tst_UndoRedo::historyIsTheRoutes() {
    typeOver(user->numberBox(WalkRate), QStringLiteral("9{Tab}"));
    user->save();
    QCOMPARE(user->onDisk()[recordStart(Route201)], std::uint8_t{9});
    user->clickRow(Route202);
    QCOMPARE(user->numberBox(WalkRate)->text(), QStringLiteral("3"));
    undo();
    QCOMPARE(user->numberBox(WalkRate)->text(), QStringLiteral("3"));
    user->clickRow(Route201);
    undo(); // the step before the other route loaded is gone
    QCOMPARE(user->numberBox(WalkRate)->text(), QStringLiteral("9"));
    QVERIFY(!modified());

    // The file opened again starts no history either.
    typeOver(user->numberBox(WalkRate), QStringLiteral("8{Tab}"));
    user->catcher().answerWith(QMessageBox::Discard);
    user->open(user->path());
    user->clickRow(Route201);
    undo();
    QCOMPARE(user->numberBox(WalkRate)->text(), QStringLiteral("9"));
    QVERIFY(!modified());
}

void tst_UndoRedo::boxGivesBackWhatItHeld_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("held");

    QTest::newRow("Escape in a species box") << Species << "zu{Esc}"
                                             << "Starly";
    QTest::newRow("Escape in a species box with its list open") << Species << "pi{Esc}"
                                                                << "Starly";
    QTest::newRow("Ctrl+Z in a species box") << Species << "zu{Ctrl+Z}"
                                             << "Starly";
    QTest::newRow("Escape in a number box") << WalkRate << "5{Esc}"
                                            << "30";
    QTest::newRow("Ctrl+Z in a number box") << WalkRate << "5{Ctrl+Z}"
                                            << "30";
}

void tst_UndoRedo::boxGivesBackWhatItHeld() {
    QFETCH(ControlRef, box);
    QFETCH(QString, keys);
    QFETCH(QString, held);
    QWidget* widget = user->window().findChild<QWidget*>(controlName(box));
    auto* species = qobject_cast<QComboBox*>(widget);
    const auto text = [&] {
        return species ? species->currentText() : user->numberBox(box)->text();
    };
    typeOver(widget, keys);
    QCOMPARE(text(), held);
    QVERIFY(!modified());
    if (species)
        QCOMPARE(species->currentIndex(), 396);
    undo(); // what was typed is no step of its own before the one given back
    QCOMPARE(text(), held);
    QVERIFY(user->catcher().texts().isEmpty());
}

void tst_UndoRedo::undoToTheSavedStateAndSaveAgain() {
    typeOver(user->numberBox(WalkRate), QStringLiteral("9{Tab}"));
    user->save();
    QVERIFY(!modified());
    typeOver(user->numberBox(Level), QStringLiteral("12{Tab}"));
    QVERIFY(modified());
    undo(); // back to what was saved
    QCOMPARE(user->numberBox(Level)->text(), QStringLiteral("7"));
    QVERIFY(!modified());
    QCOMPARE(user->shownCaption(),
             QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    undo(); // past it: the rate as loaded differs from what the file holds now
    QCOMPARE(user->numberBox(WalkRate)->text(), QStringLiteral("30"));
    QVERIFY(modified());
    redo();
    QVERIFY(!modified());
    undo();
    // A change after Undo gives up what could be redone.
    typeOver(user->numberBox(Level), QStringLiteral("13{Tab}"));
    QVERIFY(!action("mnuRedo")->isEnabled());
    redo();
    QCOMPARE(user->numberBox(WalkRate)->text(), QStringLiteral("30"));
    QCOMPARE(user->numberBox(Level)->text(), QStringLiteral("13"));
    undo();
    QCOMPARE(user->numberBox(Level)->text(), QStringLiteral("7"));
    user->save();
    QVERIFY(!modified());
    QCOMPARE(user->onDisk(), archive.bytes()); // the file as it was before any edit
}

// Enter ends the edit as leaving does: the rule mends the value, and each
// value typed and entered in the same box is a step of its own.
void tst_UndoRedo::enterEndsATypedValue() {
    QLineEdit* level = user->numberBox(Level);
    typeOver(level, QStringLiteral("150{Enter}"));
    QCOMPARE(level->text(), QStringLiteral("100"));
    typeOver(level, QStringLiteral("12{Enter}"));
    QCOMPARE(QApplication::focusWidget(), level);
    undo();
    QCOMPARE(level->text(), QStringLiteral("100"));
    undo();
    QCOMPARE(level->text(), QStringLiteral("7"));
    QVERIFY(!modified());

    // The Edit menu with both steps to redo.
    auto* edit = user->window().findChild<QMenu*>(QStringLiteral("mnuEdit"));
    edit->popup(user->window().mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QVERIFY(edit->actions().front()->isEnabled() && edit->actions()[1]->isEnabled());
    screenshot(QStringLiteral("mnuEditUndoRedo.png"), edit);
    edit->close();
}

// A form word no choice is (7 for Shellos) shows an entry of its own; a choice
// picked over it is undone to that entry, and a save then keeps the 7.
void tst_UndoRedo::formOfAStoredValueOfItsOwn() {
    archive.setByte(static_cast<ArchiveOffset>(recordStart(Route201) + ShellosAt), 7);
    user->write(archive);
    user->open(user->path());
    user->clickRow(Route201);
    const QString own = shellos()->currentText();
    QCOMPARE(own, QStringLiteral("Shellos East (7)"));
    shellos()->setFocus(Qt::OtherFocusReason);
    keys(QStringLiteral("{Home}"));
    const QString picked = shellos()->currentText();
    QCOMPARE(picked, QStringLiteral("Shellos West"));
    QVERIFY(modified());
    undo();
    QCOMPARE(shellos()->currentText(), own);
    QVERIFY(!modified());
    redo();
    QCOMPARE(shellos()->currentText(), picked);
    undo();
    user->save();
    QCOMPARE(user->onDisk(), archive.bytes());
}

QTEST_MAIN(tst_UndoRedo)
// The status bar's word on a rule's mending is about the boxes it mended: a
// step undone or done again gives them other values, and the word goes.
void tst_UndoRedo::ruleMessageGoesWithItsStep() {
    typeOver(user->numberBox(Level), QStringLiteral("150{Tab}"));
    const QString said = user->window().findChild<StatusMessages*>()->message();
    QVERIFY2(said.contains(QStringLiteral("100")), qPrintable(said));
    undo();
    QCOMPARE(user->numberBox(Level)->text(), QStringLiteral("7"));
    QCOMPARE(user->window().findChild<StatusMessages*>()->message(), QString());
    // A message of no box, such as a load's, stays through a step.
    user->clickRow(Route202);
    const QString loaded = user->window().findChild<StatusMessages*>()->message();
    QVERIFY(!loaded.isEmpty());
    typeOver(user->numberBox(WalkRate), QStringLiteral("9{Tab}"));
    undo();
    QCOMPARE(user->window().findChild<StatusMessages*>()->message(), loaded);
}

#include "tst_UndoRedo.moc"
