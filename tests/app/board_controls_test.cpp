// Whole sessions with the board's own controls: drawing with the pointer, holding with
// Pause and stepping by keys, --hold, and the pace (--speed and the wheel).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/program.h"
#include "life/evolution.h"
#include "life/life_state.h"
#include "runtime/cp852.h"
#include "runtime/input_event.h"
#include "tests/app/session_fixture.h"
#include "tests/support/engine_doubles.h"
#include "tests/support/screen_reading.h"

namespace app {
namespace {

using apptest::SessionTest;
using runtime::InputEvent;
using runtime::KeyText;
using runtime::PointerButton;
using runtime::PointerPlace;
using Kind = runtime::InputEvent::Kind;
using support::Second;
using support::Tick;

KeyText key(char c) { return KeyText::character(static_cast<uint8_t>(c)); }

// The middle of a cell's 5 x 5 square on the screen.
int xOf(int column) { return 65 + 5 * (column - 1) + 2; }
int yOf(int row) { return 22 + 5 * (row - 1) + 2; }

InputEvent left(Kind kind, int x, int y) {
  return InputEvent::pointer(kind, PointerButton::Left, PointerPlace::at(x, y));
}

int liveCells(const life::Board& board) {
  int live = 0;
  for (int row = 1; row <= life::InteriorRows; ++row) {
    for (int column = 1; column <= life::InteriorColumns; ++column)
      live += board.alive(row, column);
  }
  return live;
}

bool sameInterior(const life::Board& a, const life::Board& b) {
  for (int row = 1; row <= life::InteriorRows; ++row) {
    for (int column = 1; column <= life::InteriorColumns; ++column) {
      if (a.alive(row, column) != b.alive(row, column)) return false;
    }
  }
  return true;
}

std::string statusLine(int generation, int live) {
  char text[48];
  std::snprintf(text, sizeof text, "Pokolenie %3d  ", generation);
  std::string line = text;
  std::snprintf(text, sizeof text, "%4d     Martwych: %4d", live, 9000 - live);
  return line + runtime::toCp852("Żywych komórek: ") + text;
}

class BoardControlsTest : public SessionTest {
 protected:
  void useControls(const BoardControls& controls) {
    program.reset();  // the old program lets go of the input first
    program = std::make_unique<Program>(*runtime, controls);
  }
  void send(const InputEvent& event, int64_t after = 0) {
    device.inner.sendInputAfter(event, after);
  }
  // The colour of the ring's top-left pixel.
  int ringColour(int row, int column) {
    return screen().pixel(66 + 5 * (column - 1), 23 + 5 * (row - 1));
  }
};

TEST_F(BoardControlsTest, APressFlipsARingAndADragPaintsItsStateUntilReleased) {
  std::unique_ptr<life::LifeState> drawn;
  bool paintAlive = false;
  int64_t pressedAt = 0;
  startBoard();
  then(atBoard(1), [&] {
    paintAlive = !session().Life.CurrentBoard.alive(10, 10);
    pressedAt = device.inner.nowMicros();
    send(left(Kind::PointerPress, xOf(10), yOf(10)));
  });
  then(atBoard(1), [&] {
    const life::LifeState& life = session().Life;
    EXPECT_EQ(life.CurrentBoard.alive(10, 10), paintAlive);
    EXPECT_EQ(ringColour(10, 10), paintAlive ? 10 : 12);
    EXPECT_EQ(life.LiveCount, liveCells(life.CurrentBoard));
    // One move far along the row: every ring between is painted, none missed.
    send(left(Kind::PointerMove, xOf(40), yOf(10)), 3 * Second);
  });
  then(atBoard(1), [&] {
    const life::LifeState& life = session().Life;
    // Three seconds with the button down and no generation came.
    EXPECT_GE(device.inner.nowMicros() - pressedAt, 3 * Second);
    for (int column = 10; column <= 40; ++column) {
      EXPECT_EQ(life.CurrentBoard.alive(10, column), paintAlive) << column;
      EXPECT_EQ(ringColour(10, column), paintAlive ? 10 : 12) << column;
    }
    EXPECT_EQ(life.LiveCount, liveCells(life.CurrentBoard));
    EXPECT_EQ(life.LiveCount + life.DeadCount, 9000);
    EXPECT_EQ(life.History[1], life.LiveCount);
    EXPECT_TRUE(support::showsText(screen(), 1, 3, statusLine(1, life.LiveCount), 15));
    drawn = std::make_unique<life::LifeState>(life);
    send(left(Kind::PointerRelease, xOf(40), yOf(10)), Second);
  });
  stopWhen(atBoard(2));
  run();
  ASSERT_NE(drawn, nullptr);
  // The next generation grows from the drawn board.
  support::SilentSpeaker silent;
  life::stepGeneration(*drawn, silent);
  EXPECT_TRUE(sameInterior(session().Life.CurrentBoard, drawn->CurrentBoard));
}

TEST_F(BoardControlsTest, PressesOffTheRingsOrWithTheOtherButtonChangeNothing) {
  std::unique_ptr<life::LifeState> before;
  startBoard();
  then(atBoard(1), [&] {
    before = std::make_unique<life::LifeState>(session().Life);
    // Left of the grid, right of it, below it, off the picture, and the right button.
    send(left(Kind::PointerPress, 64, yOf(1)));
    send(left(Kind::PointerPress, 565, yOf(1)));
    send(left(Kind::PointerPress, xOf(1), 472));
    send(InputEvent::pointer(Kind::PointerPress, PointerButton::Left, PointerPlace::off()));
    send(InputEvent::pointer(Kind::PointerPress, PointerButton::Right,
                             PointerPlace::at(xOf(5), yOf(5))));
  });
  then(atBoard(1),
       [&] { EXPECT_TRUE(sameInterior(session().Life.CurrentBoard, before->CurrentBoard)); });
  // Nothing holds the board: it runs on at the next tick.
  stopWhen(atBoard(2));
  run();
  EXPECT_EQ(session().Life.GenerationNumber, 2);
}

TEST_F(BoardControlsTest, PauseHoldsTheBoardAndEachKeyStepsExactlyOnce) {
  int64_t heldAt = 0;
  startBoard();
  then(atBoard(1), [&] { send(InputEvent::pause()); });
  then(atBoard(1), [&] {
    EXPECT_TRUE(program->held());
    EXPECT_EQ(device.waitsTold.back(), runtime::KeyWait::HeldBoardKeys);
    heldAt = device.inner.nowMicros();
    device.inner.typeTextAfter("ab", 10 * Second, Second);
  });
  then(atBoard(3), [&] {
    // Ten seconds held, then two keys made two generations and nothing more came.
    EXPECT_GE(device.inner.nowMicros() - heldAt, 10 * Second);
    device.inner.pressKeyAfter(key('z'), Second);
  });
  then(atBoard(4), [&] {
    // Z turns the 5-second pause on and steps once, as always; the hold outlasts the pause.
    EXPECT_EQ(session().DelaySeconds, 5);
    send(InputEvent::pause(), 20 * Second);
  });
  then(atBoard(5), [&] { EXPECT_FALSE(program->held()); });
  stopWhen(atBoard(6));
  run();
  const auto& shown = generationsShown();
  ASSERT_GE(shown.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)].generation, i + 1);
  EXPECT_GE(gapAfter(0), 10 * Second);
  EXPECT_EQ(gapAfter(1), Second);
  // Let go after 20 s, the pause long over: the board goes on at once, then keeps the pause.
  EXPECT_GT(gapAfter(4), 5 * Second);
  EXPECT_LT(gapAfter(4), 5 * Second + 2 * Tick);
}

