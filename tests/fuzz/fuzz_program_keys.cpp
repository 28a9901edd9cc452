// Fuzzes the whole program with random key texts at random moments on the headless
// device: every screen, the prompt, the pause, the chart and the layouts, near midnight
// or not. After every shown frame the counts, the generation number and the border hold.
//
// Input: byte 0 picks the time of day (bit 7: ten seconds before midnight); then pairs of
// a gap (the key comes that many quarter ticks after the one before) and a key, where a
// key byte 0 takes the next byte as a scan code.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/program.h"
#include "devices/headless_device.h"
#include "life/board.h"
#include "life/life_state.h"
#include "runtime/device.h"
#include "runtime/runtime.h"

namespace {

using devices::HeadlessDevice;
using runtime::KeyText;

[[noreturn]] void fail(const char* what, int generation) {
  std::fprintf(stderr, "program: %s (GenerationNumber %d)\n", what, generation);
  std::abort();
}

class CheckedDevice final : public runtime::Device {
 public:
  HeadlessDevice inner;
  const app::Program* program = nullptr;

  void present(const runtime::Screen& screen) override {
    inner.present(screen);
    if (program == nullptr) return;
    // Both counts are 0 until the first board is loaded.
    loaded_ = loaded_ || program->stage() == app::Stage::BoardRunning;
    if (loaded_) check(program->state());
  }
  bool nextKey(KeyText& key) override { return inner.nextKey(key); }
  int64_t nowMicros() override { return inner.nowMicros(); }
  int64_t microsSinceMidnight() override { return inner.microsSinceMidnight(); }
  void waitUntil(int64_t deadline) override { inner.waitUntil(deadline); }
  void startTone(int frequency, int64_t duration) override { inner.startTone(frequency, duration); }
  bool quitRequested() override { return inner.quitRequested(); }

 private:
  bool loaded_ = false;

  static void check(const life::LifeState& s) {
    if (s.LiveCount + s.DeadCount != 9000) fail("LiveCount + DeadCount is not 9000", s.GenerationNumber);
    if (s.GenerationNumber < 0 || s.GenerationNumber > 551) fail("GenerationNumber outside 0 to 551", s.GenerationNumber);
    for (int row = 0; row < life::BoardRows; ++row) {
      for (int word = 0; word < life::Board::WordsPerRow; ++word) {
        const uint64_t alive = s.CurrentBoard.aliveBits(row, word);
        const bool borderRow = row == 0 || row == life::BoardRows - 1;
        if ((alive & ~life::Board::InteriorMask[word]) != 0 || (borderRow && alive != 0)) {
          fail("a border cell of CurrentBoard is not 0", s.GenerationNumber);
        }
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  constexpr int64_t QuarterTick = 13'731;
  auto device = std::make_unique<CheckedDevice>();
  device->inner.setTimeOfDay((data[0] & 0x80) ? HeadlessDevice::timeOfDay(23, 59, 50)
                                              : HeadlessDevice::timeOfDay(12, 0, 0) + data[0] * 1'000);
  int64_t at = 0;
  for (size_t i = 1; i + 1 < size;) {
    at += data[i++] * QuarterTick;
    const uint8_t key = data[i++];
    if (key != 0) {
      device->inner.pressKey(KeyText::character(key), at);
    } else if (i < size) {
      device->inner.pressKey(KeyText::scanCode(data[i++]), at);
    }
  }
  // Past the last key the program runs on for a while, then the device stops it.
  device->inner.stopAt(at + 40 * QuarterTick);

  auto runtime = std::make_unique<runtime::Runtime>(*device);
  auto program = std::make_unique<app::Program>(*runtime);
  device->program = program.get();
  try {
    const int status = program->run();
    if (status != 0) fail("the program ended with a status other than 0", program->state().GenerationNumber);
  } catch (const devices::HeadlessStop&) {
  }
  return 0;
}
