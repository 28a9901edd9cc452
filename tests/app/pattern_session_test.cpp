// Sessions with pattern files: the first session started from --pattern, the key 0 that
// loads it again only while there is one, files dropped on the board or elsewhere, and
// the board text a screenshot saves beside the picture.
#include "app/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "life/pattern.h"
#include "runtime/screen.h"
#include "tests/app/session_fixture.h"
#include "view/board_screen.h"

namespace app {
namespace {

using apptest::SessionTest;
using runtime::KeyText;

// Each test scripts a whole session before it starts: press, type and then queue what happens at a
// given stage, stopWhen sets the end, and run() plays it through. Keys and dropped files go in
// through device.inner, whose problems() gives back the lines of complaint. Boards are checked by
// their cells and counts, against a pattern placed on a new LifeState, and by their pixels,
// against a screen drawn from scratch. Steps are queued in the order the session meets them, so
// atBoard(1) comes again for each load.
KeyText key(char c) { return KeyText::character(static_cast<uint8_t>(c)); }

// Five live cells, in the rows .O., ..O and OOO. A glider still has five after each step, which
// the last test counts on.
const char* const GliderRle = "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
const char* const BlinkerCells = "!Name: Blinker\nOOO\n";

// The check is not fatal: a text that cannot be read fails the test, but p is still returned.
life::Pattern pattern(const char* text) {
  life::Pattern p;
  life::PatternError error;
  EXPECT_TRUE(life::readPattern(text, p, error)) << error.message;
  return p;
}

// True when CurrentBoard holds exactly the pattern at its place in the middle.
bool holdsPattern(const life::LifeState& state, const life::Pattern& p) {
  // placePattern itself finds the middle, so the test needs no arithmetic of its own for the
  // place.
  auto expected = std::make_unique<life::LifeState>();
  life::placePattern(*expected, p);
  for (int row = 1; row <= life::InteriorRows; ++row) {
    for (int column = 1; column <= life::InteriorColumns; ++column) {
      if (state.CurrentBoard.alive(row, column) != expected->CurrentBoard.alive(row, column))
        return false;
    }
  }
  // The counts are stored apart from the cells, so a load that set the cells but kept old counts
  // is caught only here.
  return state.LiveCount == expected->LiveCount && state.DeadCount == expected->DeadCount;
}

// The whole board screen as a fresh load draws it: legend, grid, every cell, status line.
testing::AssertionResult showsWholeBoard(const runtime::Screen& shown,
                                         const life::LifeState& state) {
  // The drawing calls work on a copy, so nothing they may write reaches the session's own state.
  auto copy = std::make_unique<life::LifeState>(state);
  auto screen = std::make_unique<runtime::Screen>();
  screen->setScreenMode(12);
  // This must match the geometry the program draws with, since the pixels are compared one for
  // one.
  const view::BoardGeometry geometry{5.0f, 5.0f, 12};
  view::drawBoardScreen(*screen, *copy, geometry);
  view::paintBoard(*screen, *copy, geometry);
  view::showStatusLine(*screen, *copy);
  // The length comes from shown alone, so the new screen must be in the same mode as the one
  // shown.
  const size_t size = static_cast<size_t>(shown.width() * shown.height());
  const auto mismatch = std::mismatch(shown.pixels(), shown.pixels() + size, screen->pixels());
  if (mismatch.first == shown.pixels() + size) return testing::AssertionSuccess();
  // The offset counts pixels row by row: at a width of 640, offset 1285 is pixel (5, 2).
  const auto at = mismatch.first - shown.pixels();
  return testing::AssertionFailure()
         << "pixel (" << at % shown.width() << ", " << at / shown.width() << ") differs";
}

class PatternSessionTest : public SessionTest {
 protected:
  // remove_all takes a missing folder as nothing to do, so tests that never call file() need no
  // check.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file(const std::string& name, const std::string& contents) {
    std::filesystem::create_directories(dir_);
    const std::string path = (dir_ / name).string();
    // The unnamed stream closes at the end of this statement, so the contents are written out
    // before the path is handed back. Binary mode keeps the line breaks as given.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

