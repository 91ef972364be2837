// The pages of the encounters no route record holds, in the window on a
// fixture ROM of each game and on a bare encdata_ex.narc: a species typed into
// a box and saved changes exactly its bytes (both honey-tree tables in
// Platinum), the Pokédex follows, the unsaved question, read-only, another
// program's change kept or asked about, Tab round the page, Copy and Paste,
// and the rows a file without them or without routes leaves off.

#include "data/files/MemoryFile.h"
#include "data/formats/ExtraEncounters.h"
#include "data/formats/PokedexRebuild.h"
#include "data/game/SpeciesTable.h"
#include "tests/support/FixturePokedex.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <filesystem>

using namespace fernwick;

// Lets a DsGame travel in a QVariant, which is how the data rows of the honey-tree test hand the
// game over through addColumn and QFETCH. The macro specialises a Qt template, so it has to stay
// at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(DsGame)

namespace {

// These are zero-based rows of the route list, used both for clickRow and for QListWidget::item.
// The four pages lie side by side in rows 183 to 186, and two tests rely on that: one loops from
// HoneyTrees to Feebas, another reaches row 184 as TrophyGarden - 1.
constexpr int HoneyTrees = 183;
constexpr int TrophyGarden = 185;
constexpr int Feebas = 186;
constexpr int Route201 = 140;
constexpr std::uint32_t Pikachu = 25;

// The table gives a string_view, which need not end in a null character, so the length is passed
// along with the pointer.
QString nameOf(std::uint32_t species) {
    const std::string_view name = SpeciesTable::name(static_cast<SpeciesNumber>(species));
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Looks the box up by object name at any depth and gives null when there is none. The number in a
// box's name counts from 0, while the texts shown to the user count slots from 1:
// cboTrophyDaily(3) is slot 4.
QComboBox* pageBox(const ArchiveWindow& user, const QString& name) {
    return user.window().findChild<QComboBox*>(name);
}

// Types into a page's box as a user does: the focus in, the name selected, the keys, Tab.
void typeInto(ArchiveWindow& user, const QString& box, const QString& keys) {
    QComboBox* species = pageBox(user, box);
    // A failed QVERIFY returns from this helper alone. The failure is recorded, but the calling
    // test carries on with its next line.
    QVERIFY(species != nullptr && species->isVisible());
    species->setFocus(Qt::OtherFocusReason);
    // With the whole name selected, the first key replaces it. Otherwise the keys would be added
    // to the species already there.
    species->lineEdit()->selectAll();
    user.type(keys);
    // Tab leaves the box, and callers read its text straight afterwards, so by then "pik" must
    // have become the full name Pikachu.
    user.press(Qt::Key_Tab);
}

QString statusOf(const ArchiveWindow& user) {
    return user.window().findChild<StatusMessages*>(QStringLiteral("statusBar"))->message();
}

QAction* action(const ArchiveWindow& user, const char* name) {
    return user.window().findChild<QAction*>(QString::fromLatin1(name));
}

// Reads the saved bytes back through the file reader instead of looking at fixed offsets. ROMs are
// read with nullopt, so the reader has to find the game in the bytes; a bare encdata_ex.narc names
// no game, so its test passes one.
ExtraEncounters extraOf(const std::vector<std::uint8_t>& bytes, const char* name, std::optional<DsGame> game) {
    MemoryFile file(bytes, name);
    return ExtraEncountersFile::read(file, name, game).values();
}

// The bytes at which two files of one length differ.
int differingBytes(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
    int differing = 0;
    // The loop stops at the end of the shorter file and does not count a difference in length. A
    // caller must compare the sizes separately, as both callers here do.
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        differing += before[i] != after[i] ? 1 : 0;
    return differing;
}

// How many bytes of a little-endian u32 change from one value to the other.
int bytesBetween(std::uint32_t before, std::uint32_t after) {
    int differing = 0;
    // Compares the two values one byte at a time, lowest first. From 151 (0x97) to 25 (0x19) only
    // the lowest byte changes, which gives 1; values on either side of 256 differ in the second
    // byte as well.
    for (int shift = 0; shift < 32; shift += 8)
        differing += ((before >> shift) & 0xFFu) != ((after >> shift) & 0xFFu) ? 1 : 0;
    return differing;
}

// Another program's Trophy Garden species written into the file on disk in place.
void changeTrophyGardenOnDisk(ArchiveWindow& user, const std::vector<std::pair<std::size_t, std::uint32_t>>& changes) {
    std::vector<std::uint8_t> bytes = user.onDisk(QStringLiteral("game.nds"));
    MemoryFile file(bytes, "game.nds");
    const ExtraEncountersFile found = ExtraEncountersFile::read(file, "game.nds", std::nullopt);
    ExtraEncounters theirs = found.values();
    for (const auto& [slot, species] : changes)
        theirs.trophyGarden[slot] = species;
    // The reader works out which bytes separate the two sets of values, and each piece is copied
    // over the image at its offset. The rest of the ROM stays as it was, including any edit
    // already on disk.
    for (const ExtraEncountersFile::Piece& piece : found.changes(found.values(), theirs))
        std::copy(piece.bytes.begin(), piece.bytes.end(), bytes.begin() + qsizetype(piece.offset));
    // ReadWrite opens the file without truncating it. The write starts at the beginning and has
    // the length of the file, so the file is overwritten in place and keeps its size.
    QFile disk(user.path(QStringLiteral("game.nds")));
    QVERIFY(disk.open(QIODevice::ReadWrite));
    QCOMPARE(disk.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
}

} // namespace

// Each test builds its own fixture and its own ArchiveWindow, so no file or window state passes
// from one to the next. Qt Test runs the private slots, and a slot ending in _data supplies the
// rows for the test of the same name. The clipboard belongs to the whole process, so a test that
// pastes sets it first.
class tst_ExtraPagesWindow : public QObject {
    Q_OBJECT

private:
    // A ROM of the game, written and opened, the Pokédex rebuild as asked.
    static void openRom(ArchiveWindow& user, const FixtureRom& rom, bool rebuildPokedex) {
        rom.writeTo(user.path(QStringLiteral("game.nds")).toStdString());
        // Triggering a checkable action flips it, so it is triggered only when its state differs
        // from the one asked for. Most tests turn the rebuild off, because a save that also
        // updates the Pokédex would write bytes beyond the species they compare.
        if (action(user, "mnuRebuildPokedex")->isChecked() != rebuildPokedex)
            action(user, "mnuRebuildPokedex")->trigger();
        user.open(user.path(QStringLiteral("game.nds")));
        // A ROM identifies its own game, so opening one must raise no message. A bare
        // encdata_ex.narc does raise a question, which is why its tests do not use this helper.
        QVERIFY(user.catcher().texts().isEmpty());
    }

private slots:
    void aTypedHoneyTreeSpeciesChangesOnlyItsBytes_data();
    void aTypedHoneyTreeSpeciesChangesOnlyItsBytes();
    void thePokedexFollowsASave();
    void unsavedEditsAreAskedAbout();
    void aReadOnlyRomRefusesChanges();
    void anotherProgramsChangeIsKeptAndShown();
    void aSpeciesBothChangedIsAskedAbout_data();
    void aSpeciesBothChangedIsAskedAbout();
    void tabGoesRoundThePage_data();
    void tabGoesRoundThePage();
    void copyAndPasteTheListsAsJson();
    void aBareEncdataExHasThePagesAlone();
    void aBareArchiveOfRoutesHasNoPages();
    void findSpeciesSearchesThePages();
};

void tst_ExtraPagesWindow::aTypedHoneyTreeSpeciesChangesOnlyItsBytes_data() {
    QTest::addColumn<DsGame>("game");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tables"); // how many honey-tree tables the save writes
    QTest::newRow("Diamond") << DsGame::Diamond << "Fernwick - Honey trees - game.nds (Diamond)" << 1;
    QTest::newRow("Pearl") << DsGame::Pearl << "Fernwick - Honey trees - game.nds (Pearl)" << 1;
    QTest::newRow("Platinum") << DsGame::Platinum << "Fernwick - Honey trees - game.nds (Platinum)" << 2;
}

void tst_ExtraPagesWindow::aTypedHoneyTreeSpeciesChangesOnlyItsBytes() {
    QFETCH(DsGame, game);
    QFETCH(QString, caption);
    QFETCH(int, tables);
    const FixtureRom rom = FixturePokedex::gameRom(game);
    const ExtraEncounters fixture = FixturePokedex::extraValues(game);
    ArchiveWindow user;
    openRom(user, rom, false);
    user.clickRow(HoneyTrees);
    QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join('\n')));
    QCOMPARE(user.shownCaption(), caption);
    QCOMPARE(user.selectedRow(), HoneyTrees);
    // The game's own table, Pearl's in Pearl.
    QCOMPARE(pageBox(user, "cboHoneyCommon(0)")->currentText(), nameOf(fixture.honeyCommon[0]));
    // Together with the line above this checks the first and the last box of the page, so a list
    // shifted or cut short would show.
    QCOMPARE(pageBox(user, "cboHoneyRare(5)")->currentText(), nameOf(fixture.honeyRare[5]));
    QVERIFY(action(user, "mnuSave")->isEnabled());
    // Tab goes from the list into the page.
    user.routeList()->setFocus(Qt::OtherFocusReason);
    user.press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pageBox(user, "cboHoneyCommon(0)"));

    typeInto(user, "cboHoneyCommon(1)", "pik");
    QCOMPARE(pageBox(user, "cboHoneyCommon(1)")->currentText(), QStringLiteral("Pikachu"));
    // Pictures are taken only when the environment variable names a folder. The grab comes after
    // the edit and before the save, so it shows the page with its unsaved mark, and it is limited
    // to Diamond because the other rows would write to the same file name.
    const QString screenshots = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!screenshots.isEmpty() && game == DsGame::Diamond)
        QVERIFY(user.window().grab().save(QDir(screenshots).filePath(QStringLiteral("extraPageHoneyTrees.png"))));
    // replace() changes the string it is called on, so it works on a copy. The plain caption is
    // needed again after the save, when the star must be gone.
    QCOMPARE(user.shownCaption(), QString(caption).replace("Honey trees", "Honey trees*"));
    user.save();
    QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join('\n')));
    // The expected count is the bytes that differ in one stored species, times the tables written.
    // If the old species is below 256 and is not Pikachu, one byte changes, giving 1 in Diamond
    // and 2 in Platinum. If it is 256 or above, the second byte changes too, giving at least 2 and
    // 4.
    const int changed = bytesBetween(fixture.honeyCommon[1], Pikachu) * tables;
    QCOMPARE(statusOf(user), QStringLiteral("Saved Honey trees: %1 %2 written")
                                 .arg(changed)
                                 .arg(changed == 1 ? QStringLiteral("byte") : QStringLiteral("bytes")));
    QCOMPARE(user.shownCaption(), caption);

    const std::vector<std::uint8_t> saved = user.onDisk(QStringLiteral("game.nds"));
    QCOMPARE(saved.size(), rom.bytes().size());
    ExtraEncounters expected = fixture;
    expected.honeyCommon[1] = Pikachu;
    QVERIFY(extraOf(saved, "game.nds", std::nullopt) == expected);
    // Reading the values back shows that the right species arrived. This count over the whole ROM
    // shows that nothing outside those bytes moved, which the values alone could not tell.
    QCOMPARE(differingBytes(rom.bytes(), saved), changed);

    // Saved again unchanged: nothing is written.
    user.save();
    QCOMPARE(statusOf(user), QStringLiteral("Saved Honey trees: nothing had changed, no byte written"));
    QVERIFY(user.onDisk(QStringLiteral("game.nds")) == saved);
}

