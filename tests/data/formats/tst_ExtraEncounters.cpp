// encdata_ex read and written: each game's ROM gives its own values (Diamond's
// honey trees in members 2-4, Pearl's in 5-7, Platinum's in 2-4 and written to
// both); a bare encdata_ex.narc is read by its name and the game given; a file
// of the wrong shape is refused naming what is wrong, and a save on it writes
// nothing; a change gives exactly its bytes, and another writer's change to a
// value the user left stays.
#include "data/files/MemoryFile.h"
#include "data/formats/ExtraEncounters.h"
#include "data/formats/NarcMembers.h"
#include "data/formats/SaveTransaction.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/WriteLog.h"
#include "tests/support/FixturePokedex.h"

#include <QTest>

#include <functional>

// Runs the reader and writer of a game's extra encounters against small fixture images held in
// memory. A read gives a snapshot of values; a test edits a copy, asks for the differences between
// the two as pieces of offset and bytes, and passes those to a plain write or to the transaction
// that saves a whole ROM. Results are judged by reading the image again or by comparing its bytes.
// Each test builds its own fixture, so the tests share no state and can run in any order. The
// metatype declarations let Qt Test carry these types in its data tables.
Q_DECLARE_METATYPE(fernwick::DsGame)
Q_DECLARE_METATYPE(std::function<void(fernwick::ExtraEncounters&)>)
Q_DECLARE_METATYPE(std::function<void(std::vector<std::vector<std::uint8_t>>&)>)
Q_DECLARE_METATYPE(std::vector<std::uint64_t>)

