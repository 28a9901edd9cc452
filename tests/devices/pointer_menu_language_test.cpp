// The menu in Polish: the catalogue's labels keep a letter of their own in every state of
// the window, and every character of them is one the 8 x 16 font can draw.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <set>
#include <string>

#include "devices/pointer_menu.h"
#include "i18n/translate.h"
#include "runtime/cp852.h"

namespace {

using devices::MenuAction;
using devices::MenuContext;
using runtime::KeyWait;

// Opens the pointer menu under a Polish locale and checks its labels, keys and letters in eight
// states, then a few exact translations. The language is process-wide state: SetUp switches it
// before a menu is opened, and TearDown switches to C.UTF-8 so that later tests in the same
// process see untranslated labels.
class PolishMenu : public testing::Test {
 protected:
  static void speak(const char* locale) {
    // LC_ALL outranks the other locale variables, and it must be set before the language is chosen
    // from the environment.
    setenv("LC_ALL", locale, 1);
    i18n::useUserLanguage(LIFE_TEST_CATALOGUES);
  }
  void SetUp() override { speak("pl_PL.UTF-8"); }
  void TearDown() override { speak("C.UTF-8"); }
};

TEST_F(PolishMenu, EveryStateHasLettersOfItsOwnInDrawableLabels) {
  // Fatal, since untranslated labels could pass the loop below and prove nothing about the Polish
  // ones.
  ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "pl_PL.UTF-8")
      << "the locale pl_PL.UTF-8 is missing: tools/install-deps.sh compiles it";
  for (const KeyWait wait : {KeyWait::BoardKeys, KeyWait::HeldBoardKeys}) {
    for (const bool recording : {false, true}) {
      for (const bool deuteranopia : {false, true}) {
        devices::PointerMenu menu;
        menu.open(MenuContext{wait, recording, deuteranopia});
        std::set<char> letters;
        for (const auto& entry : menu.entries()) {
          EXPECT_NE(entry.letter, 0) << entry.label;
          EXPECT_TRUE(letters.insert(entry.letter).second) << "two entries on " << entry.letter;
          // The conversion's '?' marks a character the code page lacks, so a label with a real
          // question mark would fail here as well.
          EXPECT_EQ(runtime::toCp852(entry.label).find('?'), std::string::npos) << entry.label;
          EXPECT_EQ(runtime::toCp852(entry.key).find('?'), std::string::npos) << entry.key;
        }
      }
    }
  }
  devices::PointerMenu menu;
  menu.open(MenuContext{KeyWait::BoardKeys});
  EXPECT_EQ(menu.entries().front().label, "Zrzut ekranu");
  EXPECT_EQ(menu.letter('z'), MenuAction::Screenshot);
  EXPECT_EQ(menu.letter('w'), MenuAction::Hold);
}

}  // namespace
