#include "bench/WindowBenchmarks.h"

#include "bench/BenchRun.h"
#include "bench/FloorWindow.h"
#include "bench/WindowPainting.h"
#include "data/record/RouteBlockLayout.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/frmMain.h"

#include <QComboBox>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fernwick {

namespace {

// By name, as a user finds them, in the order of the control arrays.
std::vector<QComboBox*> speciesBoxesOf(const frmMain& window) {
    std::vector<QComboBox*> boxes;
    for (int a = 0; a < ControlArrayCount; ++a) {
        const auto array = static_cast<ControlArray>(a);
        for (int index = 0; index < elementCount(array); ++index) {
            if (auto* box = window.findChild<QComboBox*>(controlName({array, index})))
                boxes.push_back(box);
        }
    }
    return boxes;
}

std::vector<QComboBox*> speciesBoxesOf(const FloorWindow& window) {
    return window.speciesBoxes();
}

// Empty when the window has what the benchmark claims to paint: 52 species
// boxes, of which every one in view was painted; else what is wrong. The
// boxes right of the viewport come into view with the scroll bar only.
template <class Window>
std::string whatIsNotPainted(const Window& window, const WindowPainting::PaintRecorder& paints) {
    const std::vector<QComboBox*> boxes = speciesBoxesOf(window);
    if (boxes.size() != 52)
        return "the window has " + std::to_string(boxes.size()) + " species boxes, not 52";
    int inView = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->visibleRegion().isEmpty())
            continue;
        ++inView;
        if (!paints.wasPainted(boxes[i]))
            return "species box " + std::to_string(i) + " is in view but was not painted";
    }
    if (inView == 0)
        return "no species box is in view";
    return {};
}

template <class Window>
FERNWICK_BENCH_STEP std::unique_ptr<Window> createAndPaintStep() {
    auto window = std::make_unique<Window>();
    window->show();
    WindowPainting::paintNow();
    return window;
}

// Creates the window, shows it and paints it; the window goes away outside the
// measured time. A first round, not measured, checks that the paint happened.
template <class Window>
void createAndPaint(benchmark::State& state,
                    const std::function<std::string(const Window&)>& check) {
    {
        WindowPainting::PaintRecorder paints;
        Window window;
        window.show();
        WindowPainting::paintNow();
        std::string problem = whatIsNotPainted(window, paints);
        if (problem.empty() && check)
            problem = check(window);
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    for (auto _ : state) {
        std::unique_ptr<Window> window = createAndPaintStep<Window>();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// The real window holds its lists: 494 species in every box, 183 routes and
// the 4 pages of encdata_ex after them.
std::string whatIsNotFilled(const frmMain& window) {
    const auto* routes = window.findChild<QListWidget*>(QStringLiteral("lstRoutes"));
    if (routes == nullptr || routes->count() != 183 + 4)
        return "the route list does not hold the 183 routes and the 4 pages";
    for (const QComboBox* box : speciesBoxesOf(window)) {
        if (box->count() != 494)
            return "a species box does not hold the 494 species";
    }
    return {};
}

void createAndPaintWindow(benchmark::State& state) {
    createAndPaint<frmMain>(state, whatIsNotFilled);
}

// The floor window: the same widgets, menus, docks and filled lists, with no
// wiring, created and painted once.
void createAndPaintFloor(benchmark::State& state) {
    createAndPaint<FloorWindow>(state, {});
}

} // namespace

namespace WindowBenchmarks {

void registerAll() {
    BenchRun::add(StartUp, createAndPaintWindow, benchmark::kMillisecond);
    BenchRun::add(StartUpFloor, createAndPaintFloor, benchmark::kMillisecond);
}

} // namespace WindowBenchmarks

} // namespace fernwick
