// Time of turning the palette framebuffer into the window's 32-bit picture: the whole frame
// (a new screen, a window exposed), the union of what one generation changed, and the
// changed pieces one by one as the window device sends them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/board_screen_run.h"
#include "devices/frame_scaler.h"

namespace {

std::array<uint32_t, 16> windowColours(const runtime::Screen& screen) {
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const runtime::Rgb& c = screen.palette()[i];
    colours[i] = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  }
  return colours;
}

// A window exactly the picture's size at the given scale, as --scale N opens it.
struct Window {
  explicit Window(const runtime::Screen& screen, int scale)
      : width(devices::PictureWidth * scale),
        height(devices::PictureHeight * scale),
        pixels(static_cast<size_t>(width) * height) {
    scaler->configure(screen.width(), screen.height(), devices::fitPicture(width, height, scale),
                      width, height);
  }
  int width, height;
  std::vector<uint32_t> pixels;
  std::unique_ptr<devices::FrameScaler> scaler = std::make_unique<devices::FrameScaler>();
};

// The whole board screen, freshly painted; range(0) is the scale.
void BM_PictureWholeFrame(benchmark::State& loop) {
  bench::BoardScreenRun run;
  Window window(*run.screen, static_cast<int>(loop.range(0)));
  const auto colours = windowColours(*run.screen);
  const runtime::DirtyRect whole{0, 0, run.screen->width(), run.screen->height()};
  for (auto _ : loop) {
    window.scaler->convert(run.screen->pixels(), whole, colours, window.pixels.data(),
                           window.width);
    benchmark::DoNotOptimize(window.pixels.data());
  }
  loop.counters["px"] = static_cast<double>(bench::dirtyPixels(whole));
}
BENCHMARK(BM_PictureWholeFrame)->Arg(1)->Arg(2);

// The union of what one unattended generation changed, converted as one rectangle at
// scale 1: the status line and the changed rings share most of the board. range(0) is how
// many generations settle the soup first (20: young, 2000: a few blinkers).
void BM_PictureUnionGeneration(benchmark::State& loop) {
  bench::BoardScreenRun run;
  for (int64_t i = 0; i < loop.range(0); ++i) run.generation();
  run.screen->clearDirty();
  run.generation();
  const runtime::DirtyRect changed = run.screen->dirty();
  Window window(*run.screen, 1);
  const auto colours = windowColours(*run.screen);
  for (auto _ : loop) {
    window.scaler->convert(run.screen->pixels(), changed, colours, window.pixels.data(),
                           window.width);
    benchmark::DoNotOptimize(window.pixels.data());
  }
  loop.counters["px"] = static_cast<double>(bench::dirtyPixels(changed));
}
BENCHMARK(BM_PictureUnionGeneration)->Arg(20)->Arg(2000);

// Pixels sent for every pixel that changed, over ten generations of the run from where it
// stands: how closely the changed pieces follow the change.
double sentPerChanged(bench::BoardScreenRun& run) {
  const size_t size = static_cast<size_t>(run.screen->width()) * run.screen->height();
  std::vector<uint8_t> before(size);
  std::array<runtime::DirtyRect, runtime::MaxDirtyRects> pieces{};
  int64_t sent = 0, changed = 0;
  for (int g = 0; g < 10; ++g) {
    std::copy(run.screen->pixels(), run.screen->pixels() + size, before.begin());
    run.screen->clearDirty();
    run.generation();
    const int count = run.screen->dirtyRects(pieces.data(), runtime::MaxDirtyRects);
    for (int i = 0; i < count; ++i) sent += bench::dirtyPixels(pieces[static_cast<size_t>(i)]);
    for (size_t i = 0; i < size; ++i) changed += run.screen->pixels()[i] != before[i];
  }
  return changed == 0 ? 0.0 : static_cast<double>(sent) / static_cast<double>(changed);
}

