// The generation step as plainly as it can be written, for tests to check the fast one
// against: each neighbour found by wrapping its row and column on its own.
#pragma once

#include <algorithm>
#include <cstdint>

namespace support {

// The step as plainly as it can be written: each neighbour found by wrapping its row and
// column separately, except that the diagonal neighbour across a board corner is dead.
struct PlainBoards {
  int16_t current[92][102]{};
  int16_t prior[92][102]{};
  int live = 0;
};

inline int wrap(int index, int size) { return (index - 1 + size) % size + 1; }

inline void plainStep(PlainBoards& boards) {
  int16_t old[92][102];
  std::copy(&boards.current[0][0], &boards.current[0][0] + 92 * 102, &old[0][0]);
  for (int row = 0; row < 92; ++row) {
    for (int column = 0; column < 102; ++column) {
      const bool interiorRow = row >= 1 && row <= 90;
      const bool interiorColumn = column >= 1 && column <= 100;
      boards.prior[row][column] =
          interiorRow || interiorColumn ? old[wrap(row, 90)][wrap(column, 100)] : 0;
    }
  }
  boards.live = 0;
  for (int row = 1; row <= 90; ++row) {
    for (int column = 1; column <= 100; ++column) {
      int neighbours = 0;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          if (dr == 0 && dc == 0) continue;
          const int r = row + dr, c = column + dc;
          const bool acrossRows = r < 1 || r > 90;
          const bool acrossColumns = c < 1 || c > 100;
          if (acrossRows && acrossColumns) continue;
          if (old[wrap(r, 90)][wrap(c, 100)] > 0) ++neighbours;
        }
      }
      const bool alive = old[row][column] > 0;
      boards.current[row][column] = (neighbours == 3 || (alive && neighbours == 2)) ? 1 : 0;
      boards.live += boards.current[row][column];
    }
  }
}

}  // namespace support
