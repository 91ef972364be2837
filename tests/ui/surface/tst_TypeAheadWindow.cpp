// The species boxes' type-ahead in the real window: completion as the user
// types, on into the open list; Backspace, Enter, Escape and Ctrl+V; which entry
// the box has selected after each change of its text; picking from the list.

#include "tests/ui/UserKeys.h"
#include "ui/dialogs/clsCommonDialog.h"
#include "ui/window/frmMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace fernwick;

class tst_TypeAheadWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    // The window shown and active, with one species box enabled as a loaded
    // route leaves it; the box has the focus and shows `text`, with the entry
    // of that name selected if there is one.
    QComboBox* boxShowing(const QString& text, const QString& name = "cboPokeSurf(2)") {
        window = std::make_unique<frmMain>();
        auto* box = window->findChild<QComboBox*>(name);
        box->parentWidget()->setEnabled(true);
        box->setEnabled(true);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window did not become active");
        // A line edit answers the window's activation a moment later by giving
        // up its selection unless it has the focus; that moment is now, before
        // the list opens and takes the focus.
        QCoreApplication::processEvents();
        const int entry = box->findText(text, Qt::MatchFixedString);
        box->setCurrentIndex(entry);
        if (entry < 0)
            box->setEditText(text);
        box->setFocus(Qt::OtherFocusReason);
        return box;
    }

    void type(const QString& keys) const { UserKeys::type(window->windowHandle(), keys); }

    static bool listIsOpen(const QComboBox* box) { return box->view()->isVisible(); }

    // The platform used for the tests gives the focus back to no window when a
    // popup closes; a desktop gives it back to the window.
    void takeFocusBack() const {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCoreApplication::processEvents();
    }

private slots:
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("Zubat")); }
    void cleanup() { window.reset(); }

    void typeAhead_data();
    void typeAhead();
    void otherChangesSelectTheNamedEntry_data();
    void otherChangesSelectTheNamedEntry();
    void enterReachesTheBoxAndKeepsItsEntry_data();
    void enterReachesTheBoxAndKeepsItsEntry();
    void pickingARowSelectsIt();
    void tabAndShortcutsLeaveTheOpenList();
    void screenshot();
};

