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

// The most rectangles dirtyRects() hands out: one per text row of mode 12.
inline constexpr int MaxDirtyRects = 30;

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

  // Change tracking for the presenter, kept per band of one text row's pixel rows, so a
  // status line and a cell far below it are sent as two small pieces, not one big one.
  // dirty() is the union of all; dirtyRects() the changed pieces, top to bottom, bands
  // that touch and overlap in x merged; returns how many it wrote (at most `max`, the last
  // one then covering all the rest).
  DirtyRect dirty() const;
  int dirtyRects(DirtyRect* out, int max) const;
  void clearDirty() { bands_.fill(NothingChanged); }

 private:
  // An empty band is kept inverted (x0 > x1), so growing is four min/max steps; dirty()
  // turns it back into the empty DirtyRect. Most paints touch one band, a cell box two.
  void markDirty(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const int first = y0 >> bandShift_;
    const int last = std::min((y1 - 1) >> bandShift_, MaxDirtyRects - 1);
    // Most cell boxes and every glyph stay in one band.
    if (first == last) return growBand(first, x0, y0, x1, y1);
    markBands(first, last, x0, y0, x1, y1);
  }
  void markBands(int first, int last, int x0, int y0, int x1, int y1);
  void growBand(int b, int x0, int y0, int x1, int y1) {
    DirtyRect& band = bands_[static_cast<size_t>(b)];
    band.x0 = x0 < band.x0 ? x0 : band.x0;
    band.y0 = y0 < band.y0 ? y0 : band.y0;
    band.x1 = x1 > band.x1 ? x1 : band.x1;
    band.y1 = y1 > band.y1 ? y1 : band.y1;
  }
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
  static constexpr DirtyRect NothingChanged{MaxScreenWidth, MaxScreenHeight, 0, 0};
  std::array<DirtyRect, MaxDirtyRects> bands_ = [] {
    std::array<DirtyRect, MaxDirtyRects> all{};
    all.fill(NothingChanged);
    return all;
  }();
  std::array<uint8_t, MaxScreenWidth * MaxScreenHeight> pixels_{};
};

}  // namespace runtime