// The Pokédex lists the new honey-tree species at the honey trees' areas, in
// the save's own transaction.
void tst_ExtraPagesWindow::thePokedexFollowsASave() {
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Diamond);
    ArchiveWindow user;
    // The rebuild is switched on here, so one save has to write both the honey-tree table and the
    // Pokédex areas.
    openRom(user, rom, true);
    user.clickRow(HoneyTrees);
    typeInto(user, "cboHoneyUncommon(2)", "pik");
    user.save();
    QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join('\n')));
    QVERIFY2(statusOf(user).contains(QStringLiteral("Pok\u00E9dex areas updated: +Pikachu")), qPrintable(statusOf(user)));
    const std::vector<std::uint8_t> saved = user.onDisk(QStringLiteral("game.nds"));
    MemoryFile file(saved, "game.nds");
    const PokedexRebuild::State state = PokedexRebuild::read(file, EncounterFile::identify(file, "game.nds"));
    // Runs the rebuild's own reading on the saved ROM. Unchanged means it finds nothing left to
    // update, so the areas already agree with the encounters; the search below then makes sure
    // that Pikachu is really among them.
    QCOMPARE(state.outcome, PokedexRebuild::Outcome::Unchanged);
    const auto& areas = state.held.of(PokedexCategory::DungeonSpecial, Pikachu);
    QVERIFY(std::find(areas.begin(), areas.end(), 21u) != areas.end());
}

