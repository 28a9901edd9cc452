// Change tracking in pieces: what the presenter is told to send after typical paints, and
// that no changed pixel is ever left out of the pieces.
#include "runtime/screen.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

using runtime::DirtyRect;
using runtime::Screen;

std::vector<DirtyRect> pieces(const Screen& s, int max = runtime::MaxDirtyRects) {
  std::array<DirtyRect, runtime::MaxDirtyRects> out{};
  const int n = s.dirtyRects(out.data(), max);
  return {out.begin(), out.begin() + n};
}

TEST(ScreenDirtyPieces, AStatusLineAndABottomCellAreTwoSmallPieces) {
  Screen s;
  s.clearDirty();
  s.moveCursor(1, 1);
  s.printCharacters("Pokolenie 12");
  s.drawBox(300, 452, 304, 456, 14);
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{0, 0, 96, 16}, {300, 452, 305, 457}}));
  EXPECT_EQ(s.dirty(), (DirtyRect{0, 0, 305, 457}));  // the union is still there for who wants it
  s.clearDirty();
  EXPECT_TRUE(pieces(s).empty());
  EXPECT_TRUE(s.dirty().empty());
}

TEST(ScreenDirtyPieces, BandsThatTouchAndShareColumnsJoinOthersStayApart) {
  Screen s;
  s.clearDirty();
  s.drawBox(40, 10, 44, 20, 2);  // crosses from the first band into the second: one piece
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{40, 10, 45, 21}}));
  s.drawBox(600, 36, 604, 40, 2);  // the third band, far to the right of the piece above
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{40, 10, 45, 21}, {600, 36, 605, 41}}));
}

TEST(ScreenDirtyPieces, ClearingAndModesGiveTheWholeScreen) {
  Screen s;
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{0, 0, 640, 480}}));  // a new screen is all new
  s.clearDirty();
  s.clearScreen();
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{0, 0, 640, 480}}));
  s.clearDirty();
  s.setScreenMode(7);
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{0, 0, 320, 200}}));
  s.clearDirty();
  s.drawBox(10, 192, 12, 199, 3);  // the last band of mode 7's eight-row ones
  s.moveCursor(1, 40);
  s.printCharacters("x");
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{312, 0, 320, 8}, {10, 192, 13, 200}}));
}

TEST(ScreenDirtyPieces, ScrollingMarksTheScrolledRowsButNotTheLastOne) {
  for (const int mode : {12, 7}) {
    Screen s;
    s.setScreenMode(mode);
    s.moveCursor(s.textRows() - 1, 1);
    s.clearDirty();
    s.endLine();  // on the lowest scrolling row: everything above the last row moves up
    EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{0, 0, s.width(), (s.textRows() - 1) * s.cellHeight()}}))
        << "mode " << mode;
  }
}

TEST(ScreenDirtyPieces, FewerPiecesAllowedTheLastCoversTheRest) {
  Screen s;
  s.clearDirty();
  for (int band = 0; band < 30; band += 3) s.drawBox(static_cast<float>(band * 20), band * 16.0f + 2, band * 20.0f + 4, band * 16.0f + 6, 5);
  ASSERT_EQ(pieces(s).size(), 10u);
  const auto three = pieces(s, 3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0], (DirtyRect{0, 2, 5, 7}));
  EXPECT_EQ(three[1], (DirtyRect{60, 50, 65, 55}));
  EXPECT_EQ(three[2], (DirtyRect{120, 98, 545, 439}));
  EXPECT_TRUE(pieces(s, 0).empty());
}

// Random boxes, lines and text over a random picture: every pixel that differs afterwards
// lies in exactly one piece, and the pieces go top to bottom without overlapping.
TEST(ScreenDirtyPieces, EveryChangedPixelIsInOnePiece) {
  std::mt19937 random(42);
  auto real = [&](int limit) { return static_cast<float>(static_cast<int>(random() % (limit + 40)) - 20); };
  for (const int mode : {12, 7}) {
    for (int round = 0; round < 40; ++round) {
      Screen s;
      s.setScreenMode(mode);
      for (int i = 0; i < 30; ++i) s.drawBox(real(s.width()), real(s.height()), real(s.width()), real(s.height()), 9);
      const std::vector<uint8_t> before(s.pixels(), s.pixels() + s.width() * s.height());
      s.clearDirty();
      const int paints = 1 + static_cast<int>(random() % 6);
      for (int i = 0; i < paints; ++i) {
        switch (random() % 3) {
          case 0: s.drawBox(real(s.width()), real(s.height()), real(s.width()), real(s.height()), static_cast<int>(random() % 16)); break;
          case 1: s.drawLine(real(s.width()), real(s.height()), real(s.width()), real(s.height()), static_cast<int>(random() % 16)); break;
          default:
            s.moveCursor(1 + static_cast<int>(random() % s.textRows()), 1 + static_cast<int>(random() % s.textColumns()));
            s.setTextColour(static_cast<int>(random() % 16));
            s.printCharacters("Ab#");
        }
      }
      const auto got = pieces(s);
      for (size_t k = 1; k < got.size(); ++k) ASSERT_LE(got[k - 1].y1, got[k].y0);
      for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
          if (s.pixel(x, y) == before[static_cast<size_t>(y) * s.width() + x]) continue;
          int covering = 0;
          for (const DirtyRect& r : got) covering += x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
          ASSERT_EQ(covering, 1) << "mode " << mode << " round " << round << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
