// A long run of the whole program on a virtual clock: random boards and every layout,
// random keys but N and Q (the chart, the pause, cursor and function keys), new sessions
// with refused lines, the clock passing midnight in a pause. After every generation the
// counts, the generation number and the board's border are checked, no wait on the board
// may outlast its pause, and nothing may be allocated once every path has run once.
//   LIFE_SOAK_GENERATIONS (default 20000), LIFE_SOAK_SEED (default 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>

#include "app/program.h"
#include "life/life_state.h"
#include "runtime/device.h"
#include "runtime/key_text.h"
#include "runtime/runtime.h"
#include "tests/reliability/counting_allocator.h"
#include "tests/support/state_checks.h"
#include "tests/support/timing.h"

namespace {

using runtime::KeyText;

using support::Second;
using support::Tick;
constexpr int64_t Day = 86'400 * Second;

int64_t envOr(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoll(text, nullptr, 10) : fallback;
}

// Thrown out of the program when a check fails; the message is kept in the device.
struct SoakFailure {};

struct SoakFigures {
  int64_t generations = 0;
  int64_t keys = 0;
  int64_t sessions = 0;
  int64_t refusedLines = 0;
  int64_t charts = 0;
  int64_t layouts = 0;
  int64_t pauseToggles = 0;
  int64_t midnights = 0;
  int64_t beeps = 0;
  int64_t emptyTones = 0;
  int64_t longestBoardWaitMicros = 0;
  int64_t virtualMicros = 0;
  int64_t allocationsInLoop = -1;  // -1: the loop never warmed up
};

// The device and the person at the keyboard in one: a virtual clock that jumps to each
// deadline, and one key at a time chosen when the program waits. Allocates nothing.
class SoakDevice final : public runtime::Device {
 public:
  SoakDevice(int64_t generations, uint32_t seed) : target_(generations), random_(seed) {}

  void watch(const app::Program& program) {
    program_ = &program;
    state_ = &program.state();
  }
  const SoakFigures& figures() const { return figures_; }
  const char* failure() const { return failure_; }

  // Every status line is followed by a poll that presents it, and on the board nothing
  // else changes the screen, so this sees each generation once.
  void present(const runtime::Screen&) override {
    if (state_ == nullptr) return;
    // Both counts are 0 until the first board is loaded.
    loaded_ = loaded_ || program_->stage() == app::Stage::BoardRunning;
    if (loaded_) checkState();
    if (mode_ == Mode::Board && program_->stage() == app::Stage::BoardRunning) {
      ++figures_.generations;
      const int64_t gap = now_ - lastGenerationAt_;
      if (gap > figures_.longestBoardWaitMicros) figures_.longestBoardWaitMicros = gap;
      lastGenerationAt_ = now_;
      if (warm() && allocationsAtWarm_ < 0) allocationsAtWarm_ = reliability::allocationCount();
    }
  }

  bool nextInput(runtime::InputEvent& event) override {
    if (!pending_) return false;
    event.kind = runtime::InputEvent::Kind::Key;
    event.key = pendingKey_;
    pending_ = false;
    return true;
  }

  int64_t nowMicros() override { return now_; }
  int64_t microsSinceMidnight() override { return (StartOfDay + now_) % Day; }

  void waitUntil(int64_t deadline) override {
    // A wait for a key alone: the person answers within a second.
    if (deadline == runtime::NoDeadline) deadline = now_ + Second;
    if (pending_ || deadline <= now_) return;
    const app::Stage screen = program_->stage();
    // A wait on the board lasts the pause and a tick at most, midnight or not, unless a
    // step waits for the last tone to end.
    const int16_t delay = program_->session().DelaySeconds;
    if (delay != 0 && delay != 5) fail("DelaySeconds is neither 0 nor 5");
    if (screen == app::Stage::BoardRunning && mode_ == Mode::Board &&
        now_ > std::max(lastGenerationAt_ + delay * Second, toneEnd_) + 2 * Tick) {
      fail("a board wait outlasted its pause");
    }
    // The person's picture of the screen must be the program's.
    if ((mode_ == Mode::Chart) != (screen == app::Stage::ChartShown))
      fail("the chart is not where W put it");
    if (mode_ == Mode::End && screen != app::Stage::EndScreen)
      fail("Q did not lead to the end screen");
    int64_t next = deadline;
    KeyText key;
    // A step that waits for the last tone to end has not shown its generation yet: a key
    // chosen now from the generation number could meet another one. Nobody types then.
    const bool toneWait = deadline == toneEnd_;
    if (!(toneWait && mode_ == Mode::Board) && chooseKey(key)) {
      // The key comes at some moment before the deadline, as an input event.
      next = now_ + static_cast<int64_t>(random_() % static_cast<uint32_t>(deadline - now_)) + 1;
      pendingKey_ = key;
      pending_ = true;
      ++figures_.keys;
    }
    const int64_t before = microsSinceMidnight();
    now_ = next;
    if (microsSinceMidnight() < before) ++figures_.midnights;
    figures_.virtualMicros = now_;
  }