// Another row, Close and the end of the program ask about a page's edits;
// Cancel keeps the page, Discard leaves the file as it was.
void tst_ExtraPagesWindow::unsavedEditsAreAskedAbout() {
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Diamond);
    ArchiveWindow user;
    openRom(user, rom, false);
    user.clickRow(TrophyGarden);
    typeInto(user, "cboTrophyDaily(3)", "pik");
    QVERIFY(user.catcher().texts().isEmpty());

    // The answer has to be set before the click, because the question comes up while the click is
    // being handled.
    user.catcher().answerWith(QMessageBox::Cancel);
    user.clickRow(Route201);
    QCOMPARE(user.catcher().texts(), QStringList{QStringLiteral("Save the changes to Trophy Garden (daily)?")});
    // The list may go back to the page's row only after further events have run, so this polls
    // instead of comparing once.
    QTRY_COMPARE(user.selectedRow(), TrophyGarden);
    QCOMPARE(pageBox(user, "cboTrophyDaily(3)")->currentText(), QStringLiteral("Pikachu"));
    QVERIFY(pageBox(user, "cboTrophyDaily(3)")->isVisible());
    // The page is still edited and Cancel is still the answer, so the window must refuse to end.
    QVERIFY(!user.window().mayEnd());

    // Empties the recorded texts, so that the count of 1 below belongs to the second question
    // alone.
    user.catcher().clear();
    user.catcher().answerWith(QMessageBox::Discard);
    user.clickRow(Route201);
    QCOMPARE(user.catcher().texts().size(), 1);
    QCOMPARE(user.shownCaption(), QStringLiteral("Fernwick - Route 201 - game.nds (Diamond)"));
    QVERIFY(!pageBox(user, "cboTrophyDaily(3)")->isVisible());
    QVERIFY(user.onDisk(QStringLiteral("game.nds")) == rom.bytes());

    // Back on the page: the file's species, no edit.
    user.catcher().clear();
    user.clickRow(TrophyGarden);
    QVERIFY(user.catcher().texts().isEmpty());
    QCOMPARE(pageBox(user, "cboTrophyDaily(3)")->currentText(),
             nameOf(FixturePokedex::extraValues(DsGame::Diamond).trophyGarden[3]));
    // The edit was discarded and the page loaded afresh, so nothing unsaved is left to hold the
    // window back.
    QVERIFY(user.window().mayEnd());
}

