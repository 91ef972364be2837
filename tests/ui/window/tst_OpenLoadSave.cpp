// Opening an archive, loading a route into the main window and saving it back,
// as a user does it: the menus by their shortcuts, routes chosen in the list,
// real typing and real focus changes, real archives in a temporary folder; and
// every way a load or a save can fail.

#include "data/game/RouteTable.h"
#include "tests/data/ReadOnlyFile.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/WindowControls.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <memory>

using namespace fernwick;

namespace {

namespace fs = std::filesystem;
using A = ControlArray;
using Bytes = std::vector<std::uint8_t>;

// Where a route's block and its surf section start, counted here on their own
// rather than taken from the program's tables.
ArchiveOffset blockOf(int route) {
    return 1516 + 424 * route;
}
ArchiveOffset surfOf(int route) {
    return blockOf(route) + 204;
}

void putByte(Bytes& bytes, ArchiveOffset at, std::uint8_t value) {
    bytes.at(static_cast<std::size_t>(at)) = value;
}
void putWord(Bytes& bytes, ArchiveOffset at, std::uint16_t value) {
    putByte(bytes, at, static_cast<std::uint8_t>(value & 0xFF));
    putByte(bytes, at + 1, static_cast<std::uint8_t>(value >> 8));
}

constexpr int RouteWithOddLevels = 100;

// An archive whose every route loads and saves back unchanged: levels 1 to 100;
// species a mix of named numbers and the filler words, most of which name no
// species; rates are the filler. One route holds a level of 0 and a minimum
// above its maximum, which only the focus leaving their boxes would mend, and
// the placeholder species 0.
FixtureArchive storedArchive() {
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.setField(RouteWithOddLevels, {A::txtLevelMinSurf, 1}, 0);
    archive.setField(RouteWithOddLevels, {A::txtLevelMaxSurf, 1}, 0);
    archive.setField(RouteWithOddLevels, {A::txtLevelMinOR, 2}, 50);
    archive.setField(RouteWithOddLevels, {A::txtLevelMaxOR, 2}, 20);
    archive.setField(RouteWithOddLevels, {A::cboPokeGR, 0}, 0);
    return archive;
}

QString routeName(int row) {
    const std::string_view name = RouteTable::name(row);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString quoted(const QString& text) {
    return QStringLiteral("\u201C%1\u201D").arg(text);
}

void truncateFile(const QString& path, qint64 length) {
    fs::resize_file(fs::path(path.toStdString()), static_cast<std::uintmax_t>(length));
}

// What the state table of the window gives each group of controls.
enum class State { NoArchive, ArchiveOpen, RouteLoaded };

// How a test breaks the archive before a load or a save.
enum class Breakage { Deleted, ReadOnly, Truncated, SpeciesWithoutName };

constexpr int LoadFailureRoute = 20;
constexpr int SaveFailureRoute = 9;

// The rows both failure tables share: the file gone, or too short for the route.
void addBrokenFileRows(int route, const char* whenDeleted) {
    QTest::newRow(whenDeleted) << Breakage::Deleted << QStringLiteral("No such file or directory");
    QTest::newRow("file shorter than the route's block")
        << Breakage::Truncated
        << QStringLiteral("the file is %1 bytes long, but this route needs %2")
               .arg(blockOf(route) + 423)
               .arg(blockOf(route) + 424);
}

} // namespace

Q_DECLARE_METATYPE(Breakage)
Q_DECLARE_METATYPE(ControlRef)

class tst_OpenLoadSave : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user; // a new folder and window for every test

    [[nodiscard]] QStringList warnings() const { return user->catcher().texts(); }

    [[nodiscard]] static Bytes onDisk(const QString& path) {
        return FixtureArchive::readFile(fs::path(path.toStdString()));
    }

    [[nodiscard]] QString
    archivePath(const QString& name = QStringLiteral("d_enc_data.narc")) const {
        return user->path(name);
    }

