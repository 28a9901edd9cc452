// The help screen the program opens with: the rule of the game and the keys.
#pragma once

#include "runtime/screen.h"

namespace app {

// REQUIRES: mode 12 just selected (screen clear, cursor at (1, 1)). Only draws: the wait
// for a key is the caller's. Leaves the text colour at 14 and the cursor at (26, 1).
void showHelpScreen(runtime::Screen& screen);

}  // namespace app
