// The five built-in start layouts: the star curves of layout 1 and the bars of layouts 2-5.
#include "life/layouts.h"

#include <cmath>
#include <span>

#include "life/evolution.h"

namespace life {

namespace {

// Rows and columns inclusive; rows outer, columns inner.
struct Bar {
  int16_t firstRow, lastRow, firstColumn, lastColumn;
};

constexpr Bar LayoutTwo[] = {{45, 50, 45, 55}, {70, 78, 20, 80}, {10, 10, 30, 70}};
constexpr Bar LayoutFour[] = {{20, 70, 50, 50}};
constexpr Bar LayoutFive[] = {{30, 80, 50, 50}, {50, 50, 20, 80}};

void setBars(Board& board, std::span<const Bar> bars) {
  for (const Bar& bar : bars) {
    for (int row = bar.firstRow; row <= bar.lastRow; ++row) {
      for (int column = bar.firstColumn; column <= bar.lastColumn; ++column) {
        board.setCell(row, column, 1);
      }
    }
  }
}

void setRectangleOutline(Board& board) {
  for (int row = 20; row <= 70; ++row) {
    board.setCell(row, 20, 1);
    board.setCell(row, 80, 1);
  }
  for (int column = 20; column <= 80; ++column) {
    board.setCell(20, column, 1);
    board.setCell(70, column, 1);
  }
}

void setStarCurves(Board& board) {
  for (float t = 1.0f; t <= 100.0f; t = static_cast<float>(t + 0.1f)) {
    for (const CellPosition& cell : starCurveCells(t)) board.setCell(cell.row, cell.column, 1);
  }
}

// Nearest integer, halves to even (the default rounding mode).
int16_t roundToCell(double value) { return static_cast<int16_t>(std::nearbyint(value)); }

}  // namespace

std::array<CellPosition, 5> starCurveCells(float t) {
  const double angle = static_cast<double>(t) * static_cast<double>(6.283f) / 100.0;
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  std::array<CellPosition, 5> cells{};
  int index = 0;
  for (int k = 3; k <= 11; k += 2) {
    // Odd powers keep the sign, so each curve reaches both sides of the centre (45, 50).
    cells[index].column = roundToCell(40.0 * std::pow(cosine, k) + 50.0);
    cells[index].row = roundToCell(40.0 * std::pow(sine, k) + 45.0);
    ++index;
  }
  return cells;
}

void loadLayout(LifeState& state, float layoutId) {
  Board& board = state.CurrentBoard;
  board.clear();
  if (layoutId == 1.0f) {
    setStarCurves(board);
  } else if (layoutId == 2.0f) {
    setBars(board, LayoutTwo);
  } else if (layoutId == 3.0f) {
    setRectangleOutline(board);
  } else if (layoutId == 4.0f) {
    setBars(board, LayoutFour);
  } else if (layoutId == 5.0f) {
    setBars(board, LayoutFive);
  }
  countPopulation(state);
}

}  // namespace life
