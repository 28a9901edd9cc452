// The software screen: modes, text layer with wrapping and scrolling, formatted numbers,
// lines and boxes, all into a framebuffer of palette indices.
#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "platform/font.h"

namespace platform {

const std::array<Rgb, 16> DefaultPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

namespace {

// Coordinates far outside the screen are clamped before conversion so a wild real can
// neither overflow the integer nor make a line loop for ever; the clipped pixels are
// the same for any line that reaches that far.
constexpr double CoordinateLimit = 1 << 20;

int toPixel(float value) {
  double v = static_cast<double>(value);
  if (std::isnan(v)) v = 0.0;
  v = std::clamp(v, -CoordinateLimit, CoordinateLimit);
  return static_cast<int>(std::nearbyint(v));  // halves go to the even neighbour
}

}  // namespace

Screen::Screen() { markDirty(0, 0, width_, height_); }

void Screen::setScreenMode(int mode) {
  if (mode == mode_ || (mode != 12 && mode != 7)) return;
  mode_ = mode;
  if (mode == 12) {
    width_ = 640, height_ = 480, textRows_ = 30, textColumns_ = 80, cellHeight_ = 16;
  } else {
    width_ = 320, height_ = 200, textRows_ = 25, textColumns_ = 40, cellHeight_ = 8;
  }
  textColour_ = 15;
  clearScreen();
}

void Screen::clearScreen() {
  std::memset(pixels_.data(), 0, static_cast<size_t>(width_) * height_);
  cursorRow_ = 1;
  cursorColumn_ = 1;
  markDirty(0, 0, width_, height_);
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
  const uint8_t ink = static_cast<uint8_t>(textColour_);
  for (int r = 0; r < cellHeight_; ++r) {
    uint8_t* out = &pixels_[static_cast<size_t>(y0 + r) * width_ + x0];
    const unsigned bits = glyph[r];
    for (int b = 0; b < 8; ++b) out[b] = (bits & (0x80u >> b)) ? ink : 0;
  }
  markDirty(x0, y0, x0 + 8, y0 + cellHeight_);
}

void Screen::printFormatted(std::string_view format, std::initializer_list<double> values) {
  // The whole line is built first and printed as one text; it never allocates.
  char line[1024];
  size_t length = 0;
  auto put = [&](char c) {
    if (length < sizeof line) line[length++] = c;
  };
  const double* value = values.begin();
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '#') {
      put(format[i++]);
      continue;
    }
    size_t width = 0;
    while (i < format.size() && format[i] == '#') ++width, ++i;
    if (value == values.end()) break;  // no value left for this field: the line ends here
    double v = *value++;
    if (!std::isfinite(v)) v = 0.0;
    const double whole = std::round(v);  // halves away from zero
    char digits[400];
    const int n = std::snprintf(digits, sizeof digits, "%.0f", whole == 0.0 ? 0.0 : whole);
    const size_t count = n > 0 ? std::min(static_cast<size_t>(n), sizeof digits - 1) : 0;
    if (count > width) {
      put('%');
    } else {
      for (size_t pad = count; pad < width; ++pad) put(' ');
    }
    for (size_t d = 0; d < count; ++d) put(digits[d]);
  }
  printText(std::string_view(line, length));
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
  std::memset(&pixels_[static_cast<size_t>(y) * width_ + x1], colour, static_cast<size_t>(x2 - x1 + 1));
  markDirty(x1, y, x2 + 1, y + 1);
}

void Screen::verticalRun(int x, int y1, int y2, uint8_t colour) {
  if (x < 0 || x >= width_) return;
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, height_ - 1);
  if (y1 > y2) return;
  for (int y = y1; y <= y2; ++y) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
  markDirty(x, y1, x + 1, y2 + 1);
}

void Screen::drawLine(float x1f, float y1f, float x2f, float y2f, int colour) {
  drawPixelLine(toPixel(x1f), toPixel(y1f), toPixel(x2f), toPixel(y2f), static_cast<uint8_t>(colour & 15));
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
  const int x1 = toPixel(x1f), y1 = toPixel(y1f), x2 = toPixel(x2f), y2 = toPixel(y2f);
  const uint8_t c = static_cast<uint8_t>(colour & 15);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  horizontalRun(left, right, bottom, c);
  horizontalRun(left, right, top, c);
  verticalRun(right, top, bottom, c);
  verticalRun(left, top, bottom, c);
}

void Screen::markDirty(int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0) return;
  if (dirty_.empty()) {
    dirty_ = DirtyRect{x0, y0, x1, y1};
    return;
  }
  dirty_.x0 = std::min(dirty_.x0, x0);
  dirty_.y0 = std::min(dirty_.y0, y0);
  dirty_.x1 = std::max(dirty_.x1, x1);
  dirty_.y1 = std::max(dirty_.y1, y1);
}

}  // namespace platform
