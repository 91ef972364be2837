// Species drawn from a seed: the generator against PCG32's published numbers,
// the same draws for the same seed, each mode's shape, the pool and its
// legendaries, the type and strength kept against the fixture's personal data
// file, and that file's shape checked.
#include "data/files/ArchiveError.h"
#include "data/formats/PersonalData.h"
#include "data/game/Legendaries.h"
#include "editor/Randomizer.h"
#include "editor/SeededRandom.h"
#include "tests/editor/RecordValues.h"
#include "tests/support/FixturePersonal.h"

#include <QTest>
#include <map>
#include <set>

using namespace fernwick;
using namespace fernwick::RecordValues;

namespace {

// Every route's grass slots hold 396 397 398 399 in turn, its surf slots
// 72 72 72 73 0, and its swarm 84 84.
std::vector<RecordBytes> filledRecords() {
    // Start from empty records and fill only the grass, surf and swarm boxes, which gives the
    // tests seven species to follow: 396 to 399, 72, 73 and 84.
    std::vector<RecordBytes> records = emptyRecords();
    for (RecordBytes& record : records) {
        // Twelve slots share four species, so slot % 4 puts 396 in slots 0, 4 and 8. The repeats
        // are what let a test tell one draw per species from one draw per slot.
        for (int slot = 0; slot < 12; ++slot) {
            put32(record, landLevel(slot), 5);
            put32(record, landSpecies(slot), static_cast<std::uint32_t>(396 + slot % 4));
        }
        for (int slot = 0; slot < 5; ++slot) {
            put32(record, waterSpecies(Surf, slot), slot == 4 ? 0 : slot == 3 ? 73 : 72);
        }
        put32(record, Swarms, 84);
        put32(record, Swarms + 4, 84);
    }
    return records;
}

// Rows count from 0, so the 183 routes are rows 0 to 182.
std::vector<int> allRows() {
    std::vector<int> rows;
    for (int row = 0; row < 183; ++row) {
        rows.push_back(row);
    }
    return rows;
}

// Each call draws over a fresh filledRecords(), so two calls with equal options start from equal
// bytes and may differ only through the draw. The callers here pass personal data only when the
// options keep type or strength.
std::vector<RecordBytes> randomized(const Randomizer::Options& options,
                                    const PersonalData* personal = nullptr,
                                    std::vector<std::string> kindNames = {}) {
    const std::vector<RecordBytes> records = filledRecords();
    const BulkEdit edit = Randomizer::randomize(
        records, allRows(), EncounterKinds::choose(kindNames, false), options, personal);
    return applied(records, edit.check);
}

// Each species box's value before and after, every route.
std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs(const std::vector<RecordBytes>& before,
                                                           const std::vector<RecordBytes>& after) {
    // Pairs come row by row and, within a row, in the order of allSlots(). Empty slots are
    // included as 0, so callers have to skip or check them. The loop counts before and indexes
    // both lists, so after needs at least as many records.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> all;
    for (std::size_t row = 0; row < before.size(); ++row) {
        for (const EncounterKinds::KindSlot& slot : EncounterKinds::allSlots()) {
            const TextField& field =
                RouteTextFields::fields().at(static_cast<std::size_t>(slot.species));
            all.emplace_back(RouteTextFields::read(before[row], field),
                             RouteTextFields::read(after[row], field));
        }
    }
    return all;
}

} // namespace

class tst_Randomizer : public QObject {
    Q_OBJECT

private slots:
    void generatorGivesPcg32sNumbers();
    void belowStaysInItsRange();
    void sameSeedSameDrawsOtherSeedOthers();
    void modesKeepTheirShape_data();
    void modesKeepTheirShape();
    void poolAndLegendaries();
    void keepTypeAndStrength();
    void noFittingSpeciesKeepsItAndSaysSo();
    void personalDataShapeIsChecked_data();
    void personalDataShapeIsChecked();
};

void tst_Randomizer::generatorGivesPcg32sNumbers() {
    // pcg32-demo's first numbers for pcg32_srandom(42, 54), as its reference
    // implementation prints them.
    SeededRandom random(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                      0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t value : expected) {
        QCOMPARE(random.next(), value);
    }
    // A bound the numbers' count divides nearly evenly keeps every number: 2^32
    // mod 6 is 4, below each of them.
    SeededRandom six(42, 54);
    for (const std::uint32_t value : expected) {
        QCOMPARE(six.below(6), value % 6);
    }
    // Just above 2^31 the numbers below 2^32 mod the bound, 2^31 - 2, are drawn
    // again: the second is, so the second draw takes the third number.
    SeededRandom half(42, 54);
    // The first number, 0xa15c02b7, leaves 0x215c02b6 after the modulo, and the third, 0xba1d3330,
    // leaves 0x3a1d332f. A generator that kept the second, 0x7b47f409, would return it unchanged,
    // as it is below the bound, and fail the second comparison.
    const std::uint32_t bound = 0x80000001U;
    QCOMPARE(half.below(bound), expected[0] % bound);
    QCOMPARE(half.below(bound), expected[2] % bound);
}

