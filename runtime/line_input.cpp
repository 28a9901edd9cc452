// The line editor of the numeric input: echo, Backspace, a '_' cursor while waiting,
// and the retry with "Redo from start" (after "Overflow") for text that is no number.
#include "runtime/line_input.h"

#include "runtime/key_codes.h"
#include "runtime/number_parser.h"

namespace runtime {
namespace {

constexpr uint8_t Backspace = keycodes::Backspace;
constexpr uint8_t Enter = keycodes::Enter;
constexpr uint8_t CursorGlyph = '_';

}  // namespace

float LineInput::inputNumber(std::string_view promptCp852) {
  screen_.printCharacters(promptCp852);
  for (;;) {
    readLine();
    const ParsedNumber parsed =
        parseNumber(std::string_view(line_.data(), static_cast<size_t>(length_)));
    if (parsed.status == ParsedNumber::Status::Number) return parsed.value;
    if (parsed.status == ParsedNumber::Status::Overflow) screen_.printText("Overflow");
    screen_.printText("Redo from start");
    screen_.printCharacters(promptCp852);
  }
}

void LineInput::readLine() {
  length_ = 0;
  for (;;) {
    const KeyText key = keys_.pollKey();
    if (key.empty()) {
      showCursor();
      keys_.idle();
      continue;
    }
    if (key.length != 1) continue;  // cursor and function keys do not edit
    const auto code = static_cast<uint8_t>(key.bytes[0]);
    if (code == Enter) {
      hideCursor();
      screen_.endLine();
      return;
    }
    if (code == Backspace) {
      if (length_ > 0) {
        hideCursor();
        eraseLast();
      }
      continue;
    }
    if (code < 32 || length_ == MaxLength) continue;
    hideCursor();
    echo(key.bytes[0]);
  }
}

void LineInput::showCursor() {
  if (cursorRow_ != 0) return;
  int row = screen_.cursorRow();
  int column = screen_.cursorColumn();
  if (column > screen_.textColumns()) {
    // The row is full and the next character opens the next one. On the lowest scrolling
    // row that needs a scroll, so no cursor is shown until the character comes.
    if (row >= screen_.textRows() - 1) return;
    ++row;
    column = 1;
  }
  if (row < 1 || row > screen_.textRows()) return;
  screen_.paintCharacter(row, column, CursorGlyph);
  cursorRow_ = row;
  cursorColumn_ = column;
}

void LineInput::hideCursor() {
  if (cursorRow_ == 0) return;
  screen_.paintCharacter(cursorRow_, cursorColumn_, ' ');
  cursorRow_ = 0;
}

void LineInput::echo(char c) {
  line_[static_cast<size_t>(length_++)] = c;
  screen_.printCharacters(std::string_view(&c, 1));
}

void LineInput::eraseLast() {
  --length_;
  int row = screen_.cursorRow();
  int column = screen_.cursorColumn() - 1;
  if (column < 1) {
    // The last character closed the row above.
    --row;
    column = screen_.textColumns();
  }
  screen_.paintCharacter(row, column, ' ');
  screen_.moveCursor(row, column);
}

}  // namespace runtime