TEST_F(BoardControlsTest, ANewBoardKeepsTheHoldAndHoldOptionHoldsEveryBoard) {
  useControls({.holdEveryBoard = true});
  startBoard();
  then(atBoard(1), [&] {
    EXPECT_TRUE(program->held());
    send(InputEvent::pause());
  });
  then(atBoard(2), [&] { device.inner.pressKeyAfter(key('3')); });
  then(atBoard(1), [&] {
    EXPECT_TRUE(program->held());  // the layout came held again
    EXPECT_EQ(session().Life.LiveCount, 220);
    device.inner.pressKeyAfter(key('N'), 30 * Second);
  });
  type(atPrompt(), "50\r");
  then(atBoard(1), [&] { device.inner.pressKeyAfter(key('x'), 30 * Second); });
  stopWhen(atBoard(2));
  run();
  // Each held board showed generation 1 until a key came, 30 s later.
  const auto& shown = generationsShown();
  ASSERT_GE(shown.size(), 5u);
  EXPECT_GE(gapAfter(2), 30 * Second);
  EXPECT_GE(gapAfter(3), 30 * Second);
}

TEST_F(BoardControlsTest, SpeedSetsTheBeatButThePauseKeepsItsLength) {
  useControls({.pace = Pace::perSecond(5)});
  startBoard();
  then(atBoard(12), [&] { device.inner.pressKeyAfter(key('z')); });
  stopWhen(atBoard(15));
  run();
  for (int i = 1; i < 10; ++i) EXPECT_EQ(gapAfter(i), Second / 5) << i;
  // Generation 13 came with Z; 14 waited out the pause by the clock.
  EXPECT_GT(gapAfter(12), 5 * Second);
  EXPECT_LT(gapAfter(12), 5 * Second + 2 * Tick);
}