    // Selects a row with the arrow keys, the focus having come to the list by Tab.
    [[nodiscard]] bool selectByKeyboard(int row) const {
        auto* list = user->find<QListWidget>("lstRoutes");
        if (!user->tabTo(list))
            return false;
        user->press(Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            user->press(Qt::Key_Down);
        if (list->selectedItems().isEmpty()) // Home on a current row that was not selected
            user->press(Qt::Key_Space);
        return list->currentRow() == row && list->item(row)->isSelected();
    }

    // The caption once a file is open: what it begins with ("Fernwick" or
    // "Fernwick - Route 201"), then the name of the file in use and its game.
    [[nodiscard]] QString withFile(const QString& caption) const {
        const std::string_view game = user->window().openedFile()->gameName();
        return caption + QStringLiteral(" - ") +
               QFileInfo(user->window().archivePath()).fileName() +
               QStringLiteral(" (%1)").arg(
                   QString::fromUtf8(game.data(), static_cast<qsizetype>(game.size())));
    }

    // Checks every group of controls against the window's state table; caption
    // is the caption's beginning, before the file's name.
    void verifyState(State state, const QString& caption = QStringLiteral("Fernwick")) const {
        const bool open = state != State::NoArchive;
        const bool loaded = state == State::RouteLoaded;
        QCOMPARE(user->window().windowTitle(), open ? withFile(caption) : caption);
        QCOMPARE(user->find("lstRoutes")->isEnabled(), open);
        QCOMPARE(user->find<QAction>("mnuSave")->isEnabled(), loaded);
        QCOMPARE(user->find<QAction>("mnuSep1")->isEnabled(), state != State::ArchiveOpen);
        for (int a = 0; a < ControlArrayCount; ++a) {
            const auto array = static_cast<ControlArray>(a);
            for (int index = 0; index < elementCount(array); ++index) {
                const QString name = controlName({array, index});
                QVERIFY2(user->find(name)->isEnabled() == loaded, qPrintable(name));
            }
        }
        for (const QString& name : WindowControls::labelNames()) {
            // At start only lblPokeRadar, which is no array, is enabled.
            const bool expected =
                state == State::NoArchive ? name == QStringLiteral("lblPokeRadar") : loaded;
            QVERIFY2(user->find<QLabel>(name)->isEnabled() == expected, qPrintable(name));
        }
        for (const QString& name : WindowControls::panelNames())
            QVERIFY2(user->find(name)->isEnabled() == (state != State::ArchiveOpen),
                     qPrintable(name));
        for (const QString& name : WindowControls::frameNames())
            QVERIFY2(user->find(name)->isEnabled(), qPrintable(name));
        QVERIFY(user->find("picMain")->isEnabled());
        QVERIFY(user->find("picControls")->isEnabled());
        QVERIFY(user->find("HScroll")->isEnabled());
        for (const QAction* item :
             {user->find<QAction>("mnuOpen"), user->find<QAction>("mnuExit"),
              user->find<QAction>("mnuHowTo"), user->find<QAction>("mnuAbout"),
              user->find<QMenu>("mnuFile")->menuAction(),
              user->find<QMenu>("mnuHelp")->menuAction()})
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    }

    [[nodiscard]] QLineEdit* numberBox(ControlArray array, int index = 0) const {
        return user->find<QLineEdit>(controlName({array, index}));
    }
    [[nodiscard]] QComboBox* speciesBox(ControlArray array, int index) const {
        return user->find<QComboBox>(controlName({array, index}));
    }

    void breakArchive(Breakage breakage, int route);

    // The archive as it stands, to show that a failure left it so: missing, or
    // byte for byte the same.
    struct FileState {
        bool exists = false;
        Bytes bytes;
        friend bool operator==(const FileState&, const FileState&) = default;
    };
    [[nodiscard]] FileState archiveState() const {
        const bool exists = QFile::exists(archivePath());
        return {exists, exists ? onDisk(archivePath()) : Bytes()};
    }

    // One warning, saying which route, which file, why, and that nothing was
    // written (a save) or changed (a load, which never writes).
    void verifyOneWarning(int route, const QString& reason, const QString& ending) const {
        const QStringList shown = warnings();
        QCOMPARE(shown.size(), 1);
        const QString& message = shown.front();
        QVERIFY2(message.contains(quoted(routeName(route))), qPrintable(message));
        QVERIFY2(message.contains(quoted(archivePath())), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.endsWith(QLatin1Char('\n') + ending), qPrintable(message));
    }

    // No box shows a value: every number box and species box is empty.
    void verifyEmptyBoxes() const {
        for (int a = 0; a < ControlArrayCount; ++a) {
            const auto array = static_cast<ControlArray>(a);
            for (int index = 0; index < elementCount(array); ++index) {
                const QString name = controlName({array, index});
                if (auto* species = qobject_cast<QComboBox*>(user->find(name))) {
                    QVERIFY2(species->currentText().isEmpty(), qPrintable(name));
                    QCOMPARE(species->currentIndex(), -1);
                } else {
                    QVERIFY2(user->find<QLineEdit>(name)->text().isEmpty(), qPrintable(name));
                }
            }
        }
    }

private slots:
    void init();
    void cleanup();

    void openAsksTheChooserAndChecksTheFile();
    void stateTable();
    void cancelledOpenKeepsTheRouteAndTheArchive();
    void captionNamesTheRoute_data();
    void captionNamesTheRoute();
    void ruinsRoomsLoadTheirOwnBlocks();

    void oneEditEndToEnd();
    void everyRouteSavedWithoutEditsLeavesTheFileAlone();
    void loadShowsWhatSaveWritesBack_data();
    void loadShowsWhatSaveWritesBack();

    void loadFailure_data();
    void loadFailure();
    void loadFailureByTheArrowKey();
    void saveFailure_data();
    void saveFailure();
    void warningIsAMessageBoxTitledFernwick();

    void screenshot();
};

void tst_OpenLoadSave::init() {
    user = std::make_unique<ArchiveWindow>(ArchiveWindow::Layout::AsOpened);
    storedArchive().writeTo(fs::path(archivePath().toStdString()));
}

void tst_OpenLoadSave::cleanup() {
    user.reset();
}

// ---------------------------------------------------------------- open and states

void tst_OpenLoadSave::openAsksTheChooserAndChecksTheFile() {
    QVERIFY(user->window().archivePath().isEmpty());

    // Open checks the file at once: one that is not there is refused, and the
    // window stays as it was.
    const QString later = archivePath(QStringLiteral("p_enc_data.narc"));
    user->open(later);

    QCOMPARE(user->chooserRequests().size(), 1);
    const clsCommonDialog::Request& asked = user->chooserRequests().front();
    QCOMPARE(asked.kind, clsCommonDialog::Request::Kind::Open);
    QCOMPARE(asked.owner, static_cast<QWidget*>(&user->window()));
    QCOMPARE(asked.title, QStringLiteral("Open a ROM or encounter archive"));
    QCOMPARE(asked.initialDir, QString());
    const std::vector<std::pair<QString, QString>> filters = {
        {QStringLiteral("Encounter archives and ROMs (*.narc *.nds)"), QStringLiteral("*.narc;*.nds")},
        {QStringLiteral("Encounter archives (*.narc)"), QStringLiteral("*.narc")},
        {QStringLiteral("DS ROMs (*.nds)"), QStringLiteral("*.nds")},
        {QStringLiteral("All files (*.*)"), QStringLiteral("*.*")},
    };
    QCOMPARE(asked.filters, filters);
    QCOMPARE(asked.flags, 4096);
    QVERIFY(user->window().archivePath().isEmpty());
    QCOMPARE(warnings().size(), 1);
    QVERIFY2(warnings().front().startsWith(QStringLiteral("Could not open ") + quoted(later)),
             qPrintable(warnings().front()));
    QVERIFY(!QFile::exists(later));
    verifyState(State::NoArchive);

    // A second Open asks a new chooser, which starts in no remembered folder.
    QVERIFY(QFile::copy(archivePath(), later));
    user->open(later);
    QCOMPARE(user->chooserRequests().size(), 2);
    QCOMPARE(user->chooserRequests().back().initialDir, QString());
    QCOMPARE(user->window().archivePath(), later);
    verifyState(State::ArchiveOpen);
    user->clickRow(0);
    QCOMPARE(warnings().size(), 1);
    verifyState(State::RouteLoaded, QStringLiteral("Fernwick - Canalave City"));
}

void tst_OpenLoadSave::stateTable() {
    const QString second = archivePath(QStringLiteral("p_enc_data.narc"));
    QVERIFY(QFile::copy(archivePath(), second));
    verifyState(State::NoArchive);

    // A cancelled Open before any archive changes nothing.
    user->open(QString());
    QCOMPARE(user->chooserRequests().size(), 1);
    QVERIFY(user->window().archivePath().isEmpty());
    verifyState(State::NoArchive);

    user->open(archivePath());
    verifyState(State::ArchiveOpen);
    QVERIFY(user->find<QListWidget>("lstRoutes")->selectedItems().isEmpty());

    QVERIFY(selectByKeyboard(2));
    verifyState(State::RouteLoaded, QStringLiteral("Fernwick - ") + routeName(2));
    const QString shownRate = numberBox(A::txtEncRateGR)->text();
    const QString shownSpecies = speciesBox(A::cboPokeDongle, 4)->currentText();

    // Another archive: every box is emptied, disabled, and no row stands
    // selected until a route of the new archive is loaded.
    user->open(second);
    QCOMPARE(user->window().archivePath(), second);
    verifyState(State::ArchiveOpen);
    QVERIFY(!shownRate.isEmpty());
    QVERIFY(!shownSpecies.isEmpty());
    for (const QString& name : WindowControls::editingBoxNames()) {
        QWidget* box = user->find(name);
        if (auto* species = qobject_cast<QComboBox*>(box)) {
            QVERIFY2(species->currentText().isEmpty(), qPrintable(name));
            QCOMPARE(species->currentIndex(), -1);
        } else {
            QVERIFY2(qobject_cast<QLineEdit*>(box)->text().isEmpty(), qPrintable(name));
        }
    }
    QVERIFY(user->find<QListWidget>("lstRoutes")->selectedItems().isEmpty());

    // Save waits for a route of this archive: Ctrl+S writes nothing anywhere,
    // though a box now differs from both files.
    numberBox(A::txtEncRateGR)->setText(QStringLiteral("7"));
    user->save();
    QCOMPARE(onDisk(second), storedArchive().bytes());
    QCOMPARE(onDisk(archivePath()), storedArchive().bytes());

    // The same row loads again, from the new archive.
    user->clickRow(2);
    verifyState(State::RouteLoaded, QStringLiteral("Fernwick - ") + routeName(2));
    QCOMPARE(numberBox(A::txtEncRateGR)->text(), shownRate);
    QVERIFY(warnings().isEmpty());
}

void tst_OpenLoadSave::cancelledOpenKeepsTheRouteAndTheArchive() {
    constexpr int Route = 12;
    user->open(archivePath());
    user->clickRow(Route);
    const QString caption = QStringLiteral("Fernwick - ") + routeName(Route);

    user->open(QString());
    QCOMPARE(user->chooserRequests().size(), 2);
    QCOMPARE(user->window().archivePath(), archivePath());
    verifyState(State::RouteLoaded, caption);
    QVERIFY(user->find<QListWidget>("lstRoutes")->item(Route)->isSelected());

    // Save still writes the loaded route into the archive in use.
    QVERIFY(user->tabTo(numberBox(A::txtEncRateOR)));
    user->type(QStringLiteral("99"));
    user->save();
    Bytes expected = storedArchive().bytes();
    putByte(expected, blockOf(Route) + 292, 99);
    QCOMPARE(onDisk(archivePath()), expected);
    QVERIFY(warnings().isEmpty());
    verifyState(State::RouteLoaded, caption);
}

void tst_OpenLoadSave::captionNamesTheRoute_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first row") << 0 << QStringLiteral("Fernwick - Canalave City");
    QTest::newRow("a name with an accent") << 4 << QString::fromUtf8("Fernwick - Pokémon League");
    QTest::newRow("last row") << 182 << QStringLiteral("Fernwick - ") + routeName(182);
}

