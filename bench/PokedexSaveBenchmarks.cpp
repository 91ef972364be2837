#include "bench/PokedexSaveBenchmarks.h"

#include "bench/BareFileAccess.h"
#include "bench/BenchRun.h"
#include "bench/MeasuredSaves.h"
#include "bench/OpenedWindow.h"
#include "data/game/SpeciesTable.h"
#include "tests/support/FixturePokedex.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/StatusMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fernwick {

namespace {

constexpr int Route201 = 140; // a route of the Pokédex's field areas
constexpr ControlRef FirstGrass{ControlArray::cboPokeAll, 0};
constexpr SpeciesNumber Pikachu = 25;
// Runs of changed bytes closer than this are written as one.
constexpr std::size_t Sector = 512;

struct Run {
    std::uint64_t offset;
    std::vector<std::uint8_t> bytes;
};

// The ROM, with Route 201's first grass species in its second slot as well:
// Pikachu in the first slot adds to the lists, and the first species back
// takes Pikachu out again, so that every save rewrites the Pokédex. Room after
// the Pokédex archive keeps it where it lies when it grows.
class PokedexRom {
public:
    PokedexRom() {
        FixtureArchive archive = FixtureArchive::withSavableValues(1);
        first_ = static_cast<SpeciesNumber>(archive.field(Route201, FirstGrass));
        archive.setField(Route201, {ControlArray::cboPokeAll, 1}, archive.field(Route201, FirstGrass));
        FixtureRom::PokedexFiles files;
        files.roomAfterPokedex = 4096;
        if (folder_.isValid())
            FixturePokedex::diamondRom(archive.bytes(), files).writeTo(path());
    }

    [[nodiscard]] bool isReady() const { return folder_.isValid() && std::filesystem::exists(path()); }
    [[nodiscard]] std::filesystem::path path() const { return folder_.filePath("diamond.nds").toStdString(); }
    // The species each turn puts in the first grass slot.
    [[nodiscard]] std::array<SpeciesNumber, 2> species() const { return {Pikachu, first_}; }

private:
    QTemporaryDir folder_;
    SpeciesNumber first_ = 0;
};

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    return FixtureArchive::readFile(path);
}

// The bytes that differ, in runs; runs less than a sector apart are one.
std::vector<Run> changedRuns(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
    std::vector<Run> runs;
    std::size_t lastEnd = 0;
    for (std::size_t at = 0; at < after.size(); ++at) {
        if (at < before.size() && before[at] == after[at])
            continue;
        if (!runs.empty() && at - lastEnd < Sector) {
            runs.back().bytes.insert(runs.back().bytes.end(), after.begin() + static_cast<std::ptrdiff_t>(lastEnd),
                                     after.begin() + static_cast<std::ptrdiff_t>(at + 1));
        } else {
            runs.push_back({at, {after[at]}});
        }
        lastEnd = at + 1;
    }
    return runs;
}

// The species typed into the first grass box and the focus taken away, as a
// user picks it.
void pickSpecies(OpenedWindow& opened, SpeciesNumber species) {
    auto* box = opened.window().findChild<QComboBox*>(controlName(FirstGrass));
    box->setFocus(Qt::OtherFocusReason);
    box->lineEdit()->selectAll();
    const std::string_view name = SpeciesTable::name(species);
    QTest::keyClicks(box->lineEdit(), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
}

FERNWICK_BENCH_STEP void saveStep(OpenedWindow& opened) {
    opened.save();
}

// One opening, one write of each run, the flush, the close.
FERNWICK_BENCH_STEP void plainWriteStep(const std::filesystem::path& rom, const std::vector<Run>& runs) {
    const BareFile file(rom, BareFile::Access::ReadWrite);
    for (const Run& run : runs)
        file.writeAt(run.offset, run.bytes);
    file.flush();
}

// Each turn's save, twice round, checked: the window warned of nothing, the
// status says the Pokédex was updated, the ROM kept its length; the runs of
// the second round are what each turn writes from then on.
std::string whatIsNotRebuilt(OpenedWindow& opened, const PokedexRom& rom, std::array<std::vector<Run>, 2>& runs) {
    const auto* status = opened.window().findChild<StatusMessages*>(QStringLiteral("statusBar"));
    if (status == nullptr)
        return "the window has no status bar";
    for (int round = 0; round < 2; ++round) {
        for (std::size_t turn = 0; turn < 2; ++turn) {
            const std::vector<std::uint8_t> before = bytesOf(rom.path());
            pickSpecies(opened, rom.species()[turn]);
            opened.save();
            const std::vector<std::uint8_t> after = bytesOf(rom.path());
            if (!opened.warning().isEmpty())
                return "the window warned: " + opened.warning().toStdString();
            if (!status->message().contains(QStringLiteral("Pok\u00e9dex areas updated")))
                return "the save did not rebuild the Pok\u00e9dex: " + status->message().toStdString();
            if (after.size() != before.size())
                return "the save changed the ROM's length";
            runs[turn] = changedRuns(before, after);
        }
    }
    return {};
}

void saveFromWindow(benchmark::State& state) {
    const PokedexRom rom;
    if (!rom.isReady()) {
        state.SkipWithError("the ROM could not be written");
        return;
    }
    OpenedWindow opened(rom.path());
    opened.select(Route201);
    std::array<std::vector<Run>, 2> runs;
    if (const std::string problem = whatIsNotRebuilt(opened, rom, runs); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    measureSaves(
        state, opened, [&](std::size_t turn) { pickSpecies(opened, rom.species()[turn]); }, saveStep);
}

// The bytes each turn of the window's save wrote, written plainly in the same turns.
void writePlainly(benchmark::State& state) {
    const PokedexRom rom;
    if (!rom.isReady()) {
        state.SkipWithError("the ROM could not be written");
        return;
    }
    std::array<std::vector<Run>, 2> runs;
    {
        OpenedWindow opened(rom.path());
        opened.select(Route201);
        if (const std::string problem = whatIsNotRebuilt(opened, rom, runs); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    try {
        std::size_t turn = 0;
        for (auto _ : state) {
            plainWriteStep(rom.path(), runs[turn]);
            turn = 1 - turn;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

namespace PokedexSaveBenchmarks {

void registerAll() {
    BenchRun::add(Save, saveFromWindow, benchmark::kMicrosecond, BenchRun::Clock::Wall);
    BenchRun::add(SaveFloor, writePlainly, benchmark::kMicrosecond, BenchRun::Clock::Wall);
}

} // namespace PokedexSaveBenchmarks

} // namespace fernwick
