// Floods of keys: a paste of 10,000 characters at the numeric input, typed at the
// editor's pace or all in one burst, and thousands of keys in one burst on the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless_device.h"
#include "platform/key_queue.h"
#include "platform/platform.h"

namespace {

using platform::HeadlessDevice;
using platform::KeyText;
using platform::Platform;

constexpr int64_t Ms = 1'000;

struct PastedLine {
  std::string pasted;  // without the Enter
  bool burst;          // all keys due at one instant
  float value;         // of the line that is finally accepted
  int redos;           // "Redo from start" shown before it
};

void PrintTo(const PastedLine& p, std::ostream* os) {
  *os << p.pasted.substr(0, 12) << "... (" << p.pasted.size() << (p.burst ? " in a burst)" : " typed)");
}

class PasteAtThePrompt : public testing::TestWithParam<PastedLine> {};

// The line is cut at 255 characters and then judged as typed; in a burst only the
// queue's fifteen oldest keys survive. A refused line is followed by "7" Enter.
TEST_P(PasteAtThePrompt, IsCutAndJudgedByTheRule) {
  const PastedLine& paste = GetParam();
  HeadlessDevice device;
  auto p = std::make_unique<Platform>(device);
  p->screen().moveCursor(5, 5);
  device.typeText(paste.pasted, 1 * Ms, paste.burst ? 0 : 1);
  const int64_t end = 1 * Ms + static_cast<int64_t>(paste.pasted.size()) + 10 * Ms;
  device.typeText("\r", end);
  if (paste.redos > 0) device.typeText("7\r", end + 10 * Ms, Ms);
  device.stopAt(60'000 * Ms);

  EXPECT_EQ(p->inputNumber("p = "), paste.value);
  // Each refused line ends one row further down: prompt row, message row(s), prompt again.
  EXPECT_GE(p->screen().cursorRow(), 6 + 2 * paste.redos);
  EXPECT_EQ(device.pendingKeys(), 0);
}

const std::string TenThousandOnes(10'000, '1');

INSTANTIATE_TEST_SUITE_P(
    Table, PasteAtThePrompt,
    testing::Values(
        // 255 ones are 1.1e254: too large for single precision.
        PastedLine{TenThousandOnes, false, 7.0f, 1},
        // A number and blanks up to the limit; what lies past 255 is never read.
        PastedLine{"5" + std::string(254, ' ') + "abc" + std::string(9'742, 'x'), false, 5.0f, 0},
        PastedLine{"5" + std::string(253, ' ') + "x" + std::string(9'745, ' '), false, 7.0f, 1},
        PastedLine{std::string(9'999, '0') + "1", false, 0.0f, 0},
        // In one burst the queue keeps the first fifteen: "111111111111111", then Enter.
        PastedLine{TenThousandOnes, true, 111111111111111.0f, 0},
        PastedLine{"12.5" + std::string(9'996, 'x'), true, 7.0f, 1}));

}  // namespace