void tst_OpenLoadSave::captionNamesTheRoute() {
    QFETCH(int, row);
    QFETCH(QString, caption);
    user->open(archivePath());
    QVERIFY(selectByKeyboard(row));

    QCOMPARE(user->window().windowTitle(), withFile(caption));
    // The walking rate is the first byte of the row's block.
    const Bytes stored = storedArchive().bytes();
    QCOMPARE(numberBox(A::txtEncRateWalk)->text(),
             QString::number(stored.at(static_cast<std::size_t>(blockOf(row)))));
}

void tst_OpenLoadSave::ruinsRoomsLoadTheirOwnBlocks() {
    constexpr int FirstRuins = 29;
    constexpr int LastRuins = 46;
    FixtureArchive archive = storedArchive();
    for (int row = FirstRuins; row <= LastRuins; ++row) {
        archive.setByte(blockOf(row), static_cast<std::uint8_t>(200 + row - FirstRuins));
        archive.setField(row, {A::cboPokeSurf, 0}, static_cast<std::uint16_t>(row));
    }
    archive.writeTo(fs::path(archivePath().toStdString()));
    user->open(archivePath());

    QVERIFY(selectByKeyboard(FirstRuins));
    for (int row = FirstRuins; row <= LastRuins; ++row) {
        if (row > FirstRuins)
            user->press(Qt::Key_Down);
        const QString name = QString::fromUtf8(RouteTable::name(row));
        QVERIFY(name.startsWith(QStringLiteral("Solaceon Ruins [")));
        QCOMPARE(user->find<QListWidget>("lstRoutes")->item(row)->text(), name);
        QCOMPARE(user->window().windowTitle(), withFile(QStringLiteral("Fernwick - ") + name));
        QCOMPARE(numberBox(A::txtEncRateWalk)->text(), QString::number(200 + row - FirstRuins));
        QCOMPARE(speciesBox(A::cboPokeSurf, 0)->currentIndex(), row);
    }
}

