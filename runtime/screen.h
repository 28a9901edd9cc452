// The software screen: a framebuffer of palette indices with the two display modes,
// the text layer (code page 852, scrolling rows), formatted numbers, lines and boxes.
// Plain deterministic C++: devices only read the framebuffer.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace runtime {

inline constexpr int MaxScreenWidth = 640;
inline constexpr int MaxScreenHeight = 480;

struct Rgb {
  uint8_t r, g, b;
};

// The standard 16-colour default palette.
extern const std::array<Rgb, 16> DefaultPalette;

// Pixels changed since the last clearDirty(): x0 <= x < x1, y0 <= y < y1.
struct DirtyRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  friend bool operator==(const DirtyRect&, const DirtyRect&) = default;
};

// The most changed pieces kept one by one; a frame that changes more (a young soup, a
// scroll after many paints) falls back to one piece per text row's band of pixel rows.
inline constexpr int MaxDirtyRects = 2048;

// Reals to pixels as every drawing call converts them: the nearest integer, halves to the
// even one; NaN counts as 0, and values far off the screen are clamped to 2^20.
int toPixel(float value);

class Screen {
 public:
  Screen();  // starts in mode 12, all pixels 0, text colour 15, cursor (1, 1)

  // 12: 640 x 480, 80 x 30 cells of 8 x 16. 7: 320 x 200, 40 x 25 cells of 8 x 8.
  // Changing the mode clears, loads the default palette, text colour 15, cursor (1, 1);
  // asking for the current mode does nothing.
  void setScreenMode(int mode);
  void clearScreen();  // every pixel 0, cursor (1, 1); text colour stays
  void setTextColour(int colour);
  void moveCursor(int row, int column);  // row first, both from 1

  // Prints the text (wrapping before it when it does not fit and the cursor is not in
  // column 1), then ends the line.
  void printText(std::string_view cp852);
  // "#" fields take the values in turn; the line is ended after the rest of the format.
  void printFormatted(std::string_view format, std::initializer_list<double> values);
  void drawLine(float x1, float y1, float x2, float y2, int colour);
  void drawBox(float x1, float y1, float x2, float y2, int colour);
  // The outline of whole pixels left..right, top..bottom (left <= right, top <= bottom), the
  // same pixels as drawBox with those corners. A 4 x 4 outline wholly on the screen, as a
  // board ring is, takes six stores from one address.
  void drawOutline(int left, int top, int right, int bottom, int colour);

  // Pieces of printing for the line editor: characters without the line end,
  // the line end alone, and one cell painted without moving the cursor.
  void printCharacters(std::string_view cp852);
  void endLine();
  void paintCharacter(int row, int column, uint8_t cp852);

  int mode() const { return mode_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int textRows() const { return textRows_; }
  int textColumns() const { return textColumns_; }
  int cellHeight() const { return cellHeight_; }
  int textColour() const { return textColour_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }

  uint8_t pixel(int x, int y) const { return pixels_[y * width_ + x]; }
  // Row-major palette indices, width() per row.
  const uint8_t* pixels() const { return pixels_.data(); }
  const std::array<Rgb, 16>& palette() const { return DefaultPalette; }

  // Change tracking for the presenter. Each paint is noted as its own piece, joined to the
  // last one when the two together cover hardly more (the next ring along a row), so a
  // changed cell costs its ring and a status line the changed pixels of its glyphs. dirty() is the
  // union of all; dirtyRects() writes the pieces, at most `max` (the last one then covering all the
  // rest), and returns how many. Past MaxDirtyRects pieces the frame is told in bands of one text
  // row, the bands that touch and overlap in x merged, top to bottom.
  DirtyRect dirty() const;
  bool changed() const { return pieceCount_ > 0 || piecesOverflowed_; }
  int dirtyRects(DirtyRect* out, int max) const;
  void clearDirty() {
    pieceCount_ = 0;
    piecesOverflowed_ = false;
    wholeScreenChanged_ = false;
  }

 private:
  void markDirty(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    if (piecesOverflowed_) return markBands(x0, y0, x1, y1);
    notePiece(x0, y0, x1, y1);
  }
  void notePiece(int x0, int y0, int x1, int y1) {
    if (wholeScreenChanged_) return;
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
  // The whole screen changed: one piece says it all and later paints add nothing.
  void markWholeScreen() {
    piecesOverflowed_ = false;
    pieces_[0] = DirtyRect{0, 0, width_, height_};
    pieceCount_ = 1;
    wholeScreenChanged_ = true;
  }
  // Bands, each the union of what changed in one text row's pixel rows; an empty band is
  // kept inverted (x0 > x1), so growing is four min/max steps.
  void overflowIntoBands(int x0, int y0, int x1, int y1);
  void markBands(int x0, int y0, int x1, int y1);
  int bandPieces(DirtyRect* out, int max) const;
  void plot(int x, int y, uint8_t colour);
  void horizontalRun(int x1, int x2, int y, uint8_t colour);
  void verticalRun(int x, int y1, int y2, uint8_t colour);
  void drawPixelLine(int x1, int y1, int x2, int y2, uint8_t colour);
  void drawClippedBox(int left, int top, int right, int bottom, uint8_t colour);

  int mode_ = 12;
  int width_ = 640, height_ = 480;
  int textRows_ = 30, textColumns_ = 80, cellHeight_ = 16;
  int textColour_ = 15;
  int cursorRow_ = 1, cursorColumn_ = 1;
  int bandShift_ = 4;  // a band is one text row: 16 pixel rows in mode 12, 8 in mode 7
  static constexpr int MaxBands = 30;  // text rows of mode 12
  // Pixels a join may send that neither piece had: each piece sent costs the display
  // server about what some tens of pixels do, so near neighbours go together.
  static constexpr int MergeSlack = 32;
  static constexpr DirtyRect NothingChanged{MaxScreenWidth, MaxScreenHeight, 0, 0};
  std::array<DirtyRect, MaxBands> bands_ = [] {
    std::array<DirtyRect, MaxBands> all{};
    all.fill(NothingChanged);
    return all;
  }();
  int pieceCount_ = 0;
  bool piecesOverflowed_ = false;
  bool wholeScreenChanged_ = false;
  std::array<DirtyRect, MaxDirtyRects> pieces_{};
  std::array<uint8_t, MaxScreenWidth * MaxScreenHeight> pixels_{};
};

}  // namespace runtime
