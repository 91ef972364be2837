// The FORMS frame on a real archive: each list shows the form word of the loaded
// route as its choice, or as its number where the game expects no such value;
// picking another entry with the keyboard and saving changes exactly that word,
// East writing 100 only where the word was 0; the caption marks the change; each
// list says what it does.
#include "data/game/RouteTable.h"
#include "data/record/FormWords.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cstdlib>

using namespace fernwick;

namespace {

constexpr int Ruins = 29;    // Solaceon Ruins [2F]
constexpr int Unusual = 30;  // words no retail record holds

constexpr int ShellosAt = 140;
constexpr int GastrodonAt = 144;
constexpr int UnownAt = 160;

void put32(FixtureArchive& archive, int row, int offset, std::uint32_t value) {
    const ArchiveOffset at = RouteTable::blockOffset(row) + offset;
    archive.setWord(at, static_cast<std::uint16_t>(value & 0xFFFF));
    archive.setWord(at + 2, static_cast<std::uint16_t>(value >> 16));
}

FixtureArchive formsArchive() {
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    put32(archive, Ruins, ShellosAt, 0);
    put32(archive, Ruins, GastrodonAt, 100);
    put32(archive, Ruins, UnownAt, 3);
    put32(archive, Unusual, ShellosAt, 0);
    put32(archive, Unusual, GastrodonAt, 7);
    put32(archive, Unusual, UnownAt, 70000);
    return archive;
}

QComboBox* list(const ArchiveWindow& user, const char* name) {
    return user.window().findChild<QComboBox*>(QString::fromLatin1(name));
}

} // namespace

class tst_FormsFrame : public QObject {
    Q_OBJECT

private slots:
    void listsShowTheStoredWords_data();
    void listsShowTheStoredWords();
    void pickedEntrySavesExactlyItsWord_data();
    void pickedEntrySavesExactlyItsWord();
    void anotherProgramsWordIsKept();
    void listsSayWhatTheyDo();
    void aStoredTableThatStopsTheGameIsMarked();
    void listsHaveLabelsInsideTheFrame();
};

void tst_FormsFrame::listsShowTheStoredWords_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shellos");
    QTest::addColumn<QString>("gastrodon");
    QTest::addColumn<QString>("unown");
    QTest::addColumn<int>("unownEntries");
    QTest::newRow("the ruins' room") << Ruins << "Shellos West" << "Gastrodon East" << "3: R" << 9;
    QTest::newRow("values the game does not expect")
        << Unusual << "Shellos West" << "Gastrodon East (7)" << "70000" << 10;
}

void tst_FormsFrame::listsShowTheStoredWords() {
    QFETCH(int, row);
    QFETCH(QString, shellos);
    QFETCH(QString, gastrodon);
    QFETCH(QString, unown);
    QFETCH(int, unownEntries);
    ArchiveWindow user;
    user.write(formsArchive());
    user.open(user.path());
    user.clickRow(row);
    QCOMPARE(user.routeList()->item(Ruins)->text(), QStringLiteral("Solaceon Ruins [2F]"));

    auto* frame = user.window().findChild<QGroupBox*>(QStringLiteral("frForms"));
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->title(), QStringLiteral("FORMS"));
    QCOMPARE(list(user, "cboShellos")->currentText(), shellos);
    QCOMPARE(list(user, "cboGastrodon")->currentText(), gastrodon);
    QCOMPARE(list(user, "cboUnown")->currentText(), unown);
    QCOMPARE(list(user, "cboUnown")->count(), unownEntries);
    QCOMPARE(list(user, "cboUnown")->itemText(0),
             QString::fromUtf8("0 (as 1): A\u2013Z but F R I E N D"));
    QCOMPARE(list(user, "cboUnown")->itemText(8), QStringLiteral("8: ! ?"));
    QVERIFY(list(user, "cboUnown")->isEnabled());
    QVERIFY(!user.window().isWindowModified());

    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!folder.isEmpty() && row == Ruins) {
        QWidget* surface = user.window().findChild<QWidget*>(QStringLiteral("picControls"));
        QVERIFY(surface->grab().save(QDir(folder).filePath(QStringLiteral("frForms.png"))));
    }
}