// ---------------------------------------------------------------- load and save

void tst_OpenLoadSave::oneEditEndToEnd() {
    constexpr int Route = 3;
    user->open(archivePath());
    QVERIFY(selectByKeyboard(Route));

    // Tab from the list reaches the walking rate first; Tab selects a box's whole
    // text, so typing replaces it.
    user->press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), numberBox(A::txtEncRateWalk));
    user->type(QStringLiteral("42"));
    QVERIFY(user->tabTo(numberBox(A::txtLevelAll, 0)));
    user->type(QStringLiteral("55"));
    QVERIFY(user->tabTo(speciesBox(A::cboPokeSurf, 0)));
    user->type(QStringLiteral("pik"));
    QCOMPARE(speciesBox(A::cboPokeSurf, 0)->currentText(), QStringLiteral("Pikachu"));
    user->press(Qt::Key_Tab); // typing left the list open; Tab closes it and moves on
    QCOMPARE(QApplication::focusWidget(), numberBox(A::txtLevelMinSurf, 0));
    user->type(QStringLiteral("30"));
    user->press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), numberBox(A::txtLevelMaxSurf, 0));
    user->type(QStringLiteral("35"));
    user->save();

    Bytes expected = storedArchive().bytes();
    putByte(expected, blockOf(Route), 42);
    putWord(expected, blockOf(Route) + 4, 55);
    putWord(expected, surfOf(Route) + 8, 25); // Pikachu
    putByte(expected, surfOf(Route) + 4, 35); // the maximum comes first
    putByte(expected, surfOf(Route) + 5, 30);
    const Bytes written = onDisk(archivePath());
    QCOMPARE(written.size(), expected.size());
    QCOMPARE(written, expected);
    QVERIFY(warnings().isEmpty());
    verifyState(State::RouteLoaded, QStringLiteral("Fernwick - ") + routeName(Route));
}

