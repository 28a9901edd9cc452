// Nothing is allocated while the program waits, polls, reads a line or sounds tones:
// every allocation of the binary is counted while a window is open.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "tests/platform/platform_fixture.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// GCC takes the malloc inside our own operator new for a mismatch with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace platform {
namespace {

TEST(NoAllocation, WaitsKeysLineInputAndTonesAllocateNothing) {
  HeadlessPlatform p;
  p.device.stopAt(60'000'000);
  p.device.typeText("x" + std::string(40, '1') + "\b\b\b\rabc\r1e99\r 42 \r", 1'000, 20'000);
  p.device.pressKey(KeyText::scanCode(72), 5'000'000);
  p.screen().moveCursor(5, 5);

  allocations = 0;
  counting = true;
  const float value = p.platform->inputNumber("p = ");
  for (int i = 0; i < 20; ++i) {
    p.platform->playTone(1000, 1.0f);
    p.platform->randomUnit();
  }
  KeyText key;
  while ((key = p.platform->pollKey()).empty()) p.platform->idle();
  p.platform->clockSeconds();
  counting = false;

  EXPECT_EQ(value, 42.0f);
  EXPECT_EQ(key, KeyText::scanCode(72));
  EXPECT_EQ(p.device.tones().size(), 20u);
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace platform