namespace fernwick {

namespace {

const std::filesystem::path Path = "roms/game.nds";
constexpr int Route201 = 140;

using Members = std::vector<std::vector<std::uint8_t>>;

// Splits the fixture's archive into one byte vector per member, so that a test can lengthen,
// shorten or drop a member without touching the archive's headers.
Members membersOf(DsGame game) {
    return NarcMembers::parse(FixturePokedex::encdataEx(game), "encdata_ex.narc", "it").members;
}

// Packs members back into an archive with build, which lays them out from the vectors as they are
// now. A member whose length was changed therefore still gives a readable archive, and what is
// refused is the shape of its contents.
std::vector<std::uint8_t> built(Members members) {
    NarcMembers narc;
    narc.members = std::move(members);
    return narc.build();
}

// Reads four bytes, lowest first: BE 01 00 00 gives 190 + 256 = 446. The top byte is made unsigned
// before its shift because 0x80 or more shifted by 24 does not fit a signed int. A position past
// the end throws from at().
std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::uint64_t at) {
    return static_cast<std::uint32_t>(bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
                                      static_cast<std::uint32_t>(bytes.at(at + 3)) << 24);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class tst_ExtraEncounters : public QObject {
    Q_OBJECT

private slots:
    void eachGameReadsItsOwnValues_data();
    void eachGameReadsItsOwnValues();
    void aBareFileIsReadByItsNameAndTheGameGiven();
    void aChangeGivesExactlyItsBytes_data();
    void aChangeGivesExactlyItsBytes();
    void theReadOnlyMembersCannotBeChanged();
    void anotherWritersChangeStays();
    void piecesOutsideTheSpeciesAreRefused_data();
    void piecesOutsideTheSpeciesAreRefused();
    void wrongShapesAreRefusedAndWriteNothing_data();
    void wrongShapesAreRefusedAndWriteNothing();
};

// The first honey tree differs in all three games, so values taken from another game's members
// would show at once.
void tst_ExtraEncounters::eachGameReadsItsOwnValues_data() {
    QTest::addColumn<DsGame>("game");
    QTest::addColumn<std::uint32_t>("firstHoneyTree");
    QTest::newRow("Diamond") << DsGame::Diamond << 415u;
    QTest::newRow("Pearl") << DsGame::Pearl << 214u;
    QTest::newRow("Platinum") << DsGame::Platinum << 412u;
}

void tst_ExtraEncounters::eachGameReadsItsOwnValues() {
    QFETCH(DsGame, game);
    QFETCH(std::uint32_t, firstHoneyTree);
    const FixtureRom fixture = FixturePokedex::gameRom(game);
    MemoryFile file(fixture.bytes(), Path);
    // No game is passed here: the ROM itself has to tell it, which the next check confirms.
    const ExtraEncountersFile extra = ExtraEncountersFile::read(file, Path, std::nullopt);
    QCOMPARE(extra.game(), game);
    QCOMPARE(extra.start(), std::uint64_t{fixture.fileStart(fixture.fileId(ExtraEncountersFile::RomPath))});
    const ExtraEncounters& values = extra.values();
    // Compares everything with the fixture's own account of its values; the literal numbers after
    // it pin single entries without relying on that account.
    QVERIFY(values == FixturePokedex::extraValues(game));
    QCOMPARE(values.honeyCommon[0], firstHoneyTree);
    QCOMPARE(values.feebas, 349u);
    QCOMPARE(values.marshBefore[0], 193u);
    QCOMPARE(values.marshAfter[0], 194u);
    QCOMPARE(values.trophyGarden[1], 39u);
    // The read-only members, decoded.
    const ExtraEncounters::FeebasTiles tiles = values.tiles();
    // The 22 bytes of this member are a 4-byte count of 2, two 4-byte dimensions and five 2-byte
    // tiles: 4 + 8 + 10.
    QCOMPARE(tiles.mapDimensions, (std::vector<std::uint32_t>{228, 300}));
    QCOMPARE(tiles.tiles, (std::vector<std::uint16_t>{585, 586, 617, 1033, 1658}));
    const std::vector<ExtraEncounters::Coordinate> coords = values.binocularCoords();
    // 36 coordinates of 4 bytes each fill the 144 bytes of the last member.
    QCOMPARE(coords.size(), std::size_t{36});
    QVERIFY((coords[35] == ExtraEncounters::Coordinate{205, 875}));

    // A ROM of the game without encdata_ex.
    const FixtureRom plain(game == DsGame::Platinum ? "CPUE" : game == DsGame::Pearl ? "APAE" : "ADAE");
    MemoryFile none(plain.bytes(), Path);
    const EncounterFile found = EncounterFile::identify(none, Path);
    // The same missing file has two outcomes: find gives an empty result, for callers that can do
    // without it, while read throws.
    QVERIFY(!ExtraEncountersFile::find(none, found));
    const auto error = archiveErrorOf([&] { (void)ExtraEncountersFile::read(none, Path, std::nullopt); });
    // QVERIFY leaves the test when it fails, so the error is not dereferenced when nothing was
    // thrown.
    QVERIFY(error);
    QCOMPARE(error->reason(), std::string("it is a DS ROM, but it holds no arc/encdata_ex.narc."));
}

void tst_ExtraEncounters::aBareFileIsReadByItsNameAndTheGameGiven() {
    // Upper case and a leading folder do not matter to the name check.
    MemoryFile bare(FixturePokedex::encdataEx(DsGame::Pearl), "ENCDATA_EX.NARC");
    QVERIFY(ExtraEncountersFile::read(bare, "mods/ENCDATA_EX.NARC", DsGame::Pearl).values() ==
            FixturePokedex::extraValues(DsGame::Pearl));
    // The same bytes as Diamond's file give Diamond's honey trees.
    QCOMPARE(ExtraEncountersFile::read(bare, "encdata_ex.narc", DsGame::Diamond).values().honeyCommon[0], 415u);

    const auto noGame = archiveErrorOf([&] { (void)ExtraEncountersFile::read(bare, "encdata_ex.narc", std::nullopt); });
    QVERIFY(noGame);
    QVERIFY2(noGame->reason().find("does not say its game") != std::string::npos, noGame->reason().c_str());
    // The bytes and the game are the ones accepted above, and only the path argument differs, so
    // it is that argument which decides.
    const auto otherName = archiveErrorOf([&] { (void)ExtraEncountersFile::read(bare, "zukan.narc", DsGame::Pearl); });
    QVERIFY(otherName);
    QVERIFY2(otherName->reason().find("not one named encdata_ex.narc") != std::string::npos,
             otherName->reason().c_str());

    // A bare file's change goes in alone, and the file reads back as changed.
    const ExtraEncountersFile extra = ExtraEncountersFile::read(bare, "encdata_ex.narc", DsGame::Pearl);
    ExtraEncounters after = extra.values();
    after.marshAfter[31] = 25;
    ExtraEncountersFile::write(bare, extra.changes(extra.values(), after));
    QVERIFY(ExtraEncountersFile::read(bare, "encdata_ex.narc", DsGame::Pearl).values() == after);
}

void tst_ExtraEncounters::aChangeGivesExactlyItsBytes_data() {
    QTest::addColumn<DsGame>("game");
    QTest::addColumn<std::function<void(ExtraEncounters&)>>("edit");
    QTest::addColumn<std::vector<std::uint64_t>>("offsets"); // in the archive's GMIF data: member start + byte
    QTest::addColumn<std::uint32_t>("value");
    // Member starts in the fixture: 0, 4 (Feebas tiles, 22 bytes), 28, 52, 76, 100, 124, 148, 172,
    // 236, 364, 492; of a species that becomes 25 only the bytes that differ change.
    const auto set = [](auto pointer, std::size_t index) {
        // The pointer to member chooses the list and the index its entry. Both are captured by
        // copy because the edit runs long after this helper has returned. The result is wrapped in
        // std::function here since a row's value must have exactly its column's type, which a bare
        // lambda has not.
        return std::function<void(ExtraEncounters&)>([=](ExtraEncounters& values) { (values.*pointer)[index] = 25; });
    };
    // Common honey trees of Diamond are member 2, starting at 28, and entry 1 lies 4 bytes in: 32.
    QTest::newRow("Diamond honey common 1") << DsGame::Diamond << set(&ExtraEncounters::honeyCommon, 1)
                                            << std::vector<std::uint64_t>{28 + 4} << 446u;
    QTest::newRow("Pearl honey rare 5") << DsGame::Pearl << set(&ExtraEncounters::honeyRare, 5)
                                        << std::vector<std::uint64_t>{148 + 20} << 335u;
    // Entry 0 of the uncommon trees is the start of member 3 at 52 and of its twin, member 6, at
    // 124, so one edit has to give two pieces.
    QTest::newRow("Platinum honey uncommon 0, both copies")
        << DsGame::Platinum << set(&ExtraEncounters::honeyUncommon, 0) << std::vector<std::uint64_t>{52, 124} << 268u;
    QTest::newRow("Trophy Garden 15") << DsGame::Diamond << set(&ExtraEncounters::trophyGarden, 15)
                                      << std::vector<std::uint64_t>{172 + 60} << 115u;
    // The two marsh lists lie in the file the other way round from their names: before is member
    // 10 at 364, after is member 9 at 236.
    QTest::newRow("Great Marsh before 0") << DsGame::Pearl << set(&ExtraEncounters::marshBefore, 0)
                                          << std::vector<std::uint64_t>{364} << 193u;
    QTest::newRow("Great Marsh after 31") << DsGame::Platinum << set(&ExtraEncounters::marshAfter, 31)
                                          << std::vector<std::uint64_t>{236 + 124} << 231u;
    QTest::newRow("Feebas") << DsGame::Diamond
                            << std::function<void(ExtraEncounters&)>([](ExtraEncounters& v) { v.feebas = 25; })
                            << std::vector<std::uint64_t>{0} << 349u;
}

void tst_ExtraEncounters::aChangeGivesExactlyItsBytes() {
    QFETCH(DsGame, game);
    QFETCH(std::function<void(ExtraEncounters&)>, edit);
    QFETCH(std::vector<std::uint64_t>, offsets);
    QFETCH(std::uint32_t, value);
    const FixtureRom fixture = FixturePokedex::gameRom(game);
    MemoryFile file(fixture.bytes(), Path);
    const ExtraEncountersFile extra = ExtraEncountersFile::read(file, Path, std::nullopt);
    // GMIF's data: the NARC header, a BTAF of 12 members, an empty BTNF, GMIF's head.
    const std::uint64_t data = extra.start() + 16 + (12 + 8 * 12) + 16 + 8;
    ExtraEncounters after = extra.values();
    edit(after);

    const std::vector<ExtraEncountersFile::Piece> pieces = extra.changes(extra.values(), after);
    std::vector<ExtraEncountersFile::Piece> expected;
    for (const std::uint64_t offset : offsets) {
        // The data starts 148 bytes into the archive, so offset 32 is its byte 180. Checking the
        // old value first shows that the offset in the table really points at the entry being
        // edited.
        QCOMPARE(read32(fixture.bytes(), data + offset), value);
        // 25 is 19 00 00 00. Over 193 (C1 00 00 00) only the first byte differs; over 446 (BE 01
        // 00 00) the first two do. The values in the table stay below 65536, so the upper two
        // bytes are zero before and after.
        expected.push_back({data + offset, value < 256 ? std::vector<std::uint8_t>{25} : std::vector<std::uint8_t>{25, 0}});
    }
    // The comparison includes the order of the pieces, which is by ascending offset for Platinum's
    // two copies.
    QVERIFY(pieces == expected);
    QVERIFY(extra.changes(after, after).empty());
    // Applies the pieces to the values already read, without the file being passed, and has to
    // arrive at the edited copy.
    QVERIFY(extra.with(ExtraEncountersFile::spans(pieces)).values() == after);
}

void tst_ExtraEncounters::theReadOnlyMembersCannotBeChanged() {
    const FixtureRom fixture = FixturePokedex::gameRom(DsGame::Diamond);
    MemoryFile file(fixture.bytes(), Path);
    const ExtraEncountersFile extra = ExtraEncountersFile::read(file, Path, std::nullopt);
    for (const auto member : {&ExtraEncounters::feebasTiles, &ExtraEncounters::binocularCoordinates}) {
        // Starts from a fresh copy so that one member at a time differs. Flipping a bit keeps the
        // length. In the tiles, byte 2 belongs to the count of dimensions, which goes from 2 to
        // 65538, yet the reason given is still that the member must not change.
        ExtraEncounters after = extra.values();
        (after.*member)[2] ^= 1;
        const auto error = archiveErrorOf([&] { (void)extra.changes(extra.values(), after); });
        QVERIFY(error);
        QVERIFY2(error->reason().find("kept as they are") != std::string::npos, error->reason().c_str());
    }
}

void tst_ExtraEncounters::anotherWritersChangeStays() {
    const FixtureRom fixture = FixturePokedex::gameRom(DsGame::Platinum);
    MemoryFile file(fixture.bytes(), Path);
    const EncounterFile found = EncounterFile::identify(file, Path);
    const ExtraEncountersFile opened = ExtraEncountersFile::read(file, Path, std::nullopt);
    const ExtraEncounters before = opened.values();

    // Another program puts Pikachu in the Trophy Garden after the file was read.
    ExtraEncounters theirs = before;
    theirs.trophyGarden[3] = 25;
    // Writes straight to the file, so what was opened earlier keeps its old values and knows
    // nothing of this change.
    for (const ExtraEncountersFile::Piece& piece : opened.changes(before, theirs)) {
        file.writeAt(piece.offset, piece.bytes);
    }
    // The user, from what was read, changes a honey tree.
    ExtraEncounters mine = before;
    mine.honeyCommon[2] = 133;
    // Both sides of this comparison hold the old Trophy Garden entry, so no piece touches it.
    // Comparing with anything but the values first read could put the stale entry back over the
    // other program's.
    const std::vector<ExtraEncountersFile::Piece> pieces = opened.changes(before, mine);
    const std::vector<SpanWrite> spans = ExtraEncountersFile::spans(pieces);
    (void)SaveTransaction::commit(file, found, {}, spans, SaveTransaction::Pokedex::Rebuild);

    // Reads from the file again, since the object opened earlier still describes the state before
    // both changes.
    const ExtraEncounters now = ExtraEncountersFile::read(file, Path, std::nullopt).values();
    QCOMPARE(now.trophyGarden[3], 25u);
    QCOMPARE(now.honeyCommon[2], 133u);
    // Whole equality with the two edits combined shows that no other value moved.
    ExtraEncounters both = mine;
    both.trophyGarden[3] = 25;
    QVERIFY(now == both);
    // The Pokédex shows both changes.
    const PokedexRebuild::State state = PokedexRebuild::read(file, EncounterFile::identify(file, Path));
    // Unchanged means that a rebuild from the present encounters finds nothing to alter, so the
    // save itself already brought the lists up to date.
    QCOMPARE(state.outcome, PokedexRebuild::Outcome::Unchanged);
    QCOMPARE(state.held.of(PokedexCategory::DungeonSpecialNational, 25), PokedexAreas::AreaList{14});
    QCOMPARE(state.held.of(PokedexCategory::DungeonSpecial, 133), PokedexAreas::AreaList{21});
}

void tst_ExtraEncounters::piecesOutsideTheSpeciesAreRefused_data() {
    QTest::addColumn<std::uint64_t>("offset"); // from encdata_ex's first byte
    QTest::addColumn<std::uint64_t>("length");
    QTest::addColumn<bool>("held");
    // GMIF's data starts at byte 148; Feebas at 148, the tiles at 152, the
    // honey trees from 176, the coordinates at 640 up to 784.
    QTest::newRow("the NARC header") << std::uint64_t{8} << std::uint64_t{1} << false;
    QTest::newRow("the BTAF") << std::uint64_t{40} << std::uint64_t{4} << false;
    QTest::newRow("Feebas") << std::uint64_t{148} << std::uint64_t{4} << true;
    // Bytes 150 to 153 begin inside Feebas but run over into the tiles at 152; a piece must lie
    // wholly within the species.
    QTest::newRow("Feebas and the tiles") << std::uint64_t{150} << std::uint64_t{4} << false;
    QTest::newRow("the tiles") << std::uint64_t{160} << std::uint64_t{2} << false;
    // Ends exactly at 200, where the next member begins, and so is still held.
    QTest::newRow("a honey tree") << std::uint64_t{176 + 20} << std::uint64_t{4} << true;
    // Bytes 198 to 201 cross the boundary at 200. Both sides are honey trees, but a piece may not
    // span two members.
    QTest::newRow("across two members") << std::uint64_t{176 + 22} << std::uint64_t{4} << false;
    QTest::newRow("the coordinates") << std::uint64_t{700} << std::uint64_t{2} << false;
    // The archive is 784 bytes long, so its last byte is 783 and this one is already outside.
    QTest::newRow("past the end") << std::uint64_t{784} << std::uint64_t{1} << false;
}

void tst_ExtraEncounters::piecesOutsideTheSpeciesAreRefused() {
    QFETCH(std::uint64_t, offset);
    QFETCH(std::uint64_t, length);
    QFETCH(bool, held);
    const FixtureRom fixture = FixturePokedex::gameRom(DsGame::Diamond);
    MemoryFile memory(fixture.bytes(), Path);
    // Stands between the code and the image and records write calls, so even a write that leaves
    // the bytes the same would be noticed.
    WriteLog file(memory);
    const EncounterFile found = EncounterFile::identify(file, Path);
    const ExtraEncountersFile extra = *ExtraEncountersFile::find(file, found);
    QCOMPARE(extra.length(), std::uint64_t{784});
    // The contents are plain zeros because the place and length alone decide whether a piece is
    // held.
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length), 0);
    const SpanWrite piece{extra.start() + offset, bytes};
    QCOMPARE(extra.holds(std::span(&piece, 1)), held);
    // Rows that are held end here; going on would save their zeros instead of testing a refusal.
    if (held) {
        return;
    }
    // With no record writes and the Pokédex left alone, the refusal can come only from the piece
    // itself.
    const auto error = archiveErrorOf([&] {
        (void)SaveTransaction::commit(file, found, {}, std::span(&piece, 1), SaveTransaction::Pokedex::Leave);
    });
    QVERIFY(error);
    QVERIFY2(error->reason().starts_with("a write of the extra encounters would reach past the species of its "
                                         "arc/encdata_ex.narc"),
             error->reason().c_str());
    QVERIFY(file.calls.empty());
    QVERIFY(memory.bytes() == fixture.bytes());
}

