// Nothing is allocated while the program waits, polls, reads a line or sounds tones:
// every allocation of the binary is counted (counting_allocator) while the runtime runs.
#include <gtest/gtest.h>

#include <string>

#include "tests/reliability/counting_allocator.h"
#include "tests/support/headless_runtime.h"

namespace reliability {
namespace {

using runtime::KeyText;

TEST(NoAllocation, WaitsKeysLineInputAndTonesAllocateNothing) {
  runtime::HeadlessRuntime p;
  p.device.stopAt(60'000'000);
  p.device.typeText("x" + std::string(40, '1') + "\b\b\b\rabc\r1e99\r 42 \r", 1'000, 20'000);
  p.device.pressKey(KeyText::scanCode(72), 5'000'000);
  p.screen().moveCursor(5, 5);

  const int64_t before = allocationCount();
  const float value = p.runtime->inputNumber("p = ");
  for (int i = 0; i < 20; ++i) {
    p.runtime->playTone(1000, 1.0f);
    p.runtime->randomUnit();
  }
  KeyText key;
  while ((key = p.runtime->pollKey()).empty()) p.runtime->idle();
  p.runtime->clockSeconds();
  const int64_t during = allocationCount() - before;

  EXPECT_EQ(value, 42.0f);
  EXPECT_EQ(key, KeyText::scanCode(72));
  EXPECT_EQ(p.device.tones().size(), 20u);
  EXPECT_EQ(during, 0);
}

}  // namespace
}  // namespace reliability
