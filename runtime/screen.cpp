// The software screen: modes, text layer with wrapping and scrolling, lines and boxes, all
// into a framebuffer of palette indices (the numbers of a line and the change tracking
// have files of their own).
#include "runtime/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "runtime/font.h"
#include "runtime/number_format.h"

namespace runtime {

const std::array<Rgb, 16> DefaultPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

namespace {

// Coordinates far outside the screen are clamped before conversion so a wild real can
// neither overflow the integer nor make a line loop for ever; the clipped pixels are
// the same for any line that reaches that far.
constexpr float CoordinateLimit = 1 << 20;

// Reals to pixels: the nearest integer, halves to the even one, as nearbyint does under
// the default rounding mode. Branch-free, so the four corners of a box convert side by
// side: clamping first keeps every value below 2^23, where adding and taking away 2^23
// leaves the rounded integer. NaN counts as 0.
[[gnu::always_inline]] inline int nearestPixel(float value) {
  constexpr float Whole = 8388608.0f;
  value = value == value ? value : 0.0f;
  const float size = std::fabs(value);
  const float clamped = size < CoordinateLimit ? size : CoordinateLimit;
  return static_cast<int>(std::copysign((clamped + Whole) - Whole, value));
}

// Corners that are whole numbers of modest size, as the board's cells are, convert by
// truncation alone. The size test looks at the bits, so the whole check costs two
// branches; false sends the caller to nearestPixel.
[[gnu::always_inline]] inline bool wholeCorners(float x1f, float y1f, float x2f, float y2f, int& x1,
                                                int& y1, int& x2, int& y2) {
  constexpr uint32_t Magnitude = 0x7FFFFFFFu, Limit = 0x49800000u;  // 2^20 as float bits
  uint32_t b[4];
  const float in[4] = {x1f, y1f, x2f, y2f};
  std::memcpy(b, in, sizeof b);
  const bool modest = ((b[0] & Magnitude) < Limit) & ((b[1] & Magnitude) < Limit) &
                      ((b[2] & Magnitude) < Limit) & ((b[3] & Magnitude) < Limit);  // NaN is not
  if (!modest) return false;
  x1 = static_cast<int>(x1f), y1 = static_cast<int>(y1f), x2 = static_cast<int>(x2f),
  y2 = static_cast<int>(y2f);
  return (static_cast<float>(x1) == x1f) & (static_cast<float>(y1) == y1f) &
         (static_cast<float>(x2) == x2f) & (static_cast<float>(y2) == y2f);
}

// Fills a run of one row. Short runs, such as the board's four-pixel cell edges, take two
// overlapping stores instead of a memset call; nothing is read back.
[[gnu::always_inline]] inline void fillRun(uint8_t* at, size_t span, uint8_t colour) {
  if (span >= 4 && span <= 16) {
    if (span >= 8) {
      const uint64_t v = colour * 0x0101010101010101u;
      std::memcpy(at, &v, 8);
      std::memcpy(at + span - 8, &v, 8);
    } else {
      const uint32_t v = colour * 0x01010101u;
      std::memcpy(at, &v, 4);
      std::memcpy(at + span - 4, &v, 4);
    }
  } else if (span > 0 && span < 4) {
    at[0] = colour;
    at[span / 2] = colour;
    at[span - 1] = colour;
  } else if (span > 16) {
    std::memset(at, colour, span);
  }
}

// Each glyph row byte spread to eight pixel bytes, 0xFF where the glyph has ink.
constexpr std::array<std::array<uint8_t, 8>, 256> GlyphMasks = [] {
  std::array<std::array<uint8_t, 8>, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned b = 0; b < 8; ++b) masks[bits][b] = (bits & (0x80u >> b)) ? 0xFF : 0x00;
  }
  return masks;
}();

}  // namespace

int toPixel(float value) { return nearestPixel(value); }

Screen::Screen() { markWholeScreen(); }

void Screen::setScreenMode(int mode) {
  if (mode == mode_ || (mode != 12 && mode != 7)) return;
  mode_ = mode;
  if (mode == 12) {
    width_ = 640, height_ = 480, textRows_ = 30, textColumns_ = 80, cellHeight_ = 16;
  } else {
    width_ = 320, height_ = 200, textRows_ = 25, textColumns_ = 40, cellHeight_ = 8;
  }
  changes_.setBandHeight(cellHeight_);
  // What changed in the old mode may lie past the new screen; the clear below marks it all.
  clearDirty();
  textColour_ = 15;
  clearScreen();
}

void Screen::clearScreen() {
  std::memset(pixels_.data(), 0, static_cast<size_t>(width_) * height_);
  cursorRow_ = 1;
  cursorColumn_ = 1;
  markWholeScreen();
}

