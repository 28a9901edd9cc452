// The device wrapper hands each call, with its arguments and results, to the device it
// wraps, and a derived device changes only the call it overrides.
#include "runtime/device_wrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/screen.h"

namespace runtime {
namespace {

// Answers every call with its own value and logs what it was given.
class LoggingDevice final : public Device {
 public:
  // Entries stand in call order. The two clock reads add none; their return values are checked
  // instead.
  std::vector<std::string> log;
  // Keeps the address, so the test can tell the very same screen arrived rather than a copy.
  const Screen* presented = nullptr;

  void present(const Screen& screen) override {
    presented = &screen;
    log.push_back("present");
  }
  bool nextInput(InputEvent& event) override {
    // Filled through the reference, so the caller sees this key only if the wrapper passes on the
    // caller's own event.
    event = InputEvent::ofKey(KeyText::scanCode(72));
    log.push_back("nextInput");
    return true;
  }
  // The two clocks answer differently, so a wrapper that mixed them up would fail.
  int64_t nowMicros() override { return 11; }
  int64_t microsSinceMidnight() override { return 22; }
  void waitUntil(int64_t deadline) override {
    log.push_back("waitUntil " + std::to_string(deadline));
  }
  void startTone(int frequency, int64_t duration) override {
    log.push_back("startTone " + std::to_string(frequency) + " " + std::to_string(duration));
  }
  void waitingFor(KeyWait wait, const ShownBoard* board) override {
    // The wait is logged as its enum number and the board only as given or null; its text is not
    // read.
    log.push_back("waitingFor " + std::to_string(static_cast<int>(wait)) +
                  (board != nullptr ? " board" : ""));
  }
  void reportProblem(std::string_view line) override { log.push_back(std::string(line)); }
};

class CountedWaits final : public DeviceWrapper {
 public:
  using DeviceWrapper::DeviceWrapper;
  int waits = 0;
  void waitUntil(int64_t deadline) override {
    ++waits;
    // The added microsecond shows in the target's log: 100 goes in and 101 arrives, which proves
    // both that the override ran and that the base call still forwards.
    DeviceWrapper::waitUntil(deadline + 1);
  }
};

TEST(DeviceWrapper, ForwardsEveryCallAndChangesOnlyWhatIsOverridden) {
  LoggingDevice target;
  CountedWaits device(target);
  auto screen = std::make_unique<Screen>();
  // Calling through the base reference makes each call go by virtual dispatch.
  Device& asDevice = device;

  asDevice.present(*screen);
  InputEvent event;
  EXPECT_TRUE(asDevice.nextInput(event));
  EXPECT_EQ(event.key, KeyText::scanCode(72));
  EXPECT_EQ(asDevice.nowMicros(), 11);
  EXPECT_EQ(asDevice.microsSinceMidnight(), 22);
  asDevice.waitUntil(100);
  asDevice.startTone(440, 5'000);
  struct Board final : ShownBoard {
    std::string text() const override { return {}; }
  } board;
  asDevice.waitingFor(KeyWait::PausedBoardKeys, &board);
  asDevice.reportProblem("life: x");

  EXPECT_EQ(target.presented, screen.get());
  // Comparing the whole log also catches calls that are doubled, missing or out of order. The 3 is
  // the value of PausedBoardKeys, so reordering KeyWait changes this entry.
  EXPECT_EQ(target.log,
            (std::vector<std::string>{"present", "nextInput", "waitUntil 101", "startTone 440 5000",
                                      "waitingFor 3 board", "life: x"}));
  EXPECT_EQ(device.waits, 1);
  EXPECT_EQ(&device.target(), &target);
}

}  // namespace
}  // namespace runtime
