// Unsaved edits of a route: the caption's modified mark while a box differs
// from what the file holds, and the question before the edits would be given up
// by picking another route, by Open, by Exit (Ctrl+Q) or by the close box, with
// each of its answers; without edits nothing is asked.

#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace fernwick;

namespace {

using A = ControlArray;
using Bytes = ArchiveWindow::Bytes;

constexpr int Route = 140; // "Route 201"
constexpr int OtherRoute = 141;
// The old rod's rate, the first byte of its section.
constexpr std::size_t OldRodRate = 1516 + 424 * Route + 292;

// How the user gives up the route in the window.
enum class Leaving { ClickOtherRoute, ArrowToOtherRoute, OpenAnotherFile, CtrlQ, CloseBox };

} // namespace

Q_DECLARE_METATYPE(Leaving)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class tst_UnsavedEdits : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user;
    const FixtureArchive stored = FixtureArchive::withSavableValues(1);

    void loadRoute() {
        user = std::make_unique<ArchiveWindow>();
        user->write(stored);
        user->write(stored, QStringLiteral("p_enc_data.narc"));
        user->open(user->path());
        user->clickRow(Route);
        QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    }

    // Types a new old rod rate; the focus stays in its box.
    void editRate(const QString& rate) const {
        QVERIFY(user->tabTo(user->numberBox({A::txtEncRateOR, 0})));
        user->type(rate);
    }

    void leave(Leaving leaving) const {
        switch (leaving) {
        case Leaving::ClickOtherRoute:
            user->clickRow(OtherRoute);
            break;
        case Leaving::ArrowToOtherRoute:
            QVERIFY(user->tabTo(user->routeList()));
            user->press(Qt::Key_Down);
            break;
        case Leaving::OpenAnotherFile:
            user->open(user->path(QStringLiteral("p_enc_data.narc")));
            break;
        case Leaving::CtrlQ:
            user->press(Qt::Key_Q, Qt::ControlModifier);
            break;
        case Leaving::CloseBox: {
            // As the window system asks: a close request to the window.
            QCloseEvent request;
            QApplication::sendEvent(user->window().windowHandle(), &request);
            break;
        }
        }
    }

    // The window went on as it does without edits.
    void verifyLeft(Leaving leaving) const {
        switch (leaving) {
        case Leaving::ClickOtherRoute:
        case Leaving::ArrowToOtherRoute:
            QCOMPARE(user->selectedRow(), OtherRoute);
            QCOMPARE(user->shownCaption(),
                     QStringLiteral("Fernwick - ") + user->routeList()->item(OtherRoute)->text() +
                         QStringLiteral(" - d_enc_data.narc (Diamond)"));
            break;
        case Leaving::OpenAnotherFile:
            QCOMPARE(user->window().archivePath(), user->path(QStringLiteral("p_enc_data.narc")));
            QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - p_enc_data.narc (Pearl)"));
            QCOMPARE(user->selectedRow(), -1);
            break;
        case Leaving::CtrlQ:
        case Leaving::CloseBox:
            QVERIFY(!user->window().isVisible());
            break;
        }
    }

private slots:
    void cleanup() { user.reset(); }

    void markShowsUnsavedEdits();
    void question_data();
    void question();
    void failedSaveKeepsTheEdits();
    void nothingAskedWithoutEdits_data();
    void nothingAskedWithoutEdits();
};

