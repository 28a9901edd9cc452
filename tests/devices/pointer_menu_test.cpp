// The pointer menu's model: which entries each screen offers, their keys and letters, the
// selection over disabled entries, and the path field's editing.
#include "devices/pointer_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using devices::MenuAction;
using devices::MenuContext;
using devices::PointerMenu;
using runtime::KeyWait;

// Opens the menu for different waits and flags, then checks its entries, its selection and its
// path field through the calls a window would make. Tests look entries up by action with this
// helper, so they depend on row order only where they move the selection or hover. It returns a
// reference into the menu's own list, which must not outlive the next open, and throws if the
// action is absent, which gtest reports as a failure.
const devices::MenuEntry& entryOf(const PointerMenu& menu, MenuAction action) {
  for (const auto& entry : menu.entries()) {
    if (entry.action == action) return entry;
  }
  throw std::logic_error("no such entry");
}

TEST(PointerMenu, BoardOffersEveryEntryWithItsKey) {
  PointerMenu menu;
  menu.open(MenuContext{KeyWait::BoardKeys});
  ASSERT_EQ(menu.entries().size(), 10U);
  for (const auto& entry : menu.entries()) EXPECT_TRUE(entry.enabled) << entry.label;
  EXPECT_EQ(entryOf(menu, MenuAction::Screenshot).key, "PrtSc");
  EXPECT_EQ(entryOf(menu, MenuAction::Recording).key, "Shift+PrtSc");
  EXPECT_EQ(entryOf(menu, MenuAction::FullScreen).key, "Alt+Enter");
  EXPECT_EQ(entryOf(menu, MenuAction::Hold).key, "Pause");
  EXPECT_EQ(entryOf(menu, MenuAction::ReloadPattern).key, "0");
  EXPECT_EQ(entryOf(menu, MenuAction::About).key, "");
}

TEST(PointerMenu, OffTheBoardOnlyTheWindowsOwnEntriesCanBeChosen) {
  for (const KeyWait wait : {KeyWait::AnyKey, KeyWait::Line}) {
    PointerMenu menu;
    menu.open(MenuContext{wait});
    for (const MenuAction action : {MenuAction::Hold, MenuAction::Faster, MenuAction::Slower,
                                    MenuAction::OpenPattern, MenuAction::ReloadPattern}) {
      EXPECT_FALSE(entryOf(menu, action).enabled);
      // click takes a row number; as the entries lie side by side in one array, the distance from
      // its start is that number.
      const int index = static_cast<int>(&entryOf(menu, action) - menu.entries().data());
      EXPECT_EQ(menu.click(index), std::nullopt);
      EXPECT_EQ(menu.letter(entryOf(menu, action).letter), std::nullopt);
    }
    EXPECT_EQ(menu.letter('s'), MenuAction::Screenshot);
  }
}

TEST(PointerMenu, LabelsSayWhatTheEntryWouldChange) {
  PointerMenu menu;
  menu.open(MenuContext{KeyWait::HeldBoardKeys, true, true});
  EXPECT_EQ(entryOf(menu, MenuAction::Hold).label, "Let the board run");
  EXPECT_EQ(entryOf(menu, MenuAction::Recording).label, "Stop recording");
  EXPECT_EQ(entryOf(menu, MenuAction::Palette).label, "Standard palette");
  // Opening the same menu again must rebuild the labels from the new context. A paused board is
  // not a held one, so the entry offers to hold it.
  menu.open(MenuContext{KeyWait::PausedBoardKeys, false, false});
  EXPECT_EQ(entryOf(menu, MenuAction::Hold).label, "Hold the board");
  EXPECT_EQ(entryOf(menu, MenuAction::Recording).label, "Start recording");
  EXPECT_EQ(entryOf(menu, MenuAction::Palette).label, "Colour-blind palette");
}