void tst_ExtraEncounters::wrongShapesAreRefusedAndWriteNothing_data() {
    QTest::addColumn<std::function<void(Members&)>>("breakage");
    // Holds only the beginning of the expected reason, which is compared with startsWith.
    QTest::addColumn<QString>("reason");
    using Break = std::function<void(Members&)>;
    QTest::newRow("11 members") << Break([](Members& m) { m.pop_back(); }) << "it holds 11 members, not 12";
    QTest::newRow("13 members") << Break([](Members& m) { m.push_back({}); }) << "it holds 13 members, not 12";
    QTest::newRow("Feebas of 8 bytes") << Break([](Members& m) { m[0].resize(8); })
                                       << "member 0 is 8 bytes long, not 4";
    // Member 6 belongs to Pearl, while the file is opened as Diamond's: members the game does not
    // use are checked too. 20 bytes would be five whole entries, but the length has to be exactly
    // 24.
    QTest::newRow("a honey tree short") << Break([](Members& m) { m[6].resize(20); })
                                        << "member 6 is 20 bytes long, not 24";
    QTest::newRow("the Great Marsh long") << Break([](Members& m) { m[9].resize(132); })
                                          << "member 9 is 132 bytes long, not 128";
    QTest::newRow("35 coordinates") << Break([](Members& m) { m[11].resize(140); })
                                    << "member 11 is 140 bytes long, not 144";
    // After the count and two dimensions, 12 bytes, 11 are left, which is no whole number of
    // 2-byte tiles.
    QTest::newRow("tiles of an odd length") << Break([](Members& m) { m[1].push_back(0); })
                                            << "member 1 (the Feebas tiles) is 23 bytes long, which 2 map dimensions";
    // Nine dimensions would need 4 + 36 = 40 bytes, more than the 22 there are.
    QTest::newRow("more dimensions than bytes") << Break([](Members& m) { m[1][0] = 9; })
                                                << "member 1 (the Feebas tiles) is 22 bytes long, which 9 map";
    QTest::newRow("no count of dimensions") << Break([](Members& m) { m[1].resize(3); })
                                            << "member 1 (the Feebas tiles) is 3 bytes long, too short";
}