void tst_TypeAheadWindow::typeAhead_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("startSelStart");
    QTest::addColumn<int>("startSelLength"); // -1: the whole text
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<int>("entry");

    const QString atStart = "cboPokeSurf";
    QTest::newRow("p") << atStart << 0 << -1 << "p"
                       << "Pidgey" << 1 << 5 << true << 16;
    QTest::newRow("p i") << atStart << 0 << -1 << "pi"
                         << "Pidgey" << 2 << 4 << true << 16;
    QTest::newRow("p i k") << atStart << 0 << -1 << "pik"
                           << "Pikachu" << 3 << 4 << true << 25;
    QTest::newRow("P I K in capitals") << atStart << 0 << -1 << "PIK"
                                       << "Pikachu" << 3 << 4 << true << 25;
    QTest::newRow("p i k, Backspace") << atStart << 0 << -1 << "pik{BS}"
                                      << "Pik" << 3 << 0 << true << -1;
    QTest::newRow("p i k, Backspace twice") << atStart << 0 << -1 << "pik{BS}{BS}"
                                            << "Pi" << 2 << 0 << true << -1;
    QTest::newRow("p i k, Backspace, a") << atStart << 0 << -1 << "pik{BS}a"
                                         << "Pikachu" << 4 << 3 << true << 25;
    QTest::newRow("w") << atStart << 0 << -1 << "w"
                       << "Wartortle" << 1 << 8 << true << 8;
    QTest::newRow("w a") << atStart << 0 << -1 << "wa"
                         << "Wartortle" << 2 << 7 << true << 8;
    QTest::newRow("w a l") << atStart << 0 << -1 << "wal"
                           << "Walrein" << 3 << 4 << true << 365;
    QTest::newRow("w a l k") << atStart << 0 << -1 << "walk"
                             << "Walk" << 4 << 0 << true << -1;
    // A whole name wins over a longer one that begins with it, wherever it stands
    // in the list; without a whole name the first in table order.
    QTest::newRow("m e w: Mew, not Mewtwo") << atStart << 0 << -1 << "mew"
                                           << "Mew" << 3 << 0 << true << 151;
    QTest::newRow("m e w t") << atStart << 0 << -1 << "mewt"
                             << "Mewtwo" << 4 << 2 << true << 150;
    QTest::newRow("pidgeot: Pidgeot, not Pidgeotto") << atStart << 0 << -1 << "pidgeot"
                                                      << "Pidgeot" << 7 << 0 << true << 18;
    QTest::newRow("porygon") << atStart << 0 << -1 << "porygon"
                             << "Porygon" << 7 << 0 << true << 137;
    QTest::newRow("nidoran: the first Nidoran") << atStart << 0 << -1 << "nidoran"
                                                << QString::fromUtf8("Nidoran\u2640") << 7 << 1 << true << 29;
    // k and a complete to "Kakuna", whose capital K stays when c matches nothing.
    QTest::newRow("only from the beginning of a name") << "" << 0 << 0 << "kachu"
                                                       << "Kachu" << 5 << 0 << true << -1;
    QTest::newRow("Backspace takes the last character, not the one before the caret")
        << "Pidgey" << 0 << 0 << "{BS}"
        << "Pidge" << 5 << 0 << false << -1;
    QTest::newRow("a character goes to the end, not to the caret")
        << "Pidge" << 0 << 0 << "o"
        << "Pidgeotto" << 6 << 3 << true << 17;
    // A text that no name begins with is a former name: the box shows the
    // species under its name today, the caret at its end, and typing goes on
    // from the text typed.
    QTest::newRow("shellg: Shelgon by its former name") << atStart << 0 << -1 << "shellg"
                                                        << "Shelgon" << 7 << 0 << true << 372;
    QTest::newRow("shellgon: the whole former name") << atStart << 0 << -1 << "shellgon"
                                                     << "Shelgon" << 7 << 0 << true << 372;
    QTest::newRow("shell: a name of today wins") << atStart << 0 << -1 << "shell"
                                                  << "Shellder" << 5 << 3 << true << 90;
    QTest::newRow("shellg, Backspace: the typed text, shortened")
        << atStart << 0 << -1 << "shellg{BS}"
        << "Shell" << 5 << 0 << true << -1;
    QTest::newRow("shellg, Backspace, g") << atStart << 0 << -1 << "shellg{BS}g"
                                          << "Shelgon" << 7 << 0 << true << 372;
    QTest::newRow("shellgx: no name, the typed text stays") << atStart << 0 << -1 << "shellgx"
                                                            << "Shellgx" << 7 << 0 << true << -1;
    QTest::newRow("mr.m: Mr. Mime, once Mr.Mime") << atStart << 0 << -1 << "mr.m"
                                                  << "Mr. Mime" << 8 << 0 << true << 122;
    QTest::newRow("porygon 2: Porygon2") << atStart << 0 << -1 << "porygon 2"
                                         << "Porygon2" << 8 << 0 << true << 233;
    QTest::newRow("nidoran-m") << atStart << 0 << -1 << "nidoran-m"
                               << QString::fromUtf8("Nidoran♂") << 8 << 0 << true << 32;
    QTest::newRow("shellgon, Tab") << atStart << 0 << -1 << "shellgon{Tab}"
                                   << "Shelgon" << 7 << 0 << false << 372;
    QTest::newRow("Backspace in an empty box") << "" << 0 << 0 << "{BS}"
                                               << "" << 0 << 0 << false << -1;

    QTest::newRow("Enter") << "Pikachu" << 3 << 4 << "{Enter}"
                           << "Pikachu" << 7 << 0 << false << 25;
    QTest::newRow("Enter in the open list") << atStart << 0 << -1 << "pik{Enter}"
                                            << "Pikachu" << 7 << 0 << false << 25;
    QTest::newRow("Enter in the open list with nothing found")
        << atStart << 0 << -1 << "walk{Enter}"
        << "Walk" << 4 << 0 << false << -1;
    QTest::newRow("Escape") << "Pikachu" << 3 << 4 << "{Esc}"
                            << "Pikachu" << 3 << 0 << false << 25;
    QTest::newRow("Escape in the open list") << atStart << 0 << -1 << "pik{Esc}"
                                             << "Pikachu" << 3 << 0 << false << 25;
    // Ctrl+V pastes the clipboard's "Zubat" over the selection, as the box's
    // Paste does, and no name is completed.
    QTest::newRow("Ctrl+V") << "Pikachu" << 3 << 4 << "{Ctrl+V}"
                            << "PikZubat" << 8 << 0 << false << -1;
    QTest::newRow("Ctrl+V in the open list") << atStart << 0 << -1 << "pik{Ctrl+V}"
                                             << "PikZubat" << 8 << 0 << true << -1;
    QTest::newRow("Ctrl+V over the whole text") << "Pikachu" << 0 << -1 << "{Ctrl+V}"
                                                << "Zubat" << 5 << 0 << false << 41;
}

