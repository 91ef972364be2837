// The species search over all routes: every species box that holds the species,
// with its slot's chance, levels and section rate, row by row; one read of the
// archive's records.
#include "data/files/MemoryFile.h"
#include "editor/SpeciesFinder.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/data/CountingFile.h"
#include "tests/support/FixtureArchive.h"

#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

using A = ControlArray;
constexpr std::uint32_t Starly = 396;

// Starly in four places of three routes, and once where only the low word of the
// species holds 396: the rest of the value is filler, so no species is stored there.
Bytes archiveWithStarly() {
    Bytes bytes = FixtureArchive().bytes();
    put32(bytes, 5, SuperRod, 50);
    put32(bytes, 5, waterSpecies(SuperRod, 4), Starly);
    put8(bytes, 5, waterMin(SuperRod, 4), 40);
    put8(bytes, 5, waterMax(SuperRod, 4), 55);
    put32(bytes, 140, LandRate, 30);
    put32(bytes, 140, landSpecies(0), Starly);
    put32(bytes, 140, landLevel(0), 3);
    put32(bytes, 140, Swarms, Starly);
    put32(bytes, 182, landLevel(9), 17);
    put32(bytes, 182, Ruby + 4 * 9, Starly); // leafgreen, second entry
    bytes.at(at(10, landSpecies(3))) = Starly & 0xFF;
    bytes.at(at(10, landSpecies(3) + 1)) = Starly >> 8;
    return bytes;
}

struct Expected {
    int row;
    ControlRef species;
    int takes;
    int percent;
    std::uint32_t rate;
    std::uint32_t minimum;
    std::uint32_t maximum;
};

} // namespace

class tst_SpeciesFinder : public QObject {
    Q_OBJECT

private slots:
    void findsEveryPlaceInRowOrder();
    void readsTheRecordsOnce();
    void findsNothingForAnAbsentSpecies();
};

void tst_SpeciesFinder::findsEveryPlaceInRowOrder() {
    MemoryFile file(archiveWithStarly());
    const EncounterFile found = EncounterFile::identify(file, "archive");
    const std::vector<SpeciesPlace> places = SpeciesFinder::find(file, found, Starly);

    const std::uint32_t leafGreenRate = get32(file.bytes(), 182, LandRate);
    const Expected expected[] = {
        {5, {A::cboPokeSR, 4}, 5, 1, 50, 40, 55},
        {140, {A::cboPokeAll, 0}, 1, 20, 30, 3, 3},
        // The swarm species is met in grass slot 1, at that slot's level.
        {140, {A::cboPokeTime, 0}, 1, 20, 30, 3, 3},
        {182, {A::cboPokeDongle, 9}, 10, 4, leafGreenRate, 17, 17},
    };
    QCOMPARE(places.size(), std::size(expected));
    for (std::size_t i = 0; i < places.size(); ++i) {
        const SpeciesPlace& place = places[i];
        QCOMPARE(place.row, expected[i].row);
        QVERIFY(place.slot.species == expected[i].species);
        QCOMPARE(place.slot.takes, expected[i].takes);
        QCOMPARE(place.slot.percent, expected[i].percent);
        QCOMPARE(place.rate, expected[i].rate);
        QCOMPARE(place.minimumLevel, expected[i].minimum);
        QCOMPARE(place.maximumLevel, expected[i].maximum);
    }
}

void tst_SpeciesFinder::readsTheRecordsOnce() {
    MemoryFile file(archiveWithStarly());
    const EncounterFile found = EncounterFile::identify(file, "archive");
    CountingFile counting(file);
    QCOMPARE(SpeciesFinder::find(counting, found, Starly).size(), std::size_t{4});
    QCOMPARE(counting.reads.size(), std::size_t{1});
    QCOMPARE(counting.bytesRead(), std::uint64_t{424 * 183});
}

void tst_SpeciesFinder::findsNothingForAnAbsentSpecies() {
    MemoryFile file(archiveWithStarly());
    const EncounterFile found = EncounterFile::identify(file, "archive");
    QVERIFY(SpeciesFinder::find(file, found, 397).empty());
}

QTEST_GUILESS_MAIN(tst_SpeciesFinder)
#include "tst_SpeciesFinder.moc"
