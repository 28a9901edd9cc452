// Fuzzes the whole program with random key texts at random moments on the headless
// device: every screen, the prompt, the pause, the chart and the layouts, near midnight
// or not. After every shown frame the state must be sound (see support::stateFault).
//
// Input: byte 0 picks the time of day (bit 7: ten seconds before midnight); then pairs of
// a gap (the key comes that many quarter ticks after the one before) and a key, where a
// key byte 0 takes the next byte as a scan code.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/program.h"
#include "devices/headless/headless_device.h"
#include "life/life_state.h"
#include "runtime/device_wrapper.h"
#include "runtime/runtime.h"
#include "tests/support/state_checks.h"
#include "tests/support/timing.h"

namespace {

using devices::HeadlessDevice;
using runtime::KeyText;

[[noreturn]] void fail(const char* what, int generation) {
  std::fprintf(stderr, "program: %s (GenerationNumber %d)\n", what, generation);
  std::abort();
}

// The headless device that checks the program's state after every shown frame.
class CheckedDevice final : public runtime::DeviceWrapper {
 public:
  explicit CheckedDevice(HeadlessDevice& headless) : DeviceWrapper(headless), inner(headless) {}
  HeadlessDevice& inner;
  const app::Program* program = nullptr;

  void present(const runtime::Screen& screen) override {
    DeviceWrapper::present(screen);
    if (program == nullptr) return;
    // Both counts are 0 until the first board is loaded.
    loaded_ = loaded_ || program->stage() == app::Stage::BoardRunning;
    if (!loaded_) return;
    const life::LifeState& state = program->state();
    if (const char* fault = support::stateFault(state)) fail(fault, state.GenerationNumber);
  }

 private:
  bool loaded_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  constexpr int64_t QuarterTick = support::Tick / 4;
  auto headless = std::make_unique<HeadlessDevice>();
  auto device = std::make_unique<CheckedDevice>(*headless);
  device->inner.setTimeOfDay((data[0] & 0x80)
                                 ? HeadlessDevice::timeOfDay(23, 59, 50)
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
    if (status != 0)
      fail("the program ended with a status other than 0", program->state().GenerationNumber);
  } catch (const devices::HeadlessStop&) {}
  return 0;
}