void tst_ExtraPagesWindow::aReadOnlyRomRefusesChanges() {
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Pearl);
    ArchiveWindow user;
    const std::filesystem::path guarded = user.path(QStringLiteral("game.nds")).toStdString();
    rom.writeTo(guarded);
    // permissions() replaces the whole set by default, so naming just the read bits removes the
    // write bits. This must happen between writing the ROM and opening it, so the test does those
    // steps itself instead of calling openRom.
    std::filesystem::permissions(guarded, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    user.open(user.path(QStringLiteral("game.nds")));
    user.clickRow(Feebas);
    QCOMPARE(user.shownCaption(), QStringLiteral("Fernwick - Mt. Coronet B1F (Feebas) - game.nds (Pearl) (read-only)"));
    QCOMPARE(pageBox(user, "cboFeebas(0)")->currentText(), QStringLiteral("Feebas"));
    QVERIFY(!action(user, "mnuSave")->isEnabled());
    QVERIFY(!action(user, "mnuPasteRoute")->isEnabled());
    // Copy reads the page and writes nothing to the file, so it stays available while Save and
    // Paste are off.
    QVERIFY(action(user, "mnuCopyRoute")->isEnabled());
    typeInto(user, "cboFeebas(0)", "mag");
    QCOMPARE(pageBox(user, "cboFeebas(0)")->currentText(), QStringLiteral("Feebas"));
    QVERIFY2(statusOf(user).startsWith(QStringLiteral("game.nds is read-only")), qPrintable(statusOf(user)));
    // Save is asked for even though its action is disabled. It must neither raise a message nor
    // touch the file.
    user.save();
    QVERIFY(user.catcher().texts().isEmpty());
    QVERIFY(user.onDisk(QStringLiteral("game.nds")) == rom.bytes());
}

void tst_ExtraPagesWindow::anotherProgramsChangeIsKeptAndShown() {
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Platinum);
    ArchiveWindow user;
    openRom(user, rom, false);
    user.clickRow(TrophyGarden);
    typeInto(user, "cboTrophyDaily(0)", "pik");
    // Another program puts Mew in slot 6 meanwhile.
    changeTrophyGardenOnDisk(user, {{5, 151}});
    // The user changed slot 1 and the other program slot 6. No slot was changed by both, so the
    // save merges them without a question: the file ends up with Pikachu and Mew, and the page
    // shows Mew as well.
    user.save();
    QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join('\n')));
    QVERIFY2(statusOf(user).endsWith(QStringLiteral(
                 ". Another program had changed 1 other species since the load; it was kept and shown now")),
             qPrintable(statusOf(user)));
    QCOMPARE(pageBox(user, "cboTrophyDaily(5)")->currentText(), QStringLiteral("Mew"));
    QCOMPARE(user.shownCaption(), QStringLiteral("Fernwick - Trophy Garden (daily) - game.nds (Platinum)"));
    ExtraEncounters expected = FixturePokedex::extraValues(DsGame::Platinum);
    expected.trophyGarden[0] = Pikachu;
    expected.trophyGarden[5] = 151;
    QVERIFY(extraOf(user.onDisk(QStringLiteral("game.nds")), "game.nds", std::nullopt) == expected);
}

