// The headless device: virtual time jumps, the key script, stopping and the records.
#include "devices/headless/headless_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/screen.h"

namespace devices {
namespace {

// The key scripted at 5'000 gives these waits something to run towards, since a wait with no input
// left and no stop time throws instead of moving the clock.
TEST(HeadlessDevice, WaitJumpsToTheDeadlineOrTheNextKeyAndNeverBack) {
  HeadlessDevice device;
  device.pressKey(runtime::KeyText::character('a'), 5'000);
  device.waitUntil(2'000);
  EXPECT_EQ(device.nowMicros(), 2'000);
  device.waitUntil(1'000);  // already past
  EXPECT_EQ(device.nowMicros(), 2'000);
  device.waitUntil(9'000);  // the key comes first
  EXPECT_EQ(device.nowMicros(), 5'000);
  device.waitUntil(9'000);  // a due key not yet taken ends a wait at once
  EXPECT_EQ(device.nowMicros(), 5'000);
  runtime::InputEvent event;
  ASSERT_TRUE(device.nextInput(event));
  EXPECT_EQ(event.key, runtime::KeyText::character('a'));
  EXPECT_FALSE(device.nextInput(event));
}

TEST(HeadlessDevice, KeysComeInTimeOrderAndOnlyWhenDue) {
  HeadlessDevice device;
  // Steps are scripted out of time order on purpose. Those due at the same moment keep the order
  // they were given in: b before the wheel at 200, and c, d before e at 300.
  device.typeText("cd", 300);
  device.pressKey(runtime::KeyText::scanCode(72), 100);
  // The third argument spaces the characters: e is due at 300 and f at 350, so f is the one input
  // still pending at 320.
  device.typeText("ef", 300, 50);
  device.pressKey(runtime::KeyText::character('b'), 200);
  device.sendInput(runtime::InputEvent::wheel(-2), 200);
  runtime::InputEvent event;
  EXPECT_FALSE(device.nextInput(event));
  device.advanceTo(320);
  std::string got;
  while (device.nextInput(event)) {
    if (event.kind == runtime::InputEvent::Kind::Wheel) {
      got += "w" + std::to_string(event.wheelSteps);
    } else {
      // A scan code key has a two-byte text, so it is written as ^ to keep the expected string
      // readable.
      got += event.key.length == 2 ? std::string("^") : std::string(event.key.view());
    }
  }
  EXPECT_EQ(got, "^bw-2cde");
  EXPECT_EQ(device.pendingInputs(), 1);
}

TEST(HeadlessDevice, StopsWhenTheScriptRunsOutOrAtTheStopTime) {
  HeadlessDevice device;
  // With nothing scripted and no stop time the wait could never end, so it throws and leaves the
  // clock at 0.
  EXPECT_THROW(device.waitUntil(10), HeadlessStop);
  EXPECT_EQ(device.nowMicros(), 0);

  // A stop time lets waits run without any script: 600 is reached in full, while the wait for
  // 5'000 is cut at 1'000, where the clock stands when the exception arrives.
  device.stopAt(1'000);
  device.waitUntil(600);
  EXPECT_EQ(device.nowMicros(), 600);
  try {
    device.waitUntil(5'000);
    FAIL() << "no stop";
  } catch (const HeadlessStop& stop) {
    EXPECT_EQ(stop.atMicros, 1'000);
  }
  EXPECT_EQ(device.nowMicros(), 1'000);
}

TEST(HeadlessDevice, TimeOfDayRunsWithTheClockAndWrapsAtMidnight) {
  HeadlessDevice device;
  EXPECT_EQ(device.microsSinceMidnight(), HeadlessDevice::timeOfDay(12, 0, 0));
  device.advanceTo(3'000'000);
  // The time of day set here holds from the current 3 s, not from clock zero: 2.5 s later it is
  // 24:00:00.5, which wraps to 500'000.
  device.setTimeOfDay(HeadlessDevice::timeOfDay(23, 59, 58));
  device.advanceBy(2'500'000);
  EXPECT_EQ(device.microsSinceMidnight(), 500'000);
}

TEST(HeadlessDevice, RecordsTonesFramesAndQuit) {
  HeadlessDevice device;
  device.advanceTo(70);
  device.startTone(440, 1'000);
  ASSERT_EQ(device.tones().size(), 1u);
  EXPECT_EQ(device.tones()[0].frequency, 440);
  EXPECT_EQ(device.tones()[0].startMicros, 70);
  EXPECT_EQ(device.tones()[0].durationMicros, 1'000);

  auto screen = std::make_unique<runtime::Screen>();
  // A line from a point to itself sets one pixel, found below at row 2, column 3, index 2 * 640 +
  // 3 = 1283.
  screen->drawLine(3, 2, 3, 2, 14);
  // Frames are counted even when their pixels are not kept.
  device.present(*screen);
  EXPECT_EQ(device.frameCount(), 1);
  EXPECT_TRUE(device.lastFrame().empty());
  device.keepFrames(true);
  device.present(*screen);
  ASSERT_EQ(device.lastFrame().size(), 640u * 480u);
  EXPECT_EQ(device.lastFrame()[2 * 640 + 3], 14);
  EXPECT_EQ(device.lastFrameWidth(), 640);

  runtime::InputEvent event;
  EXPECT_FALSE(device.nextInput(event));
  device.pressKey(runtime::KeyText::character('a'), 10'000);
  device.requestQuit(1);
  // A closed window says so at every poll, before any key still to come, and ends waits.
  for (int poll = 0; poll < 2; ++poll) {
    ASSERT_TRUE(device.nextInput(event));
    EXPECT_EQ(event.kind, runtime::InputEvent::Kind::Quit);
    EXPECT_EQ(event.status, 1);
  }
  const int64_t closedAt = device.nowMicros();
  // The polls above did not use up the quit, so this wait returns without moving the clock.
  device.waitUntil(closedAt + 5'000);
  EXPECT_EQ(device.nowMicros(), closedAt);
}

}  // namespace
}  // namespace devices
