// The picture at the top of the README: the main window with Route 201 of a
// fixture archive loaded. A test run grabs it into the build's screenshots
// folder; the build's `screenshots` target runs this program with
// FERNWICK_README_SCREENSHOT naming docs/screenshot.png of the source tree,
// which it then writes over, on purpose and only then.
#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/RoutesSplitter.h"
#include "ui/window/WindowSizing.h"
#include "ui/window/frmMain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSaveFile>
#include <QTest>
#include <array>

using namespace fernwick;

namespace {

using A = ControlArray;
// Picks the record the fixture fills and the row the test clicks, so the picture shows the values
// set here.
constexpr int Route = 140; // "Route 201"

// Finds the number by name and stores it in the given box's field of the route. Names must be
// spelt as SpeciesTable has them, such as "Nidoran-F"; a negative number means that none matched.
void putSpecies(FixtureArchive& archive, ControlRef box, const char* name) {
    const SpeciesNumber number = SpeciesTable::findName(name);
    if (number < 0)
        qWarning("no species is named %s", name);
    archive.setField(Route, box, static_cast<std::uint16_t>(number));
}

// One row of a water table: a species and the range of levels it is met at, with lowest not above
// highest.
struct WaterSlot {
    const char* species;
    std::uint16_t lowest;
    std::uint16_t highest;
};

// The species, lowest and highest boxes are three control arrays that share one slot index. For
// surfing, row 0 {"Tentacool", 20, 30} puts Tentacool in cboPokeSurf 0, 20 in txtLevelMinSurf 0
// and 30 in txtLevelMaxSurf 0.
void putWater(FixtureArchive& archive, A species, A lowest, A highest,
              const std::array<WaterSlot, 5>& rows) {
    for (int slot = 0; slot < 5; ++slot) {
        const WaterSlot& water = rows.at(static_cast<std::size_t>(slot));
        putSpecies(archive, {species, slot}, water.species);
        archive.setField(Route, {lowest, slot}, water.lowest);
        archive.setField(Route, {highest, slot}, water.highest);
    }
}

// Route 201 with species and levels a reader recognises, every box named.
FixtureArchive readmeArchive() {
    // Starts from values that can be saved, so a field not set below still holds something valid.
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    // The position in this list is the slot: entry 4 puts Kricketot in cboPokeAll 4 and 3 in
    // txtLevelAll 4.
    const std::array<std::pair<const char*, std::uint16_t>, 12> walking = {{
        {"Starly", 2},
        {"Bidoof", 2},
        {"Starly", 3},
        {"Bidoof", 3},
        {"Kricketot", 3},
        {"Kricketot", 4},
        {"Shinx", 3},
        {"Shinx", 4},
        {"Starly", 4},
        {"Bidoof", 4},
        {"Kricketot", 5},
        {"Shinx", 5},
    }};
    for (int slot = 0; slot < 12; ++slot) {
        putSpecies(archive, {A::cboPokeAll, slot},
                   walking.at(static_cast<std::size_t>(slot)).first);
        archive.setField(Route, {A::txtLevelAll, slot},
                         walking.at(static_cast<std::size_t>(slot)).second);
    }
    const char* replacing[][2] = {
        {"Doduo", "Doduo"}, {"Starly", "Bidoof"}, {"Kricketot", "Kricketot"}};
    // Each pair fills two neighbouring boxes: pair 1 puts Starly in box 2 and Bidoof in box 3, so
    // three pairs cover boxes 0 to 5.
    for (int pair = 0; pair < 3; ++pair) {
        putSpecies(archive, {A::cboPokeTime, 2 * pair}, replacing[pair][0]);
        putSpecies(archive, {A::cboPokeTime, 2 * pair + 1}, replacing[pair][1]);
    }
    const char* radar[] = {"Nidoran-F", "Nidoran-M", "Pidgey", "Pidgey"};
    for (int slot = 0; slot < 4; ++slot)
        putSpecies(archive, {A::cboPokePR, slot}, radar[slot]);
    const char* games[] = {"Zigzagoon", "Wurmple", "Poochyena", "Rattata", "Caterpie"};
    // Both boxes of a game get the same species: game 2 puts Poochyena in boxes 4 and 5, and five
    // games fill boxes 0 to 9.
    for (int game = 0; game < 5; ++game) {
        putSpecies(archive, {A::cboPokeDongle, 2 * game}, games[game]);
        putSpecies(archive, {A::cboPokeDongle, 2 * game + 1}, games[game]);
    }
    putWater(archive, A::cboPokeSurf, A::txtLevelMinSurf, A::txtLevelMaxSurf,
             {{{"Tentacool", 20, 30},
               {"Wingull", 20, 30},
               {"Tentacool", 30, 40},
               {"Pelipper", 25, 35},
               {"Pelipper", 30, 40}}});
    putWater(archive, A::cboPokeOR, A::txtLevelMinOR, A::txtLevelMaxOR,
             {{{"Magikarp", 3, 10},
               {"Magikarp", 3, 10},
               {"Magikarp", 3, 10},
               {"Magikarp", 3, 10},
               {"Magikarp", 3, 10}}});
    putWater(archive, A::cboPokeGR, A::txtLevelMinGR, A::txtLevelMaxGR,
             {{{"Magikarp", 10, 25},
               {"Goldeen", 10, 25},
               {"Magikarp", 10, 25},
               {"Goldeen", 10, 25},
               {"Goldeen", 20, 25}}});
    putWater(archive, A::cboPokeSR, A::txtLevelMinSR, A::txtLevelMaxSR,
             {{{"Gyarados", 30, 55},
               {"Seaking", 30, 55},
               {"Gyarados", 30, 55},
               {"Seaking", 30, 55},
               {"Gyarados", 40, 55}}});
    const std::pair<A, std::uint16_t> rates[] = {{A::txtEncRateWalk, 30},
                                                 {A::txtEncRateSurf, 10},
                                                 {A::txtEncRateOR, 25},
                                                 {A::txtEncRateGR, 50},
                                                 {A::txtEncRateSR, 75}};
    // Each rate is a control array of its own, used here at index 0, so the array alone tells the
    // rates apart.
    for (const auto& [box, rate] : rates)
        archive.setField(Route, {box, 0}, rate);
    // Route 201's form words as the retail data holds them: both seas West (0)
    // and the Unown table of the twenty letters (0).
    for (const int offset : {140, 144, 148, 152, 156, 160}) {
        // Each word is four bytes long and the six offsets are four apart, so the loops clear
        // bytes 140 to 163 of the record without a gap.
        for (int byte = 0; byte < 4; ++byte)
            archive.setByte(RouteTable::blockOffset(Route) + offset + byte, 0);
    }
    return archive;
}

} // namespace

