#include "bench/ArchiveBenchmarks.h"

#include "bench/BareFileAccess.h"
#include "bench/BenchRun.h"
#include "bench/OpenedWindow.h"
#include "bench/WindowPainting.h"
#include "data/RouteTable.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <string>

namespace fernwick {

namespace {

constexpr int RouteA = ArchiveFile::RouteA;
constexpr int RouteB = ArchiveFile::RouteB;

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
        opened.select(route);
    });
}

void loadBare(benchmark::State& state) {
    const ArchiveFile archive;
    if (!isReady(state, archive))
        return;
    const BareFileAccess routes[] = {{archive.path(), RouteTable::blockOffset(RouteA)},
                                     {archive.path(), RouteTable::blockOffset(RouteB)}};
    BareFileAccess::FieldBytes bytes{};
    int route = RouteB;
    try {
        for (auto _ : state) {
            route = route == RouteA ? RouteB : RouteA;
            routes[route].readRoute(bytes);
            benchmark::DoNotOptimize(bytes);
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// Saving must write: a byte changed behind the window's back comes back.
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
    if (FixtureArchive::readFile(path) != archive.image().bytes())
        return "saving the route did not write back the bytes it loaded";
    return {};
}

void saveFromWindow(benchmark::State& state) {
    const ArchiveFile archive;
    if (!isReady(state, archive))
        return;
    OpenedWindow opened(archive);
    opened.select(RouteA);
    std::string problem = opened.whatIsNotLoaded(archive, RouteA);
    if (problem.empty())
        problem = whatIsNotSaved(opened, archive);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    measureSteps(state, opened, [&] { opened.save(); });
}

void saveBare(benchmark::State& state) {
    const ArchiveFile archive;
    if (!isReady(state, archive))
        return;
    const BareFileAccess route(archive.path(), RouteTable::blockOffset(RouteA));
    BareFileAccess::FieldBytes bytes{};
    try {
        route.readRoute(bytes);
        for (auto _ : state)
            route.writeRoute(bytes);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

namespace ArchiveBenchmarks {

void registerAll() {
    BenchRun::add(Load, loadIntoWindow, benchmark::kMicrosecond);
    BenchRun::add(LoadFloor, loadBare, benchmark::kMicrosecond);
    BenchRun::add(Save, saveFromWindow, benchmark::kMicrosecond);
    BenchRun::add(SaveFloor, saveBare, benchmark::kMicrosecond);
}

} // namespace ArchiveBenchmarks

} // namespace fernwick
