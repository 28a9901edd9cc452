// Tones: durations in ticks, the wait for a sounding tone, and keys kept meanwhile.
#include "runtime/tone_timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/headless_runtime.h"

namespace runtime {
namespace {

TEST(Tone, DurationInTicksBecomesMicroseconds) {
  // One tick is 65536 / 1193180 s, and the result is rounded to the nearest microsecond: half a
  // tick is 27462.7, which gives 27 463. Zero, negative and NaN durations give 0, and a huge one
  // is held to that of 65535 ticks.
  EXPECT_EQ(ToneTiming::durationMicros(1.0f), 54'925);  // 54925.4
  EXPECT_EQ(ToneTiming::durationMicros(5.0f), 274'627);
  EXPECT_EQ(ToneTiming::durationMicros(0.5f), 27'463);
  EXPECT_EQ(ToneTiming::durationMicros(0.0f), 0);
  EXPECT_EQ(ToneTiming::durationMicros(-3.0f), 0);
  EXPECT_EQ(ToneTiming::durationMicros(std::nanf("")), 0);
  EXPECT_EQ(ToneTiming::durationMicros(1e30f), ToneTiming::durationMicros(65535.0f));
}

TEST(Tone, TheSecondToneWaitsForTheFirstWhileKeysStayQueued) {
  HeadlessRuntime p;
  p.device.stopAt(10'000'000);
  p.runtime->playTone(1000, 1.0f);
  EXPECT_EQ(p.device.nowMicros(), 0);  // returns while the tone sounds

  p.device.typeText("ab", 10'000, 5'000);
  p.runtime->playTone(15000, 5.0f);
  EXPECT_EQ(p.device.nowMicros(), 54'925);
  ASSERT_EQ(p.device.tones().size(), 2u);
  EXPECT_EQ(p.device.tones()[0].frequency, 1000);
  EXPECT_EQ(p.device.tones()[0].startMicros, 0);
  EXPECT_EQ(p.device.tones()[0].durationMicros, 54'925);
  EXPECT_EQ(p.device.tones()[1].frequency, 15000);
  EXPECT_EQ(p.device.tones()[1].startMicros, 54'925);
  EXPECT_EQ(p.device.tones()[1].durationMicros, 274'627);

  std::string got;
  for (KeyText key; !(key = p.runtime->pollKey()).empty();) got += key.view();
  EXPECT_EQ(got, "ab");

  // A tone that has ended lets the next start at once.
  p.device.advanceTo(400'000);
  // The second tone ends at 54 925 + 274 627 = 329 552, so at 400 000 nothing sounds and the start
  // time equals the current time.
  p.runtime->playTone(440, 1.0f);
  EXPECT_EQ(p.device.tones().back().startMicros, 400'000);
}

// The first tone still sounds until 54 925 when the three bad ones arrive, so a call that waited
// before checking its arguments would move the clock off 0.
TEST(Tone, UnsoundableTonesAreSkippedWithoutWaiting) {
  HeadlessRuntime p;
  p.device.stopAt(10'000'000);
  p.runtime->playTone(1000, 1.0f);
  p.runtime->playTone(36, 1.0f);
  p.runtime->playTone(1000, 0.0f);
  p.runtime->playTone(-5, 1.0f);
  EXPECT_EQ(p.device.tones().size(), 1u);
  EXPECT_EQ(p.device.nowMicros(), 0);
}

TEST(Tone, QuitDuringTheWaitEndsTheProgram) {
  HeadlessRuntime p;
  p.device.stopAt(10'000'000);
  // 100 ticks last about 5.5 s, so the next call has to wait, and it leaves that wait by throwing.
  p.runtime->playTone(1000, 100.0f);
  p.device.requestQuit();
  EXPECT_THROW(p.runtime->playTone(1000, 1.0f), ProgramExit);
}

}  // namespace
}  // namespace runtime
