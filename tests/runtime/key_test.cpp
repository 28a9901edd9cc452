// Key texts, the type-ahead queue and the runtime's poll and idle.
#include "runtime/key_queue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_runtime.h"

namespace runtime {
namespace {

KeyText ch(char c) { return KeyText::character(static_cast<uint8_t>(c)); }

TEST(KeyText, UpperCaseChangesOnlyAToZ) {
  EXPECT_EQ(toUpperCase(ch('n')), ch('N'));
  EXPECT_EQ(toUpperCase(ch('a')), ch('A'));
  EXPECT_EQ(toUpperCase(ch('z')), ch('Z'));
  for (int code : {int{'Q'}, int{'5'}, int{'@'}, int{'['}, int{'`'}, int{'{'}, 0xA5, 0xE7, 0}) {
    EXPECT_EQ(toUpperCase(KeyText::character(static_cast<uint8_t>(code))),
              KeyText::character(static_cast<uint8_t>(code)))
        << code;
  }
  EXPECT_TRUE(toUpperCase(KeyText{}).empty());
  EXPECT_EQ(toUpperCase(KeyText::scanCode(72)), KeyText::scanCode(72));
  EXPECT_NE(toUpperCase(KeyText::scanCode('q')), ch('Q'));  // two characters never equal one
}

TEST(KeyQueue, KeepsFifteenOldestFirstAndDropsTheRest) {
  KeyQueue queue;
  for (int i = 0; i < 3; ++i) {  // start the ring off its first slot
    queue.push(ch('x'));
    KeyText dummy;
    queue.pop(dummy);
  }
  for (int i = 0; i < KeyQueue::Capacity; ++i)
    EXPECT_TRUE(queue.push(ch(static_cast<char>('a' + i))));
  EXPECT_FALSE(queue.push(ch('!')));
  EXPECT_EQ(queue.size(), 15);
  KeyText key;
  std::string got;
  while (queue.pop(key)) got += key.view();
  EXPECT_EQ(got, "abcdefghijklmno");
  EXPECT_FALSE(queue.pop(key));
}

TEST(RuntimeKeys, PollNeverWaitsAndGivesQueuedKeysInOrder) {
  HeadlessRuntime p;
  EXPECT_TRUE(p.runtime->pollKey().empty());
  // Twenty keys arrive while the program is busy: the queue keeps the first fifteen.
  p.device.typeText("ABCDEFGHIJKLMNOPQRST", 0);
  p.device.pressKey(KeyText::scanCode(59), 0);
  std::string got;
  for (KeyText key; !(key = p.runtime->pollKey()).empty();) got += key.view();
  EXPECT_EQ(got, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(p.device.nowMicros(), 0);
  EXPECT_EQ(p.device.waitCount(), 0);
}

TEST(RuntimeKeys, PollPresentsOnlyAChangedScreen) {
  HeadlessRuntime p;
  p.runtime->pollKey();  // the first poll shows the screen as it starts
  const int64_t first = p.device.frameCount();
  p.runtime->pollKey();
  EXPECT_EQ(p.device.frameCount(), first);
  p.screen().printText("x");
  p.runtime->pollKey();
  p.runtime->pollKey();
  EXPECT_EQ(p.device.frameCount(), first + 1);
  EXPECT_TRUE(p.screen().dirty().empty());
}

TEST(RuntimeKeys, QuitFromTheDeviceEndsTheProgramWithItsStatus) {
  for (const int status : {0, 1}) {
    HeadlessRuntime p;
    p.device.requestQuit(status);
    try {
      p.runtime->pollKey();
      FAIL() << "no exit";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, status);
    }
  }
  HeadlessRuntime p;
  EXPECT_THROW(p.runtime->endProgram(), ProgramExit);
}

TEST(RuntimeKeys, IdleSleepsToTheNextTickOrTheNextKey) {
  HeadlessRuntime p;
  p.device.stopAt(10'000'000);
  // At noon the next tick starts 53853 us later.
  p.runtime->idle();
  EXPECT_EQ(p.device.nowMicros(), 53'853);
  p.device.pressKeyAfter(ch('k'), 1'000);
  p.runtime->idle();
  EXPECT_EQ(p.device.nowMicros(), 54'853);
  EXPECT_EQ(p.runtime->pollKey(), ch('k'));
  // A wait presents the screen first.
  const int64_t frames = p.device.frameCount();
  p.screen().printText("y");
  p.runtime->idle();
  EXPECT_EQ(p.device.frameCount(), frames + 1);
}

// The loop every wait of the program uses.
TEST(RuntimeKeys, WaitingLoopNoticesAKeyWithinOneTick) {
  HeadlessRuntime p;
  p.device.pressKey(ch('z'), 2'000'000);
  KeyText key;
  while ((key = p.runtime->pollKey()).empty()) p.runtime->idle();
  EXPECT_EQ(key, ch('z'));
  EXPECT_EQ(p.device.nowMicros(), 2'000'000);
  EXPECT_LE(p.device.waitCount(), 2'000'000 / 54'925 + 2);  // sleeps by the tick, no busy loop
}

}  // namespace
}  // namespace runtime
