// The window's keys as key texts through SDL's own key codes.
#include "devices/sdl/sdl_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/cp852.h"

namespace {

using devices::SdlKeyTranslator;
using runtime::KeyText;

struct Down {
  SDL_Keycode key;
  uint16_t mod;
  runtime::KeyText expected;
};

// Named by the key and its modifiers (gtest would print the case's bytes, its padding's
// among them, which differ from run to run).
void PrintTo(const Down& d, std::ostream* os) {
  *os << SDL_GetKeyName(d.key);
  if (d.mod != 0) *os << " with modifiers " << d.mod;
}

class KeyDowns : public testing::TestWithParam<Down> {};

TEST_P(KeyDowns, GiveTheOldKeyTexts) {
  SdlKeyTranslator translator;
  runtime::KeyText key;
  ASSERT_TRUE(translator.keyDown(GetParam().key, GetParam().mod, key))
      << SDL_GetKeyName(GetParam().key);
  EXPECT_EQ(key, GetParam().expected) << SDL_GetKeyName(GetParam().key);
}

runtime::KeyText ch(uint8_t c) { return runtime::KeyText::character(c); }
runtime::KeyText scan(uint8_t s) { return runtime::KeyText::scanCode(s); }

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDowns,
    testing::Values(
        Down{SDLK_RETURN, 0, ch(13)}, Down{SDLK_KP_ENTER, 0, ch(13)},
        Down{SDLK_BACKSPACE, 0, ch(8)}, Down{SDLK_TAB, 0, ch(9)}, Down{SDLK_ESCAPE, 0, ch(27)},
        Down{SDLK_UP, 0, scan(72)}, Down{SDLK_DOWN, 0, scan(80)}, Down{SDLK_LEFT, 0, scan(75)},
        Down{SDLK_RIGHT, 0, scan(77)}, Down{SDLK_HOME, 0, scan(71)}, Down{SDLK_END, 0, scan(79)},
        Down{SDLK_PAGEUP, 0, scan(73)}, Down{SDLK_PAGEDOWN, 0, scan(81)},
        Down{SDLK_INSERT, 0, scan(82)}, Down{SDLK_DELETE, 0, scan(83)}, Down{SDLK_F1, 0, scan(59)},
        Down{SDLK_F10, 0, scan(68)}, Down{SDLK_F11, 0, scan(133)}, Down{SDLK_F12, 0, scan(134)},
        // Shifted cursor keys are still cursor keys.
        Down{SDLK_UP, KMOD_LSHIFT, scan(72)}, Down{SDLK_a, KMOD_LCTRL, ch(1)},
        Down{SDLK_z, KMOD_RCTRL, ch(26)}, Down{SDLK_q, KMOD_LALT, scan(16)},
        Down{SDLK_p, KMOD_LALT, scan(25)}, Down{SDLK_a, KMOD_LALT, scan(30)},
        Down{SDLK_l, KMOD_LALT, scan(38)}, Down{SDLK_z, KMOD_LALT, scan(44)},
        Down{SDLK_m, KMOD_LALT, scan(50)},
        // Without Num Lock the keypad is the cursor block.
        Down{SDLK_KP_8, 0, scan(72)}, Down{SDLK_KP_3, 0, scan(81)},
        Down{SDLK_KP_PERIOD, 0, scan(83)}));

TEST(KeyDowns, EveryAltLetterHasItsOldScanCode) {
  const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int firsts[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      SdlKeyTranslator translator;
      runtime::KeyText key;
      ASSERT_TRUE(translator.keyDown(rows[r][i], KMOD_LALT, key));
      EXPECT_EQ(key, scan(static_cast<uint8_t>(firsts[r] + static_cast<int>(i)))) << rows[r][i];
    }
  }
}

