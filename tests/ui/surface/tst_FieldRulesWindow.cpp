// The value rules of the rate and level boxes in the real window: what typing
// lets in, what a box shows as its text changes and once the focus has left it
// by Tab (a box only passed through is left alone), that menus and their
// shortcuts take no focus away, that pasting lets in nothing but a number, and
// that the text fields' own shortcuts work in every box.

#include "tests/ui/UserKeys.h"
#include "tests/ui/WarningCatcher.h"
#include "tests/ui/WindowControls.h"
#include "ui/surface/NumberBox.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace fernwick;

namespace {

// "txtLevelMinOR(3)=30;txtLevelMaxOR(3)=20" as box name and text.
QMap<QString, QString> textsOf(const QString& list) {
    QMap<QString, QString> texts;
    for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        texts.insert(item.left(equals), item.mid(equals + 1));
    }
    return texts;
}

// One row of the rules table; the columns are those of
// rulesWhileTypingAndAfterTab_data.
void rule(const char* name, const char* loaded, const char* focused, const char* keys,
          const char* typed, const char* left) {
    QTest::newRow(name) << QString::fromLatin1(loaded) << QString::fromLatin1(focused)
                        << QString::fromLatin1(keys) << QString::fromLatin1(typed)
                        << QString::fromLatin1(left);
}

} // namespace

class tst_FieldRulesWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;
    // With no archive open, Save fails; its warning is read and closed.
    std::unique_ptr<WarningCatcher> warnings;

    // Shown and active, then every rate and level box enabled as a loaded
    // route leaves them (so that none has taken the focus on showing), and Save
    // enabled.
    frmMain& shownWindow() {
        warnings = std::make_unique<WarningCatcher>();
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        for (QLineEdit* box : numberBoxes()) {
            box->parentWidget()->setEnabled(true);
            box->setEnabled(true);
        }
        window->findChild<QAction*>("mnuSave")->setEnabled(true);
        return *window;
    }

    // All 57 rate and level boxes.
    QList<QLineEdit*> numberBoxes() const {
        QList<QLineEdit*> boxes;
        for (const QString& name : WindowControls::editingBoxNames()) {
            if (name.startsWith(QLatin1String("txt")))
                boxes << box(name);
        }
        return boxes;
    }

    QLineEdit* box(const QString& name) const { return window->findChild<QLineEdit*>(name); }

    void type(const QString& keys) const { UserKeys::type(window->windowHandle(), keys); }

private slots:
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("7")); }
    void cleanup() {
        window.reset();
        warnings.reset();
    }

    void rulesWhileTypingAndAfterTab_data();
    void rulesWhileTypingAndAfterTab();
    void commandsMenusAndOtherWindowsRunNoFocusRule();
    void pasteTakesOnlyNumbers_data();
    void pasteTakesOnlyNumbers();
    void editingShortcuts_data();
    void editingShortcuts();
};

