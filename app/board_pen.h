// Drawing on the board with the pointer: a press on a ring flips that cell, a drag paints
// the state the first flip gave over every ring it passes, with the line between two
// pointer places filled so that a fast stroke leaves no gaps. Each change is painted at
// once, with the counts, the status line and the generation's History entry following.
#pragma once

#include <cstdint>

#include "life/life_state.h"
#include "runtime/input_event.h"
#include "runtime/screen.h"
#include "view/board_screen.h"

namespace app {

// Calls visit(x, y) for every pixel of the straight line from (x0, y0) to (x1, y1), both
// ends included, each step one pixel along the longer axis.
template <typename Visit>
void forEachPixelOnLine(int x0, int y0, int x1, int y1, Visit&& visit) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx - dy;
  for (;;) {
    visit(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      x0 += sx;
    }
    if (twice < dx) {
      error += dx;
      y0 += sy;
    }
  }
}

class BoardPen {
 public:
  BoardPen(runtime::Screen& screen, life::LifeState& state, const view::BoardGeometry& geometry)
      : screen_(screen), state_(state), geometry_(geometry) {}

  // A press on a ring flips it and starts a stroke; anywhere else it does nothing.
  void press(runtime::PointerPlace place);
  // While a stroke is on: paints every ring from the last place to this one. Off the
  // picture the stroke waits; back on it, it goes on from where it comes back.
  void move(runtime::PointerPlace place);
  // Ends the stroke (the place adds the last stretch).
  void release(runtime::PointerPlace place);
  // Forgets a stroke without painting more (the board went away under it).
  void cancel() { drawing_ = false; }

  bool drawing() const { return drawing_; }

 private:
  void strokeTo(runtime::PointerPlace place);
  // Sets the cell to the stroke's state; false when it already had it.
  bool paint(int row, int column, bool alive);
  void showCounts();

  runtime::Screen& screen_;
  life::LifeState& state_;
  const view::BoardGeometry& geometry_;
  bool drawing_ = false;
  bool paintAlive_ = false;
  bool havePlace_ = false;  // false after the pointer left the picture mid-stroke
  int lastX_ = 0, lastY_ = 0;
};

}  // namespace app
