// Reading a screen back in tests: text compared cell by cell with the same characters
// painted on a fresh screen, and pixel counts over rectangles.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/screen.h"

namespace testview {

// True when the cells from (row, column) on show text (code page 852) in the colour,
// each cell wholly: glyph in the colour, every other pixel 0.
inline testing::AssertionResult showsText(const runtime::Screen& screen, int row, int column,
                                          std::string_view text, int colour) {
  auto reference = std::make_unique<runtime::Screen>();
  reference->setScreenMode(screen.mode());
  reference->setTextColour(colour);
  const int h = screen.cellHeight();
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    reference->paintCharacter(row, c, static_cast<uint8_t>(text[i]));
    for (int y = (row - 1) * h; y < row * h; ++y) {
      for (int x = (c - 1) * 8; x < c * 8; ++x) {
        if (screen.pixel(x, y) != reference->pixel(x, y)) {
          return testing::AssertionFailure() << "row " << row << " column " << c << " is not '" << text[i]
                                             << "' in colour " << colour << " (pixel " << x << ", " << y
                                             << " is " << int{screen.pixel(x, y)} << ")";
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

// Pixels of the colour in x0 <= x <= x1, y0 <= y <= y1; colour -1 counts every non-zero pixel.
inline int countPixels(const runtime::Screen& screen, int x0, int y0, int x1, int y1, int colour) {
  int count = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const int p = screen.pixel(x, y);
      if (colour < 0 ? p != 0 : p == colour) ++count;
    }
  }
  return count;
}

}  // namespace testview
