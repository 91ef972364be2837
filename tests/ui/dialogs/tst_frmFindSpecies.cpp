// Edit > Find species as a user works it: Ctrl+F, a species typed with the
// type-ahead, the list of every route, box, levels and chance where the open
// file holds it, and a double-click or Enter that takes the main window there.
#include "data/files/FileAccess.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/dialogs/frmFindSpecies.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

using namespace fernwick;

Q_DECLARE_METATYPE(ControlRef)

namespace {

using A = ControlArray;

constexpr std::uint16_t Pikachu = 25;

// Where fields lie in a 424-byte record, counted here rather than taken from the
// program: the walking slots from byte 4 (level word, species word at +4), the
// swarm species from byte 100, and the water sections at 204 (surf), 292, 336
// and 380 (super rod), each with its rate at its first byte and five slots of 8
// bytes from its fifth: highest level, lowest level, two bytes, species.
constexpr std::int64_t recordOf(int row) {
    return 1516 + 424 * static_cast<std::int64_t>(row);
}
constexpr int WalkingLevel1 = 4;
constexpr int WalkingSpecies1 = 8;
constexpr int SwarmSpecies1 = 100;
constexpr int waterSlot(int section, int slot) {
    return section + 4 + 8 * slot;
}
constexpr int Surf = 204;
constexpr int GoodRod = 336;
constexpr int SuperRod = 380;

// The game reads species, levels and rates as 32-bit numbers.
void put32(FixtureArchive& archive, int row, int at, std::uint32_t value) {
    archive.setWord(recordOf(row) + at, static_cast<std::uint16_t>(value & 0xFFFF));
    archive.setWord(recordOf(row) + at + 2, static_cast<std::uint16_t>(value >> 16));
}
void putWaterSlot(FixtureArchive& archive, int row, int section, int slot, std::uint8_t lowest,
                  std::uint8_t highest) {
    archive.setByte(recordOf(row) + waterSlot(section, slot), highest);
    archive.setByte(recordOf(row) + waterSlot(section, slot) + 1, lowest);
    put32(archive, row, waterSlot(section, slot) + 4, Pikachu);
}

// Pikachu on the grass of Route 201 (row 140) at level 7, and in its swarm; in
// the third super rod slot of Sunyshore City (row 3), whose super rod rate is
// 0; in the second surf slot of row 60, a record no map reads.
FixtureArchive pikachuArchive() {
    FixtureArchive archive;
    put32(archive, 140, WalkingLevel1, 7);
    put32(archive, 140, WalkingSpecies1, Pikachu);
    put32(archive, 140, SwarmSpecies1, Pikachu);
    putWaterSlot(archive, 3, SuperRod, 2, 30, 35);
    put32(archive, 3, SuperRod, 0);
    putWaterSlot(archive, 60, Surf, 1, 20, 25);
    return archive;
}

using Rows = QList<QStringList>;

const Rows PikachuPlaces = {
    {"Sunyshore City", "SUPER ROD, slot 3", "30\u201335", "15 % (rate 0: none)", ""},
    {"Turnback Cave [Entrance, unused]", "SURF, slot 2", "20\u201325", "30 %", ""},
    {"Route 201", "WALK [ALL TIME], slot 1", "7", "20 %", ""},
    {"Route 201", "WALK [SWARM], slot 1", "7", "20 %", "during a swarm"},
};

} // namespace

class tst_frmFindSpecies : public QObject {
    Q_OBJECT

private:
    // Ctrl+F in the main window; the finder comes up active.
    static QWidget* openFinder(const ArchiveWindow& user) {
        user.press(Qt::Key_F, Qt::ControlModifier);
        auto* finder = user.window().findChild<QWidget*>(QStringLiteral("frmFindSpecies"));
        if (finder == nullptr || !QTest::qWaitForWindowActive(finder))
            return nullptr;
        return finder;
    }

    static void typeInto(QWidget& window, const QString& text) {
        for (const QChar character : text)
            QTest::keyClick(window.windowHandle(), character.toLatin1());
    }

    // Types the beginning of a name, which opens the box's list, and confirms
    // the name with Enter, which closes it.
    static void chooseSpecies(QWidget& finder, const QString& typed) {
        typeInto(finder, typed);
        QTest::keyClick(finder.windowHandle(), Qt::Key_Return);
    }

    static Rows rowsOf(const QTreeWidget& list) {
        Rows rows;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list.columnCount(); ++column)
                cells << list.topLevelItem(row)->text(column);
            rows << cells;
        }
        return rows;
    }

    static QString statusOf(const QWidget& finder) {
        return finder.findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    }