void tst_ExtraPagesWindow::aSpeciesBothChangedIsAskedAbout_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("inFile"); // the species slot 1 holds after the save
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("Overwrite") << "Overwrite" << int(Pikachu) << "Pikachu" << false;
    QTest::newRow("Reload the page") << "Reload the page" << 151 << "Mew" << false;
    // Cancel writes nothing, so the file keeps the other program's Mew. The page keeps the user's
    // Pikachu and its unsaved mark, so the two differ on purpose in this row.
    QTest::newRow("Cancel") << "Cancel" << 151 << "Pikachu" << true;
}

// Slot 1 the user and another program both changed, slot 6 the other program
// alone: the question names the page and slot 1, and the answer decides.
void tst_ExtraPagesWindow::aSpeciesBothChangedIsAskedAbout() {
    QFETCH(QString, answer);
    QFETCH(int, inFile);
    QFETCH(QString, shown);
    QFETCH(bool, unsaved);
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Platinum);
    ArchiveWindow user;
    openRom(user, rom, false);
    user.clickRow(TrophyGarden);
    typeInto(user, "cboTrophyDaily(0)", "pik");
    // Slot 1 (index 0) clashes with the user's Pikachu and leads to the question. Slot 6 (index 5)
    // was changed by the other program alone, and shows what each answer does with a change nobody
    // disputes.
    changeTrophyGardenOnDisk(user, {{0, 151}, {5, 150}});
    // Taken after the other program's write and before the save, so that Reload and Cancel can be
    // shown to leave the file exactly as that program left it.
    const std::vector<std::uint8_t> theirs = user.onDisk(QStringLiteral("game.nds"));

    user.catcher().answerWith(answer);
    user.save();
    QCOMPARE(user.catcher().warnings().size(), 1);
    const WarningCatcher::Warning& question = user.catcher().warnings().front();
    QCOMPARE(question.text, QStringLiteral("Trophy Garden (daily) was changed by another program since it was loaded."));
    QCOMPARE(question.captions.size(), 3); // in the platform's order
    for (const char* caption : {"Overwrite", "Reload the page", "Cancel"})
        QVERIFY2(question.captions.contains(QString::fromLatin1(caption)), caption);

    ExtraEncounters expected = FixturePokedex::extraValues(DsGame::Platinum);
    expected.trophyGarden[0] = static_cast<std::uint32_t>(inFile);
    // Slot 6 holds 150 whatever the answer. Even Overwrite replaces only the disputed slot, not
    // the whole page.
    expected.trophyGarden[5] = 150;
    QVERIFY(extraOf(user.onDisk(QStringLiteral("game.nds")), "game.nds", std::nullopt) == expected);
    if (answer != "Overwrite")
        QVERIFY(user.onDisk(QStringLiteral("game.nds")) == theirs);
    QCOMPARE(pageBox(user, "cboTrophyDaily(0)")->currentText(), shown);
    // After Cancel the page is not refreshed, so slot 6 still shows the species from the load.
    // Overwrite and Reload both bring in the other program's Mewtwo.
    QCOMPARE(pageBox(user, "cboTrophyDaily(5)")->currentText(),
             answer == "Cancel" ? nameOf(FixturePokedex::extraValues(DsGame::Platinum).trophyGarden[5])
                                : QStringLiteral("Mewtwo"));
    QCOMPARE(user.shownCaption(), unsaved ? QStringLiteral("Fernwick - Trophy Garden (daily)* - game.nds (Platinum)")
                                          : QStringLiteral("Fernwick - Trophy Garden (daily) - game.nds (Platinum)"));
}

void tst_ExtraPagesWindow::tabGoesRoundThePage_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("Honey trees") << HoneyTrees << "cboHoneyCommon(0)" << "cboHoneyRare(5)";
    // Feebas has a single box, which is both first and last. This covers the case where Tab must
    // leave the page after one step.
    QTest::newRow("Feebas") << Feebas << "cboFeebas(0)" << "cboFeebas(0)";
}