void tst_TypeAheadWindow::typeAhead() {
    QFETCH(QString, start);
    QFETCH(int, startSelStart);
    QFETCH(int, startSelLength);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, listOpen);
    QFETCH(int, entry);
    QComboBox* box = boxShowing(start);
    QLineEdit* field = box->lineEdit();
    if (startSelLength < 0)
        field->selectAll();
    else
        field->setSelection(startSelStart, startSelLength);

    type(keys);
    QCOMPARE(field->text(), text);
    QCOMPARE(field->hasSelectedText() ? field->selectionStart() : field->cursorPosition(),
             selStart);
    QCOMPARE(field->selectedText().size(), selLength);
    QCOMPARE(listIsOpen(box), listOpen);
    QCOMPARE(box->currentIndex(), entry);
    QCOMPARE(box->count(), 494); // nothing was added to the list
}

void tst_TypeAheadWindow::otherChangesSelectTheNamedEntry_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret"); // -1: the whole text selected
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("entry");
    QTest::newRow("Backspace to a whole name") << "Zubatt" << 6 << ""
                                               << "{BS}"
                                               << "Zubat" << 41;
    QTest::newRow("Backspace away from a name") << "Pikachu" << 7 << ""
                                                << "{BS}"
                                                << "Pikach" << -1;
    QTest::newRow("Delete to a whole name") << "Zubatt" << 5 << ""
                                            << "{Del}"
                                            << "Zubat" << 41;
    QTest::newRow("a name pasted in its own case") << "" << 0 << "ZUBAT"
                                                   << "{Shift+Ins}"
                                                   << "ZUBAT" << 41;
    QTest::newRow("a paste that names nothing") << "Pikachu" << -1 << "Pika"
                                                << "{Shift+Ins}"
                                                << "Pika" << -1;
}

// The text stays as the user made it; the selected entry follows it.
void tst_TypeAheadWindow::otherChangesSelectTheNamedEntry() {
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, entry);
    QComboBox* box = boxShowing(start);
    if (caret < 0)
        box->lineEdit()->selectAll();
    else
        box->lineEdit()->setCursorPosition(caret);
    QGuiApplication::clipboard()->setText(clipboard);
    type(keys);
    QCOMPARE(box->currentText(), text);
    QCOMPARE(box->currentIndex(), entry);
}

void tst_TypeAheadWindow::enterReachesTheBoxAndKeepsItsEntry_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("entry");
    QTest::newRow("a name in another case") << "pikachu" << 25;
    QTest::newRow("a text that names nothing") << "Pik" << -1;
}

// Enter goes on to the text field, which takes it as the end of an edit; the
// box neither selects another entry nor adds the text to its list.
void tst_TypeAheadWindow::enterReachesTheBoxAndKeepsItsEntry() {
    QFETCH(QString, pasted);
    QFETCH(int, entry);
    QComboBox* box = boxShowing("");
    QGuiApplication::clipboard()->setText(pasted);
    type("{Shift+Ins}");
    QCOMPARE(box->currentIndex(), entry);
    QSignalSpy reached(box->lineEdit(), &QLineEdit::returnPressed);
    type("{Enter}");
    QCOMPARE(reached.count(), 1);
    QCOMPARE(box->currentText(), pasted);
    QCOMPARE(box->currentIndex(), entry);
    QCOMPARE(box->count(), 494);
    // Nor when the focus leaves the box.
    type("{Tab}");
    QVERIFY(QApplication::focusWidget() != box);
    QCOMPARE(box->currentText(), pasted);
    QCOMPARE(box->currentIndex(), entry);
}

