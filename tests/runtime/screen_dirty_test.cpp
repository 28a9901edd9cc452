// Change tracking in pieces: what the presenter is told to send after typical paints, and
// that no changed pixel is ever left out of the pieces.
#include "runtime/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using runtime::DirtyRect;
using runtime::Screen;

std::vector<DirtyRect> pieces(const Screen& s, int max = runtime::MaxDirtyRects) {
  std::array<DirtyRect, runtime::MaxDirtyRects> out{};
  const int n = s.dirtyRects(out.data(), max);
  return {out.begin(), out.begin() + n};
}

// The smallest rectangle round the pixels that differ between two pictures of one mode.
DirtyRect changedBounds(const Screen& s, const std::vector<uint8_t>& before) {
  DirtyRect r{s.width(), s.height(), 0, 0};
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (s.pixel(x, y) == before[static_cast<size_t>(y) * s.width() + x]) continue;
      r = DirtyRect{std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x + 1),
                    std::max(r.y1, y + 1)};
    }
  }
  return r.empty() ? DirtyRect{} : r;
}

std::vector<uint8_t> picture(const Screen& s) {
  return {s.pixels(), s.pixels() + s.width() * s.height()};
}

TEST(ScreenDirtyPieces, ACellCostsItsRingAndNeighboursAlongARowJoin) {
  Screen s;
  s.clearDirty();
  s.drawOutline(300, 452, 303, 455, 14);
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{300, 452, 304, 456}}));
  s.drawOutline(305, 452, 308, 455, 14);  // the next ring, past one grid pixel: one piece
  s.drawOutline(315, 452, 318, 455, 14);  // one cell between: still worth joining
  s.drawOutline(335, 452, 338, 455, 14);  // three cells on: a piece of its own
  s.drawOutline(66, 22, 69, 25, 10);
  EXPECT_EQ(pieces(s),
            (std::vector<DirtyRect>{{300, 452, 319, 456}, {335, 452, 339, 456}, {66, 22, 70, 26}}));
  EXPECT_EQ(s.dirty(), (DirtyRect{66, 22, 339, 456}));  // the union is still there for who wants it
  s.clearDirty();
  EXPECT_TRUE(pieces(s).empty());
  EXPECT_TRUE(s.dirty().empty());
}

TEST(ScreenDirtyPieces, TextTellsOnlyThePixelsThatChanged) {
  Screen s;
  s.moveCursor(1, 3);
  s.printCharacters("Pokolenie 129");
  s.clearDirty();
  const auto before = picture(s);
  s.moveCursor(1, 3);
  s.printCharacters("Pokolenie 128");           // one glyph differs
  const DirtyRect nine{14 * 8, 0, 15 * 8, 16};  // column 15
  const DirtyRect changed = changedBounds(s, before);
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(s.dirty(), changed);
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{changed}));
  EXPECT_GE(changed.x0, nine.x0);
  EXPECT_LE(changed.x1, nine.x1);
  s.clearDirty();
  s.moveCursor(1, 3);
  s.printCharacters("Pokolenie 128");  // the same text again changes nothing
  EXPECT_TRUE(s.dirty().empty());
  const auto white = picture(s);
  s.setTextColour(14);
  s.moveCursor(1, 3);
  s.printCharacters("P");  // the same glyph in a new colour is all its ink
  EXPECT_EQ(s.dirty(), changedBounds(s, white));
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
  s.drawBox(10, 192, 12, 199, 3);  // the last row of mode 7
  const auto before = picture(s);
  s.moveCursor(1, 40);
  s.printCharacters("x");
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{10, 192, 13, 200}, changedBounds(s, before)}));
  EXPECT_GE(changedBounds(s, before).x0, 312);
}

TEST(ScreenDirtyPieces, ScrollingMarksTheScrolledRowsButNotTheLastOne) {
  for (const int mode : {12, 7}) {
    Screen s;
    s.setScreenMode(mode);
    s.moveCursor(s.textRows() - 1, 1);
    s.clearDirty();
    s.endLine();  // on the lowest scrolling row: everything above the last row moves up
    EXPECT_EQ(pieces(s),
              (std::vector<DirtyRect>{{0, 0, s.width(), (s.textRows() - 1) * s.cellHeight()}}))
        << "mode " << mode;
  }
}

