// Floods of keys: a paste of 10,000 characters at the numeric input, typed at the
// editor's pace or all in one burst, and thousands of keys in one burst on the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/program.h"
#include "devices/headless/headless_device.h"
#include "life/evolution.h"
#include "life/layouts.h"
#include "life/life_state.h"
#include "runtime/key_queue.h"
#include "runtime/runtime.h"
#include "tests/support/engine_doubles.h"
#include "tests/support/timing.h"
#include "tests/support/watched_device.h"

namespace {

using devices::HeadlessDevice;
using runtime::KeyText;
using runtime::Runtime;

constexpr int64_t Ms = support::Millisecond;

struct PastedLine {
  std::string pasted;  // without the Enter
  bool burst;          // all keys due at one instant
  float value;         // of the line that is finally accepted
  int redos;           // "Redo from start" shown before it
};

void PrintTo(const PastedLine& p, std::ostream* os) {
  *os << p.pasted.substr(0, 12) << "... (" << p.pasted.size()
      << (p.burst ? " in a burst" : " typed") << ", " << p.redos << " refused)";
}

class PasteAtThePrompt : public testing::TestWithParam<PastedLine> {};

// The line is cut at 255 characters and then judged as typed; in a burst only the
// queue's fifteen oldest keys survive. A refused line is followed by "7" Enter.
TEST_P(PasteAtThePrompt, IsCutAndJudgedByTheRule) {
  const PastedLine& paste = GetParam();
  HeadlessDevice device;
  auto p = std::make_unique<runtime::Runtime>(device);
  p->screen().moveCursor(5, 5);
  device.typeText(paste.pasted, 1 * Ms, paste.burst ? 0 : 1);
  const int64_t end = 1 * Ms + static_cast<int64_t>(paste.pasted.size()) + 10 * Ms;
  device.typeText("\r", end);
  if (paste.redos > 0) device.typeText("7\r", end + 10 * Ms, Ms);
  device.stopAt(60'000 * Ms);

  EXPECT_EQ(p->inputNumber("p = "), paste.value);
  // Each refused line ends one row further down: prompt row, message row(s), prompt again.
  EXPECT_GE(p->screen().cursorRow(), 6 + 2 * paste.redos);
  EXPECT_EQ(device.pendingInputs(), 0);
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

struct ProgramOnWatchedDevice {
  HeadlessDevice headless;
  support::WatchedDevice device{headless};
  std::unique_ptr<runtime::Runtime> runtime = std::make_unique<runtime::Runtime>(device);
  std::unique_ptr<app::Program> program = std::make_unique<app::Program>(*runtime);

  // Leaves the help screen and starts a board with p = 50.
  void startBoard() {
    device.inner.typeText(" ", 1 * Ms);
    device.inner.typeText("50\r", 2 * Ms, Ms);
  }
};

// Thousands of keys land in one instant on a running board. The queue keeps the fifteen
// oldest in their order ("3" and fourteen generations) and drops the rest, N and Q among
// them; the program then runs on and still answers a later Q at once.
TEST(KeyFlood, KeepsTheOldestInOrderDropsTheRestAndStaysResponsive) {
  ProgramOnWatchedDevice run;
  HeadlessDevice& keys = run.device.inner;
  run.startBoard();
  constexpr int64_t Burst = 2'000 * Ms;
  keys.typeText("3" + std::string(14, 'x'), Burst);
  for (int i = 0; i < 1'000; ++i) {
    keys.pressKey(KeyText::character('1'), Burst);
    keys.pressKey(KeyText::scanCode(72), Burst);
    keys.pressKey(KeyText::character(i % 2 ? 'q' : 'n'), Burst);
  }
  constexpr int64_t Later = Burst + 3'000 * Ms;
  keys.typeText("q ", Later, 100 * Ms);

  auto expected = std::make_unique<life::LifeState>();
  life::loadLayout(*expected, 3.0f);
  support::SilentSpeaker silent;
  for (int i = 0; i < 14; ++i) life::stepGeneration(*expected, silent);

  bool seen = false;
  int16_t generationAfterBurst = -1;
  int64_t firstWaitAfterBurst = -1;
  bool boardAsExpected = false;
  run.device.beforeWait = [&] {
    const int64_t now = keys.nowMicros();
    if (seen || now < Burst) return;
    seen = true;
    firstWaitAfterBurst = now;
    const life::LifeState& state = run.program->state();
    generationAfterBurst = state.GenerationNumber;
    boardAsExpected = true;
    for (int row = 0; row < life::BoardRows; ++row) {
      for (int word = 0; word < life::Board::WordsPerRow; ++word) {
        boardAsExpected &=
            state.CurrentBoard.aliveBits(row, word) == expected->CurrentBoard.aliveBits(row, word);
      }
    }
  };

  EXPECT_EQ(run.program->run(), 0);
  EXPECT_TRUE(seen);
  EXPECT_EQ(firstWaitAfterBurst, Burst) << "the fifteen kept keys are handled without a wait";
  EXPECT_EQ(generationAfterBurst, 15);
  EXPECT_TRUE(boardAsExpected) << "layout 3 after fourteen generations";
  // Q came 3 s after the burst and the end screen's key 0.1 s later: nothing lagged behind.
  EXPECT_EQ(keys.nowMicros(), Later + 100 * Ms);
  EXPECT_EQ(keys.pendingInputs(), 0);
}

// The prompt takes a pasted line of 10,000 characters as its first 255: a number
// followed by blanks is accepted and the board starts.
TEST(KeyFlood, APasteAtTheProbabilityPromptIsCutAt255AndAccepted) {
  ProgramOnWatchedDevice run;
  HeadlessDevice& keys = run.device.inner;
  keys.typeText(" ", 1 * Ms);
  keys.typeText("5" + std::string(9'999, ' ') + "\r", 2 * Ms, 1);
  constexpr int64_t Check = 3'000 * Ms;
  keys.typeText("q ", Check, 100 * Ms);
  float probability = -1.0f;
  int16_t generation = -1;
  run.device.beforeWait = [&] {
    if (keys.nowMicros() < Check || probability >= 0.0f) return;
    probability = run.program->state().BirthProbability;
    generation = run.program->state().GenerationNumber;
  };
  EXPECT_EQ(run.program->run(), 0);
  EXPECT_EQ(probability, 5.0f);
  EXPECT_GT(generation, 1);
  for (const auto& tone : keys.tones()) EXPECT_NE(tone.frequency, 1000) << "no refusal beep";
}

}  // namespace
