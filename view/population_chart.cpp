// The population chart. The axes and labels are drawn first and scrolled up one text row
// by the title on row 29; the curve is drawn after the scroll, so it sits 4 pixels above them.
#include "view/population_chart.h"

#include <cstdint>

namespace view {

namespace {

constexpr int AxisColour = 15;
constexpr int CurveColour = 14;
constexpr double ChartHeight = 400;

// 400 pixels for PeakCount. A chart whose every count is 0 has nothing to scale by:
// its points lie on the zero line rather than dividing by zero.
double pointY(int16_t count, int16_t peakCount) {
  if (peakCount == 0) return ChartHeight;
  return ChartHeight - (static_cast<double>(count) / peakCount) * ChartHeight;
}

}  // namespace

void drawChart(runtime::Screen& screen, const life::LifeState& state) {
  const int16_t generations = state.GenerationNumber;
  const auto& history = state.History;
  screen.clearScreen();

  int16_t peakCount = 0;
  for (int16_t i = 1; i <= generations; ++i) {
    if (history[static_cast<size_t>(i)] > peakCount) peakCount = history[static_cast<size_t>(i)];
  }

  screen.drawLine(100, 20, 100, 420, AxisColour);
  screen.drawLine(100, 420, 600, 420, AxisColour);

  for (int16_t i = 1; i <= 26; ++i) {
    screen.moveCursor(i + 1, 8);
    const auto value = static_cast<float>((1 - (i - 1) / 25.0) * peakCount);
    screen.printFormatted("####", {static_cast<double>(value)});
  }
  screen.moveCursor(28, 72);
  screen.printFormatted("###", {static_cast<double>(generations)});
  screen.moveCursor(28, 41);
  // An odd number's half is shown rounded up (halves away from zero in the field).
  const auto half = static_cast<float>(generations / 2.0);
  screen.printFormatted("###", {static_cast<double>(half)});
  // Ending this line on row 29 scrolls everything drawn so far up one text row.
  screen.moveCursor(29, 66);
  screen.printText("Pokolenia");

  const auto stepX = static_cast<float>(500.0 / (generations - 1));
  float previousX = 100;
  double previousY = pointY(history[1], peakCount);
  for (int16_t i = 2; i <= generations; ++i) {
    const auto y = static_cast<float>(pointY(history[static_cast<size_t>(i)], peakCount));
    const auto x = static_cast<float>((i - 1) * static_cast<double>(stepX) + 100);
    screen.drawLine(x, y, previousX, static_cast<float>(previousY), CurveColour);
    previousX = static_cast<float>((i - 1) * static_cast<double>(stepX) + 100);
    previousY = y;
  }
}

}  // namespace view
