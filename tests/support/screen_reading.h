// Reading a screen back in tests: text compared cell by cell with the font (the reader is
// runtime/screen_reader.h), and pixel counts over rectangles.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "runtime/screen.h"
#include "runtime/screen_reader.h"

namespace support {

// True when the cells from (row, column) on show text (code page 852) in the colour, each
// cell wholly (see cellShows); a space stands for an empty cell.
inline testing::AssertionResult showsText(const runtime::Screen& screen, int row, int column,
                                          std::string_view text, int colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (!runtime::cellShows(screen, row, c, static_cast<uint8_t>(text[i]), colour)) {
      return testing::AssertionFailure()
             << "row " << row << " column " << c << " is not '" << text[i] << "' in colour "
             << colour << " (it reads '" << runtime::readText(screen, row, c, 1)
             << "'; the row from column " << column << " reads '"
             << runtime::readText(screen, row, column, static_cast<int>(text.size())) << "')";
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

}  // namespace support