void tst_FieldRulesWindow::rulesWhileTypingAndAfterTab_data() {
    QTest::addColumn<QString>("loaded"); // texts set first, as a load sets them
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed"); // the focused box's text before Tab
    QTest::addColumn<QString>("left");  // texts that differ from `loaded` after Tab

    rule("rate 9 9 9", "", "txtEncRateWalk", "999", "255", "txtEncRateWalk=255");
    rule("surf rate 9 9 9", "", "txtEncRateSurf", "999", "255", "txtEncRateSurf=255");
    rule("rate 256", "", "txtEncRateGR", "256", "255", "txtEncRateGR=255");
    rule("rate 255 stays", "", "txtEncRateSR", "255", "255", "txtEncRateSR=255");
    rule("walking level 9 9 9", "", "txtLevelAll(4)", "999", "100", "txtLevelAll(4)=100");
    rule("walking level 101", "", "txtLevelAll(0)", "101", "100", "txtLevelAll(0)=100");
    rule("water level 9 9 9", "txtLevelMinOR(2)=5", "txtLevelMaxOR(2)", "999", "100",
         "txtLevelMaxOR(2)=100");
    rule("water level 100 stays, raises its maximum", "", "txtLevelMinSR(0)", "100", "100",
         "txtLevelMinSR(0)=100;txtLevelMaxSR(0)=100");

    rule("surf rate cleared shows 0 at once", "txtEncRateSurf=45", "txtEncRateSurf", "{BS}{BS}",
         "0", "txtEncRateSurf=0");
    rule("walk rate cleared, 0 after Tab", "txtEncRateWalk=45", "txtEncRateWalk", "{BS}{BS}", "",
         "txtEncRateWalk=0");
    rule("old rod rate cleared, 0 after Tab", "txtEncRateOR=5", "txtEncRateOR", "{BS}", "",
         "txtEncRateOR=0");
    rule("good rod rate cleared, 0 after Tab", "txtEncRateGR=5", "txtEncRateGR", "{BS}", "",
         "txtEncRateGR=0");
    rule("super rod rate cleared, 0 after Tab", "txtEncRateSR=5", "txtEncRateSR", "{BS}", "",
         "txtEncRateSR=0");
    rule("rate 000 stays", "", "txtEncRateWalk", "000", "000", "txtEncRateWalk=000");

    rule("level emptied", "txtLevelAll(7)=5", "txtLevelAll(7)", "{BS}", "", "txtLevelAll(7)=1");
    rule("level 0", "", "txtLevelAll(7)", "0", "0", "txtLevelAll(7)=1");
    rule("level 00", "", "txtLevelAll(8)", "00", "00", "txtLevelAll(8)=1");
    rule("level 000", "", "txtLevelAll(9)", "000", "000", "txtLevelAll(9)=1");
    rule("water minimum emptied", "txtLevelMinGR(3)=5;txtLevelMaxGR(3)=9", "txtLevelMinGR(3)",
         "{BS}", "", "txtLevelMinGR(3)=1");

    rule("min 30 over max 20, leaving the minimum", "txtLevelMaxSurf(1)=20", "txtLevelMinSurf(1)",
         "30", "30", "txtLevelMinSurf(1)=30;txtLevelMaxSurf(1)=30");
    rule("min 30 over max 20, leaving the maximum", "txtLevelMinSurf(1)=30", "txtLevelMaxSurf(1)",
         "20", "20", "txtLevelMinSurf(1)=20;txtLevelMaxSurf(1)=20");
    rule("min 030 over max 25 is copied as written", "txtLevelMaxOR(4)=25", "txtLevelMinOR(4)",
         "030", "030", "txtLevelMinOR(4)=030;txtLevelMaxOR(4)=030");
    // Many routes keep a level of 0 in the water slots they do not use: passing
    // through such a box leaves it, and its partner, as loaded.
    rule("loaded min 0, max 5, passed through", "txtLevelMinGR(0)=0;txtLevelMaxGR(0)=5",
         "txtLevelMinGR(0)", "", "0", "");
    rule("loaded min 0, max 0, passed through", "txtLevelMinGR(0)=0;txtLevelMaxGR(0)=0",
         "txtLevelMinGR(0)", "", "0", "");
    rule("loaded min 0, max 5, 0 typed", "txtLevelMinGR(0)=0;txtLevelMaxGR(0)=5", "txtLevelMinGR(0)",
         "{BS}0", "0", "txtLevelMinGR(0)=1");
    rule("loaded min 0, max 0, 0 typed", "txtLevelMinGR(0)=0;txtLevelMaxGR(0)=0", "txtLevelMinGR(0)",
         "{BS}0", "0", "txtLevelMinGR(0)=1;txtLevelMaxGR(0)=1");
    rule("empty rate passed through", "", "txtEncRateOR", "", "", "");
    rule("equal values, leaving the minimum", "txtLevelMinSR(2)=07;txtLevelMaxSR(2)=7",
         "txtLevelMinSR(2)", "", "07", "");
    rule("equal values, leaving the maximum", "txtLevelMinSR(2)=07;txtLevelMaxSR(2)=7",
         "txtLevelMaxSR(2)", "", "7", "");
    rule("loaded min over max stays when another box is left", "txtLevelMinOR(1)=40;txtLevelMaxOR(1)=30",
         "txtLevelAll(1)", "5", "5", "txtLevelAll(1)=5");
    rule("loaded min over max stays when passed through", "txtLevelMinOR(1)=40;txtLevelMaxOR(1)=30",
         "txtLevelMinOR(1)", "", "40", "");
    rule("walking level changes no other box",
         "txtLevelAll(2)=0;txtLevelAll(3)=50;txtLevelMinSurf(2)=80", "txtLevelAll(2)", "{BS}0", "0",
         "txtLevelAll(2)=1");

    rule("letters, signs, blank and Enter discarded", "", "txtEncRateOR", "1a-. {Enter}2", "12",
         "txtEncRateOR=12");
    rule("discarded in a level box too", "", "txtLevelMaxSR(3)", "4x+,5", "45",
         "txtLevelMaxSR(3)=45");
    rule("Ctrl+V pastes, as Shift+Insert does", "", "txtEncRateGR", "1{Ctrl+V}", "17", "txtEncRateGR=17");
    rule("Backspace deletes as usual", "", "txtLevelAll(9)", "12{BS}3", "13", "txtLevelAll(9)=13");
    rule("Home, End, Delete and arrows work as usual", "txtEncRateWalk=123", "txtEncRateWalk",
         "{Home}{Del}{End}{Left}{BS}", "3", "txtEncRateWalk=3");
    rule("a fourth digit is refused", "", "txtEncRateWalk", "1234", "123", "txtEncRateWalk=123");
    rule("a fourth digit is refused in a level box", "", "txtLevelMinSurf(4)", "0505", "050",
         "txtLevelMinSurf(4)=050;txtLevelMaxSurf(4)=050");
}

