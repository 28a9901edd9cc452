// Whole sessions: the probability prompt's refusals, the keys of the board screen, the
// chart and the end screen, the pacing of generations and the pause across midnight.
#include "app/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "life/evolution.h"
#include "life/life_state.h"
#include "runtime/cp852.h"
#include "runtime/game_clock.h"
#include "runtime/random.h"
#include "runtime/tone_timing.h"
#include "tests/app/session_fixture.h"
#include "tests/support/engine_doubles.h"
#include "tests/support/screen_reading.h"

namespace app {
namespace {

using apptest::SessionTest;
using devices::HeadlessDevice;
using runtime::KeyText;
using support::countPixels;
using support::Second;
using support::showsText;
using support::Tick;

KeyText key(char c) { return KeyText::character(static_cast<uint8_t>(c)); }
constexpr KeyText F1 = KeyText::scanCode(59);

bool sameBoard(const life::Board& a, const life::Board& b) {
  for (int row = 0; row < life::BoardRows; ++row) {
    for (int column = 0; column < life::BoardColumns; ++column) {
      if (a.cell(row, column) != b.cell(row, column)) return false;
    }
  }
  return true;
}

// The next generation of a board, stepped on its own.
std::unique_ptr<life::LifeState> stepped(const life::LifeState& state) {
  support::SilentSpeaker silent;
  auto next = std::make_unique<life::LifeState>(state);
  life::stepGeneration(*next, silent);
  return next;
}

const std::string& question() {
  static const std::string text =
      runtime::toCp852("Wprowadź prawdopodobieństwo pojawienia się żywej komórki (0 < p < 100)");
  return text;
}

// ---- The probability prompt ----

class RefusedProbability : public SessionTest, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedProbability, BeepsOneTickAndRedrawsAClearedPrompt) {
  const std::string line = std::string(GetParam()) + "\r";
  bool checked = false;
  press(atHelp(), F1);  // any key leaves the help screen, a two-character one too
  type(atPrompt(), line);
  then(
      [this] {
        return program->stage() == Stage::ProbabilityPrompt && !device.inner.tones().empty();
      },
      [this, &checked] {
        const auto& tones = device.inner.tones();
        ASSERT_EQ(tones.size(), 1u);
        EXPECT_EQ(tones[0].frequency, 1000);
        EXPECT_EQ(tones[0].durationMicros, runtime::ToneTiming::durationMicros(1.0f));
        EXPECT_TRUE(showsText(screen(), 3, 5, question(), 15));
        EXPECT_TRUE(showsText(screen(), 5, 5, "p = ", 15));
        // The refused line is gone: beyond the input cursor the screen is cleared.
        EXPECT_EQ(countPixels(screen(), 72, 64, 639, 79, -1), 0);
        EXPECT_EQ(countPixels(screen(), 0, 80, 639, 479, -1), 0);
        EXPECT_EQ(countPixels(screen(), 0, 0, 639, 31, -1), 0);
        // Beside the screen, which only asks again, the title says what the prompt takes.
        EXPECT_EQ(
            device.inner.notices(),
            std::vector<std::string>{
                "p must be more than 0 and less than 100, such as 50 or 12.5 (with a point)"});
        checked = true;
      });
  type(atPrompt(), "50\r");
  stopWhen(atBoard(1));
  run();
  EXPECT_TRUE(checked);
  EXPECT_EQ(session().Life.BirthProbability, 50.0f);
  EXPECT_EQ(device.inner.tones().size(), 1u);
  EXPECT_EQ(device.inner.notices().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Prompt, RefusedProbability,
                         testing::Values("0", "100", "-5", "", "99.999999"));

class AcceptedProbability : public SessionTest, public testing::WithParamInterface<const char*> {};

TEST_P(AcceptedProbability, StartsTheBoardAsGeneration1WithNoPause) {
  startBoard(std::string(GetParam()) + "\r");
  stopWhen(atBoard(1));
  run();
  EXPECT_EQ(session().Life.BirthProbability, std::stof(GetParam()));
  EXPECT_EQ(session().DelaySeconds, 0);
  EXPECT_EQ(session().LayoutId, 0.0f);
  EXPECT_TRUE(device.inner.tones().empty());
  EXPECT_EQ(session().Life.History[1], session().Life.LiveCount);
}

INSTANTIATE_TEST_SUITE_P(Prompt, AcceptedProbability, testing::Values("0.001", "99.9"));

TEST_F(SessionTest, TextThatIsNoNumberAsksAgainWithoutBeepOrClear) {
  press(atHelp(), key('x'));
  type(atPrompt(), "abc\r");
  then([this] { return atPrompt()() && screen().cursorRow() == 7; },
       [this] {
         EXPECT_TRUE(showsText(screen(), 3, 5, question(), 15));
         EXPECT_TRUE(showsText(screen(), 5, 5, "p = abc", 15));
         EXPECT_TRUE(showsText(screen(), 6, 1, "Redo from start", 15));
         EXPECT_TRUE(showsText(screen(), 7, 1, "p = ", 15));
         device.inner.stopAt(device.inner.nowMicros() + 1);
       });
  run();
  EXPECT_TRUE(device.inner.tones().empty());
}

// ---- Keys on the board screen ----

TEST_F(SessionTest, WOpensTheChartFromGeneration5AndAnyKeyBringsBackTheSameBoard) {
  auto atChartTime = std::make_unique<life::LifeState>();
  startBoard();
  press(atBoard(4), key('W'));  // too early: advances
  press(atBoard(5), key('w'));
  then(atChart(), [&] {
    EXPECT_TRUE(showsText(screen(), 28, 66, "Pokolenia", 15));
    EXPECT_TRUE(showsText(screen(), 27, 72, "  5", 15));
    *atChartTime = program->state();
  });
  press(atChart(), key('z'));  // not acted on: only leads back to the board
  then(atBoard(6), [&] {
    const life::LifeState& now = program->state();
    EXPECT_TRUE(sameBoard(now.CurrentBoard, atChartTime->CurrentBoard));
    EXPECT_EQ(now.History[6], atChartTime->History[5]);
    EXPECT_EQ(session().DelaySeconds, 0);
    // The board screen is drawn afresh: every cell painted again.
    EXPECT_EQ(
        countPixels(screen(), 65, 22, 565, 472, 10) + countPixels(screen(), 65, 22, 565, 472, 12),
        9000 * 12);
  });
  press(atBoard(6), key('q'));
  press(atEnd(), key(' '));
  EXPECT_EQ(run(), 0);
  const auto& log = generationsShown();
  ASSERT_GE(log.size(), 6u);
  for (int g = 1; g <= 6; ++g) EXPECT_EQ(log[static_cast<size_t>(g - 1)].generation, g);
}

TEST_F(SessionTest, LeavingTheChartAt550GivesGeneration551AndWThenStepsToGeneration1) {
  auto at551 = std::make_unique<life::LifeState>();
  startBoard();
  press(atBoard(550), key('W'));
  press(atChart(), key('a'));
  then(atBoard(551), [&] { *at551 = program->state(); });
  press(atBoard(551), key('W'));
  then(atBoard(1), [&] {
    EXPECT_TRUE(sameBoard(program->state().CurrentBoard, stepped(*at551)->CurrentBoard));
    EXPECT_EQ(program->state().History[1], program->state().LiveCount);
  });
  press(atBoard(1), key('W'));  // generation 1: advances
  press(atBoard(2), key('w'));  // below 5: advances
  stopWhen(atBoard(3));
  run();
}

TEST_F(SessionTest, QOnTheChartEndsOnTheEndScreenAndAnyKeyExitsWithStatus0) {
  startBoard();
  press(atBoard(5), key('W'));
  press(atChart(), key('Q'));
  then(atEnd(), [this] {
    EXPECT_EQ(screen().mode(), 7);
    EXPECT_TRUE(showsText(screen(), 22, 23, "Memento mori", 15));
    EXPECT_EQ(countPixels(screen(), 176, 168, 271, 175, -1),
              countPixels(screen(), 0, 0, 319, 199, -1));
    EXPECT_GT(countPixels(screen(), 176, 168, 271, 175, 15), 0);
  });
  press(atEnd(), F1);
  EXPECT_EQ(run(), 0);
}

// A touch screen shows a tap target, a text field or the board's keys from what the device
// is told; it hears of each change once, a refused line included.
TEST_F(SessionTest, TheDeviceHearsWhatTheProgramWaitsFor) {
  using runtime::KeyWait;
  press(atHelp(), key(' '));
  type(atPrompt(), "abc\r");
  type(atPrompt(), "0\r");
  type(atPrompt(), "50\r");
  press(atBoard(5), key('W'));
  press(atChart(), key(' '));
  press(atBoard(7), key('Z'));
  press(atBoard(8), key('z'));
  press(atBoard(9), key('Q'));
  press(atEnd(), key(' '));
  EXPECT_EQ(run(), 0);
  // Generation 8 waits with the pause on; 9 without it again.
  EXPECT_EQ(device.waitsTold,
            (std::vector{KeyWait::AnyKey, KeyWait::Line, KeyWait::BoardKeys, KeyWait::AnyKey,
                         KeyWait::BoardKeys, KeyWait::PausedBoardKeys, KeyWait::BoardKeys,
                         KeyWait::AnyKey}));
}

// The chart waits for one key: Q or q ends, any other text (a two-character one too) goes
// back to the board, one generation number higher.
struct ChartKey {
  KeyText key;
  bool ends;
};

class ChartKeyTest : public SessionTest, public testing::WithParamInterface<ChartKey> {
 protected:
  int64_t keyAt_ = 0;
};

TEST_P(ChartKeyTest, QOrqEndsAnyOtherKeyGoesBackToTheBoard) {
  startBoard();
  press(atBoard(5), key('W'));
  // The key comes two seconds late: nothing may move on before it.
  then(atChart(), [this] {
    keyAt_ = device.inner.nowMicros() + 2 * Second;
    device.inner.pressKey(GetParam().key, keyAt_);
  });
  then(GetParam().ends ? atEnd() : atBoard(6),
       [this] { EXPECT_GE(device.inner.nowMicros(), keyAt_); });
  if (GetParam().ends) {
    press(atEnd(), key(' '));
    EXPECT_EQ(run(), 0);
  } else {
    stopWhen(atBoard(6));
    run();
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ChartKeyTest,
                         testing::Values(ChartKey{KeyText::character('Q'), true},
                                         ChartKey{KeyText::character('q'), true},
                                         ChartKey{KeyText::character('N'), false},
                                         ChartKey{KeyText::character('1'), false},
                                         ChartKey{KeyText::scanCode('Q'), false}));

TEST_F(SessionTest, ZTogglesThePauseAndAdvancesEachTime) {
  startBoard();
  press(atBoard(1), key('z'));
  then(atBoard(2), [this] { EXPECT_EQ(session().DelaySeconds, 5); });
  then(atBoard(3), [this] { EXPECT_EQ(session().DelaySeconds, 5); });  // the pause ran out
  press(atBoard(3), key('Z'));
  then(atBoard(4), [this] { EXPECT_EQ(session().DelaySeconds, 0); });
  stopWhen(atBoard(5));
  run();
  // Generation 2 waited out its pause: more than 5 s, at most one tick more.
  EXPECT_GT(gapAfter(1), 5 * Second);
  EXPECT_LE(gapAfter(1), 5 * Second + Tick);
  EXPECT_LE(gapAfter(3), Tick);
}

TEST_F(SessionTest, AKeyDuringThePauseActsAtOnce) {
  startBoard();
  press(atBoard(1), key('z'));
  then(atBoard(2), [this] { device.inner.pressKeyAfter(F1, Second); });
  stopWhen(atBoard(3));
  run();
  EXPECT_EQ(gapAfter(1), Second);
}

TEST_F(SessionTest, DigitsLoadLayoutsKeepingThePauseAndTheRandomSequenceAndNStartsAfresh) {
  auto reference = std::make_unique<runtime::RandomGenerator>();
  auto expectFillFromClockNow = [&](float probability) {
    reference->seed(runtime::clockSecondsAt(device.inner.microsSinceMidnight()));
    const life::Board& board = program->state().CurrentBoard;
    for (int row = 1; row <= 90; ++row) {
      for (int column = 1; column <= 100; ++column) {
        const bool alive = 100.0 * static_cast<double>(reference->unit()) < probability;
        ASSERT_EQ(board.alive(row, column), alive) << "cell (" << row << ", " << column << ")";
      }
    }
  };
  startBoard("50\r");
  then(atBoard(1), [&] { expectFillFromClockNow(50.0f); });
  press(atBoard(1), key('z'));
  press(atBoard(2), key('3'));
  then(atBoard(1), [&] {
    EXPECT_EQ(session().LayoutId, 3.0f);
    EXPECT_EQ(program->state().LiveCount, 220);
    EXPECT_EQ(session().DelaySeconds, 5);
    // Not reseeded: the source goes on where the fill left it.
    EXPECT_EQ(runtime->randomUnit(), reference->unit());
  });
  press(atBoard(1), key('n'));
  type(atPrompt(), "20\r");
  then(atBoard(1), [&] {
    EXPECT_EQ(session().LayoutId, 0.0f);
    EXPECT_EQ(session().DelaySeconds, 0);
    expectFillFromClockNow(20.0f);
  });
  stopWhen(atBoard(2));
  run();
}

TEST_F(SessionTest, OtherKeysAndFunctionKeysAdvanceOneGeneration) {
  auto before = std::make_unique<life::LifeState>();
  startBoard();
  then(atBoard(1), [&] {
    *before = program->state();
    device.inner.pressKeyAfter(F1);
  });
  then(atBoard(2), [&] {
    EXPECT_TRUE(sameBoard(program->state().CurrentBoard, stepped(*before)->CurrentBoard));
    *before = program->state();
    device.inner.pressKeyAfter(key('6'));
  });
  then(atBoard(3), [&] {
    EXPECT_TRUE(sameBoard(program->state().CurrentBoard, stepped(*before)->CurrentBoard));
    EXPECT_EQ(session().LayoutId, 0.0f);
  });
  stopWhen(atBoard(3));
  run();
  // Each key ended its wait at once, before the next clock tick.
  EXPECT_EQ(gapAfter(0), 0);
  EXPECT_EQ(gapAfter(1), 0);
}

TEST_F(SessionTest, KeysTypedWhileBusyAreDispatchedOnePerWaitInOrder) {
  startBoard();
  type(atBoard(1), "1za");  // layout 1, then Z advances to 2, then a advances to 3
  stopWhen(atBoard(3));
  run();
  EXPECT_EQ(session().LayoutId, 1.0f);
  EXPECT_EQ(session().DelaySeconds, 5);
  EXPECT_EQ(program->state().GenerationNumber, 3);
}

// ---- Pacing ----

TEST_F(SessionTest, LeftAloneTheBoardAdvancesOneGenerationPerClockTick) {
  startBoard();
  then(atBoard(1), [this] { device.inner.stopAt(device.inner.nowMicros() + 3 * Second); });
  run();
  ASSERT_GT(lastShownIndex(), 40);
  for (int i = 0; i < lastShownIndex(); ++i) {
    EXPECT_EQ(runtime::tickAt(shown(i + 1)->timeOfDayMicros),
              runtime::tickAt(shown(i)->timeOfDayMicros) + 1)
        << "generation " << shown(i)->generation;
  }
}

TEST_F(SessionTest, APauseAcrossMidnightEndsAfterItsFiveSeconds) {
  startBoard();
  then(atBoard(1), [this] {
    device.inner.setTimeOfDay(HeadlessDevice::timeOfDay(23, 59, 58, 500'000));
    device.inner.pressKeyAfter(key('z'));
  });
  stopWhen(atBoard(3));
  run();
  ASSERT_EQ(lastShownIndex(), 2);
  // The clock's ticks start afresh at midnight, a fraction of a tick early against the
  // old day's, so the 5 s counted on the clock may be up to one tick shorter in real time.
  EXPECT_GT(gapAfter(1), 5 * Second - Tick);
  EXPECT_LE(gapAfter(1), 5 * Second + Tick);
  EXPECT_LT(shown(2)->timeOfDayMicros, 10 * Second);  // it did pass midnight
}

TEST_F(SessionTest, AWaitWithNoPauseAcrossMidnightEndsAtTheNextTick) {
  startBoard();
  then(atBoard(1),
       [this] { device.inner.setTimeOfDay(HeadlessDevice::timeOfDay(23, 59, 59, 970'000)); });
  stopWhen(atBoard(4));
  run();
  ASSERT_EQ(lastShownIndex(), 3);
  for (int i = 1; i < 3; ++i) EXPECT_LE(gapAfter(i), Tick) << "generation " << shown(i)->generation;
  EXPECT_LT(shown(3)->timeOfDayMicros, Second);
}

}  // namespace
}  // namespace app
