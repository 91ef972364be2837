// The Pokédex kept exact in the ROMs of all three games: an untouched ROM
// checks clean; a save that moves no species (a rate, a level, a rare honey
// tree) writes its own bytes and no Pokédex byte; a species put on a route and
// taken off again gives the ROM back byte for byte; an edit of encdata_ex
// changes its own bytes and the lists of the species it moves, nothing else.
#include "data/files/MemoryFile.h"
#include "data/formats/ExtraEncounters.h"
#include "data/formats/SaveTransaction.h"
#include "tests/data/CountingFile.h"
#include "tests/support/FixturePokedex.h"

#include <QTest>

#include <functional>
#include <set>

// Runs Pokédex rebuilds against fixture ROMs held in memory and compares the result byte by byte.
// The tests that save share one path: build a ROM, identify it, read what is needed before the
// save, commit through SaveTransaction with a rebuild asked for, then build the expected bytes
// from the untouched fixture and compare. The offsets in an EncounterFile and the old values must
// be taken before the commit, because the commit changes the file in place. The metatype
// declarations stand outside the namespace and let these types travel as test data columns.
Q_DECLARE_METATYPE(fernwick::DsGame)
Q_DECLARE_METATYPE(std::function<void(fernwick::ExtraEncounters&)>)
Q_DECLARE_METATYPE(std::set<int>)

