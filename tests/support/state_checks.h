// The invariants of the program's state that hold after every shown generation, for the
// long runs that check them over and over (the soak, the program fuzzer). No test
// framework and no allocation, so both can call it in their loops.
#pragma once

#include <bit>
#include <cstdint>

#include "life/board.h"
#include "life/life_state.h"

namespace support {

// What is wrong with the state, or nullptr when it is sound: the counts add up to the
// board and match its live cells, the generation number is in range, the border cells are
// 0 and the board holds no cell marked not shown.
inline const char* stateFault(const life::LifeState& s) {
  if (s.LiveCount + s.DeadCount != 9000) return "LiveCount + DeadCount is not 9000";
  if (s.GenerationNumber < 0 || s.GenerationNumber > 551)
    return "GenerationNumber outside 0 to 551";
  int live = 0;
  for (int row = 0; row < life::BoardRows; ++row) {
    for (int word = 0; word < life::Board::WordsPerRow; ++word) {
      const uint64_t alive = s.CurrentBoard.aliveBits(row, word);
      if (s.CurrentBoard.notShownBits(row, word) != 0) return "CurrentBoard holds a -1";
      const bool borderRow = row == 0 || row == life::BoardRows - 1;
      if ((alive & ~life::Board::InteriorMask[word]) != 0 || (borderRow && alive != 0)) {
        return "a border cell of CurrentBoard is not 0";
      }
      live += std::popcount(alive);
    }
  }
  if (live != s.LiveCount) return "LiveCount differs from the board";
  return nullptr;
}

}  // namespace support