TEST(KeyDowns, KeysThatTypeTextOrModifiersAloneGiveNothingHere) {
  SdlKeyTranslator translator;
  runtime::KeyText key;
  for (SDL_Keycode k : {SDLK_a, SDLK_SPACE, SDLK_1, SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_LALT,
                        SDLK_RALT, SDLK_CAPSLOCK, SDLK_LGUI}) {
    EXPECT_FALSE(translator.keyDown(k, 0, key)) << SDL_GetKeyName(k);
  }
  // Num Lock on: keypad digits come as text. AltGr (right Alt) types Polish letters as text.
  EXPECT_FALSE(translator.keyDown(SDLK_KP_8, KMOD_NUM, key));
  EXPECT_FALSE(translator.keyDown(SDLK_a, KMOD_RALT, key));
  EXPECT_FALSE(translator.keyDown(SDLK_a, KMOD_RALT | KMOD_LCTRL, key));
}

std::vector<runtime::KeyText> typed(SdlKeyTranslator& translator, const char* utf8) {
  std::array<runtime::KeyText, 32> keys{};
  const int n = translator.textInput(utf8, keys.data(), static_cast<int>(keys.size()));
  return {keys.begin(), keys.begin() + n};
}

TEST(TextInput, Cp852ForPolishLettersAndAsciiAsItIs) {
  SdlKeyTranslator translator;
  EXPECT_EQ(typed(translator, "a"), std::vector<runtime::KeyText>{ch('a')});
  EXPECT_EQ(typed(translator, " "), std::vector<runtime::KeyText>{ch(' ')});
  // ą ć ę ł ń ó ś ź ż and their capitals.
  EXPECT_EQ(typed(translator, "ąćęłńóśźż"),
            (std::vector<runtime::KeyText>{ch(0xA5), ch(0x86), ch(0xA9), ch(0x88), ch(0xE4),
                                           ch(0xA2), ch(0x98), ch(0xAB), ch(0xBE)}));
  EXPECT_EQ(typed(translator, "ĄĆĘŁŃÓŚŹŻ"),
            (std::vector<runtime::KeyText>{ch(0xA4), ch(0x8F), ch(0xA8), ch(0x9D), ch(0xE3),
                                           ch(0xE0), ch(0x97), ch(0x8D), ch(0xBD)}));
}

TEST(TextInput, CharactersTheCodePageLacksAndBrokenBytesAreNotTyped) {
  SdlKeyTranslator translator;
  EXPECT_TRUE(typed(translator, "€").empty());
  EXPECT_TRUE(typed(translator, "\xF0\x9F\x98\x80").empty());  // an emoji
  EXPECT_EQ(typed(translator, "\xC5x"),
            std::vector<runtime::KeyText>{ch('x')});  // cut sequence, then x
  EXPECT_EQ(typed(translator, "\x80y"), std::vector<runtime::KeyText>{ch('y')});
  EXPECT_TRUE(typed(translator, "\x7F").empty());
}

TEST(TextInput, TheTextOfAnAltOrCtrlChordIsDroppedOnceOnly) {
  SdlKeyTranslator translator;
  runtime::KeyText key;
  ASSERT_TRUE(translator.keyDown(SDLK_x, KMOD_LALT, key));
  EXPECT_TRUE(typed(translator, "x").empty());
  EXPECT_EQ(typed(translator, "y"), std::vector<runtime::KeyText>{ch('y')});
  // A chord whose text never came does not swallow the next key's text.
  ASSERT_TRUE(translator.keyDown(SDLK_c, KMOD_LCTRL, key));
  EXPECT_FALSE(translator.keyDown(SDLK_b, 0, key));
  EXPECT_EQ(typed(translator, "b"), std::vector<runtime::KeyText>{ch('b')});
}

TEST(TextInput, StopsAtCapacity) {
  SdlKeyTranslator translator;
  std::array<runtime::KeyText, 2> keys{};
  EXPECT_EQ(translator.textInput("abc", keys.data(), 2), 2);
  EXPECT_EQ(keys[1], ch('b'));
}