// The changed pieces of one generation, converted all at once as the window device does
// them; range(0) is how many generations settle the soup first (20: young, 2000: settled),
// range(1) the scale. Counters: pixels and pieces of the generation converted, and the
// pixels sent per pixel changed over the ten generations before it.
void BM_PicturePiecesGeneration(benchmark::State& loop) {
  bench::BoardScreenRun run;
  for (int64_t i = 0; i < loop.range(0) - 10; ++i) run.generation();
  const double ratio = sentPerChanged(run);
  run.screen->clearDirty();
  run.generation();
  std::array<runtime::DirtyRect, runtime::MaxDirtyRects> pieces{};
  const int count = run.screen->dirtyRects(pieces.data(), runtime::MaxDirtyRects);
  Window window(*run.screen, static_cast<int>(loop.range(1)));
  const auto colours = windowColours(*run.screen);
  std::array<devices::PictureRect, runtime::MaxDirtyRects> done{};
  for (auto _ : loop) {
    window.scaler->convertPieces(run.screen->pixels(), pieces.data(), count, colours,
                                 window.pixels.data(), window.width, done.data());
    benchmark::DoNotOptimize(window.pixels.data());
  }
  int64_t px = 0;
  for (int i = 0; i < count; ++i) px += bench::dirtyPixels(pieces[static_cast<size_t>(i)]);
  loop.counters["px"] = static_cast<double>(px);
  loop.counters["pieces"] = count;
  loop.counters["sent_per_changed"] = ratio;
}
// The same pieces into a picture pushed out of the caches before each frame, as the window
// finds it a tick later, after the display server has read it and other programs have run:
// range(0) 0 converts piece by piece, 1 all at once as the window device does.
void BM_PicturePiecesCold(benchmark::State& loop) {
  bench::BoardScreenRun run;
  for (int i = 0; i < 10; ++i) run.generation();
  run.screen->clearDirty();
  run.generation();
  std::array<runtime::DirtyRect, runtime::MaxDirtyRects> pieces{};
  std::array<devices::PictureRect, runtime::MaxDirtyRects> done{};
  const int count = run.screen->dirtyRects(pieces.data(), runtime::MaxDirtyRects);
  Window window(*run.screen, 1);
  const auto colours = windowColours(*run.screen);
  std::vector<uint8_t> other(48u << 20, 1);
  for (auto _ : loop) {
    loop.PauseTiming();
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<uint8_t>(other[i] + 1);
    benchmark::DoNotOptimize(other.data());
    // The screen itself was just painted: its rows are in the cache.
    uint32_t sum = 0;
    for (int i = 0; i < run.screen->width() * run.screen->height(); i += 64)
      sum += run.screen->pixels()[i];
    benchmark::DoNotOptimize(sum);
    loop.ResumeTiming();
    if (loop.range(0) == 0) {
      for (int i = 0; i < count; ++i) {
        window.scaler->convert(run.screen->pixels(), pieces[static_cast<size_t>(i)], colours,
                               window.pixels.data(), window.width);
      }
    } else {
      window.scaler->convertPieces(run.screen->pixels(), pieces.data(), count, colours,
                                   window.pixels.data(), window.width, done.data());
    }
    benchmark::DoNotOptimize(window.pixels.data());
  }
  int64_t px = 0;
  for (int i = 0; i < count; ++i) px += bench::dirtyPixels(pieces[static_cast<size_t>(i)]);
  loop.counters["px"] = static_cast<double>(px);
  loop.counters["pieces"] = count;
}
BENCHMARK(BM_PicturePiecesCold)->Arg(0)->Arg(1);

BENCHMARK(BM_PicturePiecesGeneration)
    ->Args({20, 1})
    ->Args({2000, 1})
    ->Args({20, 4})
    ->Args({2000, 4});

}  // namespace

// One generation's changed pieces on a 1920 x 1080 full screen: range(0) 0 shows the
// picture at scale 2 with black bars (--scaling whole), 1 fills the 1440 x 1080 frame with
// sharp scaling. range(1) settles the soup first (20: young, 2000: settled).
void BM_PictureFullScreen1080(benchmark::State& loop) {
  bench::BoardScreenRun run;
  for (int64_t i = 0; i < loop.range(1); ++i) run.generation();
  run.screen->clearDirty();
  run.generation();
  std::array<runtime::DirtyRect, runtime::MaxDirtyRects> pieces{};
  const int count = run.screen->dirtyRects(pieces.data(), runtime::MaxDirtyRects);
  constexpr int Width = 1920, Height = 1080;
  std::vector<uint32_t> pixels(static_cast<size_t>(Width) * Height);
  auto scaler = std::make_unique<devices::FrameScaler>();
  const bool sharp = loop.range(0) != 0;
  scaler->configure(
      run.screen->width(), run.screen->height(),
      sharp ? devices::fillPicture(Width, Height) : devices::fitPicture(Width, Height), Width,
      Height, sharp);
  const auto colours = windowColours(*run.screen);
  int64_t written = 0;
  for (auto _ : loop) {
    written = 0;
    for (int i = 0; i < count; ++i) {
      const devices::PictureRect done = scaler->convert(
          run.screen->pixels(), pieces[static_cast<size_t>(i)], colours, pixels.data(), Width);
      written += int64_t{done.w} * done.h;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  loop.counters["window_px"] = static_cast<double>(written);
}
BENCHMARK(BM_PictureFullScreen1080)->Args({0, 20})->Args({1, 20})->Args({0, 2000})->Args({1, 2000});
