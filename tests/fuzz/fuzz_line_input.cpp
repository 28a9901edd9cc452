// Fuzzes the line editor of the numeric input with random key texts: printable and
// code page 852 characters, Backspace, Enter, control codes and two-character keys, lines
// past 255 characters, from any start cell so that lines wrap and scroll at the bottom row.
//
// Input: byte 0 chooses the mode (bit 7: 320 x 200) and the start row, byte 1 the start
// column; then one key per byte, except that 0 takes the next byte as a scan code and
// 0xFF is a poll that finds no key (the editor shows its cursor and idles).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "runtime/key_text.h"
#include "runtime/line_input.h"
#include "runtime/screen.h"

namespace {

using runtime::KeyText;

struct KeysRanOut {};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "line input: %s\n", what);
  std::abort();
}

class FuzzKeys final : public runtime::KeySource {
 public:
  FuzzKeys(const runtime::Screen& screen, const uint8_t* data, size_t size)
      : screen_(screen), data_(data), size_(size) {}

  KeyText pollKey() override {
    checkCursor();
    if (next_ == size_) return {};
    const uint8_t b = data_[next_++];
    if (b == 0xFF) return {};
    if (b != 0) return KeyText::character(b);
    if (next_ == size_) return {};
    return KeyText::scanCode(data_[next_++]);
  }

  void idle() override {
    checkCursor();
    if (next_ == size_) throw KeysRanOut{};
  }

 private:
  // Between keys the text cursor stands on the screen, or just past the last column
  // of a row that the next character will wrap.
  void checkCursor() const {
    if (screen_.cursorRow() < 1 || screen_.cursorRow() > screen_.textRows())
      fail("cursor row off the screen");
    if (screen_.cursorColumn() < 1 || screen_.cursorColumn() > screen_.textColumns() + 1) {
      fail("cursor column off the screen");
    }
  }

  const runtime::Screen& screen_;
  const uint8_t* data_;
  size_t size_;
  size_t next_ = 0;
};

runtime::Screen& screen() {
  static runtime::Screen* s = new runtime::Screen();  // 300 KB: kept off the stack
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  runtime::Screen& s = screen();
  s.setScreenMode((data[0] & 0x80) ? 7 : 12);
  s.clearScreen();
  s.moveCursor(1 + (data[0] & 0x7F) % s.textRows(), 1 + data[1] % s.textColumns());

  FuzzKeys keys(s, data + 2, size - 2);
  runtime::LineInput input(s, keys);
  try {
    for (;;) {
      const float value = input.inputNumber("p = ");
      if (value != value) fail("a number that is NaN");
      // Every accepted line is ended: the next prompt starts in column 1.
      if (s.cursorColumn() != 1) fail("the line was not ended");
    }
  } catch (const KeysRanOut&) {}
  return 0;
}