TEST(PointerMenu, EveryEntryHasALetterOfItsOwnInItsLabel) {
  PointerMenu menu;
  menu.open(MenuContext{KeyWait::BoardKeys});
  std::set<char> letters;
  for (const auto& entry : menu.entries()) {
    // Fatal, because -1 stands for no letter and would turn into a huge index in the next line.
    ASSERT_GE(entry.letterAt, 0) << entry.label;
    EXPECT_EQ(std::tolower(entry.label[static_cast<size_t>(entry.letterAt)]), entry.letter);
    EXPECT_TRUE(letters.insert(entry.letter).second) << entry.label;
    // Either case chooses it.
    EXPECT_EQ(menu.letter(static_cast<char>(std::toupper(entry.letter))), entry.action);
  }
  // No English label is marked with z, so the key chooses nothing.
  EXPECT_EQ(menu.letter('z'), std::nullopt);
}

TEST(PointerMenu, MarkedLabels) {
  struct Case {
    const char* marked;
    const char* label;
    char letter;
    int at;
  };
  // Positions count bytes, not characters: in "Wzór" the ó takes bytes 2 and 3, which puts r at 4.
  // A mark with nothing after it is dropped and gives no letter. A doubled mark stands for one
  // plain &, so "&&a&b" becomes "&ab" with b at 2.
  for (const Case& c : {Case{"&Zrzut", "Zrzut", 'z', 0}, Case{"Wzó&r", "Wzór", 'r', 4},
                        Case{"no mark", "no mark", 0, -1}, Case{"end&", "end", 0, -1},
                        Case{"&&a&b", "&ab", 'b', 2}}) {
    const auto entry = devices::markedEntry(MenuAction::About, c.marked);
    EXPECT_EQ(entry.label, c.label) << c.marked;
    EXPECT_EQ(entry.letter, c.letter) << c.marked;
    EXPECT_EQ(entry.letterAt, c.at) << c.marked;
  }
}

TEST(PointerMenu, ArrowsSkipDisabledEntriesAndGoRound) {
  PointerMenu menu;
  menu.open(MenuContext{KeyWait::AnyKey});
  EXPECT_EQ(menu.choose(), MenuAction::Screenshot);
  // Up from the first entry goes round to the last.
  menu.up();
  EXPECT_EQ(menu.choose(), MenuAction::About);
  // The first step goes round from About to Screenshot, and the third lands on FullScreen.
  menu.down();
  menu.down();
  menu.down();
  EXPECT_EQ(menu.choose(), MenuAction::FullScreen);
  // Hold, the pace, opening and reloading are passed over.
  menu.down();
  EXPECT_EQ(menu.choose(), MenuAction::Palette);
  menu.hover(3);  // disabled: the selection stays
  EXPECT_EQ(menu.choose(), MenuAction::Palette);
  menu.hover(0);
  EXPECT_EQ(menu.choose(), MenuAction::Screenshot);
}

TEST(PointerMenu, PathFieldTakesTextAndBacksOverWholeCharacters) {
  PointerMenu menu;
  menu.open(MenuContext{KeyWait::BoardKeys});
  EXPECT_EQ(menu.letter('o'), MenuAction::OpenPattern);
  menu.showPathField();
  EXPECT_EQ(menu.page(), PointerMenu::Page::PathField);
  // Escape and the line end are control characters and are dropped; the printable "[2J" after the
  // escape stays.
  menu.type("/tmp/ż\x1b[2Jb.rle\n");
  EXPECT_EQ(menu.path(), "/tmp/ż[2Jb.rle");
  // Eight steps take away the eight characters of "[2Jb.rle".
  for (int i = 0; i < 8; ++i) menu.backspace();
  EXPECT_EQ(menu.path(), "/tmp/ż");
  // One more step must remove both UTF-8 bytes of ż, or half a character would be left in the
  // path.
  menu.backspace();
  EXPECT_EQ(menu.path(), "/tmp/");
  // Entries cannot be chosen from the field.
  EXPECT_EQ(menu.letter('s'), std::nullopt);
  menu.close();
  EXPECT_FALSE(menu.isOpen());
}

}  // namespace