private slots:
    void listsEveryPlaceOfTheSpecies();
    void aFormerNameFindsTheSpecies();
    void doubleClickLoadsTheRouteAndFocusesTheBox();
    void enterLoadsTheRouteOfTheCurrentPlace();
    void readsTheFileAgainForEverySearch();
    void withoutAFileSaysWhatToDo();
    void aPlaceChosenIsSignalled();
    void opensOverTheWindowAtItsOwnSize();
};

void tst_frmFindSpecies::listsEveryPlaceOfTheSpecies() {
    ArchiveWindow user;
    user.write(pikachuArchive());
    user.open(user.path());
    QWidget* finder = openFinder(user);
    QVERIFY(finder != nullptr);
    QCOMPARE(finder->windowTitle(), QStringLiteral("Find species"));
    auto* species = finder->findChild<QComboBox*>(QStringLiteral("cboSpecies"));
    QCOMPARE(QApplication::focusWidget(), species);
    chooseSpecies(*finder, QStringLiteral("pika"));
    QCOMPARE(species->currentText(), QStringLiteral("Pikachu"));
    QCOMPARE(species->currentIndex(), int(Pikachu));

    auto* list = finder->findChild<QTreeWidget*>(QStringLiteral("lvwPlaces"));
    QCOMPARE(rowsOf(*list), PikachuPlaces);
    QCOMPARE(statusOf(*finder),
             QStringLiteral("Pikachu: 4 slots on 3 routes of \u201Cd_enc_data.narc\u201D."));
    // The record no map reads is greyed and says why.
    QVERIFY(list->topLevelItem(1)->foreground(0).color() !=
            list->topLevelItem(2)->foreground(0).color());
    QVERIFY2(list->topLevelItem(1)->toolTip(0).contains(
                 QStringLiteral("No map of Diamond reads this record")),
             qPrintable(list->topLevelItem(1)->toolTip(0)));
    QVERIFY(list->topLevelItem(3)->toolTip(1).contains(
        QStringLiteral("Walk slot 1 (20 %) during a swarm")));

    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(finder->grab().save(QDir(folder).filePath(QStringLiteral("frmFindSpecies.png"))));
}

// The finder's box takes a species' former name, and shows its name today.
void tst_frmFindSpecies::aFormerNameFindsTheSpecies() {
    ArchiveWindow user;
    user.write(pikachuArchive());
    user.open(user.path());
    QWidget* finder = openFinder(user);
    QVERIFY(finder != nullptr);
    auto* species = finder->findChild<QComboBox*>(QStringLiteral("cboSpecies"));
    chooseSpecies(*finder, QStringLiteral("shellgon"));
    QCOMPARE(species->currentText(), QStringLiteral("Shelgon"));
    QCOMPARE(species->currentIndex(), 372);
    QVERIFY2(statusOf(*finder).startsWith(QStringLiteral("Shelgon")), qPrintable(statusOf(*finder)));
}

// The super rod slot lies right of the viewport: the scroll bar follows the focus.
void tst_frmFindSpecies::doubleClickLoadsTheRouteAndFocusesTheBox() {
    ArchiveWindow user;
    user.write(pikachuArchive());
    user.open(user.path());
    QWidget* finder = openFinder(user);
    QVERIFY(finder != nullptr);
    chooseSpecies(*finder, QStringLiteral("pika"));
    auto* list = finder->findChild<QTreeWidget*>(QStringLiteral("lvwPlaces"));
    QTreeWidgetItem* superRod = list->topLevelItem(0);
    // As the window system reports a double-click: a click, then the second
    // press as a double-click.
    const QPoint place = list->visualItemRect(superRod).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place);

    QCOMPARE(user.selectedRow(), 3);
    QCOMPARE(user.window().windowTitle(), QStringLiteral("Fernwick - Sunyshore City - d_enc_data.narc (Diamond)"));
    QVERIFY(QTest::qWaitForWindowActive(&user.window()));
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(user.speciesBox({A::cboPokeSR, 2})));
    QCOMPARE(user.speciesBox({A::cboPokeSR, 2})->currentText(), QStringLiteral("Pikachu"));
    QCOMPARE(user.window().findChild<QScrollBar*>(QStringLiteral("HScroll"))->value(), 1);
    QVERIFY(finder->isVisible()); // the finder stays open beside the window
}

void tst_frmFindSpecies::enterLoadsTheRouteOfTheCurrentPlace() {
    ArchiveWindow user;
    user.write(pikachuArchive());
    user.open(user.path());
    QWidget* finder = openFinder(user);
    QVERIFY(finder != nullptr);
    typeInto(*finder, QStringLiteral("pika"));
    auto* list = finder->findChild<QTreeWidget*>(QStringLiteral("lvwPlaces"));
    // Tab from the species box past Find to the list, Down to the swarm, Enter.
    QTest::keyClick(finder->windowHandle(), Qt::Key_Tab);
    QTest::keyClick(finder->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
    for (int down = 0; down < 3; ++down)
        QTest::keyClick(finder->windowHandle(), Qt::Key_Down);
    QCOMPARE(list->currentItem()->text(1), QStringLiteral("WALK [SWARM], slot 1"));
    QTest::keyClick(finder->windowHandle(), Qt::Key_Return);

    QCOMPARE(user.selectedRow(), 140);
    QVERIFY(QTest::qWaitForWindowActive(&user.window()));
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(user.speciesBox({A::cboPokeTime, 0})));
}

