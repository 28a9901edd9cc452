// Time of the generation step (live soup and settled board), the random fill and the layouts.
#include <benchmark/benchmark.h>

#include <cstdint>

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
    // The first fill gets 199 steps, because the 200th pass refills before it steps; each later
    // fill gets 200.
    if (++sinceFill == 200) {
      // The refill is kept off the clock, so the reported time is that of the step alone.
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
  // Runs before the timed loop, so ageing the soup costs nothing in the result.
  for (int generation = 0; generation < 2000; ++generation) life::stepGeneration(state, speaker);
  for (auto _ : bench) {
    life::stepGeneration(state, speaker);
    benchmark::DoNotOptimize(state.LiveCount);
  }
  // Reports the population after the last timed step, to show how busy the measured board was.
  bench.counters["live"] = state.LiveCount;
}
BENCHMARK(BM_StepSettled);

// The yardstick for the two above: a plain bit-parallel stepper of the same 90 x 100 torus,
// two 64-bit words a row with a ghost border, nothing counted and nothing else kept,
// built with the same flags.
class PlainStepper {
 public:
  // Column c is bit c of the low word up to 63, then bit c - 64 of the high word, so column 100 is
  // bit 36 there. Ghost rows 0 and 91 stay zero until step() fills them.
  explicit PlainStepper(const life::Board& board) {
    for (int row = 1; row <= 90; ++row) {
      low_[row] = board.aliveBits(row, 0) & life::Board::InteriorMask[0];
      high_[row] = board.aliveBits(row, 1) & life::Board::InteriorMask[1];
    }
  }
  void step() {
    // Ghost columns 0 and 101 from columns 100 and 1, then ghost rows 0 and 91.
    for (int row = 1; row <= 90; ++row) {
      // Drops the previous ghost bits, column 0 in the low word and column 101 (bit 37) in the
      // high one, before they are set anew.
      const uint64_t low = low_[row] & ~uint64_t{1}, high = high_[row] & ((uint64_t{1} << 37) - 1);
      low_[row] = low | ((high >> 36) & 1);
      high_[row] = high | (((low >> 1) & 1) << 37);
    }
    // Must follow the column wrap: the copied rows then carry their ghost columns along, which
    // makes the corners wrap too.
    low_[0] = low_[90], high_[0] = high_[90], low_[91] = low_[1], high_[91] = high_[1];
    uint64_t sumLow[92], carryLow[92], sumHigh[92], carryHigh[92];
    for (int row = 0; row < 92; ++row) {
      const uint64_t l = low_[row], h = high_[row];
      // Neighbours to the left and right, with columns 63 and 64 passed across the word boundary.
      const uint64_t ll = l << 1, lr = (l >> 1) | (h << 63), hl = (h << 1) | (l >> 63), hr = h >> 1;
      // A full adder in each bit: sum + 2 * carry is the number of live cells, 0 to 3, among a
      // cell and its two side neighbours.
      sumLow[row] = ll ^ l ^ lr;
      carryLow[row] = (ll & l) | (lr & (ll ^ l));
      sumHigh[row] = hl ^ h ^ hr;
      carryHigh[row] = (hl & h) | (hr & (hl ^ h));
    }
    // Adds three rows' counts into a total of 0 to 9 that includes the cell itself. A total of 3
    // gives life either way, and 4 only keeps a live cell (three neighbours plus itself). The
    // eights bit is dropped: 8 and 9 read as 0 and 1, which are dead as well.
    const auto next = [](const uint64_t* s, const uint64_t* k, uint64_t self) {
      const uint64_t ones = s[-1] ^ s[0] ^ s[1];
      const uint64_t onesCarry = (s[-1] & s[0]) | (s[1] & (s[-1] ^ s[0]));
      const uint64_t twosPartial = k[-1] ^ k[0] ^ k[1];
      const uint64_t fours = ((k[-1] & k[0]) | (k[1] & (k[-1] ^ k[0]))) ^ (twosPartial & onesCarry);
      const uint64_t twos = twosPartial ^ onesCarry;
      return (ones & twos & ~fours) | (~ones & ~twos & fours & self);
    };
    for (int row = 1; row <= 90; ++row) {
      nextLow_[row] = next(&sumLow[row], &carryLow[row], low_[row]) & life::Board::InteriorMask[0];
      nextHigh_[row] =
          next(&sumHigh[row], &carryHigh[row], high_[row]) & life::Board::InteriorMask[1];
    }
    for (int row = 1; row <= 90; ++row) low_[row] = nextLow_[row], high_[row] = nextHigh_[row];
  }
  // Mixes both halves, so a benchmark that consumes the result depends on the whole row.
  uint64_t word(int row) const { return low_[row] ^ high_[row]; }

 private:
  uint64_t low_[92]{}, high_[92]{};
  uint64_t nextLow_[92]{}, nextHigh_[92]{};
};

void BM_StepPlainReference(benchmark::State& bench) {
  life::LifeState state;
  state.BirthProbability = 50.0f;
  BenchRandom random;
  life::fillRandom(state, random);
  // Never refilled: step() has no branch on cell values, so an ageing board does the same work.
  PlainStepper plain(state.CurrentBoard);
  for (auto _ : bench) {
    plain.step();
    benchmark::DoNotOptimize(plain.word(45));
  }
}
BENCHMARK(BM_StepPlainReference);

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
// One run for each id from 1 to 5, handed to the benchmark as range(0).
BENCHMARK(BM_LoadLayout)->DenseRange(1, 5);

}  // namespace
