// The five built-in start layouts.
#pragma once

#include "life/life_state.h"

namespace life {

// REQUIRES: layoutId is 1.0 to 5.0. Clears the whole CurrentBoard, sets the layout's
// cells and recounts; PriorBoard is untouched.
void loadLayout(LifeState& state, float layoutId);

}  // namespace life
