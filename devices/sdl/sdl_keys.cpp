// The window's keys as the program knows them: SDL key codes to old scan codes, UTF-8 text
// to code page 852.
#include "devices/sdl/sdl_keys.h"

#include <SDL_keyboard.h>

#include <array>

#include "runtime/cp852.h"
#include "runtime/key_codes.h"

namespace devices {

namespace {

namespace keycodes = runtime::keycodes;

// Old scan codes of the letters A to Z, for Alt+letter.
constexpr std::array<uint8_t, 26> LetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

// Keys with a scan code only; 0 when the key has none.
uint8_t scanCodeOf(int32_t keycode, uint16_t modifiers) {
  switch (keycode) {
    case SDLK_UP: return keycodes::Up;
    case SDLK_DOWN: return keycodes::Down;
    case SDLK_LEFT: return keycodes::Left;
    case SDLK_RIGHT: return keycodes::Right;
    case SDLK_HOME: return keycodes::Home;
    case SDLK_END: return keycodes::End;
    case SDLK_PAGEUP: return keycodes::PageUp;
    case SDLK_PAGEDOWN: return keycodes::PageDown;
    case SDLK_INSERT: return keycodes::Insert;
    case SDLK_DELETE: return keycodes::Delete;
    case SDLK_F11: return keycodes::functionKey(11);
    case SDLK_F12: return keycodes::functionKey(12);
    default: break;
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10)
    return keycodes::functionKey(1 + (keycode - SDLK_F1));
  // With Num Lock off the keypad is the cursor block; with it on, its digits come as text.
  if ((modifiers & KMOD_NUM) == 0) {
    switch (keycode) {
      case SDLK_KP_8: return keycodes::Up;
      case SDLK_KP_2: return keycodes::Down;
      case SDLK_KP_4: return keycodes::Left;
      case SDLK_KP_6: return keycodes::Right;
      case SDLK_KP_7: return keycodes::Home;
      case SDLK_KP_1: return keycodes::End;
      case SDLK_KP_9: return keycodes::PageUp;
      case SDLK_KP_3: return keycodes::PageDown;
      case SDLK_KP_0: return keycodes::Insert;
      case SDLK_KP_PERIOD: return keycodes::Delete;
      default: break;
    }
  }
  return 0;
}

// ASCII and the Latin letters with their marks (ą, ż, é, ...), which keep their own meaning.
bool latinScript(char32_t cp) { return cp < 0x250 || (cp >= 0x1E00 && cp <= 0x1EFF); }

// The letter or digit at a key's place on a US keyboard (shifted letters in capitals), or 0.
char latinAtPlace(int scancode, uint16_t modifiers) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>(((modifiers & KMOD_SHIFT) != 0 ? 'A' : 'a') +
                             (scancode - SDL_SCANCODE_A));
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

bool SdlKeyTranslator::keyDown(int32_t keycode, uint16_t modifiers, runtime::KeyText& key,
                               int scancode) {
  // A text event belongs to the key down just before it, so a new key down ends the drop.
  dropNextText_ = false;
  placeText_ = latinAtPlace(scancode, modifiers);
  // Chords go by place where the layout's key is no Latin letter.
  if ((keycode < SDLK_a || keycode > SDLK_z) && placeText_ >= 'A')
    keycode = SDLK_a + ((placeText_ | 0x20) - 'a');
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = runtime::KeyText::character(keycodes::Enter); return true;
    case SDLK_BACKSPACE: key = runtime::KeyText::character(keycodes::Backspace); return true;
    case SDLK_TAB: key = runtime::KeyText::character(keycodes::Tab); return true;
    case SDLK_ESCAPE: key = runtime::KeyText::character(keycodes::Escape); return true;
    default: break;
  }
  if (const uint8_t scan = scanCodeOf(keycode, modifiers); scan != 0) {
    key = runtime::KeyText::scanCode(scan);
    return true;
  }
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    const int letter = keycode - SDLK_a;
    // Only the left Alt: the right one is AltGr on Polish keyboards and types ą, ę, ż, ...
    if ((modifiers & KMOD_LALT) != 0) {
      key = runtime::KeyText::scanCode(LetterScanCodes[letter]);
      dropNextText_ = true;
      return true;
    }
    if ((modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_RALT) == 0) {
      key = runtime::KeyText::character(static_cast<uint8_t>(letter + 1));
      dropNextText_ = true;
      return true;
    }
  }
  return false;
}

int SdlKeyTranslator::textInput(const char* utf8, runtime::KeyText* keys, int capacity) {
  if (dropNextText_) {
    dropNextText_ = false;
    return 0;
  }
  int count = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0 && count < capacity) {
    char32_t cp = 0;
    int extra = 0;
    if (*p < 0x80) {
      cp = *p;
    } else if ((*p & 0xE0) == 0xC0) {
      cp = *p & 0x1F;
      extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      cp = *p & 0x0F;
      extra = 2;
    } else if ((*p & 0xF8) == 0xF0) {
      cp = *p & 0x07;
      extra = 3;
    } else {
      ++p;  // a stray continuation byte: skip it
      continue;
    }
    ++p;
    bool whole = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) {
        whole = false;
        break;
      }
      cp = (cp << 6) | (*p & 0x3F);
      ++p;
    }
    if (whole && !latinScript(cp) && keysByPlace_ && placeText_ != 0) {
      // Only one character: a key's own place stands for the whole of what it typed.
      keys[count++] = runtime::KeyText::character(static_cast<uint8_t>(placeText_));
      placeText_ = 0;
      continue;
    }
    // Control characters come as key downs; characters the code page lacks are not typed.
    const int code = whole ? runtime::unicodeToCp852(cp) : -1;
    if (code >= 0x20 && code != 0x7F)
      keys[count++] = runtime::KeyText::character(static_cast<uint8_t>(code));
  }
  return count;
}

}  // namespace devices
