// The pieces told apart for the X server: the banded part must be YX-banded exactly as the
// protocol defines it (a wrong claim draws wrong pixels), every piece must land in one part,
// and a generation's rings must nearly all be banded.
#include "devices/sdl/linux/x11_clip_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace devices {
namespace {

// Sorted by y, then x; every two rectangles that share a scan line have the same y and
// height and do not overlap.
bool yxBanded(const std::vector<SDL_Rect>& rects) {
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const SDL_Rect &a = rects[i], &b = rects[j];
      if (b.y < a.y || (b.y == a.y && b.x < a.x)) return false;
      const bool shareLines = a.y < b.y + b.h && b.y < a.y + a.h;
      if (!shareLines) continue;
      if (a.y != b.y || a.h != b.h) return false;
      if (a.x < b.x + b.w && b.x < a.x + a.w) return false;
    }
  }
  return true;
}

auto key(const SDL_Rect& r) { return std::tuple(r.x, r.y, r.w, r.h); }

SDL_Rect unionOf(const std::vector<SDL_Rect>& rects) {
  SDL_Rect box{};
  for (size_t i = 0; i < rects.size(); ++i) {
    const SDL_Rect& r = rects[i];
    if (i == 0) {
      box = r;
    } else {
      SDL_UnionRect(&box, &r, &box);
    }
  }
  return box;
}

// Splits and checks everything that must hold of any split; returns the banded part.
std::vector<SDL_Rect> checkedSplit(const std::vector<SDL_Rect>& pieces) {
  const int capacity = static_cast<int>(pieces.size()) + 3;
  std::vector<SDL_Rect> out(static_cast<size_t>(capacity));
  const ClipBands bands =
      splitIntoBands(pieces.data(), static_cast<int>(pieces.size()), out.data(), capacity);
  EXPECT_EQ(bands.banded + bands.rest, static_cast<int>(pieces.size()));
  const std::vector<SDL_Rect> banded(out.begin(), out.begin() + bands.banded);
  const std::vector<SDL_Rect> rest(out.end() - bands.rest, out.end());
  EXPECT_TRUE(yxBanded(banded));
  const SDL_Rect bandedBox = unionOf(banded), restBox = unionOf(rest);
  EXPECT_TRUE(banded.empty() || SDL_RectEquals(&bands.bandedBox, &bandedBox));
  EXPECT_TRUE(rest.empty() || SDL_RectEquals(&bands.restBox, &restBox));

  std::vector<std::tuple<int, int, int, int>> given, split;
  for (const SDL_Rect& p : pieces) given.push_back(key(p));
  for (const auto& r : banded) split.push_back(key(r));
  for (const auto& r : rest) split.push_back(key(r));
  std::sort(given.begin(), given.end());
  std::sort(split.begin(), split.end());
  EXPECT_EQ(split, given) << "a piece was lost or made up";
  return banded;
}

TEST(ClipBands, AGenerationsRingsAreBandedAndTheStatusLineIsNot) {
  std::vector<SDL_Rect> pieces;
  // Board rows of rings (4 x 4 on a 5-pixel grid), two of them joined along the row.
  for (const int x : {100, 115, 135}) pieces.push_back({x, 30, 4, 4});
  pieces.push_back({140, 30, 9, 4});
  // A ring joined with the one right below it, then the next row beside it.
  pieces.push_back({300, 30, 4, 9});
  for (const int x : {100, 200}) pieces.push_back({x, 35, 4, 4});
  for (const int x : {105, 110}) pieces.push_back({x, 40, 4, 4});
  // The status line's glyphs, painted last at the top, each as tall as its changed rows.
  pieces.push_back({96, 3, 7, 10});
  pieces.push_back({104, 4, 6, 9});

  const std::vector<SDL_Rect> banded = checkedSplit(pieces);
  // All but the tall piece, which shares its top with a band of another height, and the glyphs.
  EXPECT_EQ(banded.size(), pieces.size() - 3);
}

TEST(ClipBands, AnyPiecesSplitIntoAValidBandedPartAndTheRest) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    std::vector<SDL_Rect> pieces;
    const int count = static_cast<int>(random() % 40) + 1;
    for (int i = 0; i < count; ++i) {
      // Few distinct rows and heights, so that bands, overlaps and near misses all occur.
      pieces.push_back({static_cast<int>(random() % 12) * 5, static_cast<int>(random() % 8) * 4,
                        static_cast<int>(random() % 3) * 5 + 4,
                        static_cast<int>(random() % 2) * 5 + 4});
    }
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    checkedSplit(pieces);
  }
}

}  // namespace
}  // namespace devices
