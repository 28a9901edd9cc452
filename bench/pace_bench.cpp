// The whole program on a running soup as fast as it goes (--speed max) against the default
// pace, over a device that shows nothing and never sleeps: generations a second, and the
// CPU a generation with the screen presented at most once a 60 Hz frame or after every
// generation. What limits max is the one thread's step, paint and status line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <thread>

#include "app/program.h"
#include "runtime/device.h"
#include "runtime/runtime.h"

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Types the way to a 50 % soup (the same one every time: the clock starts at noon), then
// lets the board run for `runMicros` of real time or `maxGenerations`, whichever comes
// first, and ends the program; counts the generations shown and the frames presented.
class RunningDevice final : public runtime::Device {
 public:
  RunningDevice(int64_t runMicros, int64_t maxGenerations)
      : runMicros_(runMicros), maxGenerations_(maxGenerations), start_(steadyMicros()) {}

  const app::Program* program = nullptr;
  int64_t generations = 0;
  int64_t frames = 0;

  void present(const runtime::Screen&) override {
    if (boardStart_ != 0) ++frames;
  }
  bool nextInput(runtime::InputEvent& event) override {
    static constexpr char Keys[] = {' ', '5', '0', '\r'};
    if (typed_ < sizeof Keys) {
      event = runtime::InputEvent::ofKey(runtime::KeyText::character(Keys[typed_++]));
      return true;
    }
    if (program->stage() != app::Stage::BoardRunning) return false;
    const int16_t shown = program->state().GenerationNumber;
    if (boardStart_ == 0) boardStart_ = nowMicros();
    if (shown != lastShown_) ++generations;
    lastShown_ = shown;
    if (nowMicros() - boardStart_ < runMicros_ && generations < maxGenerations_) return false;
    event = runtime::InputEvent::quit(0);
    return true;
  }
  int64_t nowMicros() override { return steadyMicros(); }
  int64_t microsSinceMidnight() override { return 43'200'000'000 + (steadyMicros() - start_); }
  void waitUntil(int64_t deadlineMicros) override {
    std::this_thread::sleep_for(std::chrono::microseconds(deadlineMicros - steadyMicros()));
  }
  void startTone(int, int64_t) override {}

 private:
  static int64_t steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  int64_t runMicros_;
  int64_t maxGenerations_;
  int64_t start_;
  size_t typed_ = 0;
  int64_t boardStart_ = 0;
  int16_t lastShown_ = -1;
};

void runBoard(benchmark::State& state, app::Pace pace, int64_t runMicros, int64_t maxGenerations) {
  int64_t generations = 0, frames = 0;
  double cpu = 0.0, wall = 0.0;
  for (auto _ : state) {
    RunningDevice device(runMicros, maxGenerations);
    auto runtime = std::make_unique<runtime::Runtime>(device);
    app::Program program(*runtime, app::BoardControls{.pace = pace});
    device.program = &program;
    const double cpuStart = cpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    program.run();
    cpu += cpuSeconds() - cpuStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    generations += device.generations;
    frames += device.frames;
  }
  state.counters["gen_per_s"] = static_cast<double>(generations) / wall;
  state.counters["frames_per_s"] = static_cast<double>(frames) / wall;
  state.counters["cpu_us_per_gen"] = 1e6 * cpu / static_cast<double>(generations);
}

constexpr int64_t Forever = INT64_MAX;

// As fast as it goes for a second: the soup runs into its ash, the screen presented at
// most once a frame.
void BM_SoupAtMaxPaceForASecond(benchmark::State& state) {
  runBoard(state, app::Pace::fastest(), 1'000'000, Forever);
}
BENCHMARK(BM_SoupAtMaxPaceForASecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The first 40 generations of the same soup, as fast as it goes and at the default pace
// (sleeping between ticks, every generation presented): the CPU a generation of each.
void BM_SoupFirst40AtMaxPace(benchmark::State& state) {
  runBoard(state, app::Pace::fastest(), Forever, 40);
}
BENCHMARK(BM_SoupFirst40AtMaxPace)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoupFirst40AtTickPace(benchmark::State& state) {
  runBoard(state, app::Pace::tick(), Forever, 40);
}
BENCHMARK(BM_SoupFirst40AtTickPace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
