// A save of records with the ROM's Pokédex as one transaction: Pikachu put on
// Route 201 goes into the file with the rebuilt Pokédex's bytes that differ in place, or
// with the FAT entry and header that name it at the end of the ROM, in one
// write of several pieces and one flush; a rebuild with no room, a Pokédex that
// cannot be read and a piece outside the archive write nothing; a save that
// leaves the Pokédex, and one of a bare archive, write the record alone; a
// save of records and encdata_ex goes in one write with the Pokédex rebuilt
// from both.
#include "data/files/MemoryFile.h"
#include "data/formats/SaveTransaction.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/ChangedRuns.h"
#include "tests/data/WriteLog.h"
#include "tests/support/FixturePokedex.h"

#include <QTest>

namespace fernwick {

namespace {

// Index of the record in the archive, counted from 0: its block starts at byte 1516 + 424 * 140 =
// 60876 of the archive.
constexpr int Route201 = 140;
constexpr std::uint8_t Pikachu = 25;
const std::filesystem::path Path = "roms/diamond.nds";
// The species as two bytes, low byte first. The array has static storage, so its bytes outlive the
// SpanWrites made from it.
const std::array<std::uint8_t, 2> PikachuWord{Pikachu, 0};

// Walking slot 0 of Route 201 as a save writes it.
SpanWrite pikachuOnRoute201(const EncounterFile& found) {
    // recordOffset turns a place in the archive into one in the file, so the same call serves a
    // ROM and a bare archive. The species of walking slot 0 lies 8 bytes into the record, at 60876
    // + 8 = 60884 of the archive.
    return {found.recordOffset(1516 + 424 * Route201) + 8, PikachuWord};
}

// Writes a range in the notation of WriteLog's calls, so that expected strings can be compared
// with them exactly: piece(0, 352) gives "0+352".
std::string piece(std::uint64_t offset, std::uint64_t length) {
    return std::to_string(offset) + "+" + std::to_string(length);
}

// With noRoom the rebuilt Pokédex cannot grow where it lies and has to move to the end of the ROM;
// without it, it is rebuilt in place.
FixtureRom rom(bool noRoom) {
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = noRoom;
    return FixturePokedex::diamondRom(FixtureArchive().bytes(), files);
}

} // namespace

class tst_SaveTransaction : public QObject {
    Q_OBJECT

private slots:
    void theRecordsAndThePokedexGoInOneWrite_data();
    void theRecordsAndThePokedexGoInOneWrite();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void withoutAPokedexTheRecordGoesAlone();
    void recordsAndExtraEncountersGoInOneWriteWithThePokedex();
};

void tst_SaveTransaction::theRecordsAndThePokedexGoInOneWrite_data() {
    // One flag serves as input and expectation: it is passed to rom() as noRoom and compared with
    // placement->moved.
    QTest::addColumn<bool>("moves");
    QTest::newRow("in place") << false;
    QTest::newRow("moved to the end") << true;
}

void tst_SaveTransaction::theRecordsAndThePokedexGoInOneWrite() {
    QFETCH(bool, moves);
    const FixtureRom fixture = rom(moves);
    const std::uint16_t id = fixture.fileId(fixture.pokedexPath());
    MemoryFile memory(fixture.bytes(), Path);
    // commit writes through the log into memory, while fixture.bytes() keeps the ROM as it was
    // before the save.
    WriteLog file(memory);
    const EncounterFile found = EncounterFile::identify(file, Path);
    const SpanWrite record = pikachuOnRoute201(found);

    const std::optional<PokedexRebuild::Result> result =
        SaveTransaction::commit(file, found, std::span(&record, 1), SaveTransaction::Pokedex::Rebuild);

    // QVERIFY leaves the test on failure, so the lines below can dereference result and placement.
    QVERIFY(result && result->placement);
    QCOMPARE(result->outcome, PokedexRebuild::Outcome::Updated);
    QCOMPARE(result->placement->moved, moves);
    const FileRange range = result->placement->range;
    // A FAT entry takes 8 bytes, so the entry of file id starts 8 * id bytes into the table.
    const std::string entry = piece(fixture.fatOffset() + 8u * id, 8);
    const std::string recordPiece = piece(record.offset, 2);
    if (moves) {
        const std::uint64_t end = fixture.bytes().size();
        // The new copy is written and flushed while the FAT still names the old one, so a failure
        // there leaves the old Pokédex in use. Then the 8-byte entry, the 352-byte header and the
        // record go together. The first piece is counted from the old end of the ROM, so it takes
        // in any gap before range.start.
        QCOMPARE(file.calls, (std::vector<std::string>{"write " + piece(end, range.end - end), "flush",
                                                        "together " + entry + " 0+352 " + recordPiece, "flush"}));
    } else {
        // In place: only the archive's bytes and the FAT entry's that differ.
        QCOMPARE(range.start, std::uint64_t{fixture.fileStart(id)});
        // The expected runs come from comparing the ROM before and after the save, so they follow
        // whatever the rebuild changed.
        const std::string archive = logged(changedRuns(fixture.bytes(), memory.bytes(), range.start, range.end));
        const std::uint64_t entryAt = fixture.fatOffset() + 8u * id;
        const std::string entryRuns = logged(changedRuns(fixture.bytes(), memory.bytes(), entryAt, entryAt + 8));
        // Without this, a save that changed neither range would be compared with a string of
        // blanks. The archive's start stays put, so the entry differs in the half that holds its
        // end.
        QVERIFY(!archive.empty() && !entryRuns.empty());
        QCOMPARE(file.calls, (std::vector<std::string>{"together " + archive + " " + entryRuns + " " + recordPiece,
                                                        "flush"}));
    }
    // The ROM opens with the record saved and a Pokédex that matches it.
    const EncounterFile reopened = EncounterFile::identify(memory, Path);
    // Byte 8 is the low byte of walking slot 0's species, the place pikachuOnRoute201 writes to.
    QCOMPARE(reopened.readRecord(memory, 1516 + 424 * Route201)[8], Pikachu);
    // Unchanged means that a rebuild from the saved records gives the lists the ROM already holds.
    QCOMPARE(PokedexRebuild::read(memory, reopened).outcome, PokedexRebuild::Outcome::Unchanged);
}

void tst_SaveTransaction::refusalsWriteNothing_data() {
    // The key that refusalsWriteNothing looks for to decide which part to break.
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<bool>("pokedex"); // refused as the Pokédex's part (PokedexNotRebuilt)
    QTest::addColumn<QString>("reason");
    QTest::newRow("no room for the rebuilt Pokédex")
        << "capacity" << true << "capacity of 262144 bytes leaves";
    QTest::newRow("a Pokédex archive that is not one")
        << "pokedex" << true << "its application/zukanlist/zkn_data/zukan_enc_diamond.narc is not a NARC archive";
    QTest::newRow("a piece before the archive")
        << "piece" << false << "would leave the encounter archive";
}

void tst_SaveTransaction::refusalsWriteNothing() {
    QFETCH(QString, breakage);
    QFETCH(bool, pokedex);
    QFETCH(QString, reason);
    // The archive has to move in this ROM, which is what makes the capacity matter in the first
    // row.
    FixtureRom fixture = rom(true);
    if (breakage == "capacity") {
        fixture.setCapacity(1); // 256 KiB: less than the moved archive needs
    }
    // A copy, so that it can be broken before the file is made from it and serve as the expected
    // content at the end.
    std::vector<std::uint8_t> bytes = fixture.bytes();
    if (breakage == "pokedex") {
        bytes.at(fixture.fileStart(fixture.fileId(fixture.pokedexPath()))) = 'X'; // "XARC"
    }
    MemoryFile memory(bytes, Path);
    WriteLog file(memory);
    const EncounterFile found = EncounterFile::identify(file, Path);
    SpanWrite record = pikachuOnRoute201(found);
    if (breakage == "piece") {
        // The two-byte piece now straddles the archive's start: its first byte lies before it, its
        // second on it.
        record.offset = found.archiveStart - 1;
    }

    // The inner catch notes the exact type of the error, then rethrows the same exception for
    // archiveErrorOf to collect.
    bool notRebuilt = false;
    const auto error = archiveErrorOf([&] {
        try {
            (void)SaveTransaction::commit(file, found, std::span(&record, 1), SaveTransaction::Pokedex::Rebuild);
        } catch (const SaveTransaction::PokedexNotRebuilt&) {
            notRebuilt = true;
            throw;
        }
    });
    QVERIFY(error);
    QVERIFY2(QString::fromStdString(error->reason()).contains(reason), error->reason().c_str());
    QCOMPARE(notRebuilt, pokedex);
    // The error's own claim is checked against the log and the bytes: a caller relies on it to
    // know that the file is as it was.
    QVERIFY(!error->mayHaveWritten());
    QVERIFY(file.calls.empty());
    QVERIFY(memory.bytes() == bytes);
}

void tst_SaveTransaction::withoutAPokedexTheRecordGoesAlone() {
    const FixtureRom fixture = rom(true);
    MemoryFile romFile(fixture.bytes(), Path);
    MemoryFile bareFile(FixtureArchive().bytes(), "d_enc_data.narc");
    struct Case {
        // A reference, because the initializer list copies its Cases: a copy still names the same
        // file, whose bytes are read after the save.
        MemoryFile& memory;
        std::filesystem::path path;
        SaveTransaction::Pokedex pokedex;
        // Empty when commit returns no result, as when the Pokédex is left; a bare archive does
        // return one, with the outcome BareArchive.
        std::optional<PokedexRebuild::Outcome> outcome;
    };
    for (const Case& each : {Case{romFile, Path, SaveTransaction::Pokedex::Leave, std::nullopt},
                             Case{bareFile, "d_enc_data.narc", SaveTransaction::Pokedex::Rebuild, PokedexRebuild::Outcome::BareArchive}}) {
        WriteLog file(each.memory);
        const EncounterFile found = EncounterFile::identify(file, each.path);
        // Copied before commit, which changes the file's bytes.
        const std::vector<std::uint8_t> before = each.memory.bytes();
        const SpanWrite record = pikachuOnRoute201(found);
        const std::optional<PokedexRebuild::Result> result =
            SaveTransaction::commit(file, found, std::span(&record, 1), each.pokedex);
        QCOMPARE(result.has_value(), each.outcome.has_value());
        if (result) {
            QCOMPARE(result->outcome, *each.outcome);
        }
        // A single piece goes out as a plain "write", not as "together".
        QCOMPARE(file.calls, (std::vector<std::string>{"write " + piece(record.offset, 2), "flush"}));
        // The expected file is the old one with two bytes replaced, so a stray change elsewhere
        // fails too.
        std::vector<std::uint8_t> expected = before;
        expected[record.offset] = Pikachu;
        expected[record.offset + 1] = 0;
        QVERIFY(each.memory.bytes() == expected);
    }
}

void tst_SaveTransaction::recordsAndExtraEncountersGoInOneWriteWithThePokedex() {
    const FixtureRom fixture = rom(false);
    const std::uint16_t id = fixture.fileId(fixture.pokedexPath());
    MemoryFile memory(fixture.bytes(), Path);
    WriteLog file(memory);
    const EncounterFile found = EncounterFile::identify(file, Path);
    const SpanWrite record = pikachuOnRoute201(found);
    // Eevee (133) on a common honey tree, in the same save.
    const ExtraEncountersFile extra = *ExtraEncountersFile::find(file, found);
    ExtraEncounters after = extra.values();
    after.honeyCommon[2] = 133;
    // Kept in a local through commit, which is given spans of these pieces, and read again for the
    // expected log.
    const std::vector<ExtraEncountersFile::Piece> pieces = extra.changes(extra.values(), after);
    QCOMPARE(pieces.size(), std::size_t{1});
    // Starts the log afresh, so that it holds the calls of commit alone.
    file.calls.clear();

    const std::optional<PokedexRebuild::Result> result = SaveTransaction::commit(
        file, found, std::span(&record, 1), ExtraEncountersFile::spans(pieces), SaveTransaction::Pokedex::Rebuild);
    QVERIFY(result && result->placement);
    QCOMPARE(result->outcome, PokedexRebuild::Outcome::Updated);
    const FileRange range = result->placement->range;
    const std::uint64_t entryAt = fixture.fatOffset() + 8u * id;
    // The order counts, as the log is one string: the archive's runs, the FAT entry's, the record,
    // then the piece of encdata_ex.
    QCOMPARE(file.calls, (std::vector<std::string>{"together " +
                                                       logged(changedRuns(fixture.bytes(), memory.bytes(),
                                                                          range.start, range.end)) +
                                                       " " +
                                                       logged(changedRuns(fixture.bytes(), memory.bytes(), entryAt,
                                                                          entryAt + 8)) +
                                                       " " + piece(record.offset, 2) + " " +
                                                       piece(pieces[0].offset, pieces[0].bytes.size()),
                                                   "flush"}));
    // The Pokédex shows both: Pikachu on Route 201 and Eevee at the honey trees.
    const PokedexRebuild::State state = PokedexRebuild::read(memory, EncounterFile::identify(memory, Path));
    QCOMPARE(state.outcome, PokedexRebuild::Outcome::Unchanged);
    // Whole lists are compared: field area 12 is Route 201, and dungeon area 21 is one of the
    // honey trees' areas.
    QCOMPARE(state.held.of(PokedexCategory::FieldMorning, Pikachu), PokedexAreas::AreaList{12});
    QCOMPARE(state.held.of(PokedexCategory::DungeonSpecial, 133), PokedexAreas::AreaList{21});
    // Comparing the whole struct shows that the other extra encounters survived the save.
    QVERIFY(state.extra && state.extra->values() == after);
}

} // namespace fernwick

// No GUI application is needed. The moc file is included below because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(fernwick::tst_SaveTransaction)
#include "tst_SaveTransaction.moc"