namespace fernwick {

namespace {

const std::filesystem::path Path = "roms/game.nds";
// A row in the encounter archive, not a Pokédex area number.
constexpr int Route201 = 140;
constexpr std::uint32_t Pikachu = 25;

// Records are 424 bytes each and start 1516 bytes into the archive, so row 140 gives 1516 + 424 *
// 140 = 60876, which recordOffset turns into a place in the file.
std::uint64_t recordAt(const EncounterFile& found, int row) {
    return found.recordOffset(static_cast<std::int32_t>(1516 + 424 * row));
}

// A ROM of the game with room after its Pokédex for a few more areas.
FixtureRom roomyRom(DsGame game) {
    FixturePokedexFiles files;
    // The tests using this ROM expect the Pokédex to grow where it stands. Without the room it
    // could be moved instead, and the comparisons with the fixture's bytes would fail.
    files.roomAfterPokedex = 2048;
    return FixturePokedex::gameRom(game, files);
}

// The column name must stay "game", since the tests fetch it by that name.
void addGames() {
    QTest::addColumn<DsGame>("game");
    QTest::newRow("Diamond") << DsGame::Diamond;
    QTest::newRow("Pearl") << DsGame::Pearl;
    QTest::newRow("Platinum") << DsGame::Platinum;
}

// The species whose lists differ.
std::set<int> speciesChanged(const PokedexAreas::AreaLists& before, const PokedexAreas::AreaLists& after) {
    // A species can change in several lists, for instance morning, day and night; the set keeps it
    // once.
    std::set<int> species;
    for (const PokedexAreas::SpeciesChange& change : PokedexAreas::changes(before, after)) {
        species.insert(change.species);
    }
    return species;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows of each from the slot of the same
// name ending in _data. Every row builds its own ROM, so no test depends on another.
class tst_PokedexExact : public QObject {
    Q_OBJECT

private slots:
    void anUntouchedRomChecksClean_data() { addGames(); }
    void anUntouchedRomChecksClean();
    void aSaveThatMovesNoSpeciesWritesNoPokedexByte_data();
    void aSaveThatMovesNoSpeciesWritesNoPokedexByte();
    void aSpeciesOnAndOffAgainGivesTheRomBack_data() { addGames(); }
    void aSpeciesOnAndOffAgainGivesTheRomBack();
    void anExtraEncounterEditChangesItsBytesAndItsLists_data();
    void anExtraEncounterEditChangesItsBytesAndItsLists();
};

void tst_PokedexExact::anUntouchedRomChecksClean() {
    QFETCH(DsGame, game);
    const FixtureRom fixture = FixturePokedex::gameRom(game);
    MemoryFile file(fixture.bytes(), Path);
    const EncounterFile found = EncounterFile::identify(file, Path);
    const PokedexRebuild::State state = PokedexRebuild::read(file, found);
    QCOMPARE(state.outcome, PokedexRebuild::Outcome::Unchanged);
    // Species 0 has lists of its own in the fixture, as in retail.
    QVERIFY(!state.held.of(PokedexCategory::FieldSpecial, 0).empty());
    QVERIFY(!state.held.of(PokedexCategory::DungeonSpecial, 0).empty());
    // Since both sides are equal, the rebuilt lists hold species 0's entries too: a rebuild that
    // dropped them would fail here.
    QCOMPARE(state.held, state.rebuilt);
}

void tst_PokedexExact::aSaveThatMovesNoSpeciesWritesNoPokedexByte_data() {
    addGames();
}

void tst_PokedexExact::aSaveThatMovesNoSpeciesWritesNoPokedexByte() {
    QFETCH(DsGame, game);
    const FixtureRom fixture = FixturePokedex::gameRom(game);
    MemoryFile memory(fixture.bytes(), Path);
    // The wrapper records the calls made through it, while memory keeps the resulting bytes for
    // the last check.
    CountingFile file(memory);
    const EncounterFile found = EncounterFile::identify(file, Path);
    // The walking rate and slot 0's level of Route 201, and a rare honey tree
    // (the Pokédex does not show the rare ones).
    const std::array<std::uint8_t, 1> rate{7};
    const std::array<std::uint8_t, 1> level{42};
    // The rate is the record's first byte and slot 0's level is at +4, so for row 140 they lie at
    // 60876 and 60880 in the archive. The species at +8 is left alone.
    const std::vector<SpanWrite> records{{recordAt(found, Route201), rate}, {recordAt(found, Route201) + 4, level}};
    const ExtraEncountersFile extra = *ExtraEncountersFile::find(file, found);
    ExtraEncounters after = extra.values();
    after.honeyRare[0] = Pikachu;
    const std::vector<ExtraEncountersFile::Piece> pieces = extra.changes(extra.values(), after);
    // One edited species gives two pieces in Platinum and one in the other games, so the expected
    // writes below are built from the pieces and not from a fixed count.
    QCOMPARE(pieces.size(), std::size_t{game == DsGame::Platinum ? 2u : 1u});

    // A rebuild is asked for on purpose: the Pokédex must stay unwritten because its lists come
    // out equal, not because the step was left out.
    const std::optional<PokedexRebuild::Result> result = SaveTransaction::commit(
        file, found, records, ExtraEncountersFile::spans(pieces), SaveTransaction::Pokedex::Rebuild);
    QVERIFY(result);
    QCOMPARE(result->outcome, PokedexRebuild::Outcome::Unchanged);
    // One write of exactly the pieces, nothing else.
    QVERIFY(file.writes.empty());
    QCOMPARE(file.together.size(), std::size_t{1});
    std::vector<std::pair<std::uint64_t, std::uint64_t>> written;
    for (const CountingFile::Call& call : file.together.front()) {
        written.emplace_back(call.offset, call.length);
    }
    // The comparison depends on order: the records come first, in the order given, then the
    // pieces.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> expected{{records[0].offset, 1}, {records[1].offset, 1}};
    for (const ExtraEncountersFile::Piece& piece : pieces) {
        expected.emplace_back(piece.offset, piece.bytes.size());
    }
    QCOMPARE(written, expected);
    // Offsets and lengths alone would not show a wrong value, so the whole ROM is compared as
    // well.
    std::vector<std::uint8_t> bytes = fixture.bytes();
    bytes[records[0].offset] = 7;
    bytes[records[1].offset] = 42;
    for (const ExtraEncountersFile::Piece& piece : pieces) {
        std::copy(piece.bytes.begin(), piece.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(piece.offset));
    }
    QVERIFY(memory.bytes() == bytes);
}

void tst_PokedexExact::aSpeciesOnAndOffAgainGivesTheRomBack() {
    QFETCH(DsGame, game);
    const FixtureRom fixture = roomyRom(game);
    MemoryFile file(fixture.bytes(), Path);
    const EncounterFile found = EncounterFile::identify(file, Path);
    const std::uint64_t slot = recordAt(found, Route201) + 8;
    std::array<std::uint8_t, 2> old{};
    // Read before the first save, as this is what the second save puts back.
    file.readAt(slot, old);
    // A little-endian word: 25 is stored as the bytes 25, 0.
    const std::array<std::uint8_t, 2> pikachu{Pikachu, 0};

    const SpanWrite on{slot, pikachu};
    const auto put = SaveTransaction::commit(file, found, std::span(&on, 1), SaveTransaction::Pokedex::Rebuild);
    QVERIFY(put && put->placement);
    QCOMPARE(put->outcome, PokedexRebuild::Outcome::Updated);
    QVERIFY(!put->placement->moved);
    // Guards the last check, which a pair of saves that wrote nothing would also pass.
    QVERIFY(file.bytes() != fixture.bytes());
    const std::uint16_t id = fixture.fileId(fixture.pokedexPath());
    QVERIFY(put->placement->range.end > fixture.fileEnd(id)); // it grew into its room

    // The first save changed the ROM, so the second starts from a fresh identification.
    const EncounterFile again = EncounterFile::identify(file, Path);
    const SpanWrite off{slot, old};
    const auto taken = SaveTransaction::commit(file, again, std::span(&off, 1), SaveTransaction::Pokedex::Rebuild);
    QVERIFY(taken && taken->placement);
    QCOMPARE(taken->outcome, PokedexRebuild::Outcome::Updated);
    // This covers the FAT entry and the room behind the Pokédex too, so shrinking must restore the
    // bytes the growth had used.
    QVERIFY(file.bytes() == fixture.bytes());
}

void tst_PokedexExact::anExtraEncounterEditChangesItsBytesAndItsLists_data() {
    QTest::addColumn<DsGame>("game");
    QTest::addColumn<std::function<void(ExtraEncounters&)>>("edit");
    QTest::addColumn<std::set<int>>("species"); // whose lists change
    using Edit = std::function<void(ExtraEncounters&)>;
    // Each edit replaces one species with 25, so two species change: here 25 gains an area and
    // 415, which held the place, loses one. The lambda is wrapped in Edit because a row's value
    // must have exactly the column's type.
    QTest::newRow("Diamond honey tree") << DsGame::Diamond << Edit([](ExtraEncounters& v) { v.honeyCommon[0] = 25; })
                                        << std::set<int>{25, 415};
    QTest::newRow("Pearl honey tree") << DsGame::Pearl << Edit([](ExtraEncounters& v) { v.honeyUncommon[0] = 25; })
                                      << std::set<int>{25, 267};
    QTest::newRow("Platinum honey tree") << DsGame::Platinum
                                         << Edit([](ExtraEncounters& v) { v.honeyCommon[1] = 25; })
                                         << std::set<int>{25, 420};
    QTest::newRow("Trophy Garden") << DsGame::Diamond << Edit([](ExtraEncounters& v) { v.trophyGarden[0] = 25; })
                                   << std::set<int>{25, 35};
    QTest::newRow("Great Marsh before") << DsGame::Pearl << Edit([](ExtraEncounters& v) { v.marshBefore[0] = 25; })
                                        << std::set<int>{25, 193};
    QTest::newRow("Great Marsh after") << DsGame::Platinum
                                       << Edit([](ExtraEncounters& v) { v.marshAfter[0] = 25; })
                                       << std::set<int>{25, 194};
    QTest::newRow("Feebas") << DsGame::Platinum << Edit([](ExtraEncounters& v) { v.feebas = 25; })
                            << std::set<int>{25, 349};
}

void tst_PokedexExact::anExtraEncounterEditChangesItsBytesAndItsLists() {
    QFETCH(DsGame, game);
    QFETCH(std::function<void(ExtraEncounters&)>, edit);
    QFETCH(std::set<int>, species);
    const FixtureRom fixture = roomyRom(game);
    MemoryFile file(fixture.bytes(), Path);
    const EncounterFile found = EncounterFile::identify(file, Path);
    // Must be read before the commit, or there would be no old lists to compare with.
    const PokedexRebuild::State before = PokedexRebuild::read(file, found);
    const ExtraEncountersFile extra = *ExtraEncountersFile::find(file, found);
    ExtraEncounters after = extra.values();
    edit(after);
    const std::vector<ExtraEncountersFile::Piece> pieces = extra.changes(extra.values(), after);

    // No record is passed, so the changed lists can only come from the encdata_ex pieces.
    const auto result = SaveTransaction::commit(file, found, {}, ExtraEncountersFile::spans(pieces),
                                                SaveTransaction::Pokedex::Rebuild);
    QVERIFY(result && result->placement);
    QCOMPARE(result->outcome, PokedexRebuild::Outcome::Updated);

    // encdata_ex holds the new values, the Pokédex what the rules give for them.
    const EncounterFile reopened = EncounterFile::identify(file, Path);
    QVERIFY(ExtraEncountersFile::find(file, reopened)->values() == after);
    const PokedexRebuild::State now = PokedexRebuild::read(file, reopened);
    // Reading the saved ROM finds nothing left to rebuild.
    QCOMPARE(now.outcome, PokedexRebuild::Outcome::Unchanged);
    const std::vector<std::uint8_t> encounters(
        file.bytes().begin() + static_cast<std::ptrdiff_t>(reopened.archiveStart),
        file.bytes().begin() + static_cast<std::ptrdiff_t>(reopened.archiveStart + reopened.archiveLength));
    // The expected lists are worked out from the saved encounters and the edited values, not taken
    // from the rebuilt lists in the same state.
    QCOMPARE(now.held, FixturePokedex::listsFor(encounters, after));
    QCOMPARE(speciesChanged(before.held, now.held), species);
    // Member 3 comes from the map members, not from the lists, and must pass through the rebuild
    // unchanged.
    QCOMPARE(now.archive->narc().members[3], FixturePokedex::mapMembers()[3]);

    // Every other byte is as it was: outside encdata_ex's pieces, the Pokédex's
    // file and room, and its FAT entry.
    std::vector<std::uint8_t> expected = fixture.bytes();
    for (const ExtraEncountersFile::Piece& piece : pieces) {
        std::copy(piece.bytes.begin(), piece.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(piece.offset));
    }
    std::vector<std::uint8_t> bytes = file.bytes();
    // Equal sizes show that nothing was added at the end, and blank needs them because it uses one
    // index for both vectors.
    QCOMPARE(bytes.size(), expected.size());
    const std::uint16_t id = fixture.fileId(fixture.pokedexPath());
    // Zeroes a range on both sides, so that it can no longer differ.
    const auto blank = [&](std::uint64_t start, std::uint64_t end) {
        for (std::uint64_t at = start; at < end; ++at) {
            bytes[at] = expected[at] = 0;
        }
    };
    // Runs to the start of the next file id, not to the Pokédex's old end, so the room it may grow
    // into is included.
    blank(fixture.fileStart(id), fixture.fileStart(static_cast<std::uint16_t>(id + 1)));
    // A FAT entry is 8 bytes, a start and an end offset: id 5 would cover bytes 40 to 47 of the
    // table. The header is not blanked, so it must be unchanged.
    blank(fixture.fatOffset() + 8u * id, fixture.fatOffset() + 8u * id + 8);
    QVERIFY(bytes == expected);
}

} // namespace fernwick

// The .moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(fernwick::tst_PokedexExact)
#include "tst_PokedexExact.moc"
