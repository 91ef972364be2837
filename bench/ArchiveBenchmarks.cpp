#include "bench/ArchiveBenchmarks.h"

#include "bench/BareFileAccess.h"
#include "bench/BenchRun.h"
#include "bench/FloorWindow.h"
#include "bench/MeasuredSaves.h"
#include "bench/OpenedWindow.h"
#include "bench/WindowPainting.h"
#include "data/game/RouteTable.h"
#include "editor/RouteRecord.h"
#include "ui/surface/EditingSurface.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fernwick {

namespace {

constexpr int RouteA = ArchiveFile::RouteA;
constexpr int RouteB = ArchiveFile::RouteB;

// The walking rate of RouteA takes turns between two values, so that every
// measured save has a byte to write and flush: the save of an unchanged route
// writes nothing.
constexpr ControlRef WalkingRate{ControlArray::txtEncRateWalk, 0};
constexpr std::array<std::uint8_t, 2> WalkingRates{11, 10};

// Runs one step per iteration. The window paints what a step changed outside
// the measured time, so that every step starts from a window the user has
// seen; a warning of the window stops the benchmark.
template <class Step>
void measureSteps(benchmark::State& state, const OpenedWindow& opened, Step step) {
    for (auto _ : state) {
        step();
        state.PauseTiming();
        WindowPainting::paintNow();
        state.ResumeTiming();
    }
    if (!opened.warning().isEmpty())
        state.SkipWithError(opened.warning().toStdString().c_str());
}

// False, with the benchmark stopped, when the archive could not be made.
bool isReady(benchmark::State& state, const ArchiveFile& archive) {
    if (!archive.isReady())
        state.SkipWithError("no temporary folder for the archive");
    return archive.isReady();
}

// Where the record of a row lies in the archive, found as Open finds it.
std::uint64_t recordOffsetOf(const ArchiveFile& archive, int row) {
    return RouteRecord().open(archive.path()).recordOffset(RouteTable::blockOffset(row));
}

// The measured steps, functions of their own for callgrind.
FERNWICK_BENCH_STEP void loadStep(OpenedWindow& opened, int route) {
    opened.select(route);
}

FERNWICK_BENCH_STEP void saveStep(OpenedWindow& opened) {
    opened.save();
}

FERNWICK_BENCH_STEP void saveFloorStep(const BareFileAccess& route, const RecordBytes& record,
                                       std::size_t at) {
    route.save(record, at, 1);
}

void loadIntoWindow(benchmark::State& state) {
    const ArchiveFile archive;
    if (!isReady(state, archive))
        return;
    OpenedWindow opened(archive);
    for (const int route : {RouteA, RouteB}) {
        opened.select(route);
        if (const std::string problem = opened.whatIsNotLoaded(archive, route); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    // Selecting the row that is already selected loads nothing: take turns.
    int route = RouteB;
    measureSteps(state, opened, [&] {
        route = route == RouteA ? RouteB : RouteA;
        loadStep(opened, route);
    });
}

// The boxes of the floor window that a load sets, in the order of the fields.
struct LoadTarget {
    RouteField field;
    QLineEdit* number = nullptr;
    QComboBox* species = nullptr;
};

std::vector<LoadTarget> loadTargetsOf(const FloorWindow& window) {
    std::vector<LoadTarget> targets;
    for (const RouteField& field : RouteBlockLayout::fields()) {
        QWidget* box = window.box(field.control);
        targets.push_back({field, qobject_cast<QLineEdit*>(box), qobject_cast<QComboBox*>(box)});
    }
    return targets;
}

// Sets every box from the record directly: the number's text, the species' row.
void showRecord(const std::vector<LoadTarget>& targets, const RecordBytes& record) {
    for (const LoadTarget& target : targets) {
        const auto at = static_cast<std::size_t>(target.field.relativeOffset);
        const int value = target.field.width == 2 ? record[at] | (record[at + 1] << 8) : record[at];
        if (target.species != nullptr)
            target.species->setCurrentIndex(value);
        else
            target.number->setText(QString::number(value));
    }
}

// One read of the record and the boxes set from it.
FERNWICK_BENCH_STEP void loadFloorStep(const BareFileAccess& route,
                                       const std::vector<LoadTarget>& targets, RecordBytes& record) {
    route.load(record);
    showRecord(targets, record);
}

// Empty when every box of the floor window shows the route of the archive.
std::string whatTheFloorDoesNotShow(const std::vector<LoadTarget>& targets,
                                    const ArchiveFile& archive, int route) {
    for (const LoadTarget& target : targets) {
        const int value = archive.image().field(route, target.field.control);
        const bool shown = target.species != nullptr ? target.species->currentIndex() == value
                           : target.number != nullptr
                               ? target.number->text() == QString::number(value)
                               : false;
        if (!shown)
            return "the floor window does not show " +
                   controlName(target.field.control).toStdString() + " of route " +
                   std::to_string(route);
    }
    return {};
}

// One opening, one read of the record and the boxes set from it, on a window
// with the same widgets and lists, shown and enabled as after the first load.
void loadBare(benchmark::State& state) {
    const ArchiveFile archive;
    if (!isReady(state, archive))
        return;
    FloorWindow window;
    window.setBoxesEnabled(true);
    window.show();
    WindowPainting::paintNow();
    const std::vector<LoadTarget> targets = loadTargetsOf(window);
    RecordBytes record{};
    try {
        const std::array<BareFileAccess, 2> routes{
            BareFileAccess(archive.path(), recordOffsetOf(archive, RouteA)),
            BareFileAccess(archive.path(), recordOffsetOf(archive, RouteB))};
        for (const int route : {RouteA, RouteB}) {
            routes[static_cast<std::size_t>(route)].load(record);
            showRecord(targets, record);
            if (const std::string problem = whatTheFloorDoesNotShow(targets, archive, route);
                !problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
        }
        int route = RouteB;
        for (auto _ : state) {
            route = route == RouteA ? RouteB : RouteA;
            loadFloorStep(routes[static_cast<std::size_t>(route)], targets, record);
            state.PauseTiming();
            WindowPainting::paintNow();
            state.ResumeTiming();
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// Saving writes only what the user changed: a byte another program changed
// behind the window's back stays as that program wrote it.
std::string whatIsNotSaved(OpenedWindow& opened, const ArchiveFile& archive) {
    const std::filesystem::path path = archive.path();
    const ArchiveOffset rate = RouteTable::blockOffset(RouteA);
    FixtureArchive changed = archive.image();
    changed.setByte(rate,
                    static_cast<std::uint8_t>(~changed.bytes()[static_cast<std::size_t>(rate)]));
    changed.writeTo(path);
    opened.save();
    if (!opened.warning().isEmpty())
        return "the window warned: " + opened.warning().toStdString();
    if (FixtureArchive::readFile(path) != changed.bytes())
        return "saving the route put back a byte another program had changed";
    return {};
}

// Every measured save writes: the walking rate typed between the steps
// reaches the file with the save.
std::string whatIsNotWrittenEachStep(OpenedWindow& opened, QLineEdit& rate,
                                     const ArchiveFile& archive) {
    std::uint64_t at = 0;
    try {
        at = recordOffsetOf(archive, RouteA);
    } catch (const std::exception& error) {
        return error.what();
    }
    for (const std::uint8_t value : WalkingRates) {
        rate.setText(QString::number(value));
        opened.save();
        if (!opened.warning().isEmpty())
            return "the window warned: " + opened.warning().toStdString();
        if (FixtureArchive::readFile(archive.path()).at(at) != value)
            return "a changed walking rate did not reach the file with the save";
    }
    return {};
}

void saveFromWindow(benchmark::State& state) {
    const ArchiveFile archive;
    if (!isReady(state, archive))
        return;
    OpenedWindow opened(archive);
    opened.select(RouteA);
    auto* rate = opened.window().findChild<QLineEdit*>(controlName(WalkingRate));
    std::string problem = opened.whatIsNotLoaded(archive, RouteA);
    if (problem.empty() && rate == nullptr)
        problem = "the window has no walking rate box";
    if (problem.empty())
        problem = whatIsNotSaved(opened, archive);
    if (problem.empty())
        problem = whatIsNotWrittenEachStep(opened, *rate, archive);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    measureSaves(
        state, opened, [rate](std::size_t turn) { rate->setText(QString::number(WalkingRates[turn])); }, saveStep);
}

// The same byte written in turns with the same two values, each write flushed.
void saveBare(benchmark::State& state) {
    const ArchiveFile archive;
    if (!isReady(state, archive))
        return;
    try {
        const BareFileAccess route(archive.path(), recordOffsetOf(archive, RouteA));
        RecordBytes record{};
        route.load(record);
        const auto at = static_cast<std::size_t>(
            RouteBlockLayout::fields()[static_cast<std::size_t>(
                                           RouteBlockLayout::fieldIndexOf(WalkingRate))]
                .relativeOffset);
        std::size_t turn = 0;
        for (auto _ : state) {
            state.PauseTiming();
            record[at] = WalkingRates[turn];
            turn = 1 - turn;
            state.ResumeTiming();
            saveFloorStep(route, record, at);
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

namespace ArchiveBenchmarks {

void registerAll() {
    BenchRun::add(Load, loadIntoWindow, benchmark::kMicrosecond);
    BenchRun::add(LoadFloor, loadBare, benchmark::kMicrosecond);
    BenchRun::add(Save, saveFromWindow, benchmark::kMicrosecond, BenchRun::Clock::Wall);
    BenchRun::add(SaveFloor, saveBare, benchmark::kMicrosecond, BenchRun::Clock::Wall);
}

} // namespace ArchiveBenchmarks

} // namespace fernwick
