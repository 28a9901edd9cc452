// Shared by the benchmarks: a fixed random source, a silent speaker and the board screen
// as the program leaves it right after a start layout.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "life/evolution.h"
#include "life/speaker.h"
#include "runtime/screen.h"
#include "view/board_screen.h"

namespace bench {

class BenchRandom final : public life::RandomSource {
 public:
  float randomUnit() override { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_{12345};
};

class SilentSpeaker final : public life::Speaker {
 public:
  void playTone(int16_t, float) override {}
};

// The board screen as the program has it right after a start layout: drawn, painted whole
// and with its first status line, the change tracking cleared as the presenter leaves it.
struct BoardScreenRun {
  std::unique_ptr<runtime::Screen> screen = std::make_unique<runtime::Screen>();
  life::LifeState state;
  view::BoardGeometry geometry;
  BenchRandom random;
  SilentSpeaker speaker;

  BoardScreenRun() {
    view::prepareBoardScreenTexts();
    state.BirthProbability = 50.0f;
    restart();
  }

  void restart() {
    life::fillRandom(state, random);
    state.GenerationNumber = 0;
    view::drawBoardScreen(*screen, state, geometry);
    view::paintBoard(*screen, state, geometry);
    life::recordGeneration(state);
    view::showStatusLine(*screen, state);
    screen->clearDirty();
  }

  // One pass of the main loop with nobody at the keys.
  void generation() {
    life::stepGeneration(state, speaker);
    view::paintBoard(*screen, state, geometry);
    life::recordGeneration(state);
    view::showStatusLine(*screen, state);
  }
};

inline int64_t dirtyPixels(const runtime::DirtyRect& rect) {
  return rect.empty() ? 0 : int64_t{rect.x1 - rect.x0} * (rect.y1 - rect.y0);
}

}  // namespace bench
