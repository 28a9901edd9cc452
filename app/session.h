// The session variables the program's screens share, and the screen the program is on.
#pragma once

#include <cstdint>

#include "life/life_state.h"
#include "runtime/key_text.h"
#include "view/board_screen.h"

namespace app {

enum class Stage { HelpScreen, ProbabilityPrompt, BoardRunning, ChartShown, EndScreen };

struct Session {
  life::LifeState Life;          // boards, counts, GenerationNumber, BirthProbability, History
  view::BoardGeometry Geometry;  // CellWidth, CellHeight, BoardTop
  float LayoutId = 0.0f;         // 0 random fill, 1 to 5 the built-in layouts
  int16_t DelaySeconds = 0;      // 0 or 5: the pause between generations
  runtime::KeyText LastKey;      // the key that ended the last wait, empty when none did
  float WaitStart = 0.0f;        // clockSeconds when the per-generation wait began
};

}  // namespace app
