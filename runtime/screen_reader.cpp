// Matching text cells against the font, cell by cell.
#include "runtime/screen_reader.h"

#include "runtime/font.h"

namespace runtime {

// Compares one cell with one glyph pixel by pixel, stopping at the first mismatch; readText tries
// character codes against each cell this way. Rows and columns count from 1.
bool cellShows(const Screen& screen, int row, int column, uint8_t character, int colour) {
  const int h = screen.cellHeight();
  const uint8_t* glyph = h == 16 ? Font8x16[character].data() : Font8x8[character].data();
  int lit = colour;
  for (int r = 0; r < h; ++r) {
    for (int b = 0; b < 8; ++b) {
      const int p = screen.pixel((column - 1) * 8 + b, (row - 1) * h + r);
      if ((glyph[r] & (0x80 >> b)) == 0) {
        if (p != 0) return false;
      } else if (lit < 0 && p != 0) {
        // With no colour given, the first lit glyph pixel sets the one the rest must match; a 0
        // there fails below, as 0 differs from -1.
        lit = p;
      } else if (p != lit) {
        return false;
      }
    }
  }
  return true;
}

std::string readText(const Screen& screen, int row, int column, int count, int colour) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    char found = UnreadableCell;
    for (int ch = 0x20; ch <= 0xFF; ++ch) {
      if (cellShows(screen, row, c, static_cast<uint8_t>(ch), colour)) {
        found = static_cast<char>(ch);
        // Codes with identical glyphs therefore read as the lowest one.
        break;
      }
    }
    text += found;
  }
  return text;
}

}  // namespace runtime