void tst_Randomizer::belowStaysInItsRange() {
    SeededRandom random(7);
    // The set shows that the whole range is reached: a generator stuck on 0 to 3 would pass the
    // check in the loop but leave four entries here instead of five.
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t value = random.below(5);
        QVERIFY(value < 5);
        seen.insert(value);
    }
    QCOMPARE(seen.size(), 5u);
    // With a bound of 1 the one value in range is 0, whatever the seed.
    QCOMPARE(SeededRandom(1).below(1), 0u);
}

void tst_Randomizer::sameSeedSameDrawsOtherSeedOthers() {
    Randomizer::Options options;
    options.seed = 2024;
    const std::vector<RecordBytes> first = randomized(options);
    QVERIFY(first == randomized(options));
    // Without this check a randomizer that changed nothing would also give equal results for equal
    // seeds.
    QVERIFY(first != filledRecords());
    options.seed = 2025;
    QVERIFY(first != randomized(options));
}

void tst_Randomizer::modesKeepTheirShape_data() {
    QTest::addColumn<Randomizer::Mode>("mode");
    QTest::newRow("slot") << Randomizer::Mode::Slot;
    QTest::newRow("route") << Randomizer::Mode::Route;
    QTest::newRow("game") << Randomizer::Mode::Game;
}

void tst_Randomizer::modesKeepTheirShape() {
    QFETCH(Randomizer::Mode, mode);
    Randomizer::Options options;
    options.seed = 99;
    options.mode = mode;
    const std::vector<RecordBytes> before = filledRecords();
    const std::vector<RecordBytes> after = randomized(options);
    // The game's whole map, and each route's, from species held to species drawn.
    std::map<std::uint32_t, std::set<std::uint32_t>> game;
    bool everyRouteKeepsItsShape = true;
    for (std::size_t row = 0; row < before.size(); ++row) {
        std::map<std::uint32_t, std::set<std::uint32_t>> route;
        // Each route is compared as a list of one record, so its map starts empty while the game's
        // map gathers across all rows.
        for (const auto& [was, now] : pairs({before[row]}, {after[row]})) {
            if (was == 0) {
                QCOMPARE(now, 0u); // the empty slot stays empty
                continue;
            }
            route[was].insert(now);
            game[was].insert(now);
        }
        // A route keeps its shape when each species it held became exactly one species and no two
        // became the same one. If 396 and 72 both turned into 25, the second insert would return
        // false and the flag would drop.
        std::set<std::uint32_t> drawn;
        for (const auto& [was, now] : route) {
            everyRouteKeepsItsShape =
                everyRouteKeepsItsShape && now.size() == 1 && drawn.insert(*now.begin()).second;
        }
    }
    const bool oneForOneInTheGame = std::all_of(
        game.begin(), game.end(), [](const auto& entry) { return entry.second.size() == 1; });
    // Both flags are compared with the mode rather than just required, so a mode that is too
    // strict fails too: Slot has to break the shape of some route, and Route has to give some
    // species different replacements in different routes.
    QCOMPARE(everyRouteKeepsItsShape, mode != Randomizer::Mode::Slot);
    QCOMPARE(oneForOneInTheGame, mode == Randomizer::Mode::Game);
}

void tst_Randomizer::poolAndLegendaries() {
    Randomizer::Options options;
    options.seed = 5;
    // 25 stands twice and 150 and 151 are legendaries, so this one pool serves two checks: all
    // three species get drawn, and with legendaries left out a single 25 remains.
    options.pool = {150, 25, 151, 25};
    std::set<std::uint32_t> drawn;
    for (const auto& [was, now] : pairs(filledRecords(), randomized(options))) {
        if (was != 0) {
            drawn.insert(now);
        }
    }
    QCOMPARE(drawn, (std::set<std::uint32_t>{25, 150, 151}));
    options.noLegendaries = true;
    QCOMPARE(Randomizer::poolOf(options), (std::vector<std::uint32_t>{25}));
    options.pool.clear();
    // An empty pool means all 493 species, not none. Without the 35 legendaries 458 remain.
    const std::vector<std::uint32_t> all = Randomizer::poolOf(options);
    QCOMPARE(all.size(), 493u - Legendaries::species().size());
    for (const std::uint32_t species : {144u, 251u, 386u, 489u, 493u}) {
        QVERIFY(std::find(all.begin(), all.end(), species) == all.end());
    }
    QCOMPARE(Legendaries::species().size(), 35u);
}