TEST(ScreenDirtyPieces, FewerPiecesAllowedTheLastCoversTheRest) {
  Screen s;
  s.clearDirty();
  for (int band = 0; band < 30; band += 3)
    s.drawBox(static_cast<float>(band * 20), band * 16.0f + 2, band * 20.0f + 4, band * 16.0f + 6,
              5);
  ASSERT_EQ(pieces(s).size(), 10u);
  const auto three = pieces(s, 3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0], (DirtyRect{0, 2, 5, 7}));
  EXPECT_EQ(three[1], (DirtyRect{60, 50, 65, 55}));
  EXPECT_EQ(three[2], (DirtyRect{120, 98, 545, 439}));
  EXPECT_TRUE(pieces(s, 0).empty());
}

// Every pixel that differs after the paints lies in a piece.
void expectCovered(const Screen& s, const std::vector<uint8_t>& before, const std::string& what) {
  const auto got = pieces(s);
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (s.pixel(x, y) == before[static_cast<size_t>(y) * s.width() + x]) continue;
      bool covered = false;
      for (const DirtyRect& r : got)
        covered = covered || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
      ASSERT_TRUE(covered) << what << " at " << x << "," << y;
    }
  }
}

// Random boxes, lines and text over a random picture.
TEST(ScreenDirtyPieces, EveryChangedPixelIsInAPiece) {
  std::mt19937 random(42);
  auto real = [&](int limit) {
    return static_cast<float>(static_cast<int>(random() % (limit + 40)) - 20);
  };
  for (const int mode : {12, 7}) {
    for (int round = 0; round < 40; ++round) {
      Screen s;
      s.setScreenMode(mode);
      for (int i = 0; i < 30; ++i)
        s.drawBox(real(s.width()), real(s.height()), real(s.width()), real(s.height()), 9);
      const auto before = picture(s);
      s.clearDirty();
      const int paints = 1 + static_cast<int>(random() % 6);
      for (int i = 0; i < paints; ++i) {
        switch (random() % 4) {
          case 0:
            s.drawBox(real(s.width()), real(s.height()), real(s.width()), real(s.height()),
                      static_cast<int>(random() % 16));
            break;
          case 1:
            s.drawLine(real(s.width()), real(s.height()), real(s.width()), real(s.height()),
                       static_cast<int>(random() % 16));
            break;
          case 2: {
            const int x = static_cast<int>(random() % (s.width() + 8)) - 4,
                      y = static_cast<int>(random() % (s.height() + 8)) - 4;
            s.drawOutline(x, y, x + 3, y + 3, static_cast<int>(random() % 16));
            break;
          }
          default:
            s.moveCursor(1 + static_cast<int>(random() % s.textRows()),
                         1 + static_cast<int>(random() % s.textColumns()));
            s.setTextColour(static_cast<int>(random() % 16));
            s.printCharacters("Ab#");
        }
      }
      expectCovered(s, before, "mode " + std::to_string(mode) + " round " + std::to_string(round));
    }
  }
}

// More pieces than are kept one by one: the frame goes in bands, top to bottom, and still
// covers every change.
TEST(ScreenDirtyPieces, AFrameOfManyPiecesFallsBackToBands) {
  Screen s;
  const auto before = picture(s);
  s.clearDirty();
  for (int i = 0; i < runtime::MaxDirtyRects + 500; ++i) {
    const int x = 66 + (i % 100) * 5, y = 22 + (i / 100) * 5 % 450;
    s.drawOutline(x, y, x + 3, y + 3, 10 + i % 2);
  }
  const auto got = pieces(s);
  ASSERT_LE(got.size(), 30u);
  for (size_t k = 1; k < got.size(); ++k) EXPECT_LE(got[k - 1].y1, got[k].y0);
  expectCovered(s, before, "bands");
  s.clearDirty();
  s.drawOutline(66, 22, 69, 25, 12);  // the next frame is told piece by piece again
  EXPECT_EQ(pieces(s), (std::vector<DirtyRect>{{66, 22, 70, 26}}));
}

}  // namespace
