// Time of the generation step (live soup and settled board), the random fill and the layouts.
#include <benchmark/benchmark.h>

#include "bench/board_screen_run.h"
#include "life/evolution.h"
#include "life/layouts.h"

namespace {

using bench::BenchRandom;
using bench::SilentSpeaker;

// A p = 50 soup, re-filled every 200 generations so the board stays busy.
void BM_StepLiveSoup(benchmark::State& bench) {
  life::LifeState state;
  state.BirthProbability = 50.0f;
  BenchRandom random;
  SilentSpeaker speaker;
  int sinceFill = 0;
  life::fillRandom(state, random);
  for (auto _ : bench) {
    if (++sinceFill == 200) {
      bench.PauseTiming();
      life::fillRandom(state, random);
      sinceFill = 0;
      bench.ResumeTiming();
    }
    life::stepGeneration(state, speaker);
    benchmark::DoNotOptimize(state.LiveCount);
  }
}
BENCHMARK(BM_StepLiveSoup);

// The same soup after 2000 generations: still lifes and oscillators.
void BM_StepSettled(benchmark::State& bench) {
  life::LifeState state;
  state.BirthProbability = 50.0f;
  BenchRandom random;
  SilentSpeaker speaker;
  life::fillRandom(state, random);
  for (int generation = 0; generation < 2000; ++generation) life::stepGeneration(state, speaker);
  for (auto _ : bench) {
    life::stepGeneration(state, speaker);
    benchmark::DoNotOptimize(state.LiveCount);
  }
  bench.counters["live"] = state.LiveCount;
}
BENCHMARK(BM_StepSettled);

void BM_FillRandom(benchmark::State& bench) {
  life::LifeState state;
  state.BirthProbability = 50.0f;
  BenchRandom random;
  for (auto _ : bench) {
    life::fillRandom(state, random);
    benchmark::DoNotOptimize(state.LiveCount);
  }
}
BENCHMARK(BM_FillRandom);

void BM_LoadLayout(benchmark::State& bench) {
  life::LifeState state;
  const float id = static_cast<float>(bench.range(0));
  for (auto _ : bench) {
    life::loadLayout(state, id);
    benchmark::DoNotOptimize(state.LiveCount);
  }
}
BENCHMARK(BM_LoadLayout)->DenseRange(1, 5);

}  // namespace
