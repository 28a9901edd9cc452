// Key texts from the window's key events: keys without a character become (0, scan code)
// of the old keyboard, typed characters come as code page 852. Takes SDL's own key codes and
// modifier bits as plain integers, so this header needs no SDL include.
#pragma once

#include <cstdint>

#include "runtime/key_text.h"

namespace devices {

class SdlKeyTranslator {
 public:
  // A key went down (or repeats): SDL_Keycode and SDL_Keymod. True and a key text for keys
  // that bring no typed text of their own: Enter, Backspace, Tab, Esc, cursor and function
  // keys, Ctrl+letter and Alt+letter. Modifier keys alone give nothing.
  // scancode (SDL_Scancode) is the key's place on the keyboard, whatever the layout.
  bool keyDown(int32_t keycode, uint16_t modifiers, runtime::KeyText& key, int scancode = 0);

  // Typed text (UTF-8) of one text event: one key text per character that code page 852
  // has, at most `capacity`; returns how many. The text that an Alt or Ctrl chord brings
  // along is dropped, as that chord already gave its own key text.
  // With keysByPlace on, a character outside the Latin script (a Cyrillic or Greek letter)
  // typed by a letter or digit key comes as the Latin letter or digit at that key's place on
  // a US keyboard, so N, Q, W, Z and the digits work in any layout.
  int textInput(const char* utf8, runtime::KeyText* keys, int capacity);

  // On for single-key commands (the board, the chart), off while a line is typed, where
  // every letter of the layout is wanted as it is.
  void setKeysByPlace(bool on) { keysByPlace_ = on; }

 private:
  bool dropNextText_ = false;
  bool keysByPlace_ = true;
  char placeText_ = 0;  // the Latin letter or digit at the last key down's place, or 0
};

}  // namespace devices