// The file changes on the disk while the finder is open: Find reads it again.
void tst_frmFindSpecies::readsTheFileAgainForEverySearch() {
    ArchiveWindow user;
    FixtureArchive archive = pikachuArchive();
    user.write(archive);
    user.open(user.path());
    QWidget* finder = openFinder(user);
    QVERIFY(finder != nullptr);
    chooseSpecies(*finder, QStringLiteral("pika"));
    auto* list = finder->findChild<QTreeWidget*>(QStringLiteral("lvwPlaces"));
    QCOMPARE(list->topLevelItemCount(), 4);

    putWaterSlot(archive, 182, GoodRod, 0, 40, 45); // Route 230
    user.write(archive);
    QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
    Rows expected = PikachuPlaces;
    expected << QStringList{"Route 230", "GOOD ROD, slot 1", "40\u201345", "40 %", ""};
    QCOMPARE(rowsOf(*list), expected);

    // Gone from the disk: the finder says so and lists nothing.
    QVERIFY(QFile::remove(user.path()));
    QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("cmdFind")), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY2(statusOf(*finder).startsWith(QStringLiteral("Could not read \u201C")),
             qPrintable(statusOf(*finder)));
}

void tst_frmFindSpecies::withoutAFileSaysWhatToDo() {
    ArchiveWindow user;
    QWidget* finder = openFinder(user);
    QVERIFY(finder != nullptr);
    chooseSpecies(*finder, QStringLiteral("pika"));
    QCOMPARE(finder->findChild<QTreeWidget*>(QStringLiteral("lvwPlaces"))->topLevelItemCount(), 0);
    QCOMPARE(statusOf(*finder),
             QStringLiteral("Open an encounter archive or a ROM first (File \u203A Open)."));
}

// The finder needs no main window: it reads the file its owner gives and says
// which route and box the user chose.
void tst_frmFindSpecies::aPlaceChosenIsSignalled() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("d_enc_data.narc"));
    pikachuArchive().writeTo(path.toStdString());
    const std::unique_ptr<OpenFile> file =
        FileAccess::system().open(path.toStdString(), FileAccess::Mode::Read);
    const EncounterFile found = EncounterFile::identify(*file, path.toStdString());
    QWidget owner;
    frmFindSpecies finder(owner, FileAccess::system(), [&found] { return &found; });
    QSignalSpy chosen(&finder, &frmFindSpecies::routeBoxChosen);
    finder.findChild<QComboBox*>(QStringLiteral("cboSpecies"))->setCurrentIndex(Pikachu);
    auto* places = finder.findChild<QTreeWidget*>(QStringLiteral("lvwPlaces"));
    QCOMPARE(places->topLevelItemCount(), PikachuPlaces.size());
    emit places->itemActivated(places->topLevelItem(3), 0);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.front().at(0).toInt(), 140);
    const auto box = chosen.front().at(1).value<ControlRef>();
    QCOMPARE(box.array, A::cboPokeTime);
    QCOMPARE(box.index, 0);
}

// Centred over the main window, not in the screen's corner; a search sizes the
// columns, never the window, even one narrower than they are.
void tst_frmFindSpecies::opensOverTheWindowAtItsOwnSize() {
    ArchiveWindow user;
    user.write(pikachuArchive());
    user.open(user.path());
    user.window().move(300, 200);
    QWidget* finder = openFinder(user);
    QVERIFY(finder != nullptr);
    const QPoint offset = finder->frameGeometry().center() - user.window().frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1 %2").arg(offset.x()).arg(offset.y())));
    const int narrow = finder->minimumSizeHint().width();
    finder->resize(narrow, finder->height());
    QTRY_COMPARE(finder->width(), narrow);
    chooseSpecies(*finder, QStringLiteral("pika"));
    auto* list = finder->findChild<QTreeWidget*>(QStringLiteral("lvwPlaces"));
    QCOMPARE(list->topLevelItemCount(), PikachuPlaces.size());
    QVERIFY(list->header()->length() > list->viewport()->width()); // the columns are wider
    QCOMPARE(finder->width(), narrow);
}

QTEST_MAIN(tst_frmFindSpecies)
#include "tst_frmFindSpecies.moc"
