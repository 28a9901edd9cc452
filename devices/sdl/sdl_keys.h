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
  bool keyDown(int32_t keycode, uint16_t modifiers, runtime::KeyText& key);

  // Typed text (UTF-8) of one text event: one key text per character that code page 852
  // has, at most `capacity`; returns how many. The text that an Alt or Ctrl chord brings
  // along is dropped, as that chord already gave its own key text.
  int textInput(const char* utf8, runtime::KeyText* keys, int capacity);

 private:
  bool dropNextText_ = false;
};

}  // namespace devices