void Screen::setTextColour(int colour) { textColour_ = colour & 15; }

void Screen::moveCursor(int row, int column) {
  cursorRow_ = std::clamp(row, 1, textRows_);
  cursorColumn_ = std::clamp(column, 1, textColumns_);
}

void Screen::printText(std::string_view cp852) {
  const int columnsLeft = textColumns_ - cursorColumn_ + 1;
  if (static_cast<int>(cp852.size()) > columnsLeft && cursorColumn_ != 1) endLine();
  printCharacters(cp852);
  endLine();
}

void Screen::printCharacters(std::string_view cp852) {
  for (char c : cp852) {
    // The cursor rests past the last column until the next character needs the room,
    // so a text ending in the last column followed by a line end advances one row.
    if (cursorColumn_ > textColumns_) endLine();
    paintCharacter(cursorRow_, cursorColumn_, static_cast<uint8_t>(c));
    ++cursorColumn_;
  }
}

void Screen::endLine() {
  cursorColumn_ = 1;
  const int lowest = textRows_ - 1;  // the last row never scrolls
  if (cursorRow_ < lowest) {
    ++cursorRow_;
    return;
  }
  const size_t rowBytes = static_cast<size_t>(width_) * cellHeight_;
  std::memmove(pixels_.data(), pixels_.data() + rowBytes, rowBytes * (lowest - 1));
  std::memset(pixels_.data() + rowBytes * (lowest - 1), 0, rowBytes);
  cursorRow_ = lowest;
  markDirty(0, 0, width_, lowest * cellHeight_);
}

void Screen::paintCharacter(int row, int column, uint8_t cp852) {
  if (row < 1 || row > textRows_ || column < 1 || column > textColumns_) return;
  const int x0 = (column - 1) * 8;
  const int y0 = (row - 1) * cellHeight_;
  const uint8_t* glyph = cellHeight_ == 16 ? Font8x16[cp852].data() : Font8x8[cp852].data();
  // One 8-byte store per glyph row: the ink where the mask is set, 0 elsewhere. Rows that
  // already show it are left alone, so a status line reprinted with one digit changed
  // tells the presenter about that digit's changed pixels only.
  const uint64_t ink = static_cast<uint64_t>(textColour_) * 0x0101010101010101u;
  uint8_t* out = &pixels_[static_cast<size_t>(y0) * width_ + x0];
  int firstChanged = cellHeight_, lastChanged = -1;
  uint64_t changedBytes = 0;
  for (int r = 0; r < cellHeight_; ++r, out += width_) {
    uint64_t mask, shown;
    std::memcpy(&mask, GlyphMasks[glyph[r]].data(), 8);
    std::memcpy(&shown, out, 8);
    const uint64_t row = mask & ink;
    const uint64_t difference = row ^ shown;
    if (difference == 0) continue;
    std::memcpy(out, &row, 8);
    firstChanged = std::min(firstChanged, r);
    lastChanged = r;
    changedBytes |= difference;
  }
  if (lastChanged < 0) return;
  // The byte of the row at pixel x0 + b is the word's lowest byte b on a little-endian
  // machine and its highest on a big-endian one.
  const bool little = std::endian::native == std::endian::little;
  const int low = std::countr_zero(changedBytes) / 8, high = 7 - std::countl_zero(changedBytes) / 8;
  const int left = little ? low : 7 - high, right = little ? high : 7 - low;
  markDirty(x0 + left, y0 + firstChanged, x0 + right + 1, y0 + lastChanged + 1);
}

void Screen::printFormatted(std::string_view format, std::initializer_list<double> values) {
  // The whole line is built first and printed as one text; it never allocates.
  char line[1024];
  printText(std::string_view(line, formatNumberLine(format, values, line, sizeof line)));
}

void Screen::plot(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Screen::horizontalRun(int x1, int x2, int y, uint8_t colour) {
  if (y < 0 || y >= height_) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_ - 1);
  if (x1 > x2) return;
  fillRun(&pixels_[static_cast<size_t>(y) * width_ + x1], static_cast<size_t>(x2 - x1 + 1), colour);
  markDirty(x1, y, x2 + 1, y + 1);
}

void Screen::verticalRun(int x, int y1, int y2, uint8_t colour) {
  if (x < 0 || x >= width_) return;
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, height_ - 1);
  if (y1 > y2) return;
  // The stride is kept in a local: a byte store could alias width_ and force a reload.
  const size_t stride = static_cast<size_t>(width_);
  uint8_t* at = &pixels_[static_cast<size_t>(y1) * stride + x];
  for (int n = y2 - y1; n >= 0; --n, at += stride) *at = colour;
  markDirty(x, y1, x + 1, y2 + 1);
}

