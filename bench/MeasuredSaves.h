// The measured loop of the window's saves: before each save, outside the
// measured time, the turn's change is made to a box and the window paints
// it; then the save alone is measured. A warning of the window stops the
// benchmark.
#pragma once

#include "bench/OpenedWindow.h"
#include "bench/WindowPainting.h"

#include <benchmark/benchmark.h>
#include <cstddef>

namespace fernwick {

// change(turn) makes turn 0's or turn 1's change; save(opened) saves.
template <class Change, class Save>
void measureSaves(benchmark::State& state, OpenedWindow& opened, Change change, Save save) {
    std::size_t turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        change(turn);
        turn = 1 - turn;
        WindowPainting::paintNow();
        state.ResumeTiming();
        save(opened);
    }
    if (!opened.warning().isEmpty())
        state.SkipWithError(opened.warning().toStdString().c_str());
}

} // namespace fernwick
