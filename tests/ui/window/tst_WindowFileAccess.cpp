// The window reads and writes only through the FileAccess it was given: a save
// on a ROM opens the file once, the Pokédex rebuild goes into that opening,
// and Find species reads through it too.
#include "data/files/MemoryFile.h"
#include "data/formats/PokedexRebuild.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixturePokedex.h"
#include "tests/support/FixtureRom.h"
#include "tests/support/ScriptedFileAccess.h"
#include "tests/ui/TemporarySettings.h"
#include "tests/ui/WarningCatcher.h"
#include "tests/ui/WindowControls.h"
#include "ui/dialogs/frmFindSpecies.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>

using namespace fernwick;

namespace {

using A = ControlArray;
constexpr int Route = 140; // "Route 201"
constexpr int Pikachu = 25;
constexpr std::uint32_t Route201Area = 12;
constexpr ControlRef Slot0{A::cboPokeAll, 0};

QAction* action(const frmMain& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class tst_WindowFileAccess : public QObject {
    Q_OBJECT

private slots:
    void aSaveOpensTheRomOnceWithItsPokedex();
    void findSpeciesReadsThroughTheWindowsAccess();

private:
    TemporarySettings settings_;
    QTemporaryDir dir_;
};

void tst_WindowFileAccess::aSaveOpensTheRomOnceWithItsPokedex() {
    // Slot 1 holds slot 0's species, so that Pikachu in slot 0 only adds to
    // the Pokédex's lists.
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.setField(Route, {A::cboPokeAll, 1}, archive.field(Route, Slot0));
    const FixtureRom rom = FixturePokedex::diamondRom(archive.bytes());
    const std::filesystem::path path = dir_.filePath(QStringLiteral("diamond.nds")).toStdString();
    rom.writeTo(path);

    ScriptedFileAccess files;
    WarningCatcher catcher;
    frmMain window(files);
    WindowControls::showActive(window);
    QVERIFY(action(window, "mnuRebuildPokedex")->isChecked());
    QVERIFY(window.openFile(QString::fromStdString(path.string())));
    QVERIFY(window.showRouteBox(Route, Slot0));
    auto* species = qobject_cast<QComboBox*>(window.findChild<EditingSurface*>()->box(Slot0));
    QVERIFY(species != nullptr);
    species->setCurrentIndex(Pikachu);

    files.resetCounts();
    action(window, "mnuSave")->trigger();

    QVERIFY2(catcher.texts().isEmpty(), qPrintable(catcher.texts().join(u'\n')));
    QCOMPARE(files.counts().opens, 1);
    QCOMPARE(files.counts().flushes, 1);
    // The Pokédex on the disk holds Pikachu on Route 201: the rebuild went
    // through the one opening the counting access saw.
    const std::vector<std::uint8_t> saved = FixtureArchive::readFile(path);
    MemoryFile file(saved, path);
    const PokedexRebuild::State state =
        PokedexRebuild::read(file, EncounterFile::identify(file, path));
    const auto& list = state.held.of(PokedexCategory::FieldDay, Pikachu);
    QVERIFY(std::find(list.begin(), list.end(), Route201Area) != list.end());
}

void tst_WindowFileAccess::findSpeciesReadsThroughTheWindowsAccess() {
    const std::filesystem::path path =
        dir_.filePath(QStringLiteral("d_enc_data.narc")).toStdString();
    FixtureArchive::withSavableValues(1).writeTo(path);
    ScriptedFileAccess files;
    WarningCatcher catcher;
    frmMain window(files);
    WindowControls::showActive(window);
    QVERIFY(window.openFile(QString::fromStdString(path.string())));

    action(window, "mnuFind")->trigger();
    auto* finder = window.findChild<frmFindSpecies*>();
    QVERIFY(finder != nullptr);
    finder->findChild<QComboBox*>(QStringLiteral("cboSpecies"))->setCurrentIndex(Pikachu);
    files.resetCounts();
    finder->search();

    QCOMPARE(files.counts().opens, 1);
    QVERIFY(files.counts().reads >= 1);
}

QTEST_MAIN(tst_WindowFileAccess)
#include "tst_WindowFileAccess.moc"