void tst_OpenLoadSave::everyRouteSavedWithoutEditsLeavesTheFileAlone() {
    const Bytes stored = storedArchive().bytes();
    user->open(archivePath());
    QVERIFY(selectByKeyboard(0));
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (row > 0)
            user->press(Qt::Key_Down);
        QVERIFY2(user->window().windowTitle() ==
                     withFile(QStringLiteral("Fernwick - ") + routeName(row)),
                 qPrintable(QStringLiteral("row %1 was not loaded").arg(row)));
        user->save();
        QVERIFY2(onDisk(archivePath()) == stored,
                 qPrintable(QStringLiteral("saving row %1 changed the file").arg(row)));
    }
    QVERIFY(warnings().isEmpty());
}

void tst_OpenLoadSave::loadShowsWhatSaveWritesBack_data() {
    QTest::addColumn<int>("relativeOffset");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("stored");
    QTest::addColumn<ControlRef>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("saved");

    const auto row = [](const char* name, int offset, int width, int stored, ControlRef control,
                        const char* shown, int selected, int saved) {
        QTest::newRow(name) << offset << width << stored << control << QString::fromUtf8(shown)
                            << selected << saved;
    };
    constexpr int NumberBox = -2; // no selected entry to compare
    row("walking level 150 shows and saves 150", 4 + 8 * 3, 2, 150, {A::txtLevelAll, 3}, "150",
        NumberBox, 150);
    row("water level 150 shows and saves 150", 336 + 4 + 8, 1, 150, {A::txtLevelMaxGR, 1}, "150",
        NumberBox, 150);
    row("water level 0 stays 0", 204 + 5 + 8, 1, 0, {A::txtLevelMinSurf, 1}, "0", NumberBox, 0);
    row("rate 255", 380, 1, 255, {A::txtEncRateSR, 0}, "255", NumberBox, 255);
    row("species 512 has no name and is saved as stored", 380 + 8 + 8 * 2, 2, 512,
        {A::cboPokeSR, 2}, "#512", -1, 512);
    row("species 0 is the placeholder", 336 + 8, 2, 0, {A::cboPokeGR, 0}, "??????????", 0, 0);
    row("last species", 100 + 4 * 5, 2, 493, {A::cboPokeTime, 5}, "Arceus", 493, 493);
}

