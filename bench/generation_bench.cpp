// Time of what the screen costs per generation: the whole unattended generation (step,
// paint of the changed cells, status line) on a settled board and a live soup, the full
// repaint after the board screen is drawn, and the population chart at generation 550.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/board_screen_run.h"
#include "life/evolution.h"
#include "view/population_chart.h"

namespace {

using bench::BoardScreenRun;
using bench::dirtyPixels;

// A p = 50 soup in its first 200 generations, started afresh (untimed) after that.
void BM_UnattendedGenerationLiveSoup(benchmark::State& loop) {
  BoardScreenRun run;
  int sinceStart = 0;
  int64_t dirty = 0;
  for (auto _ : loop) {
    if (++sinceStart == 200) {
      loop.PauseTiming();
      run.restart();
      sinceStart = 0;
      loop.ResumeTiming();
    }
    run.generation();
    dirty += dirtyPixels(run.screen->dirty());
    run.screen->clearDirty();
  }
  loop.counters["dirty_px"] =
      benchmark::Counter(static_cast<double>(dirty), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UnattendedGenerationLiveSoup);

// The same soup after 2000 generations: still lifes and blinkers, a few cells a generation.
void BM_UnattendedGenerationSettled(benchmark::State& loop) {
  BoardScreenRun run;
  for (int i = 0; i < 2000; ++i) run.generation();
  run.screen->clearDirty();
  int64_t dirty = 0;
  for (auto _ : loop) {
    run.generation();
    dirty += dirtyPixels(run.screen->dirty());
    run.screen->clearDirty();
  }
  loop.counters["live"] = run.state.LiveCount;
  loop.counters["dirty_px"] =
      benchmark::Counter(static_cast<double>(dirty), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UnattendedGenerationSettled);

// All 9000 rings and the status line after drawBoardScreen (untimed) marked every cell as
// not shown: what the program paints after a new layout or on leaving the chart.
void BM_FullRepaint(benchmark::State& loop) {
  BoardScreenRun run;
  for (auto _ : loop) {
    loop.PauseTiming();
    run.state.GenerationNumber = 100;
    view::drawBoardScreen(*run.screen, run.state, run.geometry);
    loop.ResumeTiming();
    view::paintBoard(*run.screen, run.state, run.geometry);
    life::recordGeneration(run.state);
    view::showStatusLine(*run.screen, run.state);
    run.screen->clearDirty();
  }
}
BENCHMARK(BM_FullRepaint);

// The same with drawBoardScreen itself timed: clear, legend and the 192 grid lines.
void BM_DrawBoardScreenAndRepaint(benchmark::State& loop) {
  BoardScreenRun run;
  for (auto _ : loop) {
    run.state.GenerationNumber = 100;
    view::drawBoardScreen(*run.screen, run.state, run.geometry);
    view::paintBoard(*run.screen, run.state, run.geometry);
    life::recordGeneration(run.state);
    view::showStatusLine(*run.screen, run.state);
    run.screen->clearDirty();
  }
}
BENCHMARK(BM_DrawBoardScreenAndRepaint);

// The chart's drawing (no key wait) over 550 recorded generations of a live soup.
void BM_ChartAt550(benchmark::State& loop) {
  BoardScreenRun run;
  while (run.state.GenerationNumber < 550) run.generation();
  for (auto _ : loop) {
    view::drawChart(*run.screen, run.state);
    benchmark::DoNotOptimize(run.screen->pixels());
    run.screen->clearDirty();
  }
  loop.counters["generation"] = run.state.GenerationNumber;
}
BENCHMARK(BM_ChartAt550);

}  // namespace