void tst_Randomizer::keepTypeAndStrength() {
    const std::vector<std::uint8_t> file = FixturePersonal::narc();
    const PersonalData personal = PersonalData::parse(file, "personal.narc", "the file");
    Randomizer::Options options;
    options.seed = 11;
    options.keepType = true;
    // The strength is a percentage of the replaced species' base stat total. The check below
    // multiplies instead of dividing, so no rounding widens the limit: a total of 300 allows a
    // difference of 30, since 30 * 10 <= 300, but not 31.
    options.similarStrength = 10;
    int changed = 0;
    for (const auto& [was, now] : pairs(filledRecords(), randomized(options, &personal))) {
        if (was == 0) {
            continue;
        }
        // Keeping every species would satisfy both the type and the strength checks, so the test
        // also counts real changes and needs at least one.
        changed += was != now ? 1 : 0;
        QCOMPARE(FixturePersonal::primaryType(now), FixturePersonal::primaryType(was));
        const int difference =
            std::abs(FixturePersonal::baseStatTotal(now) - FixturePersonal::baseStatTotal(was));
        QVERIFY2(difference * 10 <= FixturePersonal::baseStatTotal(was),
                 qPrintable(QString("%1 for %2").arg(now).arg(was)));
    }
    QVERIFY(changed > 0);
}

void tst_Randomizer::noFittingSpeciesKeepsItAndSaysSo() {
    const std::vector<std::uint8_t> file = FixturePersonal::narc();
    const PersonalData personal = PersonalData::parse(file, "personal.narc", "the file");
    Randomizer::Options options;
    options.keepType = true;
    // 25's type is 175 % 18 = 13; 26's 182 % 18 = 2: nothing fits Doduo (84, 588 % 18 = 12).
    options.pool = {25, 26};
    const std::vector<RecordBytes> before = filledRecords();
    const BulkEdit edit = Randomizer::randomize(
        before, allRows(), EncounterKinds::choose({}, false), options, &personal);
    const std::vector<RecordBytes> after = applied(before, edit.check);
    for (const auto& [was, now] : pairs(before, after)) {
        QCOMPARE(now, was);
    }
    // One note per species held, not one per slot.
    QCOMPARE(edit.notes.size(), 7u);
    QVERIFY2(edit.notes.front().find("Starly's primary type") != std::string::npos,
             edit.notes.front().c_str());
}

void tst_Randomizer::personalDataShapeIsChecked_data() {
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("recordLength");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too few members") << 400 << 44 << "holds 400 members";
    QTest::newRow("short records") << 496 << 40 << "member 1 is 40 bytes long";
    QTest::newRow("Platinum's forms after 493") << 508 << 44 << "";
}

void tst_Randomizer::personalDataShapeIsChecked() {
    QFETCH(int, members);
    QFETCH(int, recordLength);
    QFETCH(QString, reason);
    const std::vector<std::uint8_t> file = FixturePersonal::narc(
        static_cast<std::size_t>(members), static_cast<std::size_t>(recordLength));
    // One body serves both outcomes: a row with an empty reason has to parse, and a row with a
    // reason has to throw an ArchiveError whose text contains it.
    try {
        const PersonalData personal =
            PersonalData::parse(file, "x.nds", "its poketool/personal/personal.narc");
        QVERIFY2(reason.isEmpty(), "a file of the wrong shape was read");
        // Species 493 and 1 are the two ends of the range, so a shift by one member or a stop
        // before the last species shows here, even with 508 members in the file.
        QCOMPARE(personal.of(493).primaryType, FixturePersonal::primaryType(493));
        QCOMPARE(personal.of(1).total(), FixturePersonal::baseStatTotal(1));
    } catch (const ArchiveError& error) {
        // The isEmpty check has to be there because find() of an empty string succeeds at position
        // 0; without it, an error on the row that should parse would pass.
        QVERIFY2(!reason.isEmpty() &&
                     error.reason().find(reason.toStdString()) != std::string::npos,
                 error.reason().c_str());
    }
}

QTEST_GUILESS_MAIN(tst_Randomizer)
#include "tst_Randomizer.moc"
