// A save with its Pokédex rebuild is one transaction, safe against a kill at
// any moment: a child process puts one more species on the routes and saves
// the record and the rebuilt Pokédex together, again and again, each rebuild
// longer than the last; with no room after the archive each one moves to the
// end, with room enough each one is written in place; or, with no room, it puts
// one species on and takes it off again, so that the archive moves to the end
// and goes back into its own room, again and again. The child is killed at
// random moments. Each time the ROM opens again (finishing a write its journal
// holds, as every opening does) with a valid header whose used ROM size covers
// the Pokédex, its records and its Pokédex are in step: the old records with the
// old Pokédex or the new with the new; and every other file is as it was. With
// the species off, the ROM is the original up to its old length.
#include "data/files/ArchiveError.h"
#include "data/files/MemoryFile.h"
#include "data/files/WriteJournal.h"
#include "data/formats/NdsRom.h"
#include "data/formats/PokedexRebuild.h"
#include "data/formats/SaveTransaction.h"
#include "data/record/RouteBlockLayout.h"
#include "tests/support/FixturePokedex.h"
#include "tests/support/KillHarness.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <QTest>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace fernwick;

namespace {

// Moves: the kills of a manual audit; in place, where the file's own journaled
// write is shown by its own tests, fewer.
constexpr int MoveKills = 200;
constexpr int InPlaceKills = 100;

enum class Saves {
    Moving,      // each rebuild moves the archive to the end
    InPlace,     // each is written where the archive lies
    BackAndForth // one species on, moving the archive, and off, bringing it back
};
constexpr std::uint32_t FirstSpecies = 200;

// The k-th species put on the routes goes into grass slot k % 12 of the k / 12-th
// record a map uses, each a species no record held.
struct Place {
    int row;
    std::size_t offset; // of the species word within the record
};

std::vector<Place> places() {
    std::vector<Place> found;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (RouteTable::diamondPearlMap(row).empty()) {
            continue;
        }
        for (int slot = 0; slot < 12; ++slot) {
            const int field = RouteBlockLayout::fieldIndexOf({ControlArray::cboPokeAll, slot});
            found.push_back({row, static_cast<std::size_t>(
                                      RouteBlockLayout::fields()[static_cast<std::size_t>(field)].relativeOffset)});
        }
    }
    return found;
}

std::vector<std::uint8_t> zeroRecords() {
    std::vector<std::uint8_t> bytes = FixtureArchive().bytes();
    std::fill(bytes.begin() + 1516, bytes.end(), 0);
    return bytes;
}

// A rebuild that did not move the archive as the row's saves must.
struct WrongPlacement {};

#ifndef _WIN32
// Species after species, the first `count` of them, each saved with its
// Pokédex in one transaction.
void placeSpecies(const std::filesystem::path& path, Saves saves, std::size_t count) {
    {
        const std::vector<Place> all = places();
        const std::unique_ptr<OpenFile> file = FileAccess::system().open(path, FileAccess::Mode::ReadWrite);
        EncounterFile found = EncounterFile::identify(*file, path);
        const bool backAndForth = saves == Saves::BackAndForth;
        for (std::size_t k = 0; k < std::min(count, all.size()); ++k) {
            // Back and forth: the first place, its species on at even steps and off at odd ones.
            const bool off = backAndForth && k % 2 == 1;
            const auto species = static_cast<std::uint16_t>(off ? 0 : FirstSpecies + k);
            const Place& place = all[backAndForth ? 0 : k];
            const std::array<std::uint8_t, 2> word{static_cast<std::uint8_t>(species),
                                                   static_cast<std::uint8_t>(species >> 8)};
            const SpanWrite piece{found.recordOffset(RouteTable::blockOffset(place.row)) + place.offset, word};
            const std::optional<PokedexRebuild::Result> result =
                SaveTransaction::commit(*file, found, std::span(&piece, 1), SaveTransaction::Pokedex::Rebuild);
            // Every rebuild here must move the archive, or none, or go back and forth.
            const bool moved = result && result->placement && result->placement->moved;
            const bool returned = result && result->placement && result->placement->returned;
            if (!result || !result->placement || moved != (saves == Saves::Moving || (backAndForth && !off)) ||
                returned != off) {
                throw WrongPlacement();
            }
            found = EncounterFile::identify(*file, path);
        }
    }
}

// The child: species after species until it is killed.
[[noreturn]] void placeSpeciesUntilKilled(const std::filesystem::path& path, Saves saves) {
    try {
        placeSpecies(path, saves, places().size());
    } catch (const WrongPlacement&) {
        _exit(4);
    } catch (...) {
        _exit(3);
    }
    _exit(5);
}
#endif

} // namespace

Q_DECLARE_METATYPE(Saves)

class tst_PokedexCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void killedSavesLeaveRecordsAndPokedexInStep_data();
    void killedSavesLeaveRecordsAndPokedexInStep();
};

void tst_PokedexCrashSafety::killedSavesLeaveRecordsAndPokedexInStep_data() {
    QTest::addColumn<Saves>("saves");
    QTest::addColumn<int>("kills");
    QTest::newRow("moved to the end") << Saves::Moving << MoveKills;
    QTest::newRow("in place") << Saves::InPlace << InPlaceKills;
    QTest::newRow("moved to the end and back") << Saves::BackAndForth << MoveKills;
}

