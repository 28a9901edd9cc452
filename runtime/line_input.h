// The numeric line input: prompt, an edited line with echo and a cursor, and the
// "Redo from start" retry, on the text layer of the screen.
#pragma once

#include <array>
#include <string_view>

#include "runtime/key_text.h"
#include "runtime/screen.h"

namespace runtime {

// Where the line editor takes its keys from and how it waits between them.
class KeySource {
 public:
  virtual KeyText pollKey() = 0;  // never waits; the empty text when none
  virtual void idle() = 0;        // yields until the next key

 protected:
  ~KeySource() = default;
};

class LineInput {
 public:
  static constexpr int MaxLength = 255;

  LineInput(Screen& screen, KeySource& keys) : screen_(screen), keys_(keys) {}

  // Prints the prompt where the cursor stands, reads lines until one holds a number
  // (see parseNumber) and returns it; the line is ended after each typed line.
  float inputNumber(std::string_view promptCp852);

 private:
  void readLine();
  void showCursor();
  void hideCursor();
  void echo(char c);
  void eraseLast();

  Screen& screen_;
  KeySource& keys_;
  std::array<char, MaxLength + 1> line_{};
  int length_ = 0;
  int cursorRow_ = 0;  // cell where the cursor glyph stands; 0 when none is shown
  int cursorColumn_ = 0;
};

}  // namespace runtime
