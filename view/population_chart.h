// The population chart: the live count of every recorded generation as a yellow curve
// over its axes and labels.
#pragma once

#include "life/life_state.h"
#include "runtime/screen.h"

namespace view {

// Clears the screen and draws the chart of History(1) to History(GenerationNumber).
// REQUIRES: 5 <= GenerationNumber <= 550 (what the board screen lets through).
// Changes nothing in the state; the text colour in force (15) is used for the labels.
void drawChart(runtime::Screen& screen, const life::LifeState& state);

}  // namespace view
