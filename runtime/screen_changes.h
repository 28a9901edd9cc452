// What a paint changed on the screen, kept for the presenter: the changed pieces one by
// one, joined where that sends hardly more, or past too many of them one band a text row.
#pragma once

#include <array>
#include <climits>
#include <cstddef>

namespace runtime {

// Pixels changed since the last clear: x0 <= x < x1, y0 <= y < y1.
struct DirtyRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  friend bool operator==(const DirtyRect&, const DirtyRect&) = default;
};

// The most changed pieces kept one by one; a frame that changes more (a young soup, a
// scroll after many paints) falls back to one piece per text row's band of pixel rows.
inline constexpr int MaxDirtyRects = 2048;

class ScreenChanges {
 public:
  // Each paint is noted as its own piece, joined to the last one when the two together
  // cover hardly more (the next ring along a row), so a changed cell costs its ring and a
  // status line the changed pixels of its glyphs.
  void mark(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    if (overflowed_) return markBands(x0, y0, x1, y1);
    notePiece(x0, y0, x1, y1);
  }
  // The whole screen changed: one piece says it all and later paints add nothing.
  void markWholeScreen(int width, int height) {
    overflowed_ = false;
    pieces_[0] = DirtyRect{0, 0, width, height};
    pieceCount_ = 1;
    wholeScreen_ = true;
  }
  void clear() {
    pieceCount_ = 0;
    overflowed_ = false;
    wholeScreen_ = false;
  }
  // A band is one text row of this many pixel rows (a power of two).
  void setBandHeight(int pixelRows) { bandShift_ = pixelRows == 16 ? 4 : 3; }

  bool any() const { return pieceCount_ > 0 || overflowed_; }
  // The union of all pieces.
  DirtyRect bounds() const;
  // Writes the pieces, at most `max` (the last one then covering all the rest), and returns
  // how many. Past MaxDirtyRects pieces they are bands of one text row, the bands that
  // touch and overlap in x merged, top to bottom.
  int pieces(DirtyRect* out, int max) const;

 private:
  void notePiece(int x0, int y0, int x1, int y1) {
    if (wholeScreen_) return;
    if (pieceCount_ > 0) {
      // Joined with the last piece when their union sends hardly more than the two would:
      // a piece inside it, or the next ring along the row (one grid pixel apart).
      DirtyRect& last = pieces_[static_cast<size_t>(pieceCount_ - 1)];
      const DirtyRect both{x0 < last.x0 ? x0 : last.x0, y0 < last.y0 ? y0 : last.y0,
                           x1 > last.x1 ? x1 : last.x1, y1 > last.y1 ? y1 : last.y1};
      if (area(both) <= area(last) + (x1 - x0) * (y1 - y0) + MergeSlack) {
        last = both;
        return;
      }
    }
    if (pieceCount_ == MaxDirtyRects) return overflowIntoBands(x0, y0, x1, y1);
    pieces_[static_cast<size_t>(pieceCount_++)] = DirtyRect{x0, y0, x1, y1};
  }
  static int area(const DirtyRect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }
  // Bands, each the union of what changed in one text row's pixel rows; an empty band is
  // kept inverted (x0 > x1), so growing is four min/max steps.
  void overflowIntoBands(int x0, int y0, int x1, int y1);
  void markBands(int x0, int y0, int x1, int y1);
  int bandPieces(DirtyRect* out, int max) const;

  static constexpr int MaxBands = 30;  // text rows of mode 12
  // Pixels a join may send that neither piece had: each piece sent costs the display
  // server about what some tens of pixels do, so near neighbours go together.
  static constexpr int MergeSlack = 32;
  static constexpr DirtyRect NothingChanged{INT_MAX, INT_MAX, 0, 0};

  int bandShift_ = 4;
  std::array<DirtyRect, MaxBands> bands_ = [] {
    std::array<DirtyRect, MaxBands> all{};
    all.fill(NothingChanged);
    return all;
  }();
  int pieceCount_ = 0;
  bool overflowed_ = false;
  bool wholeScreen_ = false;
  std::array<DirtyRect, MaxDirtyRects> pieces_{};
};

}  // namespace runtime