void tst_FormsFrame::pickedEntrySavesExactlyItsWord_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("downs"); // Down presses; negative for Up
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("saved");

    QTest::newRow("another Unown table") << Ruins << "cboUnown" << 2 << UnownAt << quint32(5);
    QTest::newRow("East where the word was 0 writes 100") << Ruins << "cboShellos" << 1 << ShellosAt << quint32(100);
    QTest::newRow("West writes 0") << Ruins << "cboGastrodon" << -1 << GastrodonAt << quint32(0);
    QTest::newRow("East over an East of 7 keeps the 7")
        << Unusual << "cboGastrodon" << -1 << GastrodonAt << quint32(7);
    QTest::newRow("a table in place of a number no table is")
        << Unusual << "cboUnown" << -1 << UnownAt << quint32(8);
}

void tst_FormsFrame::pickedEntrySavesExactlyItsWord() {
    QFETCH(int, row);
    QFETCH(QString, box);
    QFETCH(int, downs);
    QFETCH(int, offset);
    QFETCH(quint32, saved);
    ArchiveWindow user;
    const FixtureArchive archive = formsArchive();
    user.write(archive);
    user.open(user.path());
    user.clickRow(row);

    QComboBox* picked = list(user, box.toLatin1().constData());
    QVERIFY(user.tabTo(picked));
    for (int i = 0; i < std::abs(downs); ++i)
        user.press(downs > 0 ? Qt::Key_Down : Qt::Key_Up);
    // "East" over a 7 gives the 7 again: nothing to save then.
    const bool changes = !(row == Unusual && box == QStringLiteral("cboGastrodon"));
    QCOMPARE(user.window().isWindowModified(), changes);
    user.save();
    QCOMPARE(user.catcher().texts(), QStringList{});

    FixtureArchive expected = archive;
    put32(expected, row, offset, saved);
    QVERIFY(user.onDisk() == expected.bytes());
    QVERIFY(!user.window().isWindowModified());
}

// A save writes only the words the user changed: one another program changed
// since the load stays as that program left it, and the list shows it.
void tst_FormsFrame::anotherProgramsWordIsKept() {
    ArchiveWindow user;
    const FixtureArchive archive = formsArchive();
    user.write(archive);
    user.open(user.path());
    user.clickRow(Ruins);

    FixtureArchive changedElsewhere = archive;
    put32(changedElsewhere, Ruins, UnownAt, 6);
    user.write(changedElsewhere);
    QVERIFY(user.tabTo(list(user, "cboShellos")));
    user.press(Qt::Key_Down); // East
    user.save();
    QCOMPARE(user.catcher().texts(), QStringList{});

    FixtureArchive expected = changedElsewhere;
    put32(expected, Ruins, ShellosAt, 100);
    QVERIFY(user.onDisk() == expected.bytes());
    QCOMPARE(list(user, "cboUnown")->currentText(), QStringLiteral("6: E"));
    QVERIFY(!user.window().isWindowModified());
}

void tst_FormsFrame::listsSayWhatTheyDo() {
    ArchiveWindow user;
    user.write(formsArchive());
    user.open(user.path());
    user.clickRow(Ruins);
    QVERIFY(list(user, "cboShellos")->toolTip().contains(QStringLiteral("the West Sea form at 0")));
    QVERIFY(list(user, "cboShellos")->toolTip().contains(QStringLiteral("writes 100")));
    QVERIFY(list(user, "cboGastrodon")->toolTip().startsWith(QStringLiteral("Which form of Gastrodon")));
    QVERIFY(list(user, "cboUnown")->toolTip().contains(QStringLiteral("at 8 ! and ?")));
    QCOMPARE(list(user, "cboUnown")->accessibleName(), QStringLiteral("FORMS, Unown letters"));
}