// Tab from the list runs down the page's boxes and from the last to the
// filter and the list again, Shift+Tab the other way; no hidden or covered
// widget of the route surface takes the focus on the way.
void tst_ExtraPagesWindow::tabGoesRoundThePage() {
    QFETCH(int, row);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Diamond);
    ArchiveWindow user;
    openRom(user, rom, false);
    user.clickRow(Route201); // a route shown before leaves its surface under the page
    user.clickRow(row);
    QWidget* filter = user.window().findChild<QWidget*>(QStringLiteral("txtFilter"));
    QVERIFY(filter != nullptr);
    int boxes = 0;
    user.routeList()->setFocus(Qt::OtherFocusReason);
    QWidget* previous = user.routeList();
    QWidget* lastBox = nullptr;
    // The limit of 200 steps ends the loop if the focus circles without ever reaching the filter.
    // The comparison after the loop then fails, instead of the test hanging.
    for (int step = 0; step < 200 && QApplication::focusWidget() != filter; ++step) {
        user.press(Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Catches a widget that swallows Tab or is its own neighbour in the order.
        QVERIFY2(now != previous, "Tab left the focus where it was");
        // Each stop must be the filter or a visible combo box whose name starts with cbo. A hidden
        // widget, or one of another kind from the route surface, fails here with its name and
        // class in the message.
        QVERIFY2(now == filter || (qobject_cast<QComboBox*>(now) != nullptr && now->objectName().startsWith("cbo") &&
                                   now->isVisible()),
                 qPrintable(QStringLiteral("Tab went to %1 (%2)")
                                .arg(now->objectName(), QString::fromLatin1(now->metaObject()->className()))));
        if (now != filter) {
            if (++boxes == 1)
                QCOMPARE(now, pageBox(user, first));
            lastBox = now;
        }
        previous = now;
    }
    QCOMPARE(QApplication::focusWidget(), filter);
    QCOMPARE(lastBox, pageBox(user, last));
    QVERIFY(boxes > 0);
    user.press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), user.routeList());
    // Back: from the list to the filter, from the filter to the last box.
    user.press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), filter);
    user.press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), pageBox(user, last));
    // The focus is already on the last box, so one press fewer than the number of boxes leads back
    // to the first: 3 boxes need 2 presses, and the single Feebas box needs none.
    for (int step = 1; step < boxes; ++step)
        user.press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), pageBox(user, first));
    user.press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), user.routeList());
}

// Copy gives the page's lists as constants; a paste shows them, Save writes
// them; another page's lists are refused with nothing changed.
void tst_ExtraPagesWindow::copyAndPasteTheListsAsJson() {
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Diamond);
    ArchiveWindow user;
    openRom(user, rom, false);
    user.clickRow(TrophyGarden);
    const QString screenshots = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        // Visits row 184 just for its picture and returns. Nothing has been edited yet, so
        // changing rows raises no question.
        user.clickRow(TrophyGarden - 1);
        QVERIFY(user.window().grab().save(QDir(screenshots).filePath(QStringLiteral("extraPageGreatMarsh.png"))));
        user.clickRow(TrophyGarden);
    }
    user.press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.contains(QStringLiteral("\"page\": \"trophy_garden\"")), qPrintable(copied));
    // The text fixes the layout as well as the values: species constants in slot order, one to a
    // line, indented by four spaces.
    QVERIFY2(copied.contains(QStringLiteral("\"daily_encounters\": [\n    \"SPECIES_CLEFAIRY\",\n    \"SPECIES_JIGGLYPUFF\"")),
             qPrintable(copied));

    QString edited = copied;
    // 16 is the length of SPECIES_CLEFAIRY. Replacing by position changes the first occurrence
    // alone, which is slot 1; replacing by text would also change any later slot with the same
    // species.
    edited.replace(edited.indexOf(QStringLiteral("SPECIES_CLEFAIRY")), 16, QStringLiteral("SPECIES_PIKACHU"));
    QGuiApplication::clipboard()->setText(edited);
    user.press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(user.catcher().texts().isEmpty());
    QCOMPARE(pageBox(user, "cboTrophyDaily(0)")->currentText(), QStringLiteral("Pikachu"));
    QCOMPARE(user.shownCaption(), QStringLiteral("Fernwick - Trophy Garden (daily)* - game.nds (Diamond)"));

    // This is well-formed JSON that names another page, so it must be refused for the page it
    // belongs to.
    QGuiApplication::clipboard()->setText(QStringLiteral(R"({"page": "honey_trees", "common": []})"));
    user.press(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(user.catcher().texts().size(), 1);
    QVERIFY2(user.catcher().texts().front().endsWith(QStringLiteral("Nothing was changed.")),
             qPrintable(user.catcher().texts().front()));
    // The refused paste must also leave the earlier, still unsaved paste in place, since that is
    // what the save below writes.
    QCOMPARE(pageBox(user, "cboTrophyDaily(0)")->currentText(), QStringLiteral("Pikachu"));

    user.catcher().clear();
    user.save();
    QVERIFY(user.catcher().texts().isEmpty());
    ExtraEncounters expected = FixturePokedex::extraValues(DsGame::Diamond);
    expected.trophyGarden[0] = Pikachu;
    QVERIFY(extraOf(user.onDisk(QStringLiteral("game.nds")), "game.nds", std::nullopt) == expected);
}