class tst_ReadmeScreenshot : public QObject {
    Q_OBJECT

private slots:
    void mainWindowWithARouteLoaded();
};

void tst_ReadmeScreenshot::mainWindowWithARouteLoaded() {
    ArchiveWindow user;
    user.write(readmeArchive());
    user.open(user.path());
    // The route is clicked while the list is still unfiltered, then the filter is set with the
    // route already loaded.
    user.clickRow(Route);
    // No answer about the game was prepared, as this file name is enough for the window to show
    // Diamond.
    QCOMPARE(user.window().windowTitle(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    // As it opens on a screen with room: the whole surface and every route's
    // name, with the route list filtered to the routes of the 200s.
    auto* filter = user.window().findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    QVERIFY(filter);
    filter->setText(QStringLiteral("Route 2"));
    auto* splitter = user.window().findChild<RoutesSplitter*>(QStringLiteral("splRoutes"));
    // The list's width comes first because the window's width is worked out from it and the
    // splitter's handle. Only the width is set; the height stays as it opened.
    const int listWidth = WindowSizing::wholeRowsWidth(*user.routeList());
    splitter->setListWidth(listWidth);
    const int width = WindowSizing::wholeClientArea(listWidth, splitter->handleWidth()).width();
    user.window().resize(width, user.window().height());
    // A resize may take effect only after events have been handled, so both checks retry for a
    // while. A hidden horizontal scroll bar then shows that the surface fits, and only then is the
    // window grabbed.
    QTRY_COMPARE(user.window().width(), width);
    QTRY_VERIFY(!user.window().findChild<QWidget*>(QStringLiteral("HScroll"))->isVisible());
    const QImage shot = user.window().grab().toImage();
    // The image is measured in device pixels: at a ratio of 2, a window of 1000 by 700 gives an
    // image of 2000 by 1400.
    QCOMPARE(shot.size(), user.window().size() * shot.devicePixelRatio());

    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("frmMain-readme.png"))));
    // Unset in an ordinary run, which ends here before any file of the source tree is opened.
    const QString readmePicture = qEnvironmentVariable("FERNWICK_README_SCREENSHOT");
    if (readmePicture.isEmpty())
        return;
    // Encoded in memory first, so a failure to make the PNG ends the test before the target is
    // opened, and the number of bytes to write is known.
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(shot.save(&buffer, "PNG"));
    // Replaced whole, so that a picture cut short never stands in the README.
    QSaveFile readme(readmePicture);
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit(). If
    // a check fails before that, the old picture stays.
    QVERIFY2(readme.open(QIODevice::WriteOnly), qPrintable(readme.errorString()));
    QCOMPARE(readme.write(png), png.size());
    QVERIFY2(readme.commit(), qPrintable(readme.errorString()));
    // Read back from disk, to show that the file in place decodes to a picture of the full size.
    QCOMPARE(QImage(readmePicture).size(), shot.size());
}

QTEST_MAIN(tst_ReadmeScreenshot)
#include "tst_ReadmeScreenshot.moc"