TEST_F(BoardControlsTest, TheWheelOverThePictureStepsThePaceAndSaysIt) {
  startBoard();
  then(atBoard(2), [&] {
    // Not over the picture: the wheel does nothing.
    send(InputEvent::pointer(Kind::PointerMove, PointerButton::None, PointerPlace::off()));
    send(InputEvent::wheel(1));
  });
  then(atBoard(3), [&] {
    EXPECT_TRUE(program->pace().isTick());
    send(InputEvent::pointer(Kind::PointerMove, PointerButton::None, PointerPlace::at(320, 240)));
    send(InputEvent::wheel(1));
  });
  then(atBoard(10), [&] { send(InputEvent::wheel(-3)); });
  stopWhen(atBoard(14));
  run();
  EXPECT_EQ(program->pace(), Pace::perSecond(5));
  ASSERT_EQ(device.inner.notices().size(), 2u);
  EXPECT_EQ(device.inner.notices()[0], "pace: 30 generations a second");
  EXPECT_EQ(device.inner.notices()[1], "pace: 5 generations a second");
  EXPECT_EQ(gapAfter(6), Second / 30);
  EXPECT_EQ(gapAfter(11), Second / 5);
}

// Each poll of the input takes 100 us of the virtual clock, as a busy program's loop does;
// after a second of board the window closes.
class BusyDevice final : public runtime::DeviceWrapper {
 public:
  explicit BusyDevice(devices::HeadlessDevice& headless)
      : DeviceWrapper(headless), headless_(headless) {}
  const Program* program = nullptr;
  int64_t boardFrames = 0, generations = 0;

  void present(const runtime::Screen& screen) override {
    if (boardStart_ >= 0) ++boardFrames;
    DeviceWrapper::present(screen);
  }
  bool nextInput(runtime::InputEvent& event) override {
    headless_.advanceBy(100);
    if (program->stage() == Stage::BoardRunning) {
      if (boardStart_ < 0) boardStart_ = headless_.nowMicros();
      generations += program->state().GenerationNumber != lastShown_;
      lastShown_ = program->state().GenerationNumber;
      if (headless_.nowMicros() - boardStart_ >= Second) {
        event = InputEvent::quit(0);
        return true;
      }
    }
    return DeviceWrapper::nextInput(event);
  }

 private:
  devices::HeadlessDevice& headless_;
  int64_t boardStart_ = -1;
  int16_t lastShown_ = -1;
};

TEST(MaxPace, StepsWithoutWaitingAndPresentsAtMostOnceAFrame) {
  devices::HeadlessDevice headless;
  BusyDevice device(headless);
  auto runtime = std::make_unique<runtime::Runtime>(device);
  Program program(*runtime, BoardControls{.pace = Pace::fastest()});
  device.program = &program;
  headless.typeText(" 50\r", 0);
  EXPECT_EQ(program.run(), 0);
  // A poll a generation: some 10000 in the second, shown in no more than 60 frames.
  EXPECT_GT(device.generations, 9000);
  EXPECT_GE(device.boardFrames, 55);
  EXPECT_LE(device.boardFrames, 61);
}

}  // namespace
}  // namespace app
