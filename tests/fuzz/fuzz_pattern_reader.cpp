// Fuzzes the pattern reader with arbitrary bytes. Beyond the sanitizers it checks that a
// refusal is one printable line of sensible length naming a line of the text, that an
// accepted pattern fits the board, and that the board it gives, written as RLE and read
// again, comes back the same.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "life/pattern.h"
#include "life/shown_value.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "pattern reader: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  life::Pattern pattern;
  life::PatternError error;
  if (!life::readPattern(text, pattern, error)) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (error.message.empty() || error.message.find('\n') != std::string::npos)
      fail("a refusal that is not one line");
    // Whatever the text holds, the refusal is safe to print and of a sensible length.
    if (std::any_of(error.message.begin(), error.message.end(),
                    [](char c) { return static_cast<uint8_t>(c) < 0x20 || c == 0x7F; }))
      fail("a refusal with a control character in it");
    if (error.message.size() > 4 * life::MaxShownCharacters + 200) fail("an overlong refusal");
    if (error.line < 0 || error.line > lines)
      fail("a refusal naming a line the text does not have");
    if (pattern.rows != 0 || pattern.columns != 0 || !pattern.cells.empty())
      fail("a refusal changed the pattern");
    return 0;
  }
  if (pattern.rows < 0 || pattern.rows > life::InteriorRows || pattern.columns < 0 ||
      pattern.columns > life::InteriorColumns) {
    fail("an accepted pattern larger than the board");
  }
  if (pattern.cells.size() != static_cast<size_t>(pattern.rows * pattern.columns))
    fail("cells do not fill the box");

  auto placed = std::make_unique<life::LifeState>();
  life::placePattern(*placed, pattern);
  const auto live = static_cast<int>(std::count(pattern.cells.begin(), pattern.cells.end(), 1));
  if (placed->LiveCount != live || placed->LiveCount + placed->DeadCount != 9000)
    fail("counts after placing");

  const std::string rle = life::writeRle(placed->CurrentBoard, 1);
  life::Pattern again;
  if (!life::readPattern(rle, again, error)) fail("the written board does not read back");
  auto reread = std::make_unique<life::LifeState>();
  life::placePattern(*reread, again);
  for (int row = 1; row <= life::InteriorRows; ++row) {
    for (int column = 1; column <= life::InteriorColumns; ++column) {
      if (reread->CurrentBoard.alive(row, column) != placed->CurrentBoard.alive(row, column)) {
        fail("the written board reads back different");
      }
    }
  }
  return 0;
}
