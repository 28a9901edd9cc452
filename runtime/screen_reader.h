// Reading characters back from the screen's text cells by matching their pixels against
// the font: for the tests and for the text dumps of recorded sessions.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/screen.h"

namespace runtime {

// Read for a cell whose pixels are no glyph in one colour.
inline constexpr char UnreadableCell = '\x01';

// True when the text cell shows the character (code page 852) wholly: its glyph in the
// colour (-1: in any one colour but 0) and every other pixel 0.
bool cellShows(const Screen& screen, int row, int column, uint8_t character, int colour = -1);

// The characters in count cells from (row, column) on: for each cell the first of 0x20 to
// 0xFF whose glyph it shows in the colour (-1: any), else UnreadableCell. A blank cell
// reads ' '.
std::string readText(const Screen& screen, int row, int column, int count, int colour = -1);

}  // namespace runtime