void tst_PokedexCrashSafety::killedSavesLeaveRecordsAndPokedexInStep() {
    QFETCH(Saves, saves);
    QFETCH(int, kills);
    const bool moves = saves != Saves::InPlace;
#ifdef _WIN32
    QSKIP("Killing a process at a random moment is shown with fork and SIGKILL.");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path path = dir.filePath("diamond.nds").toStdString();
    FixturePokedexFiles files;
    // With room: 256 KiB after the archive, more than a child's rebuilds add.
    files.noRoomAfterPokedex = moves;
    files.roomAfterPokedex = moves ? 0 : 256 * 1024;
    const FixtureRom original = FixturePokedex::diamondRom(zeroRecords(), files);
    const std::uint16_t pokedexId = original.fileId(original.pokedexPath());
    const std::uint16_t encountersId = original.fileId(FixtureRom::DiamondPath);
    const std::vector<Place> all = places();

    // Each child starts from the ROM as it was: the old file is the Pokédex of
    // no species, the new one any rebuild after it.
    const auto prepare = [&] {
        std::filesystem::remove(WriteJournal::pathOf(path));
        original.writeTo(path);
    };
    // The kills fall anywhere in a child's first three saves, however long a
    // save takes in this build and on this machine: about a third of them
    // before the first save is whole.
    std::chrono::microseconds firstSaves{0};
    constexpr int Timed = 3;
    for (int i = 0; i < Timed; ++i) {
        prepare();
        const auto started = std::chrono::steady_clock::now();
        placeSpecies(path, saves, 1);
        firstSaves += std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    }
    KillHarness harness({.kills = kills, .seed = 20261225, .latest = 3 * firstSaves / Timed});
    const auto inspect = [&](int kill) {
        const QString at = QString("after kill %1: ").arg(kill);
        // Opened for editing, as the program opens it to write, which finishes a write its journal holds.
        try {
            (void)FileAccess::system().open(path, FileAccess::Mode::ReadWrite);
        } catch (const ArchiveError& error) {
            QFAIL(qPrintable(at + QString::fromStdString(error.reason())));
        }
        MemoryFile file(FixtureArchive::readFile(path), "diamond.nds");
        std::optional<PokedexRebuild::State> state;
        FileRange pokedex;
        std::uint32_t usedRomSize = 0;
        try {
            const EncounterFile found = EncounterFile::identify(file, "diamond.nds");
            state = PokedexRebuild::read(file, found);
            const NdsRom rom = NdsRom::read(file, "diamond.nds");
            pokedex = rom.fileRange(file, pokedexId);
            usedRomSize = rom.header().usedRomSize;
        } catch (const ArchiveError& error) {
            QFAIL(qPrintable(at + QString::fromStdString(error.reason())));
        }
        QVERIFY2(usedRomSize >= pokedex.end,
                 qPrintable(at + QString("the used ROM size %1 ends before the Pokédex, at %2").arg(usedRomSize).arg(pokedex.end)));
        const auto start = static_cast<std::ptrdiff_t>(original.fileStart(encountersId));
        const std::vector<std::uint8_t> encounters(
            file.bytes().begin() + start,
            file.bytes().begin() + start + static_cast<std::ptrdiff_t>(FixtureArchive::FileLength));
        // The species the records hold now: the first `placed` of the sequence.
        // A species word is placed when either byte is (256 has a low byte of 0).
        const auto wordAt = [&](std::size_t k) {
            const std::size_t at = static_cast<std::size_t>(RouteTable::blockOffset(all[k].row)) + all[k].offset;
            return encounters[at] | encounters[at + 1] << 8;
        };
        std::size_t placed = 0;
        while (placed < all.size() && wordAt(placed) != 0) {
            ++placed;
        }
        QVERIFY2(state->held == FixturePokedex::listsFor(encounters),
                 qPrintable(at + QString("the Pokédex is not the one of the records (%1 species placed)").arg(placed)));
        bool rebuilt = false;
        if (saves == Saves::BackAndForth) {
            // The first move lengthened the file. With the species off, the
            // archive is in its own room, or a move past the end is not named
            // yet: the ROM is the original up to its length.
            rebuilt = file.bytes().size() > original.bytes().size();
            if (placed == 0) {
                QVERIFY2(std::equal(original.bytes().begin(), original.bytes().end(), file.bytes().begin()),
                         qPrintable(at + "with the species off, the ROM is not the original up to its length"));
            }
        } else {
            rebuilt = state->held != FixturePokedex::listsFor(zeroRecords());
        }

        // Every other file lies where it lay and holds its bytes.
        for (std::uint16_t id = 0; id < original.fileCount(); ++id) {
            if (id == pokedexId || id == encountersId) {
                continue;
            }
            const std::size_t entry = original.fatOffset() + 8u * id;
            QVERIFY2(std::equal(original.bytes().begin() + static_cast<std::ptrdiff_t>(entry),
                                original.bytes().begin() + static_cast<std::ptrdiff_t>(entry + 8),
                                file.bytes().begin() + static_cast<std::ptrdiff_t>(entry)),
                     qPrintable(at + QString("the FAT entry of file %1 changed").arg(id)));
            QVERIFY2(std::equal(original.bytes().begin() + original.fileStart(id),
                                original.bytes().begin() + original.fileEnd(id),
                                file.bytes().begin() + original.fileStart(id)),
                     qPrintable(at + QString("file %1 changed").arg(id)));
        }
        harness.held(rebuilt ? KillHarness::Held::New : KillHarness::Held::Old);
    };
    if (!harness.run([&] { placeSpeciesUntilKilled(path, saves); }, inspect, prepare)) {
        return;
    }
    // The kills fell during the rebuilds, not only before the first.
    const int rebuilt = harness.seen(KillHarness::Held::New);
    QVERIFY2(rebuilt > kills / 3, qPrintable(QString("only %1 kills came after a rebuild").arg(rebuilt)));
#endif
}

QTEST_GUILESS_MAIN(tst_PokedexCrashSafety)
#include "tst_PokedexCrashSafety.moc"