// A stored Unown table above 8, which stops the game, shows in the error colour
// with the reason first in its tooltip while the list shows it; another entry
// picked takes the mark away, and a save of another word keeps the stored one.
void tst_FormsFrame::aStoredTableThatStopsTheGameIsMarked() {
    ArchiveWindow user;
    const FixtureArchive archive = formsArchive();
    user.write(archive);
    user.open(user.path());
    user.clickRow(Ruins);
    QComboBox* unown = list(user, "cboUnown");
    const QColor normal = unown->palette().color(QPalette::Active, QPalette::ButtonText);
    QVERIFY(!FormWords::storedProblem(FormWords::Word::Unown, 3));
    QCOMPARE(unown->toolTip(), QString::fromStdString(FormWords::description(FormWords::Word::Unown)));

    user.clickRow(Unusual);
    const QString problem = QString::fromStdString(*FormWords::storedProblem(FormWords::Word::Unown, 70000));
    QVERIFY(unown->toolTip().startsWith(problem));
    QVERIFY(unown->palette().color(QPalette::Active, QPalette::ButtonText) != normal);
    QCOMPARE(list(user, "cboShellos")->palette().color(QPalette::Active, QPalette::ButtonText), normal);

    QVERIFY(user.tabTo(list(user, "cboShellos")));
    user.press(Qt::Key_Down); // East
    user.save();
    FixtureArchive expected = archive;
    put32(expected, Unusual, ShellosAt, 100);
    QVERIFY(user.onDisk() == expected.bytes());
    QVERIFY(unown->toolTip().startsWith(problem));

    QVERIFY(user.tabTo(unown));
    user.press(Qt::Key_Up); // 8: ! ?
    QVERIFY(!unown->toolTip().startsWith(problem));
    QCOMPARE(unown->palette().color(QPalette::Active, QPalette::ButtonText), normal);
}

// Each list under or behind a label that names it (Alt and the label's letter
// reach it), and every list and label within the frame's border, below its title.
void tst_FormsFrame::listsHaveLabelsInsideTheFrame() {
    ArchiveWindow user;
    auto* frame = user.window().findChild<QGroupBox*>(QStringLiteral("frForms"));
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    // Inside the frame's line, a pixel clear of it on each side.
    const QRect inside = frame->rect().adjusted(2, title.bottom() + 1, -2, -2);
    const QList<std::pair<const char*, const char*>> labelled{
        {"lblShellos", "cboShellos"}, {"lblGastrodon", "cboGastrodon"}, {"lblUnown", "cboUnown"}};
    for (const auto& [labelName, listName] : labelled) {
        auto* label = frame->findChild<QLabel*>(QString::fromLatin1(labelName));
        QVERIFY2(label != nullptr, labelName);
        QCOMPARE(label->buddy(), list(user, listName));
        QVERIFY(!label->text().isEmpty());
        for (const QWidget* shown :
             {static_cast<const QWidget*>(label), static_cast<const QWidget*>(label->buddy())}) {
            const QRect place(shown->mapTo(frame, QPoint(0, 0)), shown->size());
            QVERIFY2(inside.contains(place), qPrintable(shown->objectName()));
        }
    }
    QVERIFY(!frame->findChild<QLabel*>(QStringLiteral("lblShellos"))
                 ->geometry()
                 .intersects(list(user, "cboShellos")->geometry()));
    // Each Unown choice shows whole in the closed list.
    QComboBox* unown = list(user, "cboUnown");
    QStyleOptionComboBox boxOption;
    boxOption.initFrom(unown);
    const QRect field = unown->style()->subControlRect(QStyle::CC_ComboBox, &boxOption,
                                                       QStyle::SC_ComboBoxEditField, unown);
    for (const FormWords::Choice& choice : FormWords::choices(FormWords::Word::Unown)) {
        const QString text =
            QString::fromUtf8(choice.text.data(), static_cast<qsizetype>(choice.text.size()));
        QVERIFY2(unown->fontMetrics().horizontalAdvance(text) <= field.width(),
                 qPrintable(QStringLiteral("%1: %2 of %3")
                                .arg(text)
                                .arg(unown->fontMetrics().horizontalAdvance(text))
                                .arg(field.width())));
    }
    // The frame stays clear of the one below it.
    const QWidget* night = user.window().findChild<QWidget*>(QStringLiteral("frNight"));
    QVERIFY(frame->geometry().bottom() < night->geometry().top());
}

QTEST_MAIN(tst_FormsFrame)
#include "tst_FormsFrame.moc"
