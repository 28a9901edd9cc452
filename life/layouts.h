// The five built-in start layouts.
#pragma once

#include <array>
#include <cstdint>

#include "life/life_state.h"

namespace life {

// REQUIRES: layoutId is 1.0 to 5.0. Clears the whole CurrentBoard, sets the layout's
// cells and recounts; PriorBoard is untouched. Any other id leaves an empty board.
void loadLayout(LifeState& state, float layoutId);

struct CellPosition {
  int16_t row = 0;
  int16_t column = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// Layout 1 is five star curves, one per odd power k = 3, 5, 7, 9, 11, traced by t from
// 1.0 in steps of 0.1 (single precision) while t <= 100. One turn's cells, k in that order.
std::array<CellPosition, 5> starCurveCells(float t);

}  // namespace life
