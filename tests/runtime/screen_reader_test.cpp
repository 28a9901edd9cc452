// Reading text cells back: a character in any one colour or the one asked for, code page
// 852 letters, both cell heights, and cells that are no character.
#include "runtime/screen_reader.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/cp852.h"

namespace runtime {
namespace {

TEST(ScreenReader, ReadsCharactersInTheirColourAndRefusesWhatIsNoGlyph) {
  for (const int mode : {12, 7}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    auto s = std::make_unique<Screen>();
    s->setScreenMode(mode);
    s->setTextColour(4);
    s->moveCursor(3, 2);
    s->printText(toCp852("Aż 9"));
    EXPECT_EQ(readText(*s, 3, 1, 6), toCp852(" Aż 9 "));
    EXPECT_EQ(readText(*s, 3, 2, 2, 4), toCp852("Aż"));
    EXPECT_EQ(readText(*s, 3, 2, 2, 15), std::string(2, UnreadableCell)) << "the colour is not 15";
    EXPECT_TRUE(cellShows(*s, 3, 3, toCp852("ż")[0], 4));
    EXPECT_FALSE(cellShows(*s, 3, 3, 'z', 4));

    // One pixel of another colour, or one more lit pixel, and the cell is no character.
    s->drawLine(0, (3 - 1) * s->cellHeight(), 0, (3 - 1) * s->cellHeight(), 9);
    EXPECT_EQ(readText(*s, 3, 1, 1), std::string(1, UnreadableCell));
    const int x = 8 + 7, y = (3 - 1) * s->cellHeight();  // the top right corner of the A's cell
    s->drawLine(x, y, x, y, 4);
    EXPECT_EQ(readText(*s, 3, 2, 1), std::string(1, UnreadableCell));
  }
}

}  // namespace
}  // namespace runtime
