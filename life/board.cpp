// Cell access on the two bit planes of a board.
#include "life/board.h"

#include <cassert>

namespace life {

namespace {

// The one must be 64 bits wide for shifts up to 63. Column 70 is bit 6 of word 1.
constexpr uint64_t bitOf(int column) { return uint64_t{1} << (column % 64); }

}  // namespace

int16_t Board::cell(int row, int column) const {
  assert(row >= 0 && row < BoardRows && column >= 0 && column < BoardColumns);
  const int word = column / 64;
  // The alive plane is tested first, which is what makes a cell set in both planes read as 1.
  if (alive_[word][row] & bitOf(column)) return 1;
  if (notShown_[word][row] & bitOf(column)) return -1;
  return 0;
}

void Board::setCell(int row, int column, int16_t value) {
  assert(row >= 0 && row < BoardRows && column >= 0 && column < BoardColumns);
  assert(value >= -1 && value <= 1);
  const int word = column / 64;
  const uint64_t bit = bitOf(column);
  // Both planes are cleared first, so the cell ends in at most one of them whatever it held
  // before.
  alive_[word][row] &= ~bit;
  notShown_[word][row] &= ~bit;
  if (value > 0) alive_[word][row] |= bit;
  if (value < 0) {
    notShown_[word][row] |= bit;
    // Raised here but not lowered when a -1 is overwritten, since other cells may still hold one;
    // clear() and clearNotShown() lower it.
    mayHoldNotShown_ = true;
  }
}

void Board::clear() {
  for (int row = 0; row < BoardRows; ++row) {
    for (int word = 0; word < WordsPerRow; ++word) {
      alive_[word][row] = 0;
      notShown_[word][row] = 0;
    }
  }
  mayHoldNotShown_ = false;
}

void Board::clearNotShown() {
  for (auto& column : notShown_) {
    for (uint64_t& word : column) word = 0;
  }
  mayHoldNotShown_ = false;
}

void Board::markInteriorNotShown() {
  // Rows 0 and 91 are skipped and the mask spares columns 0 and 101, so the border keeps its
  // values.
  for (int row = 1; row <= InteriorRows; ++row) {
    for (int word = 0; word < WordsPerRow; ++word) {
      alive_[word][row] &= ~InteriorMask[word];
      notShown_[word][row] |= InteriorMask[word];
    }
  }
  mayHoldNotShown_ = true;
}

}  // namespace life
