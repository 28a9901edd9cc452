// Reading a screen back in tests: the characters in text cells, matched against the font
// pixel by pixel, and pixel counts over rectangles.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/font.h"
#include "runtime/screen.h"

namespace support {

// Read for a cell whose pixels are no glyph in one colour.
inline constexpr char Unreadable = '\x01';

// True when the text cell shows the character (code page 852) wholly: its glyph in the
// colour (-1: in any one colour but 0) and every other pixel 0.
inline bool cellShows(const runtime::Screen& screen, int row, int column, uint8_t character, int colour) {
  const int h = screen.cellHeight();
  const uint8_t* glyph = h == 16 ? runtime::Font8x16[character].data() : runtime::Font8x8[character].data();
  int lit = colour;
  for (int r = 0; r < h; ++r) {
    for (int b = 0; b < 8; ++b) {
      const int p = screen.pixel((column - 1) * 8 + b, (row - 1) * h + r);
      if ((glyph[r] & (0x80 >> b)) == 0) {
        if (p != 0) return false;
      } else if (lit < 0 && p != 0) {
        lit = p;
      } else if (p != lit) {
        return false;
      }
    }
  }
  return true;
}

// The characters in count cells from (row, column) on: for each cell the first of 0x20 to
// 0xFF whose glyph it shows in the colour (-1: any), else Unreadable. A blank cell reads ' '.
inline std::string readText(const runtime::Screen& screen, int row, int column, int count, int colour = -1) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    char found = Unreadable;
    for (int ch = 0x20; ch <= 0xFF; ++ch) {
      if (cellShows(screen, row, c, static_cast<uint8_t>(ch), colour)) {
        found = static_cast<char>(ch);
        break;
      }
    }
    text += found;
  }
  return text;
}

// True when the cells from (row, column) on show text (code page 852) in the colour, each
// cell wholly (see cellShows); a space stands for an empty cell.
inline testing::AssertionResult showsText(const runtime::Screen& screen, int row, int column,
                                          std::string_view text, int colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (!cellShows(screen, row, c, static_cast<uint8_t>(text[i]), colour)) {
      return testing::AssertionFailure() << "row " << row << " column " << c << " is not '" << text[i]
                                         << "' in colour " << colour << " (it reads '"
                                         << readText(screen, row, c, 1) << "'; the row from column " << column
                                         << " reads '" << readText(screen, row, column, static_cast<int>(text.size()))
                                         << "')";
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