void Screen::drawLine(float x1f, float y1f, float x2f, float y2f, int colour) {
  drawPixelLine(nearestPixel(x1f), nearestPixel(y1f), nearestPixel(x2f), nearestPixel(y2f),
                static_cast<uint8_t>(colour & 15));
}

void Screen::drawPixelLine(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (y1 == y2) return horizontalRun(x1, x2, y1, colour);
  if (x1 == x2) return verticalRun(x1, y1, y2, colour);
  // Trace from the end with the smaller x, so both directions give the same pixels.
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
  const int sy = y2 > y1 ? 1 : -1;
  const int64_t longer = std::max(dx, dy);
  const int64_t shorter = std::min(dx, dy);
  for (int64_t k = 0; k <= longer; ++k) {
    // floor(k * m / D + 3/4) in exact integers
    const int64_t other = (4 * k * shorter + 3 * longer) / (4 * longer);
    if (dx >= dy) {
      plot(x1 + static_cast<int>(k), y1 + sy * static_cast<int>(other), colour);
    } else {
      plot(x1 + static_cast<int>(other), y1 + sy * static_cast<int>(k), colour);
    }
  }
  markDirty(std::max(x1, 0), std::max(std::min(y1, y2), 0), std::min(x2 + 1, width_),
            std::min(std::max(y1, y2) + 1, height_));
}

void Screen::drawBox(float x1f, float y1f, float x2f, float y2f, int colour) {
  int x1, y1, x2, y2;
  if (!wholeCorners(x1f, y1f, x2f, y2f, x1, y1, x2, y2)) {
    x1 = nearestPixel(x1f), y1 = nearestPixel(y1f), x2 = nearestPixel(x2f), y2 = nearestPixel(y2f);
  }
  const uint8_t c = static_cast<uint8_t>(colour & 15);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  if (left < 0 || top < 0 || right >= width_ || bottom >= height_) {
    return drawClippedBox(left, top, right, bottom, c);
  }
  // Wholly on the screen, as every board cell is: straight stores, one dirty update.
  uint8_t* topRow = &pixels_[static_cast<size_t>(top) * width_];
  uint8_t* bottomRow = &pixels_[static_cast<size_t>(bottom) * width_];
  const size_t span = static_cast<size_t>(right - left + 1);
  fillRun(bottomRow + left, span, c);
  fillRun(topRow + left, span, c);
  const size_t stride = static_cast<size_t>(width_);
  for (uint8_t* row = topRow + stride; row < bottomRow; row += stride) {
    row[right] = c;
    row[left] = c;
  }
  markDirty(left, top, right + 1, bottom + 1);
}

void Screen::drawOutline(int left, int top, int right, int bottom, int colour) {
  const uint8_t c = static_cast<uint8_t>(colour & 15);
  if (right - left != 3 || bottom - top != 3 || left < 0 || top < 0 || right >= width_ ||
      bottom >= height_) {
    return drawBox(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                   static_cast<float>(bottom), c);
  }
  // The 4 x 4 ring: a full row, two rows of two end pixels, a full row.
  const size_t stride = static_cast<size_t>(width_);
  uint8_t* at = &pixels_[static_cast<size_t>(top) * stride + static_cast<size_t>(left)];
  const uint32_t full = c * 0x01010101u;
  std::memcpy(at, &full, 4);
  at[stride] = c;
  at[stride + 3] = c;
  at[2 * stride] = c;
  at[2 * stride + 3] = c;
  std::memcpy(at + 3 * stride, &full, 4);
  markDirty(left, top, right + 1, bottom + 1);
}

void Screen::expectDrawing(int left, int top, int right, int bottom) const {
  left = std::max(left, 0);
  right = std::min(right, width_ - 1);
  top = std::max(top, 0);
  bottom = std::min(bottom, height_ - 1);
  if (left > right) return;
  constexpr int Line = 64;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* row = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_)];
    for (int x = left; x <= right; x += Line) __builtin_prefetch(row + x, 1);
    __builtin_prefetch(row + right, 1);
  }
}

// Kept apart so the common box, wholly on the screen, stays a short leaf function.
[[gnu::noinline]] void Screen::drawClippedBox(int left, int top, int right, int bottom, uint8_t c) {
  horizontalRun(left, right, bottom, c);
  horizontalRun(left, right, top, c);
  verticalRun(right, top, bottom, c);
  verticalRun(left, top, bottom, c);
}

}  // namespace runtime
