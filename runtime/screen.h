// The software screen: a framebuffer of palette indices with the two display modes,
// the text layer (code page 852, scrolling rows), formatted numbers, lines and boxes.
// Plain deterministic C++: devices only read the framebuffer.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "runtime/screen_changes.h"

namespace runtime {

inline constexpr int MaxScreenWidth = 640;
inline constexpr int MaxScreenHeight = 480;

struct Rgb {
  uint8_t r, g, b;
};

// The standard 16-colour default palette.
extern const std::array<Rgb, 16> DefaultPalette;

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

  // A hint, which changes nothing: the pixels left..right of rows top..bottom are about to
  // be drawn on, so their memory is asked for now. A board row's rings sit on lines of the
  // screen that a tick of other programs has pushed out of the cache.
  void expectDrawing(int left, int top, int right, int bottom) const;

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

  // Change tracking for the presenter (runtime/screen_changes.h): dirty() is the union of
  // what changed since clearDirty(), dirtyRects() the pieces, at most `max`.
  DirtyRect dirty() const { return changes_.bounds(); }
  bool changed() const { return changes_.any(); }
  int dirtyRects(DirtyRect* out, int max) const { return changes_.pieces(out, max); }
  void clearDirty() { changes_.clear(); }

 private:
  void markDirty(int x0, int y0, int x1, int y1) { changes_.mark(x0, y0, x1, y1); }
  void markWholeScreen() { changes_.markWholeScreen(width_, height_); }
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
  ScreenChanges changes_;
  std::array<uint8_t, MaxScreenWidth * MaxScreenHeight> pixels_{};
};

}  // namespace runtime