// A bare encdata_ex.narc names no game, so Open asks; its route rows are off.
void tst_ExtraPagesWindow::aBareEncdataExHasThePagesAlone() {
    const std::vector<std::uint8_t> bare = FixturePokedex::encdataEx(DsGame::Diamond);
    ArchiveWindow user;
    const QString name = QStringLiteral("encdata_ex.narc");
    {
        // The inner scope destroys the QFile, which flushes and closes it, before the window opens
        // the same path.
        QFile file(user.path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(reinterpret_cast<const char*>(bare.data()), qint64(bare.size())), qint64(bare.size()));
    }
    user.catcher().answerWith(QStringLiteral("Diamond"));
    user.open(user.path(name));
    QCOMPARE(user.catcher().texts().size(), 1); // the game question
    user.catcher().clear();
    QVERIFY2(statusOf(user).startsWith(QStringLiteral("Opened encdata_ex.narc: the extra encounters (encdata_ex) of Diamond")),
             qPrintable(statusOf(user)));
    const QListWidget* list = user.routeList();
    QVERIFY(!(list->item(Route201)->flags() & Qt::ItemIsEnabled));
    QVERIFY(list->item(Feebas)->flags() & Qt::ItemIsEnabled);
    // Clicking a disabled row must select nothing, so the selected row stays at -1 and no page or
    // route opens.
    user.clickRow(Route201);
    QCOMPARE(user.selectedRow(), -1);

    user.clickRow(Feebas);
    QCOMPARE(user.shownCaption(), QStringLiteral("Fernwick - Mt. Coronet B1F (Feebas) - encdata_ex.narc (Diamond)"));
    // Four letters are needed here, because "mag" also begins Magnemite and Magmar.
    typeInto(user, "cboFeebas(0)", "magi");
    QCOMPARE(pageBox(user, "cboFeebas(0)")->currentText(), QStringLiteral("Magikarp"));
    user.save();
    QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join('\n')));
    const std::vector<std::uint8_t> saved = user.onDisk(name);
    ExtraEncounters expected = FixturePokedex::extraValues(DsGame::Diamond);
    expected.feebas = 129;
    QVERIFY(extraOf(saved, "encdata_ex.narc", DsGame::Diamond) == expected);
    // The fixture holds Feebas as 349 (0x015D) and Magikarp is 129 (0x0081). Both of the lower
    // bytes differ, so exactly 2 bytes of the file may change.
    QCOMPARE(differingBytes(bare, saved), bytesBetween(349, 129));
    QCOMPARE(saved.size(), bare.size());
}

void tst_ExtraPagesWindow::aBareArchiveOfRoutesHasNoPages() {
    ArchiveWindow user;
    user.write(FixtureArchive());
    user.open(user.path());
    const QListWidget* list = user.routeList();
    // Covers all four page rows, 183 to 186.
    for (int page = HoneyTrees; page <= Feebas; ++page)
        QVERIFY(!(list->item(page)->flags() & Qt::ItemIsEnabled));
    QVERIFY(list->item(Route201)->flags() & Qt::ItemIsEnabled);
    user.clickRow(HoneyTrees);
    QCOMPARE(user.selectedRow(), -1);
    // An archive of routes opens with no question, and clicking one of its disabled rows raises no
    // message either.
    QVERIFY(user.catcher().texts().isEmpty());
}

