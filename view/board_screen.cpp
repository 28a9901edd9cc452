// The board screen: legend, grid, cell rings painted only where the screen is out of date,
// and the status line.
#include "view/board_screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>

#include "life/board.h"
#include "runtime/cp852.h"

namespace view {

namespace {

constexpr int GridColour = 7;
constexpr int LiveColour = 10;
constexpr int DeadColour = 12;
constexpr int KeyColour = 14;
constexpr int WordColour = 11;
constexpr int TextColour = 15;

constexpr int GridLeft = 65;
constexpr int GridRight = 565;
constexpr int BoxLeftOffset = 66;
constexpr int BoxRightOffset = 65;

struct BoardTexts {
  std::string zwloka;        // the rest of "Zwłoka" after its key letter
  std::string statusFormat;  // three "#" fields: generation, live and dead cells
};

const BoardTexts& texts() {
  static const BoardTexts converted{
      runtime::toCp852("włoka"),
      runtime::toCp852("Pokolenie ###  Żywych komórek: ####     Martwych: ####        ")};
  return converted;
}

// The corners of the cell rings, inside their grid squares; computed in floating point from
// the single-precision pitch and handed over in single precision, as the grid's own maths
// is, then turned into pixels as a box call would. A row's corners hold for all its cells
// and a column's for all its rows.
struct CellCorners {
  int left[life::InteriorColumns + 1], right[life::InteriorColumns + 1];
  int top, bottom;
};

void columnCorners(CellCorners& c, const BoardGeometry& g) {
  for (int column = 1; column <= life::InteriorColumns; ++column) {
    const int x1 = runtime::toPixel(
        static_cast<float>((column - 1) * static_cast<double>(g.CellWidth) + BoxLeftOffset));
    const int x2 = runtime::toPixel(
        static_cast<float>(column * static_cast<double>(g.CellWidth) - 1 + BoxRightOffset));
    c.left[column] = std::min(x1, x2);
    c.right[column] = std::max(x1, x2);
  }
}

void rowCorners(CellCorners& c, const BoardGeometry& g, int row) {
  const double top = static_cast<double>(g.BoardTop) + 10;
  const int y1 =
      runtime::toPixel(static_cast<float>(top + (row - 1) * static_cast<double>(g.CellHeight) + 1));
  const int y2 =
      runtime::toPixel(static_cast<float>(top + (row * static_cast<double>(g.CellHeight) - 1)));
  c.top = std::min(y1, y2);
  c.bottom = std::max(y1, y2);
}

}  // namespace

void prepareBoardScreenTexts() { texts(); }

void drawBoardScreen(runtime::Screen& screen, life::LifeState& state,
                     const BoardGeometry& geometry) {
  screen.clearScreen();

  screen.setTextColour(KeyColour);
  static constexpr const char* Keys[] = {"N", "Q", "W", "Z", "1,2,..."};
  for (int i = 0; i < 5; ++i) {
    screen.moveCursor(i + 1, 74);
    screen.printText(Keys[i]);
  }
  screen.setTextColour(WordColour);
  const std::string_view words[] = {"owy", "uit", "ykres", texts().zwloka};
  for (int i = 0; i < 4; ++i) {
    screen.moveCursor(i + 1, 75);
    screen.printText(words[i]);
  }
  screen.setTextColour(TextColour);

  state.PriorBoard.markInteriorNotShown();

  // Pitches and end values are computed once, before the first line.
  const int16_t top = static_cast<int16_t>(geometry.BoardTop + 10);
  const int16_t bottom = static_cast<int16_t>(geometry.BoardTop + 460);
  const auto rowPitch = static_cast<int16_t>(std::lrint(geometry.CellHeight));
  for (int16_t y = top; y <= bottom; y = static_cast<int16_t>(y + rowPitch)) {
    screen.drawBox(GridLeft, y, GridRight, y, GridColour);
  }
  const auto columnPitch = static_cast<int16_t>(std::lrint(geometry.CellWidth));
  for (int16_t x = GridLeft; x <= GridRight; x = static_cast<int16_t>(x + columnPitch)) {
    screen.drawBox(x, top, x, bottom, GridColour);
  }
}

void paintBoard(runtime::Screen& screen, const life::LifeState& state,
                const BoardGeometry& geometry) {
  using life::Board;
  // The cells of each row that need a ring, found first, so that the next row's lines can be
  // asked for while one row is drawn: a tick of other programs leaves none of them cached.
  struct RowChanges {
    uint64_t changed[Board::WordsPerRow];
    uint64_t live[Board::WordsPerRow];
    bool any;
  };
  std::array<RowChanges, life::InteriorRows + 1> rows;
  for (int row = 1; row <= life::InteriorRows; ++row) {
    RowChanges& r = rows[static_cast<size_t>(row)];
    r.any = false;
    for (int word = 0; word < Board::WordsPerRow; ++word) {
      const uint64_t live = state.CurrentBoard.aliveBits(row, word);
      const uint64_t shownLive = state.PriorBoard.aliveBits(row, word);
      const uint64_t shownDeadOrNothing = ~shownLive;
      const uint64_t notShown = state.PriorBoard.notShownBits(row, word) & ~shownLive;
      // A live cell needs a green ring unless one is shown; a dead cell a red ring
      // unless a red one is shown, i.e. when green or nothing is shown.
      const uint64_t changed = (live & shownDeadOrNothing) | (~live & (shownLive | notShown));
      r.changed[word] = changed & Board::InteriorMask[word];
      r.live[word] = live;
      r.any = r.any || r.changed[word] != 0;
    }
  }
  CellCorners corners;
  bool columnsDone = false;
  // The lines of a row's rings, from its first changed cell to its last.
  const auto expectRow = [&](int row) {
    const RowChanges& r = rows[static_cast<size_t>(row)];
    int first = -1, last = -1;
    for (int word = 0; word < Board::WordsPerRow; ++word) {
      if (r.changed[word] == 0) continue;
      if (first < 0) first = word * 64 + std::countr_zero(r.changed[word]);
      last = word * 64 + 63 - std::countl_zero(r.changed[word]);
    }
    CellCorners there;
    rowCorners(there, geometry, row);
    screen.expectDrawing(corners.left[first], there.top, corners.right[last], there.bottom);
  };
  for (int row = 1; row <= life::InteriorRows; ++row) {
    const RowChanges& r = rows[static_cast<size_t>(row)];
    if (!r.any) continue;
    // Worked out only once a cell needs them: a settled board paints a handful.
    if (!columnsDone) {
      columnCorners(corners, geometry);
      columnsDone = true;
      expectRow(row);
    }
    rowCorners(corners, geometry, row);
    if (row < life::InteriorRows && rows[static_cast<size_t>(row) + 1].any) expectRow(row + 1);
    // Words ascend and bits ascend within a word, so cells are still drawn column by column.
    for (int word = 0; word < Board::WordsPerRow; ++word) {
      uint64_t changed = r.changed[word];
      while (changed != 0) {
        const int bit = std::countr_zero(changed);
        changed &= changed - 1;
        const uint64_t mask = uint64_t{1} << bit;
        const int column = word * 64 + bit;
        screen.drawOutline(corners.left[column], corners.top, corners.right[column], corners.bottom,
                           (r.live[word] & mask) != 0 ? LiveColour : DeadColour);
      }
    }
  }
}

bool cellAt(const BoardGeometry& geometry, int x, int y, int& row, int& column) {
  const int pitchX = static_cast<int>(std::lrint(geometry.CellWidth));
  const int pitchY = static_cast<int>(std::lrint(geometry.CellHeight));
  const int top = geometry.BoardTop + 10;
  if (pitchX <= 0 || pitchY <= 0 || x < GridLeft || y < top) return false;
  column = (x - GridLeft) / pitchX + 1;
  row = (y - top) / pitchY + 1;
  return column <= life::InteriorColumns && row <= life::InteriorRows;
}

void paintCell(runtime::Screen& screen, life::LifeState& state, const BoardGeometry& geometry,
               int row, int column) {
  // The same corners as the whole board's paint, worked out for this one cell.
  CellCorners corners;
  columnCorners(corners, geometry);
  rowCorners(corners, geometry, row);
  const bool live = state.CurrentBoard.alive(row, column);
  screen.drawOutline(corners.left[column], corners.top, corners.right[column], corners.bottom,
                     live ? LiveColour : DeadColour);
  state.PriorBoard.setCell(row, column, live ? 1 : 0);
}

void showStatusLine(runtime::Screen& screen, const life::LifeState& state) {
  screen.moveCursor(1, 3);
  screen.printFormatted(texts().statusFormat, {static_cast<double>(state.GenerationNumber),
                                               static_cast<double>(state.LiveCount),
                                               static_cast<double>(state.DeadCount)});
}

}  // namespace view
