// A 92 x 102 grid of cells (rows 0-91, columns 0-101; the game's 9000 cells are rows 1-90,
// columns 1-100). A cell holds 1 (alive), 0 (dead) or -1 (not shown yet: PriorBoard only).
// Stored as bit rows so the step and the paint work on 64 cells at a time.
#pragma once

#include <cstdint>

namespace life {

inline constexpr int BoardRows = 92;      // 0 to 91
inline constexpr int BoardColumns = 102;  // 0 to 101
inline constexpr int InteriorRows = 90;
inline constexpr int InteriorColumns = 100;

class Board {
 public:
  // Column c lives in word c / 64, bit c % 64.
  static constexpr int WordsPerRow = 2;
  // The bits of a row that hold columns 0 to 101, and those of the interior columns 1 to 100.
  static constexpr uint64_t RowMask[WordsPerRow] = {~uint64_t{0}, (uint64_t{1} << 38) - 1};
  static constexpr uint64_t InteriorMask[WordsPerRow] = {~uint64_t{1}, (uint64_t{1} << 37) - 1};

  // REQUIRES: 0 <= row <= 91, 0 <= column <= 101.
  int16_t cell(int row, int column) const;
  // REQUIRES: value is -1, 0 or 1.
  void setCell(int row, int column, int16_t value);
  bool alive(int row, int column) const { return cell(row, column) > 0; }

  void clear();                 // every cell 0, border included
  void markInteriorNotShown();  // every interior cell -1

  // Bit b of word w is set when column 64w + b of that row is greater than 0.
  uint64_t aliveBits(int row, int word) const { return alive_[word][row]; }
  // Bit b of word w is set when column 64w + b of that row holds -1.
  uint64_t notShownBits(int row, int word) const { return notShown_[word][row]; }
  // Word w of every row, rows 0 to 91 in order, for work that runs down the rows.
  const uint64_t* aliveColumn(int word) const { return alive_[word]; }
  // The same for writing. REQUIRES: bits beyond column 101 are left clear.
  uint64_t* aliveColumn(int word) { return alive_[word]; }

  // Whole-word writes for the step and the fill. A bit set in both planes reads as 1;
  // bits beyond column 101 are dropped.
  void setAliveBits(int row, int word, uint64_t bits) { alive_[word][row] = bits & RowMask[word]; }
  void setNotShownBits(int row, int word, uint64_t bits) {
    notShown_[word][row] = bits & RowMask[word];
    mayHoldNotShown_ = mayHoldNotShown_ || notShown_[word][row] != 0;
  }

  // False only when no cell holds -1: the step then has no not-shown plane to carry over.
  bool mayHoldNotShown() const { return mayHoldNotShown_; }
  void clearNotShown();  // every -1 becomes 0

 private:
  // Two planes: alive (value 1) and not shown (value -1); a cell in neither is 0. Each is
  // kept word column by word column, so a pass down the rows reads and writes in order.
  uint64_t alive_[WordsPerRow][BoardRows]{};
  uint64_t notShown_[WordsPerRow][BoardRows]{};
  bool mayHoldNotShown_ = false;
};

}  // namespace life