// Edit › Find species on a bare encdata_ex.narc lists the pages' slots, says
// the file holds no routes, and Enter shows the page with the slot's box
// focused; on a ROM the pages' slots come after the routes'.
void tst_ExtraPagesWindow::findSpeciesSearchesThePages() {
    // Opens the finder with Ctrl+F and waits until its window is active, because the keys that
    // follow are sent to that window. Gives null if the window is missing or does not become
    // active in time, and the callers check for that.
    const auto openFinder = [](ArchiveWindow& user) -> QWidget* {
        user.press(Qt::Key_F, Qt::ControlModifier);
        auto* finder = user.window().findChild<QWidget*>(QStringLiteral("frmFindSpecies"));
        return finder != nullptr && QTest::qWaitForWindowActive(finder) ? finder : nullptr;
    };
    // Joins the first two columns of each result into one string, so that a whole row can be
    // compared at once.
    const auto rowsOf = [](const QWidget& finder) {
        QStringList rows;
        const auto* list = finder.findChild<QTreeWidget*>(QStringLiteral("lvwPlaces"));
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows << list->topLevelItem(row)->text(0) + QStringLiteral(" | ") + list->topLevelItem(row)->text(1);
        return rows;
    };
    // The keys go to the window rather than to a named widget, so they land wherever the finder
    // has put the focus; this also tests that typing can start at once. toLatin1() gives 0 for a
    // character outside Latin-1, so search names must stay within that set.
    const auto search = [](QWidget& finder, const QString& typed) {
        for (const QChar character : typed)
            QTest::keyClick(finder.windowHandle(), character.toLatin1());
        QTest::keyClick(finder.windowHandle(), Qt::Key_Return);
    };
    const std::vector<std::uint8_t> bare = FixturePokedex::encdataEx(DsGame::Diamond);
    const ExtraEncounters values = FixturePokedex::extraValues(DsGame::Diamond);
    {
        ArchiveWindow user;
        QFile file(user.path(QStringLiteral("encdata_ex.narc")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(reinterpret_cast<const char*>(bare.data()), qint64(bare.size())), qint64(bare.size()));
        // Here the QFile lives until the end of the block, so it is closed by hand to get the
        // bytes onto disk before the window reads them.
        file.close();
        user.catcher().answerWith(QStringLiteral("Diamond"));
        user.open(user.path(QStringLiteral("encdata_ex.narc")));
        user.catcher().clear();
        QWidget* finder = openFinder(user);
        QVERIFY(finder != nullptr);
        search(*finder, QStringLiteral("feeb"));
        // The whole list is compared, so a second hit would fail as well. Index 0 of the page
        // appears as slot 1.
        QCOMPARE(rowsOf(*finder), QStringList{QStringLiteral(
                                      "Mt. Coronet B1F (Feebas) | Mt. Coronet B1F (Feebas), Feebas, slot 1")});
        QCOMPARE(finder->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
                 QStringLiteral("Feebas: 1 slot on 1 page of \u201Cencdata_ex.narc\u201D, which holds no routes, "
                                "only the extra encounters."));
        QVERIFY2(user.catcher().texts().isEmpty(), qPrintable(user.catcher().texts().join('\n')));
        // Tab past Find to the list, Enter: the page, its box focused.
        QTest::keyClick(finder->windowHandle(), Qt::Key_Tab);
        QTest::keyClick(finder->windowHandle(), Qt::Key_Tab);
        QTest::keyClick(finder->windowHandle(), Qt::Key_Return);
        QCOMPARE(user.selectedRow(), Feebas);
        QCOMPARE(user.shownCaption(), QStringLiteral("Fernwick - Mt. Coronet B1F (Feebas) - encdata_ex.narc (Diamond)"));
        // The application's focus widget belongs to the active window, so the main window must be
        // active again before the box can be found focused.
        QVERIFY(QTest::qWaitForWindowActive(&user.window()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pageBox(user, "cboFeebas(0)")));
    }
    {
        ArchiveWindow user;
        openRom(user, FixturePokedex::gameRom(DsGame::Diamond), false);
        QWidget* finder = openFinder(user);
        QVERIFY(finder != nullptr);
        // The full name of the fixture's species at index 3 is typed, and the row expected below
        // is therefore slot 4.
        const QString trophy = nameOf(values.trophyGarden[3]);
        search(*finder, trophy);
        const QStringList rows = rowsOf(*finder);
        // Checks that the row is present rather than comparing the whole list, since on a ROM the
        // routes can add rows for the same species.
        QVERIFY2(rows.contains(QStringLiteral("Trophy Garden (daily) | Trophy Garden (daily), Daily species, slot 4")),
                 qPrintable(rows.join('\n')));
        QVERIFY2(finder->findChild<QLabel*>(QStringLiteral("lblStatus"))->text().contains(QStringLiteral(" page")),
                 qPrintable(finder->findChild<QLabel*>(QStringLiteral("lblStatus"))->text()));
    }
}

// Supplies a main() that creates the application and runs the test class. The .moc file is
// included after it because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(tst_ExtraPagesWindow)
#include "tst_ExtraPagesWindow.moc"