  void startTone(int frequency, int64_t durationMicros) override {
    toneEnd_ = now_ + durationMicros;
    if (frequency == 1000) ++figures_.beeps;
    if (frequency == 15000) ++figures_.emptyTones;
  }

 private:
  enum class Mode { Help, Prompt, Board, Chart, End, Done };
  // A minute before midnight: the first pause that spans it comes early in every soak.
  static constexpr int64_t StartOfDay = Day - 60 * Second;

  [[noreturn]] void fail(const char* what) {
    std::snprintf(failure_, sizeof failure_,
                  "%s (generation %lld of the soak, GenerationNumber %d, t = %.3f s)", what,
                  static_cast<long long>(figures_.generations),
                  state_ ? state_->GenerationNumber : -1, static_cast<double>(now_) / Second);
    throw SoakFailure{};
  }

  void checkState() {
    if (const char* fault = support::stateFault(*state_)) fail(fault);
  }

  bool warm() const {
    return seenChart_ && seenRefused_ && figures_.sessions >= 2 && layoutsSeen_ == 0x3E &&
           pauseSeen_ && figures_.emptyTones > 0 && figures_.midnights > 0;
  }

  KeyText ch(char c) { return KeyText::character(static_cast<uint8_t>(c)); }

  // The person's next key, or none for this wait.
  bool chooseKey(KeyText& key) {
    switch (mode_) {
      case Mode::Help:
        key = ch(' ');
        mode_ = Mode::Prompt;
        startTyping();
        return true;
      case Mode::Prompt:
        key = ch(typing_[typed_++]);
        if (typed_ == typingLength_) enterBoard();
        return true;
      case Mode::Chart:
        key = ordinaryKey();
        mode_ = Mode::Board;
        lastGenerationAt_ = now_;
        return true;
      case Mode::End:
        key = ch(' ');
        mode_ = Mode::Done;
        figures_.allocationsInLoop =
            allocationsAtWarm_ < 0 ? -1 : allocationsAtEnd_ - allocationsAtWarm_;
        return true;
      case Mode::Done: return false;
      case Mode::Board: break;
    }
    if (figures_.generations > target_ + 200'000 && !warm())
      fail("some path never came up to warm the loop");
    if (figures_.generations >= target_ && warm()) {
      allocationsAtEnd_ = reliability::allocationCount();
      key = ch(random_() % 2 ? 'q' : 'Q');
      mode_ = Mode::End;
      return true;
    }
    // Around midnight nobody types, with the pause on, so the wait that spans it must end alone.
    const int64_t timeOfDay = microsSinceMidnight();
    const bool nearMidnight = timeOfDay > Day - 10 * Second || timeOfDay < 10 * Second;
    if (nearMidnight) {
      if (delay_ == 0) return pressZ(key);
      return false;
    }
    if (quiet_ > 0) {
      --quiet_;
      return false;
    }
    // Mostly short gaps; now and then a long one, in which a pause of 5 s runs out.
    quiet_ =
        random_() % 4 == 0 ? static_cast<int>(random_() % 200) : static_cast<int>(random_() % 12);

    const uint32_t pick = random_() % 100;
    if (pick < 2 || (figures_.sessions < 2 && figures_.generations > 300)) {
      key = ch(random_() % 2 ? 'n' : 'N');
      mode_ = Mode::Prompt;
      delay_ = 0;
      startTyping();
      return true;
    }
    if (pick < 12) {
      const int layout = 1 + static_cast<int>(random_() % 5);
      layoutsSeen_ |= 1u << layout;
      ++figures_.layouts;
      key = ch(static_cast<char>('0' + layout));
      return true;
    }
    if (pick < 20) {
      key = ch(random_() % 2 ? 'w' : 'W');
      // The key is acted on after the status line that follows this wait, or at once.
      const int16_t generation = state_->GenerationNumber;
      if (generation >= 5 && generation <= 550) {
        mode_ = Mode::Chart;
        seenChart_ = true;
        ++figures_.charts;
      }
      return true;
    }
    if (pick < 28) return pressZ(key);
    key = ordinaryKey();
    return true;
  }

  bool pressZ(KeyText& key) {
    key = ch(random_() % 2 ? 'z' : 'Z');
    delay_ = delay_ == 5 ? 0 : 5;
    pauseSeen_ = true;
    ++figures_.pauseToggles;
    return true;
  }

  // Any key that means nothing on the board: it advances one generation.
  KeyText ordinaryKey() {
    static constexpr uint8_t characters[] = {'x', ' ', '0', '6', '9',  'a',  'e', 'm',
                                             13,  27,  8,   9,   0xA5, 0x88, '.', '-'};
    static constexpr uint8_t scanCodes[] = {72, 80, 75, 77, 59, 68, 71, 79, 83, 133};
    if (random_() % 4 == 0) return KeyText::scanCode(scanCodes[random_() % std::size(scanCodes)]);
    return KeyText::character(characters[random_() % std::size(characters)]);
  }

  // The line typed at the prompt: sometimes refused lines first, then a probability.
  void startTyping() {
    static constexpr std::string_view refused[] = {
        "abc\r", "0\r", "100\r", "-5\r", "\r", "1e400\r", "1,2\r", "99.999999\r", "&HG\r", "12x\r"};
    typingLength_ = 0;
    typed_ = 0;
    if (random_() % 3 == 0 || !seenRefused_) {
      append(refused[random_() % std::size(refused)]);
      ++figures_.refusedLines;
      seenRefused_ = true;
    }
    // Now and then a board of about one live cell, which dies out: the empty-board tone.
    if (figures_.sessions == 1 || random_() % 5 == 0) {
      append("0.01\r");
      return;
    }
    char number[16];
    const int length =
        std::snprintf(number, sizeof number, "%u.%u\r", static_cast<unsigned>(1 + random_() % 98),
                      static_cast<unsigned>(random_() % 100));
    append(std::string_view(number, static_cast<size_t>(length)));
  }

  void append(std::string_view text) {
    for (char c : text) typing_[typingLength_++] = c;
  }

  void enterBoard() {
    mode_ = Mode::Board;
    delay_ = 0;
    ++figures_.sessions;
    lastGenerationAt_ = now_;
  }

  const int64_t target_;
  const app::Program* program_ = nullptr;
  std::mt19937 random_;
  const life::LifeState* state_ = nullptr;
  SoakFigures figures_;
  char failure_[256] = {};

  Mode mode_ = Mode::Help;
  int64_t now_ = 0;
  bool pending_ = false;
  KeyText pendingKey_;
  int quiet_ = 0;
  int delay_ = 0;
  char typing_[64] = {};
  int typingLength_ = 0;
  int typed_ = 0;
  int64_t lastGenerationAt_ = 0;
  int64_t toneEnd_ = -1;

  bool loaded_ = false;
  bool seenChart_ = false;
  bool seenRefused_ = false;
  bool pauseSeen_ = false;
  unsigned layoutsSeen_ = 0;
  int64_t allocationsAtWarm_ = -1;
  int64_t allocationsAtEnd_ = -1;
};

TEST(Soak, RunsLongWithSoundStateAndNoAllocationInTheLoop) {
  const int64_t generations = envOr("LIFE_SOAK_GENERATIONS", 20'000);
  const auto seed = static_cast<uint32_t>(envOr("LIFE_SOAK_SEED", 1));
  SCOPED_TRACE(testing::Message() << "LIFE_SOAK_SEED=" << seed
                                  << " LIFE_SOAK_GENERATIONS=" << generations);

  auto device = std::make_unique<SoakDevice>(generations, seed);
  auto runtime = std::make_unique<runtime::Runtime>(*device);
  auto program = std::make_unique<app::Program>(*runtime);
  device->watch(*program);

  int status = -1;
  try {
    status = program->run();
  } catch (const SoakFailure&) {
    FAIL() << device->failure();
  }
  const SoakFigures& f = device->figures();
  EXPECT_EQ(status, 0);
  EXPECT_GE(f.generations, generations);
  EXPECT_EQ(f.allocationsInLoop, 0) << "allocations between warm-up and the final Q";
  EXPECT_GT(f.midnights, 0);
  std::printf(
      "soak: %lld generations, %lld keys, %lld sessions (%lld refused lines, %lld beeps), %lld "
      "charts, %lld layouts,\n"
      "      %lld pause toggles, %lld empty-board tones, %lld midnights, %.0f s virtual, longest "
      "board wait %.3f s,\n"
      "      %lld allocations in the loop\n",
      static_cast<long long>(f.generations), static_cast<long long>(f.keys),
      static_cast<long long>(f.sessions), static_cast<long long>(f.refusedLines),
      static_cast<long long>(f.beeps), static_cast<long long>(f.charts),
      static_cast<long long>(f.layouts), static_cast<long long>(f.pauseToggles),
      static_cast<long long>(f.emptyTones), static_cast<long long>(f.midnights),
      static_cast<double>(f.virtualMicros) / Second,
      static_cast<double>(f.longestBoardWaitMicros) / Second,
      static_cast<long long>(f.allocationsInLoop));
}

}  // namespace
