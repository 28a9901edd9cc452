// The board screen: legend and grid, the incremental paint of the cell rings, and the
// status line.
#pragma once

#include <cstdint>

#include "life/life_state.h"
#include "runtime/screen.h"

namespace view {

// The cell pitch and the board's offset from the top, set once per session.
struct BoardGeometry {
  float CellWidth = 5.0f;
  float CellHeight = 5.0f;
  int16_t BoardTop = 12;
};

// Clears the screen, draws the legend and the grid, marks every cell of PriorBoard as not
// shown (-1) and leaves the text colour at 15.
void drawBoardScreen(runtime::Screen& screen, life::LifeState& state,
                     const BoardGeometry& geometry);

// Draws the ring of every cell of CurrentBoard that differs from what PriorBoard records
// as shown, rows 1 to 90 outer, columns 1 to 100 inner. PriorBoard is not updated: the
// next step copies CurrentBoard into it, which is exactly what this paint put on screen.
void paintBoard(runtime::Screen& screen, const life::LifeState& state,
                const BoardGeometry& geometry);

// The cell whose 5 x 5 grid square holds pixel (x, y): the square's top and left grid lines
// belong to it, so every pixel from the grid's top-left corner to one short of its
// bottom-right corner is in exactly one cell. False outside the board.
bool cellAt(const BoardGeometry& geometry, int x, int y, int& row, int& column);

// Draws one cell's ring as CurrentBoard has it and records it in PriorBoard as shown, so
// that the next paintBoard leaves it alone (the next step overwrites PriorBoard anyway).
void paintCell(runtime::Screen& screen, life::LifeState& state, const BoardGeometry& geometry,
               int row, int column);

// The status line on row 1: GenerationNumber, LiveCount and DeadCount.
void showStatusLine(runtime::Screen& screen, const life::LifeState& state);

// The legend's and the status line's code page 852 texts, converted on the first call;
// call once at start-up so that the running loop allocates nothing.
void prepareBoardScreenTexts();

}  // namespace view
