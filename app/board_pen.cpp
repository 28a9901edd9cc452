// The pointer's strokes on the board.
#include "app/board_pen.h"

#include "life/board.h"

namespace app {

void BoardPen::press(runtime::PointerPlace place) {
  int row = 0, column = 0;
  if (!place.onPicture || !view::cellAt(geometry_, place.x, place.y, row, column)) return;
  drawing_ = true;
  paintAlive_ = !state_.CurrentBoard.alive(row, column);
  paint(row, column, paintAlive_);
  showCounts();
  havePlace_ = true;
  lastX_ = place.x;
  lastY_ = place.y;
}

void BoardPen::move(runtime::PointerPlace place) {
  if (drawing_) strokeTo(place);
}

void BoardPen::release(runtime::PointerPlace place) {
  if (!drawing_) return;
  strokeTo(place);
  drawing_ = false;
}

void BoardPen::strokeTo(runtime::PointerPlace place) {
  if (!place.onPicture) {
    havePlace_ = false;
    return;
  }
  // Back from off the picture, the stroke goes on from here rather than drawing a line the
  // pointer never took.
  const int fromX = havePlace_ ? lastX_ : place.x;
  const int fromY = havePlace_ ? lastY_ : place.y;
  bool changed = false;
  int lastRow = 0, lastColumn = 0;
  forEachPixelOnLine(fromX, fromY, place.x, place.y, [&](int x, int y) {
    int row = 0, column = 0;
    if (!view::cellAt(geometry_, x, y, row, column)) return;
    if (row == lastRow && column == lastColumn) return;  // a ring is five pixels across
    lastRow = row;
    lastColumn = column;
    changed = paint(row, column, paintAlive_) || changed;
  });
  if (changed) showCounts();
  havePlace_ = true;
  lastX_ = place.x;
  lastY_ = place.y;
}

bool BoardPen::paint(int row, int column, bool alive) {
  if (state_.CurrentBoard.alive(row, column) == alive) return false;
  state_.CurrentBoard.setCell(row, column, alive ? 1 : 0);
  const int16_t change = alive ? 1 : -1;
  state_.LiveCount = static_cast<int16_t>(state_.LiveCount + change);
  state_.DeadCount = static_cast<int16_t>(state_.DeadCount - change);
  view::paintCell(screen_, state_, geometry_, row, column);
  return true;
}

void BoardPen::showCounts() {
  // The chart shows what the board showed: the generation on screen takes the drawn count.
  state_.History[static_cast<std::size_t>(state_.GenerationNumber)] = state_.LiveCount;
  view::showStatusLine(screen_, state_);
}

}  // namespace app
