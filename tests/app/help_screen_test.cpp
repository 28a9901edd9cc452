// The help screen: its lines in their rows and colours, and nothing on the empty rows.
#include "app/help_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/screen.h"
#include "runtime/screen_reader.h"
#include "tests/support/screen_reading.h"

namespace app {
namespace {

using support::countPixels;
using support::showsText;

class HelpScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    screen->setScreenMode(7);
    screen->setScreenMode(12);
    showHelpScreen(*screen);
  }
  // Every lit pixel of the text row in the colour (-1: none lit).
  testing::AssertionResult rowColour(int row, int colour) const {
    const int y0 = (row - 1) * 16;
    const int lit = countPixels(*screen, 0, y0, 639, y0 + 15, -1);
    if (colour < 0) {
      return lit == 0 ? testing::AssertionSuccess()
                      : testing::AssertionFailure() << "row " << row << " is not empty";
    }
    if (lit == 0) return testing::AssertionFailure() << "row " << row << " is empty";
    if (countPixels(*screen, 0, y0, 639, y0 + 15, colour) != lit) {
      return testing::AssertionFailure() << "row " << row << " is not all colour " << colour;
    }
    return testing::AssertionSuccess();
  }

  std::unique_ptr<runtime::Screen> screen = std::make_unique<runtime::Screen>();
};

TEST_F(HelpScreenTest, RowsCarryTheirColoursAndTheEmptyRowsShowNothing) {
  EXPECT_TRUE(rowColour(1, -1));
  for (int row = 2; row <= 19; ++row) EXPECT_TRUE(rowColour(row, 10));
  EXPECT_TRUE(rowColour(20, -1));
  for (int row = 21; row <= 24; ++row) EXPECT_TRUE(rowColour(row, 11));
  for (int row = 25; row <= 30; ++row) EXPECT_TRUE(rowColour(row, -1));
}

// Every line stands whole on its own row from column 1: each cell of rows 2 to 24 is a
// character and nothing else, the longest line (row 11, 75 characters) leaves columns 76
// to 80 empty, and the key list starts with the keys. The words themselves are pinned by
// the help screen of the recorded sessions.
TEST_F(HelpScreenTest, ShowsItsLinesWholeFromColumnOne) {
  for (int row = 2; row <= 24; ++row) {
    const std::string text = runtime::readText(*screen, row, 1, 80);
    EXPECT_EQ(text.find(runtime::UnreadableCell), std::string::npos)
        << "row " << row << " reads '" << text << "'";
    EXPECT_EQ(text.substr(75), "     ") << "row " << row;
  }
  EXPECT_NE(runtime::readText(*screen, 11, 75, 1), " ");
  EXPECT_TRUE(showsText(*screen, 2, 1, "     Prostym", 10));
  EXPECT_TRUE(showsText(*screen, 21, 1, "  N - nowy, Q - koniec", 11));
  EXPECT_TRUE(showsText(*screen, 24, 1, "  Z - ze/bez zwloki", 11));
}

TEST_F(HelpScreenTest, LeavesYellowAndTheCursorOnRow26) {
  EXPECT_EQ(screen->textColour(), 14);
  EXPECT_EQ(screen->cursorRow(), 26);
  EXPECT_EQ(screen->cursorColumn(), 1);
}

}  // namespace
}  // namespace app
