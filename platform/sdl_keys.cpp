// The window's keys as the program knows them: SDL key codes to old scan codes, UTF-8 text
// to code page 852.
#include "platform/sdl_keys.h"

#include <SDL_keyboard.h>

#include <array>

namespace platform {

namespace {

// Unicode characters of code page 852 bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE,
    0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, 0x015B, 0x00D6,
    0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D,
    0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C,
    0x2588, 0x2584, 0x0162, 0x016E, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

// Old scan codes of the letters A to Z, for Alt+letter.
constexpr std::array<uint8_t, 26> LetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

// Keys with a scan code only; 0 when the key has none.
uint8_t scanCodeOf(int32_t keycode, uint16_t modifiers) {
  switch (keycode) {
    case SDLK_UP: return 72;
    case SDLK_DOWN: return 80;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_HOME: return 71;
    case SDLK_END: return 79;
    case SDLK_PAGEUP: return 73;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    case SDLK_F11: return 133;
    case SDLK_F12: return 134;
    default: break;
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10) return static_cast<uint8_t>(59 + (keycode - SDLK_F1));
  // With Num Lock off the keypad is the cursor block; with it on, its digits come as text.
  if ((modifiers & KMOD_NUM) == 0) {
    switch (keycode) {
      case SDLK_KP_8: return 72;
      case SDLK_KP_2: return 80;
      case SDLK_KP_4: return 75;
      case SDLK_KP_6: return 77;
      case SDLK_KP_7: return 71;
      case SDLK_KP_1: return 79;
      case SDLK_KP_9: return 73;
      case SDLK_KP_3: return 81;
      case SDLK_KP_0: return 82;
      case SDLK_KP_PERIOD: return 83;
      default: break;
    }
  }
  return 0;
}

}  // namespace

int cp852FromCodePoint(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  for (size_t i = 0; i < UpperHalf.size(); ++i) {
    if (UpperHalf[i] == codePoint) return static_cast<int>(0x80 + i);
  }
  return -1;
}

bool SdlKeyTranslator::keyDown(int32_t keycode, uint16_t modifiers, KeyText& key) {
  // A text event belongs to the key down just before it, so a new key down ends the drop.
  dropNextText_ = false;
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = KeyText::character(13); return true;
    case SDLK_BACKSPACE: key = KeyText::character(8); return true;
    case SDLK_TAB: key = KeyText::character(9); return true;
    case SDLK_ESCAPE: key = KeyText::character(27); return true;
    default: break;
  }
  if (const uint8_t scan = scanCodeOf(keycode, modifiers); scan != 0) {
    key = KeyText::scanCode(scan);
    return true;
  }
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    const int letter = keycode - SDLK_a;
    // Only the left Alt: the right one is AltGr on Polish keyboards and types ą, ę, ż, ...
    if ((modifiers & KMOD_LALT) != 0) {
      key = KeyText::scanCode(LetterScanCodes[letter]);
      dropNextText_ = true;
      return true;
    }
    if ((modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_RALT) == 0) {
      key = KeyText::character(static_cast<uint8_t>(letter + 1));
      dropNextText_ = true;
      return true;
    }
  }
  return false;
}

int SdlKeyTranslator::textInput(const char* utf8, KeyText* keys, int capacity) {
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
    // Control characters come as key downs; characters the code page lacks are not typed.
    const int code = whole ? cp852FromCodePoint(cp) : -1;
    if (code >= 0x20 && code != 0x7F) keys[count++] = KeyText::character(static_cast<uint8_t>(code));
  }
  return count;
}

}  // namespace platform