void tst_OpenLoadSave::loadShowsWhatSaveWritesBack() {
    QFETCH(int, relativeOffset);
    QFETCH(int, width);
    QFETCH(int, stored);
    QFETCH(ControlRef, control);
    QFETCH(QString, shown);
    QFETCH(int, selected);
    QFETCH(int, saved);
    constexpr int Route = 7;
    const ArchiveOffset at = blockOf(Route) + relativeOffset;
    const auto put = [&](Bytes& bytes, int value) {
        if (width == 2)
            putWord(bytes, at, static_cast<std::uint16_t>(value));
        else
            putByte(bytes, at, static_cast<std::uint8_t>(value));
    };
    FixtureArchive archive = storedArchive();
    put(archive.bytes(), stored);
    archive.writeTo(fs::path(archivePath().toStdString()));
    user->open(archivePath());
    QVERIFY(selectByKeyboard(Route));

    QWidget* box = user->find(controlName(control));
    if (auto* number = qobject_cast<QLineEdit*>(box)) {
        QCOMPARE(number->text(), shown);
    } else {
        auto* species = qobject_cast<QComboBox*>(box);
        QVERIFY(species != nullptr);
        QCOMPARE(species->currentText(), shown);
        QCOMPARE(species->currentIndex(), selected);
    }
    user->save();
    Bytes expected = archive.bytes();
    put(expected, saved);
    QCOMPARE(onDisk(archivePath()), expected);
    QVERIFY(warnings().isEmpty());
}