// From the open list by the arrow keys and Enter, and by a click on a row.
void tst_TypeAheadWindow::pickingARowSelectsIt() {
    QComboBox* box = boxShowing("cboPokeSurf");
    box->lineEdit()->selectAll();
    type("pi");
    QVERIFY(listIsOpen(box));
    type("{Down}{Down}");
    QCOMPARE(box->currentIndex(), 16); // moving through the list selects nothing yet
    type("{Enter}");
    QVERIFY(!listIsOpen(box));
    QCOMPARE(box->currentIndex(), 18);
    QCOMPARE(box->currentText(), QStringLiteral("Pidgeot"));

    takeFocusBack();
    box->lineEdit()->selectAll();
    type("pik");
    QCOMPARE(box->currentIndex(), 25);
    QAbstractItemView* list = box->view();
    const QModelIndex raichu = list->model()->index(26, 0);
    list->scrollTo(raichu);
    // The list ignores a release that comes as quickly as a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(raichu).center());
    QTRY_VERIFY(!listIsOpen(box));
    QCOMPARE(box->currentIndex(), 26);
    QCOMPARE(box->currentText(), QStringLiteral("Raichu"));
}

// The window with a species box's list open and a completion standing in its
// text field. The list is a window of its own, so it is drawn onto the picture
// of the main window where it stands.
// The open list holds the keyboard; Tab and the window's shortcuts must still
// do what they do with the list closed, or a typed name and Ctrl+S saves nothing.
void tst_TypeAheadWindow::tabAndShortcutsLeaveTheOpenList() {
    QComboBox* box = boxShowing(QStringLiteral("cboPokeSurf"));
    auto* next = window->findChild<QLineEdit*>(QStringLiteral("txtLevelMinSurf(2)"));
    next->setEnabled(true);
    int dialogsShown = 0;
    window->setFileDialog([&dialogsShown](clsCommonDialog::Request&) {
        ++dialogsShown;
        return false;
    });

    box->lineEdit()->selectAll();
    type(QStringLiteral("pik"));
    QVERIFY(listIsOpen(box));
    // The box took the window's own list in place of Qt's when it got the
    // focus; the keys are watched on that list.
    QVERIFY(qstrcmp(box->view()->metaObject()->className(), "QComboBoxListView") != 0);
    QTest::keyClick(window->windowHandle(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogsShown, 1);
    QVERIFY(!listIsOpen(box));
    QCOMPARE(box->currentText(), QStringLiteral("Pikachu"));

    takeFocusBack();
    box->setFocus(Qt::OtherFocusReason);
    box->lineEdit()->selectAll();
    type(QStringLiteral("p"));
    QVERIFY(listIsOpen(box));
    type(QStringLiteral("{Tab}"));
    QVERIFY(!listIsOpen(box));
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(box->currentIndex(), 16);
}

void tst_TypeAheadWindow::screenshot() {
    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("FERNWICK_SCREENSHOT_DIR names no folder");
    QComboBox* box = boxShowing("cboPokeAll", "cboPokeAll(1)");
    box->lineEdit()->selectAll();
    type("pik");
    QVERIFY(listIsOpen(box));
    QWidget* list = box->view()->window();
    const QPoint listPlace = list->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0));
    const QRect whole = window->rect().united(QRect(listPlace, list->size()));
    QPixmap picture(whole.size());
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.drawPixmap(-whole.topLeft(), window->grab());
        painter.drawPixmap(listPlace - whole.topLeft(), list->grab());
    }
    QVERIFY(picture.save(QDir(folder).filePath("frmMain-typeahead.png")));
}

QTEST_MAIN(tst_TypeAheadWindow)
#include "tst_TypeAheadWindow.moc"