void tst_FieldRulesWindow::rulesWhileTypingAndAfterTab() {
    QFETCH(QString, loaded);
    QFETCH(QString, focused);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    shownWindow();
    const QMap<QString, QString> loadedTexts = textsOf(loaded);
    for (auto text = loadedTexts.begin(); text != loadedTexts.end(); ++text)
        box(text.key())->setText(text.value());
    QLineEdit* editing = box(focused);
    QVERIFY(editing);
    editing->setFocus(Qt::OtherFocusReason);
    editing->end(false);

    type(keys);
    QCOMPARE(editing->text(), typed);

    type("{Tab}");
    QVERIFY(QApplication::focusWidget() != editing);
    // Every box, not only the ones the row names: a rule that wrote into the
    // wrong box shows here.
    QMap<QString, QString> expected = loadedTexts;
    const QMap<QString, QString> leftTexts = textsOf(left);
    for (auto text = leftTexts.begin(); text != leftTexts.end(); ++text)
        expected.insert(text.key(), text.value());
    for (const QLineEdit* numberBox : numberBoxes())
        QCOMPARE(numberBox->objectName() + "=" + numberBox->text(),
                 numberBox->objectName() + "=" + expected.value(numberBox->objectName()));
}

// Choosing a command, by its shortcut or through its menu, and going to another
// window leave the focus in the box: an emptied rate box stays empty until the
// focus really leaves it.
void tst_FieldRulesWindow::commandsMenusAndOtherWindowsRunNoFocusRule() {
    frmMain& w = shownWindow();
    auto* fileMenu = w.findChild<QMenu*>("mnuFile");
    auto* helpMenu = w.findChild<QMenu*>("mnuHelp");
    QSignalSpy saves(w.findChild<QAction*>("mnuSave"), &QAction::triggered);
    QLineEdit* rate = box("txtEncRateGR");
    rate->setText("45");
    rate->setFocus(Qt::OtherFocusReason);
    rate->end(false);
    type("{BS}{BS}");
    QCOMPARE(rate->text(), QString());

    QTest::keyClick(w.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves.count(), 1);
    QCOMPARE(rate->text(), QString());

    // File by its access key, Save by its own, as from the keyboard.
    QTest::keyClick(w.windowHandle(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(fileMenu->isVisible());
    QTest::keyClick(fileMenu, Qt::Key_S);
    QTRY_VERIFY(!fileMenu->isVisible());
    QCOMPARE(saves.count(), 2);
    QCOMPARE(rate->text(), QString());

    // Opening a menu and closing it again.
    w.menuBar()->setActiveAction(helpMenu->menuAction());
    QTRY_VERIFY(helpMenu->isVisible());
    QTest::keyClick(helpMenu, Qt::Key_Escape);
    QTest::keyClick(w.menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!helpMenu->isVisible());
    QCOMPARE(rate->text(), QString());

    // Another window taking over, and the user coming back.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(rate->text(), QString());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(rate->text(), QString());

    // The rule is still there for a real loss of focus.
    QCOMPARE(QApplication::focusWidget(), rate);
    type("{Tab}");
    QCOMPARE(rate->text(), QStringLiteral("0"));
}

void tst_FieldRulesWindow::pasteTakesOnlyNumbers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("7") << "txtLevelAll(0)"
                       << "" << false << "7"
                       << "7";
    QTest::newRow("7a") << "txtLevelAll(0)"
                        << "" << false << "7a"
                        << "";
    QTest::newRow("digits") << "txtLevelAll(0)"
                            << "" << false << "42"
                            << "42";
    QTest::newRow("digits and a letter") << "txtLevelAll(0)"
                                         << "" << false << "12a"
                                         << "";
    QTest::newRow("a digit and a letter after the text") << "txtLevelAll(0)"
                                                         << "7" << false << "1a"
                                                         << "7";
    QTest::newRow("a letter over a selection") << "txtEncRateWalk"
                                               << "123" << true << "x"
                                               << "123";
    QTest::newRow("a blank") << "txtLevelMaxOR(1)"
                             << "" << false << " 4"
                             << "";
    QTest::newRow("a sign") << "txtEncRateSR"
                            << "" << false << "-5"
                            << "";
    QTest::newRow("not in the surf rate box either") << "txtEncRateSurf"
                                                     << "30" << true << "x"
                                                     << "30";
    QTest::newRow("digits over a selection") << "txtEncRateWalk"
                                             << "123" << true << "9"
                                             << "9";
    QTest::newRow("digits joining the text, then capped") << "txtEncRateWalk"
                                                          << "5" << false << "42"
                                                          << "255";
    QTest::newRow("a level capped") << "txtLevelMinSR(3)"
                                    << "" << false << "150"
                                    << "100";
    // The text as a whole decides: a paste is not cut to fit.
    QTest::newRow("more digits than fit") << "txtEncRateGR"
                                          << "" << false << "1234"
                                          << "";
    QTest::newRow("a fourth digit") << "txtLevelMaxSR(2)"
                                    << "12" << false << "34"
                                    << "12";
}

// By Ctrl+V, by Shift+Insert, and by the Paste of the box's context menu: the
// same rule each time, and a refused paste is told (the window beeps).
void tst_FieldRulesWindow::pasteTakesOnlyNumbers() {
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    shownWindow();
    auto* target = qobject_cast<NumberBox*>(box(name));
    QVERIFY(target);
    QSignalSpy refused(target, &NumberBox::pasteRefused);
    QGuiApplication::clipboard()->setText(clipboard);
    const bool taken = after != before || clipboard == after;
    for (const char* way : {"{Ctrl+V}", "{Shift+Ins}", "menu"}) {
        target->setText(before);
        target->setFocus(Qt::OtherFocusReason);
        if (selectAll)
            target->selectAll();
        else
            target->end(false);
        refused.clear();
        if (QByteArray(way) == "menu") {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, target->rect().center(),
                                      target->mapToGlobal(target->rect().center()));
            QApplication::sendEvent(target, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, "the context menu did not open");
            QAction* paste = nullptr;
            for (QAction* item : menu->actions()) {
                if (item->text().startsWith(QStringLiteral("&Paste")))
                    paste = item;
            }
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        } else {
            type(QString::fromLatin1(way));
        }
        QVERIFY2(target->text() == after, way);
        QVERIFY2(refused.count() == (taken ? 0 : 1), way);
    }
}