void tst_ExtraEncounters::wrongShapesAreRefusedAndWriteNothing() {
    QFETCH(std::function<void(Members&)>, breakage);
    QFETCH(QString, reason);
    Members members = membersOf(DsGame::Diamond);
    breakage(members);
    FixturePokedexFiles files;
    files.encdataEx = built(members);
    const FixtureRom fixture = FixturePokedex::diamondRom(FixtureArchive().bytes(), files);
    MemoryFile memory(fixture.bytes(), Path);
    WriteLog file(memory);

    const auto read = archiveErrorOf([&] { (void)ExtraEncountersFile::read(file, Path, std::nullopt); });
    QVERIFY(read);
    const QString said = QString::fromStdString(read->reason());
    QVERIFY2(said.startsWith("its arc/encdata_ex.narc is not the extra encounters' file of Diamond: " + reason), qPrintable(said));

    // A record save that rebuilds the Pokédex, and one that writes encdata_ex: refused, nothing written.
    const EncounterFile found = EncounterFile::identify(file, Path);
    const std::array<std::uint8_t, 1> rate{7};
    // A one-byte change to an encounter record, at 1516 + 424 * 140 = 60876, that does not touch
    // encdata_ex. It is refused all the same, because rebuilding the Pokédex depends on the extra
    // encounters.
    const SpanWrite record{found.recordOffset(1516 + 424 * Route201), rate};
    const auto save = archiveErrorOf(
        [&] { (void)SaveTransaction::commit(file, found, std::span(&record, 1), SaveTransaction::Pokedex::Rebuild); });
    QVERIFY(save);
    QVERIFY2(QString::fromStdString(save->reason()).startsWith("its arc/encdata_ex.narc is not"), save->reason().c_str());
    // In a file of the right shape, byte 200 is where member 3 starts (148 + 52), a place that may
    // be written. Here the shape has to stop it.
    const SpanWrite extra{fixture.fileStart(fixture.fileId(ExtraEncountersFile::RomPath)) + 200, rate};
    QVERIFY(archiveErrorOf([&] {
        (void)SaveTransaction::commit(file, found, {}, std::span(&extra, 1), SaveTransaction::Pokedex::Leave);
    }));
    // Checked once at the end, so it covers the read and both saves.
    QVERIFY(file.calls.empty());
    QVERIFY(memory.bytes() == fixture.bytes());
}

} // namespace fernwick

// Makes a main without a GUI application. The moc file has to be included after the class because
// the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(fernwick::tst_ExtraEncounters)
#include "tst_ExtraEncounters.moc"