TEST(TextInput, EveryCharacterOfTheUpperHalfCanBeTyped) {
  for (int b = 0x80; b < 0x100; ++b) {
    const char32_t cp = runtime::Cp852ToUnicode[static_cast<size_t>(b)];
    std::string utf8;
    if (cp < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    } else {
      utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
              static_cast<char>(0x80 | (cp & 0x3F))};
    }
    SdlKeyTranslator translator;
    EXPECT_EQ(typed(translator, utf8.c_str()),
              std::vector<runtime::KeyText>{ch(static_cast<uint8_t>(b))})
        << b;
  }
}

// A key typed in another layout: its key down (SDL's key code for the layout's letter, the
// place it has on the keyboard), then its text.
struct Typed {
  SDL_Keycode key;
  SDL_Scancode place;
  uint16_t mod;
  const char* text;
  std::vector<runtime::KeyText> onBoard;  // single-key commands
  std::vector<runtime::KeyText> inALine;  // the prompt
};

// Named by the text typed and the key's place (gtest would print the bytes of the case,
// its pointers among them).
void PrintTo(const Typed& t, std::ostream* os) {
  *os << '"' << t.text << "\" at " << SDL_GetScancodeName(t.place)
      << (t.mod != 0 ? " with a modifier" : "");
}

class LayoutKeys : public testing::TestWithParam<Typed> {};

TEST_P(LayoutKeys, GoByPlaceForCommandsAndAsTypedInALine) {
  const Typed& t = GetParam();
  runtime::KeyText key;
  for (bool byPlace : {true, false}) {
    SdlKeyTranslator translator;
    translator.setKeysByPlace(byPlace);
    EXPECT_FALSE(translator.keyDown(t.key, t.mod, key, t.place));
    EXPECT_EQ(typed(translator, t.text), byPlace ? t.onBoard : t.inALine)
        << t.text << (byPlace ? " on the board" : " in a line");
  }
}

using Keys = std::vector<runtime::KeyText>;
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutKeys,
    testing::Values(
        // Russian: the keys of N, Q, W and Z type т, й, ц and я; shifted, the capitals.
        Typed{0x442, SDL_SCANCODE_N, 0, "т", Keys{ch('n')}, Keys{}},
        Typed{0x439, SDL_SCANCODE_Q, 0, "й", Keys{ch('q')}, Keys{}},
        Typed{0x446, SDL_SCANCODE_W, 0, "ц", Keys{ch('w')}, Keys{}},
        Typed{0x42F, SDL_SCANCODE_Z, KMOD_LSHIFT, "Я", Keys{ch('Z')}, Keys{}},
        // Greek, and a digit key whose shifted text is a sign of another script.
        Typed{0x3BD, SDL_SCANCODE_N, 0, "ν", Keys{ch('n')}, Keys{}},
        Typed{'3', SDL_SCANCODE_3, KMOD_LSHIFT, "№", Keys{ch('3')}, Keys{}},
        // Latin letters keep their meaning anywhere: ż (AltGr+Z) is no Z, AZERTY's a is a.
        Typed{SDLK_z, SDL_SCANCODE_Z, KMOD_RALT, "ż", Keys{ch(0xBE)}, Keys{ch(0xBE)}},
        Typed{SDLK_a, SDL_SCANCODE_Q, 0, "a", Keys{ch('a')}, Keys{ch('a')}},
        // A sign from a key that is no letter or digit stays as it is.
        Typed{SDLK_EXCLAIM, SDL_SCANCODE_1, KMOD_LSHIFT, "!", Keys{ch('!')}, Keys{ch('!')}}));

TEST(KeyDowns, ChordsGoByPlaceWhenTheLayoutsKeyIsNoLatinLetter) {
  SdlKeyTranslator translator;
  runtime::KeyText key;
  ASSERT_TRUE(translator.keyDown(0x442, KMOD_LALT, key, SDL_SCANCODE_N));  // Alt + the key of N
  EXPECT_EQ(key, scan(49));
  ASSERT_TRUE(translator.keyDown(0x44F, KMOD_LCTRL, key, SDL_SCANCODE_Z));
  EXPECT_EQ(key, ch(26));
}

}  // namespace