// ---------------------------------------------------------------- failures

void tst_OpenLoadSave::breakArchive(Breakage breakage, int route) {
    switch (breakage) {
    case Breakage::Deleted:
        QVERIFY(QFile::remove(archivePath()));
        break;
    case Breakage::Truncated:
        truncateFile(archivePath(), blockOf(route) + 423); // one byte short of the block
        break;
    case Breakage::ReadOnly:
    case Breakage::SpeciesWithoutName:
        break; // done by the test itself
    }
}

void tst_OpenLoadSave::loadFailure_data() {
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("reason");
    addBrokenFileRows(LoadFailureRoute, "file deleted after Open");
}

void tst_OpenLoadSave::loadFailure() {
    QFETCH(Breakage, breakage);
    QFETCH(QString, reason);
    constexpr int Route = LoadFailureRoute;
    constexpr int LoadedBefore = 1;
    user->open(archivePath());
    user->clickRow(LoadedBefore);
    breakArchive(breakage, Route);
    const FileState before = archiveState();

    user->clickRow(Route);

    verifyOneWarning(Route, reason, QStringLiteral("Nothing was changed."));
    // Nothing half loaded can be saved: the window is back to an open archive
    // with no route, and Ctrl+S writes nothing. No box goes on showing the
    // route loaded before.
    verifyState(State::ArchiveOpen);
    verifyEmptyBoxes();
    QVERIFY(user->find<QListWidget>("lstRoutes")->selectedItems().isEmpty());
    user->save();
    QCOMPARE(warnings().size(), 1);
    QVERIFY(archiveState() == before);

    // Mended, the same row is selected again and loads. A file written anew
    // where the deleted one was is another file, which is opened again first.
    storedArchive().writeTo(fs::path(archivePath().toStdString()));
    if (breakage == Breakage::Deleted)
        user->open(archivePath());
    user->clickRow(Route);
    QCOMPARE(warnings().size(), 1);
    verifyState(State::RouteLoaded, QStringLiteral("Fernwick - ") + routeName(Route));
}

void tst_OpenLoadSave::saveFailure_data() {
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("reason");
    addBrokenFileRows(SaveFailureRoute, "file deleted after the load");
    QTest::newRow("file made read-only")
        << Breakage::ReadOnly << QStringLiteral("Permission denied");
    QTest::newRow("species box holding no name")
        << Breakage::SpeciesWithoutName
        << QStringLiteral("SURF, slot 3: \u201CPidg\u201D is not a species name");
}

