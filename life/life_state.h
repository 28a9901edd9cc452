// The shared state of the game: the two boards, the counts, the generation number
// and the recorded live counts.
#pragma once

#include <array>
#include <cstdint>

#include "life/board.h"

namespace life {

struct LifeState {
  Board CurrentBoard;
  Board PriorBoard;
  int16_t LiveCount = 0;
  int16_t DeadCount = 0;
  int16_t GenerationNumber = 0;
  float BirthProbability = 0.0f;
  // Entry g holds the live count shown with generation g; only 1 to 551 are written.
  std::array<int16_t, 601> History{};
};

}  // namespace life
