// The numeric input on the screen: echo, cursor, Backspace, the length limit, wrapping
// and scrolling, and where "Overflow" and "Redo from start" stand after a refused line.
#include "runtime/line_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/headless_runtime.h"
#include "tests/support/screen_reading.h"

namespace runtime {
namespace {

class LineInputTest : public testing::Test {
 protected:
  // Text shown from (row, column) on in the default colour; a space stands for an empty cell.
  testing::AssertionResult shows(int row, int column, std::string_view text) {
    return support::showsText(p.screen(), row, column, text, 15);
  }

  float input(std::string_view typed) {
    p.device.typeText(typed, p.device.nowMicros() + 1'000, 1'000);
    return p.runtime->inputNumber("p = ");
  }

  HeadlessRuntime p;
};

TEST_F(LineInputTest, EchoesTheLineAfterThePromptAndEndsIt) {
  p.screen().moveCursor(5, 5);
  EXPECT_EQ(input("42\r"), 42.0f);
  EXPECT_TRUE(shows(5, 5, "p = 42 "));
  EXPECT_EQ(p.screen().cursorRow(), 6);
  EXPECT_EQ(p.screen().cursorColumn(), 1);
}

TEST_F(LineInputTest, ShowsACursorWhileWaitingAndRemovesItBeforeTheNextCharacter) {
  p.screen().moveCursor(5, 5);
  p.device.stopAt(500'000);
  p.device.typeText("4", 1'000);
  EXPECT_THROW(p.runtime->inputNumber("p = "), devices::HeadlessStop);
  EXPECT_TRUE(shows(5, 5, "p = 4_"));
  EXPECT_GT(p.device.frameCount(), 0);

  p.device.clearStop();
  p.device.typeTextAfter("7\r", 1'000);
  // The next character takes the cursor's cell.
  p.runtime->inputNumber("");
  EXPECT_TRUE(shows(5, 10, "7 "));
}

TEST_F(LineInputTest, BackspaceDeletesTheLastCharacterAndStopsAtTheLineStart) {
  p.screen().moveCursor(5, 5);
  EXPECT_EQ(input("12\b3\r"), 13.0f);
  EXPECT_TRUE(shows(5, 5, "p = 13 "));
  p.screen().moveCursor(10, 1);
  EXPECT_EQ(input("\b\b9\b\b\b7\r"), 7.0f);
  EXPECT_TRUE(shows(10, 1, "p = 7 "));
}

TEST_F(LineInputTest, IgnoresTwoCharacterKeysAndControlCodes) {
  p.screen().moveCursor(5, 5);
  p.device.pressKey(KeyText::scanCode(75), 500);
  p.device.pressKey(KeyText::scanCode(83), 600);
  // 127 is a glyph, so it is typed, and the line is refused; the next line gives the value.
  EXPECT_EQ(input("\t\x1b"
                  "5\n\x7f"
                  "\r6\r"),
            6.0f);
  EXPECT_TRUE(shows(5, 5, "p = 5\x7f "));
  EXPECT_TRUE(shows(6, 1, "Redo from start"));
}

TEST_F(LineInputTest, TakesAtMost255Characters) {
  p.screen().moveCursor(1, 1);
  // 254 zeros, a 1, then a 9 that no longer fits.
  EXPECT_EQ(input(std::string(254, '0') + "19\r"), 1.0f);
  // 4 + 255 characters fill rows 1 to 3 and 19 columns of row 4.
  EXPECT_TRUE(shows(4, 18, "01 "));
  EXPECT_EQ(p.screen().cursorRow(), 5);
}

TEST_F(LineInputTest, WrapsPastColumn80AndBackspaceGoesBackAcrossTheRow) {
  p.screen().moveCursor(5, 5);
  // Columns 9 to 80 take 72 characters, the next three open row 6.
  p.device.typeText(std::string(72, '0') + "123\b\b\b\b9\r", 1'000, 1'000);
  EXPECT_EQ(p.runtime->inputNumber("p = "), 9.0f);
  EXPECT_TRUE(shows(5, 78, "009"));
  EXPECT_TRUE(shows(6, 1, "    "));
  EXPECT_EQ(p.screen().cursorRow(), 6);
  EXPECT_EQ(p.screen().cursorColumn(), 1);
}

TEST_F(LineInputTest, EchoScrollsAtTheBottomRowAsPrintedTextDoes) {
  p.screen().moveCursor(2, 1);
  p.screen().printText("marker");
  p.screen().moveCursor(29, 1);
  // 4 + 80 characters: the 77th scrolls, Enter on row 29 scrolls once more.
  EXPECT_EQ(input(std::string(79, '0') + "3\r"), 3.0f);
  EXPECT_TRUE(shows(27, 1, "p = 00"));
  EXPECT_TRUE(shows(27, 79, "00"));
  EXPECT_TRUE(shows(28, 1, "0003 "));
  EXPECT_TRUE(shows(29, 1, "     "));
  EXPECT_TRUE(shows(1, 1, "      "));  // "marker" scrolled off the top
  EXPECT_EQ(p.screen().cursorRow(), 29);
}

TEST_F(LineInputTest, RefusedTextIsFollowedByRedoFromStartAndThePromptInColumnOne) {
  p.screen().moveCursor(5, 5);
  EXPECT_EQ(input("abc\r7\r"), 7.0f);
  EXPECT_TRUE(shows(5, 5, "p = abc "));
  EXPECT_TRUE(shows(6, 1, "Redo from start "));
  EXPECT_TRUE(shows(7, 1, "p = 7 "));
  EXPECT_EQ(p.screen().cursorRow(), 8);
}

TEST_F(LineInputTest, TooLargeANumberShowsOverflowBeforeRedoFromStart) {
  p.screen().moveCursor(5, 5);
  EXPECT_EQ(input("1e400\r2\r"), 2.0f);
  EXPECT_TRUE(shows(5, 5, "p = 1e400"));
  EXPECT_TRUE(shows(6, 1, "Overflow "));
  EXPECT_TRUE(shows(7, 1, "Redo from start "));
  EXPECT_TRUE(shows(8, 1, "p = 2 "));
}

TEST_F(LineInputTest, AnEmptyLineIsZero) {
  p.screen().moveCursor(5, 5);
  EXPECT_EQ(input("   \r"), 0.0f);
  EXPECT_EQ(input("\r"), 0.0f);
}

}  // namespace
}  // namespace runtime
