// The help screen: its lines in their rows and colours, and nothing on the empty rows.
#include "app/help_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/screen.h"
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
      return lit == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << "row " << row << " is not empty";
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

TEST_F(HelpScreenTest, ShowsTheLinesUnwrappedFromColumnOne) {
  EXPECT_TRUE(showsText(*screen, 2, 1, "     Prostym modelem procesu zycia moze byc pole skladajace sie w danym", 10));
  EXPECT_TRUE(showsText(*screen, 11, 1,
                        "  c) jezeli dana komorka zyjaca ma 4 lub wiecej sasiadow bedacych komorkami", 10));
  EXPECT_TRUE(showsText(*screen, 14, 1, "  zyjace, to w nastepnym pokoleniu komorka ta... ozywa.", 10));
  EXPECT_TRUE(showsText(*screen, 19, 1, "  torus reprezentujacy powierzchnie nieskonczona.", 10));
  EXPECT_TRUE(showsText(*screen, 21, 1, "  N - nowy, Q - koniec", 11));
  EXPECT_TRUE(showsText(*screen, 22, 1, "  schematy - 1,2,3...", 11));
  EXPECT_TRUE(showsText(*screen, 23, 1, "  W - wykres", 11));
  EXPECT_TRUE(showsText(*screen, 24, 1, "  Z - ze/bez zwloki", 11));
  // The longest line (75 characters) leaves columns 76 to 80 empty.
  EXPECT_EQ(countPixels(*screen, 600, 160, 639, 175, -1), 0);
}

TEST_F(HelpScreenTest, LeavesYellowAndTheCursorOnRow26) {
  EXPECT_EQ(screen->textColour(), 14);
  EXPECT_EQ(screen->cursorRow(), 26);
  EXPECT_EQ(screen->cursorColumn(), 1);
}

}  // namespace
}  // namespace app
