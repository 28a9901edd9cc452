// Life patterns in the community's two text formats: RLE and plaintext (.cells) read from
// text, placed in the middle of the board, and the board written back as RLE.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "life/board.h"
#include "life/life_state.h"

namespace life {

// A pattern's bounding box, rows by columns, and which of its cells are alive.
struct Pattern {
  int rows = 0;
  int columns = 0;
  std::vector<uint8_t> cells;  // rows * columns, row-major; 1 alive, 0 dead

  bool alive(int row, int column) const {
    return cells[static_cast<size_t>(row * columns + column)] != 0;
  }
};

// Why a text is not a pattern the board can take: the line it was found on (counted from
// 1; 0 when it concerns the whole text) and what was wrong, one short phrase.
struct PatternError {
  int line = 0;
  std::string message;
};

// Reads an RLE or a plaintext pattern; the format is told from the text itself. On
// failure `pattern` is left as it was. Refuses patterns larger than the board and rules
// other than Conway's (B3/S23).
bool readPattern(std::string_view text, Pattern& pattern, PatternError& error);

// Clears CurrentBoard, puts the pattern's top-left cell at row (90 - rows) / 2 + 1, column
// (100 - columns) / 2 + 1, and recounts. PriorBoard is untouched, as with the layouts.
// REQUIRES: pattern.rows <= 90, pattern.columns <= 100.
void placePattern(LifeState& state, const Pattern& pattern);

// The interior of `board` as RLE: a #C line with the generation number, the header of the
// whole 100 x 90 torus, lines of at most MaxRleLine characters.
inline constexpr int MaxRleLine = 70;
std::string writeRle(const Board& board, int generation);

}  // namespace life