void tst_OpenLoadSave::saveFailure() {
    QFETCH(Breakage, breakage);
    QFETCH(QString, reason);
    constexpr int Route = SaveFailureRoute;
    const QString caption = QStringLiteral("Fernwick - ") + routeName(Route);
    user->open(archivePath());
    QVERIFY(selectByKeyboard(Route));

    Bytes mended = storedArchive().bytes();
    std::unique_ptr<ReadOnlyFile> readOnly;
    QComboBox* species = speciesBox(A::cboPokeSurf, 2);
    if (breakage == Breakage::ReadOnly) {
        readOnly = std::make_unique<ReadOnlyFile>(fs::path(archivePath().toStdString()));
        if (!readOnly->refusesWrites())
            QSKIP(ReadOnlyFile::WritableReason);
    } else if (breakage == Breakage::SpeciesWithoutName) {
        // "pidg" completes to "Pidgey"; Backspace takes the completion away.
        QVERIFY(user->tabTo(species));
        user->type(QStringLiteral("pidg"));
        user->press(Qt::Key_Backspace);
        QCOMPARE(species->currentText(), QStringLiteral("Pidg"));
        QCOMPARE(species->currentIndex(), -1);
        user->press(Qt::Key_Tab); // typing left the list open; Tab closes it and moves on
    }
    breakArchive(breakage, Route);
    const FileState before = archiveState();

    user->save();

    verifyOneWarning(Route, reason, QStringLiteral("Nothing was written."));
    QVERIFY(archiveState() == before);
    // The window keeps the route and what the user typed, to be mended; what
    // was typed is an unsaved edit, and the caption marks it.
    verifyState(State::RouteLoaded,
                breakage == Breakage::SpeciesWithoutName ? caption + QStringLiteral("[*]") : caption);
    if (breakage == Breakage::SpeciesWithoutName)
        QCOMPARE(species->currentText(), QStringLiteral("Pidg"));

    // Mended, the same Save goes through and says nothing.
    if (breakage == Breakage::SpeciesWithoutName) {
        QVERIFY(user->tabTo(species));
        user->type(QStringLiteral("pidg"));
        QCOMPARE(species->currentText(), QStringLiteral("Pidgey"));
        // The list that typing opened is still open: Ctrl+S must save all the same.
        QVERIFY(QApplication::activePopupWidget() != nullptr);
        putWord(mended, surfOf(Route) + 8 + 8 * 2, 16);
    } else {
        readOnly.reset();
        storedArchive().writeTo(fs::path(archivePath().toStdString()));
    }
    if (breakage == Breakage::Deleted) {
        // Written anew, the file at the path is another file: opened again.
        user->open(archivePath());
        QVERIFY(selectByKeyboard(Route));
    }
    user->save();
    QCOMPARE(warnings().size(), 1);
    QCOMPARE(onDisk(archivePath()), mended);
    verifyState(State::RouteLoaded, caption);
}

// A key press in the list selects the row it moved to once more after the
// load: the failure is told once, and no row stays selected.
void tst_OpenLoadSave::loadFailureByTheArrowKey() {
    constexpr int Route = 6;
    user->open(archivePath());
    QVERIFY(selectByKeyboard(Route - 1));
    truncateFile(archivePath(), blockOf(Route) + 10);

    user->press(Qt::Key_Down);
    QCoreApplication::processEvents();

    verifyOneWarning(Route, QStringLiteral("but this route needs"), QStringLiteral("Nothing was changed."));
    verifyState(State::ArchiveOpen);
    QVERIFY(user->find<QListWidget>("lstRoutes")->selectedItems().isEmpty());
    verifyEmptyBoxes();
}

// The warning is a real message box: found as the active modal window once it
// is up, read, and closed with Enter.
void tst_OpenLoadSave::warningIsAMessageBoxTitledFernwick() {
    constexpr int Route = 5;
    user->open(archivePath());
    QVERIFY(QFile::remove(archivePath()));

    user->clickRow(Route);

    QCOMPARE(user->catcher().warnings().size(), 1);
    const WarningCatcher::Warning& shown = user->catcher().warnings().front();
    QCOMPARE(shown.title, QStringLiteral("Fernwick"));
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QVERIFY2(shown.text.startsWith(QStringLiteral("Could not read the route ") +
                                   quoted(routeName(Route))),
             qPrintable(shown.text));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(user->window().isVisible());
    verifyState(State::ArchiveOpen);
    // The click that met the message box leaves no row selected behind it.
    QVERIFY(user->find<QListWidget>("lstRoutes")->selectedItems().isEmpty());
}

// ---------------------------------------------------------------- screenshot

void tst_OpenLoadSave::screenshot() {
    const QString screenshots = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (screenshots.isEmpty())
        QSKIP("FERNWICK_SCREENSHOT_DIR names no folder");
    user->open(archivePath());
    QVERIFY(selectByKeyboard(4));
    QVERIFY(user->window().grab().save(QDir(screenshots).filePath("frmMain-route-loaded.png")));
}

QTEST_MAIN(tst_OpenLoadSave)
#include "tst_OpenLoadSave.moc"