// The mark comes with the first edit, goes when the box holds the file's value
// again or when the route is saved; the caption reads exactly as before
// without it.
void tst_UnsavedEdits::markShowsUnsavedEdits() {
    loadRoute();
    QCOMPARE(user->window().windowTitle(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    QVERIFY(!user->window().isWindowModified());
    const QString storedRate = user->numberBox({A::txtEncRateOR, 0})->text();
    QVERIFY(storedRate != QStringLiteral("7"));

    editRate(QStringLiteral("7"));
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201* - d_enc_data.narc (Diamond)"));
    QVERIFY(user->window().isWindowModified());

    user->press(Qt::Key_Backspace);
    user->type(storedRate);
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));

    // A species box too, by its type-ahead.
    QComboBox* species = user->speciesBox({A::cboPokeGR, 1});
    QVERIFY(species->currentText() != QStringLiteral("Zubat"));
    QVERIFY(user->tabTo(species));
    user->type(QStringLiteral("zub"));
    user->press(Qt::Key_Tab);
    QCOMPARE(species->currentText(), QStringLiteral("Zubat"));
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201* - d_enc_data.narc (Diamond)"));

    user->save();
    QVERIFY(user->catcher().texts().isEmpty());
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    QCOMPARE(user->window().windowTitle(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    QVERIFY(user->onDisk() != stored.bytes());
}

void tst_UnsavedEdits::question_data() {
    QTest::addColumn<Leaving>("leaving");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    const std::pair<Leaving, const char*> ways[] = {
        {Leaving::ClickOtherRoute, "another route clicked"},
        {Leaving::ArrowToOtherRoute, "another route by the arrow key"},
        {Leaving::OpenAnotherFile, "Open"},
        {Leaving::CtrlQ, "Ctrl+Q"},
        {Leaving::CloseBox, "the close box"},
    };
    const std::pair<QMessageBox::StandardButton, const char*> answers[] = {
        {QMessageBox::Save, "Save"},
        {QMessageBox::Discard, "Discard"},
        {QMessageBox::Cancel, "Cancel"},
    };
    for (const auto& [leaving, way] : ways) {
        for (const auto& [answer, button] : answers)
            QTest::addRow("%s, %s", way, button) << leaving << answer;
    }
}

// Save writes the edit and goes on; Discard goes on and writes nothing; Cancel
// keeps everything as it was: the edit in its box, the mark, the route list's
// selection, the file in use, the window open.
void tst_UnsavedEdits::question() {
    QFETCH(Leaving, leaving);
    QFETCH(QMessageBox::StandardButton, answer);
    loadRoute();
    editRate(QStringLiteral("7"));
    user->catcher().answerWith(answer);

    leave(leaving);

    QVERIFY2(user->catcher().warnings().size() == 1,
             qPrintable(user->catcher().texts().join(u'|')));
    const WarningCatcher::Warning& asked = user->catcher().warnings().front();
    QCOMPARE(asked.title, QStringLiteral("Fernwick"));
    QCOMPARE(asked.text, QStringLiteral("Save the changes to Route 201?"));
    QCOMPARE(asked.icon, QMessageBox::Question);
    QCOMPARE(asked.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);

    Bytes expected = stored.bytes();
    if (answer == QMessageBox::Save)
        expected.at(OldRodRate) = 7;
    QVERIFY(user->onDisk() == expected);
    QVERIFY(user->onDisk(QStringLiteral("p_enc_data.narc")) == stored.bytes());
    if (answer != QMessageBox::Cancel) {
        verifyLeft(leaving);
        return;
    }
    QVERIFY(user->window().isVisible());
    QCOMPARE(user->window().archivePath(), user->path());
    // A key press in the list is done once the events it left have run.
    QCoreApplication::processEvents();
    QCOMPARE(user->selectedRow(), Route);
    QCOMPARE(user->routeList()->currentRow(), Route);
    QCOMPARE(user->numberBox({A::txtEncRateOR, 0})->text(), QStringLiteral("7"));
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201* - d_enc_data.narc (Diamond)"));
    // Still the route in the window: saved now, it writes the edit.
    user->catcher().answerWith(QMessageBox::NoButton);
    user->save();
    expected.at(OldRodRate) = 7;
    QVERIFY(user->onDisk() == expected);
}

// A save from the question that fails is a Cancel: its warning is shown, and
// the window keeps the route with what the user typed.
void tst_UnsavedEdits::failedSaveKeepsTheEdits() {
    loadRoute();
    QComboBox* species = user->speciesBox({A::cboPokeSurf, 2});
    QVERIFY(user->tabTo(species));
    user->type(QStringLiteral("pidg"));
    user->press(Qt::Key_Backspace); // takes the completion away: "Pidg" names no species
    user->press(Qt::Key_Tab);
    QCOMPARE(species->currentText(), QStringLiteral("Pidg"));
    user->catcher().answerWith(QMessageBox::Save);

    user->clickRow(OtherRoute);

    const QStringList shown = user->catcher().texts();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.front(), QStringLiteral("Save the changes to Route 201?"));
    QVERIFY2(shown.back().contains(
                 QStringLiteral("SURF, slot 3: \u201CPidg\u201D is not a species name.")),
             qPrintable(shown.back()));
    QCOMPARE(user->selectedRow(), Route);
    QCOMPARE(species->currentText(), QStringLiteral("Pidg"));
    QCOMPARE(user->shownCaption(), QStringLiteral("Fernwick - Route 201* - d_enc_data.narc (Diamond)"));
    QVERIFY(user->onDisk() == stored.bytes());

    user->press(Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(user->catcher().texts().size(), 4);
    QVERIFY(user->window().isVisible());
}

void tst_UnsavedEdits::nothingAskedWithoutEdits_data() {
    QTest::addColumn<Leaving>("leaving");
    QTest::addColumn<QString>(
        "typed"); // into the old rod's rate box first; "=" types its own text again
    QTest::newRow("another route clicked") << Leaving::ClickOtherRoute << "";
    QTest::newRow("another route by the arrow key") << Leaving::ArrowToOtherRoute << "";
    QTest::newRow("Open") << Leaving::OpenAnotherFile << "";
    QTest::newRow("Ctrl+Q") << Leaving::CtrlQ << "";
    QTest::newRow("the close box") << Leaving::CloseBox << "";
    QTest::newRow("the stored rate typed again") << Leaving::ClickOtherRoute << "=";
    QTest::newRow("after a save") << Leaving::CtrlQ << "7";
}

void tst_UnsavedEdits::nothingAskedWithoutEdits() {
    QFETCH(Leaving, leaving);
    QFETCH(QString, typed);
    loadRoute();
    Bytes expected = stored.bytes();
    if (!typed.isEmpty()) {
        QLineEdit* rate = user->numberBox({A::txtEncRateOR, 0});
        editRate(typed == u"=" ? rate->text() : typed);
        if (typed != u"=") {
            user->save();
            expected.at(OldRodRate) = static_cast<std::uint8_t>(typed.toInt());
        }
    }
    // Through every box without typing.
    QVERIFY(user->tabTo(user->window().findChild<QWidget*>(QStringLiteral("HScroll"))));

    leave(leaving);

    QVERIFY2(user->catcher().texts().isEmpty(), qPrintable(user->catcher().texts().join(u'\n')));
    verifyLeft(leaving);
    QVERIFY(user->onDisk() == expected);
}

QTEST_MAIN(tst_UnsavedEdits)
#include "tst_UnsavedEdits.moc"
