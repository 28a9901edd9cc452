// The population chart: the live count of every recorded generation as a yellow curve
// over its axes and labels, shown until one key is pressed.
#pragma once

#include "life/life_state.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace view {

// Clears the screen and draws the chart of History(1) to History(GenerationNumber).
// REQUIRES: 5 <= GenerationNumber <= 550 (what the board screen lets through).
// Changes nothing in the state; the text colour in force (15) is used for the labels.
void drawChart(platform::Screen& screen, const life::LifeState& state);

// drawChart, then waits for one key; returns true when it was Q or q.
bool showChart(platform::Platform& platform, const life::LifeState& state);

}  // namespace view