 private:
  // The process number and the test's name keep tests that run side by side out of each other's
  // folder.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("life_pattern_session_" + std::to_string(::getpid()) + "_" +
                                testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PatternSessionTest, StartsFromThePatternAndKeyZeroLoadsItAgainKeepingThePause) {
  const life::Pattern glider = pattern(GliderRle);
  program = std::make_unique<Program>(*runtime, glider);
  std::vector<Stage> stages;
  // Set by the last step: expectations in a step that never ran would otherwise pass unnoticed.
  bool checked = false;
  press(atHelp(), key(' '));
  then(atBoard(1), [&] {
    EXPECT_TRUE(holdsPattern(program->state(), glider));
    EXPECT_TRUE(showsWholeBoard(screen(), program->state()));
    EXPECT_EQ(session().DelaySeconds, 0);
    // Turns the pause on, so DelaySeconds goes from 0 to the 5 that must outlast the reload.
    device.inner.pressKeyAfter(key('z'));
  });
  press(atBoard(2), key('x'));
  press(atBoard(3), key('0'));
  then(atBoard(1), [&] {
    EXPECT_TRUE(holdsPattern(program->state(), glider));
    EXPECT_TRUE(showsWholeBoard(screen(), program->state()));
    EXPECT_EQ(session().DelaySeconds, 5);  // kept, as a digit key keeps it
    EXPECT_EQ(session().Life.History[1], 5);
    device.inner.pressKeyAfter(key('n'));
  });
  type(atPrompt(), "50\r");
  then(atBoard(1), [&] {
    EXPECT_FALSE(holdsPattern(program->state(), glider));  // N: a new random session
    // N, unlike 0, takes the pause back to 0. The pattern itself is kept, so the next 0 can still
    // load it.
    EXPECT_EQ(session().DelaySeconds, 0);
    device.inner.pressKeyAfter(key('0'));
  });
  then(atBoard(1), [&] {
    EXPECT_TRUE(holdsPattern(program->state(), glider));
    checked = true;
  });
  stopWhen(atBoard(1));
  // The capture copies the hook already in place before this assignment replaces it; calling
  // device.beforeWait from inside would call itself without end. The stage is noted before the
  // inner hook runs, and only when it differs from the last one noted.
  device.beforeWait = [&, inner = device.beforeWait] {
    if (stages.empty() || stages.back() != program->stage()) stages.push_back(program->stage());
    inner();
  };
  run();
  EXPECT_TRUE(checked);
  // The help screen leads straight to the board; the prompt comes only with N.
  ASSERT_GE(stages.size(), 3u);
  EXPECT_EQ(stages[0], Stage::HelpScreen);
  EXPECT_EQ(stages[1], Stage::BoardRunning);
  EXPECT_EQ(stages[2], Stage::ProbabilityPrompt);
}

TEST_F(PatternSessionTest, WithoutAPatternZeroIsAnOrdinaryKey) {
  startBoard();
  press(atBoard(2), key('0'));
  stopWhen(atBoard(3));
  run();
  // With nothing to reload, 0 lets the board go on from generation 2 to 3 and brings no complaint.
  EXPECT_EQ(program->state().GenerationNumber, 3);
  EXPECT_TRUE(device.inner.problems().empty());
}

TEST_F(PatternSessionTest, AFileDroppedOnTheBoardLoadsAtOnceAndZeroThenReloadsIt) {
  const std::string blinker = file("blinker.cells", BlinkerCells);
  startBoard();
  then(atBoard(3), [&] {
    // A touch bar offers 0 only once there is a pattern to reload: the device is told so.
    EXPECT_FALSE(device.reloadsTold.back());
    device.inner.dropFile(blinker);
  });
  then(atBoard(1), [&] {
    EXPECT_TRUE(holdsPattern(program->state(), pattern(BlinkerCells)));
    EXPECT_TRUE(showsWholeBoard(screen(), program->state()));
    EXPECT_TRUE(device.reloadsTold.back());
  });
  press(atBoard(2), key('0'));
  // The blinker stands upright in generation 2, where 0 is pressed, so finding it lying flat in
  // generation 1 shows a real reload.
  then(atBoard(1), [&] { EXPECT_TRUE(holdsPattern(program->state(), pattern(BlinkerCells))); });
  stopWhen(atBoard(1));
  run();
  EXPECT_TRUE(device.inner.problems().empty());
}

TEST_F(PatternSessionTest, ABadDropSaysWhyAndTheBoardStays) {
  const struct {
    std::string name, contents, line;
  } bad[] = {
      {"zero.rle", "x = 3, y = 1\n0o!\n", ":2: a run count of 0"},
      {"huge.rle", "x = 120, y = 3\n!\n",
       ":1: the pattern is 120 x 3, larger than the 100 x 90 board"},
      {"highlife.rle", "x = 3, y = 1, rule = B36/S23\n3o!\n",
       ":1: the rule 'B36/S23' is not Conway's B3/S23"},
  };
  std::vector<std::string> expected;
  startBoard();
  // The three bad files drop at generations 2, 4 and 6, the missing one at 8, and the session
  // stops at 10. The gap of two lets the board step on after each refusal.
  int generation = 2;
  for (const auto& b : bad) {
    const std::string path = file(b.name, b.contents);
    expected.push_back("life: " + path + b.line);
    // path is captured by value because it ends with this turn of the loop, while the step runs
    // later, inside run().
    then(atBoard(generation), [&, path] { device.inner.dropFile(path); });
    generation += 2;
  }
  const std::string missing = "/nonexistent/life/gun.rle";
  expected.push_back("life: " + missing + ": cannot read it (No such file or directory)");
  then(atBoard(generation), [&] { device.inner.dropFile(missing); });
  stopWhen(atBoard(generation + 2));
  run();
  // Each refusal is one line, and the board went on stepping from where it was.
  EXPECT_EQ(device.inner.problems(), expected);
  EXPECT_EQ(program->state().GenerationNumber, generation + 2);
}

TEST_F(PatternSessionTest, DropsOffTheBoardAreIgnoredWithOneLine) {
  const std::string glider = file("glider.rle", GliderRle);
  press(atHelp(), key(' '));
  then(atPrompt(), [&] {
    device.inner.dropFile(glider);
    device.inner.typeTextAfter("50\r");
  });
  // w leaves the board for the chart, where the second drop is made; the space then leads back to
  // the board.
  press(atBoard(5), key('w'));
  then(atChart(), [&] {
    device.inner.dropFile(glider);
    device.inner.pressKeyAfter(key(' '));
  });
  stopWhen(atBoard(7));
  run();
  const std::string ignored =
      "life: " + glider + ": dropped files load only on the board screen; ignored";
  // The same line twice, one for the prompt and one for the chart.
  EXPECT_EQ(device.inner.problems(), (std::vector<std::string>{ignored, ignored}));
  // Neither drop reached the board later on.
  EXPECT_EQ(program->state().GenerationNumber, 7);
  EXPECT_FALSE(holdsPattern(program->state(), pattern(GliderRle)));
}

TEST_F(PatternSessionTest, TheBoardTextIsTheBoardShownOnlyWhileItIsShown) {
  program = std::make_unique<Program>(*runtime, pattern(GliderRle));
  // The texts are kept here and compared after the run, once the session has ended.
  std::string atEight, onChart;
  press(atHelp(), key(' '));
  then(atBoard(8), [&] {
    atEight = device.inner.shownBoardText();
    device.inner.pressKeyAfter(key('w'));
  });
  then(atChart(), [&] {
    onChart = device.inner.shownBoardText();
    device.inner.pressKeyAfter(key(' '));
  });
  stopWhen(atBoard(9));
  run();
  EXPECT_TRUE(onChart.empty());
  EXPECT_TRUE(atEight.starts_with("#C generation 8\nx = 100, y = 90, rule = B3/S23:T100,90\n"))
      << atEight;
  // The board after the chart is the board of generation 8 (no step), read back whole.
  life::Pattern read;
  life::PatternError error;
  ASSERT_TRUE(life::readPattern(atEight, read, error)) << error.message;
  // The text covers all 100 by 90 cells, so placing it in the middle shifts nothing and each cell
  // meets its own. By generation 8 the glider has moved two cells along each axis, so the text of
  // the starting board would not match.
  EXPECT_TRUE(holdsPattern(program->state(), read));
  EXPECT_EQ(program->state().LiveCount, 5);
}

}  // namespace
}  // namespace app