void tst_FieldRulesWindow::editingShortcuts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboard"); // "7" unless a key put something else there

    QTest::newRow("Ctrl+A, Ctrl+C in a rate box")
        << "txtEncRateWalk" << "123" << "{Home}{Ctrl+A}{Ctrl+C}" << "123" << "123";
    QTest::newRow("Ctrl+A, Ctrl+X in a level box")
        << "txtLevelMinOR(4)" << "45" << "{Home}{Ctrl+A}{Ctrl+X}" << "" << "45";
    QTest::newRow("Ctrl+A, then a digit typed over it")
        << "txtLevelAll(6)" << "45" << "{Home}{Ctrl+A}9" << "9" << "7";
    QTest::newRow("Ctrl+Z takes the typing back") << "txtEncRateSR" << "5" << "{End}1{Ctrl+Z}" << "5" << "7";
    QTest::newRow("Ctrl+A, Ctrl+C in a species box")
        << "cboPokeOR(1)" << "Magikarp" << "{Home}{Ctrl+A}{Ctrl+C}" << "Magikarp" << "Magikarp";
    QTest::newRow("Ctrl+A, Ctrl+X in a species box")
        << "cboPokeDongle(3)" << "Zubat" << "{Home}{Ctrl+A}{Ctrl+X}" << "" << "Zubat";
}

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+Z do what the context menu says they do, in
// a number box and in a species box alike: they are commands, not characters
// for the digit filter or the type-ahead.
void tst_FieldRulesWindow::editingShortcuts() {
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(QString, clipboard);
    shownWindow();
    QWidget* target = window->findChild<QWidget*>(name);
    target->parentWidget()->setEnabled(true);
    target->setEnabled(true);
    auto* species = qobject_cast<QComboBox*>(target);
    if (species)
        species->setEditText(before);
    else
        box(name)->setText(before);
    target->setFocus(Qt::OtherFocusReason);

    type(keys);

    QCOMPARE(species ? species->currentText() : box(name)->text(), after);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

QTEST_MAIN(tst_FieldRulesWindow)
#include "tst_FieldRulesWindow.moc"
