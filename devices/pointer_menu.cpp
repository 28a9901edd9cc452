// The menu's entries and its selection. Each label comes through the catalogue with its
// letter marked by '&', so a translation picks letters that read well in its language.
#include "devices/pointer_menu.h"

#include <cctype>
#include <utility>

#include "i18n/translate.h"

namespace devices {

// Copies the label without its marks and takes the first usable one as the letter, in lower case.
// "Reloa&d the pattern" gives the letter 'd' with letterAt 5, a byte offset into the finished
// label.
MenuEntry markedEntry(MenuAction action, std::string_view markedLabel) {
  MenuEntry entry;
  entry.action = action;
  for (size_t i = 0; i < markedLabel.size(); ++i) {
    const char c = markedLabel[i];
    if (c != '&') {
      entry.label += c;
      continue;
    }
    // "&&" stands for the '&' itself; a mark with nothing after it marks nothing.
    if (i + 1 >= markedLabel.size()) break;
    const auto next = static_cast<unsigned char>(markedLabel[++i]);
    // A mark before a byte of a multi-byte character, a space or punctuation sets no letter, but
    // the byte still goes into the label. Later marks are dropped once a letter is set.
    if (next != '&' && entry.letter == 0 && next < 0x80 && std::isalnum(next) != 0) {
      entry.letter = static_cast<char>(std::tolower(next));
      entry.letterAt = static_cast<int>(entry.label.size());
    }
    entry.label += static_cast<char>(next);
  }
  return entry;
}

void PointerMenu::add(MenuAction action, const char* markedLabel, std::string key, bool enabled) {
  MenuEntry entry = markedEntry(action, markedLabel);
  entry.key = std::move(key);
  entry.enabled = enabled;
  entries_.push_back(std::move(entry));
}

void PointerMenu::open(const MenuContext& context) {
  using runtime::KeyWait;
  // Includes the held board, so that the Hold entry can still be chosen to let it run again.
  const bool board = context.wait == KeyWait::BoardKeys ||
                     context.wait == KeyWait::PausedBoardKeys ||
                     context.wait == KeyWait::HeldBoardKeys;
  const bool held = context.wait == KeyWait::HeldBoardKeys;
  entries_.clear();
  path_.clear();
  about_.clear();
  add(MenuAction::Screenshot, _("&Screenshot"), "PrtSc", true);
  add(MenuAction::Recording, context.recording ? _("Stop &recording") : _("Start &recording"),
      "Shift+PrtSc", true);
  add(MenuAction::FullScreen, _("&Full screen"), "Alt+Enter", true);
  // What only the board answers is shown but cannot be chosen elsewhere.
  add(MenuAction::Hold, held ? _("&Let the board run") : _("&Hold the board"), "Pause", board);
  add(MenuAction::Faster, _("F&aster"), _("wheel up"), board);
  add(MenuAction::Slower, _("S&lower"), _("wheel down"), board);
  add(MenuAction::OpenPattern, _("&Open a pattern file..."), "", board);
  add(MenuAction::ReloadPattern, _("Reloa&d the pattern"), "0", board);
  add(MenuAction::Palette,
      context.deuteranopia ? _("Standard &palette") : _("Colour-blind &palette"), "", true);
  add(MenuAction::About, _("A&bout"), "", true);
  // The first entry, Screenshot, is enabled in every state, so the selection starts on one that
  // can be chosen.
  selected_ = 0;
  page_ = Page::Entries;
}

void PointerMenu::step(int direction) {
  if (page_ != Page::Entries || entries_.empty()) return;
  const int count = static_cast<int>(entries_.size());
  int at = selected_;
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the value from going negative: with ten entries, -1 from 0 gives 9.
    // Disabled entries are passed over, so without a board +1 from 2 lands on 8. After count tries
    // the search is back at its start.
    at = (at + direction + count) % count;
    if (entries_[static_cast<size_t>(at)].enabled) {
      selected_ = at;
      return;
    }
  }
}

// Goes through click, so the same checks of page and enabled state hold for the keyboard.
std::optional<MenuAction> PointerMenu::choose() { return click(selected_); }

std::optional<MenuAction> PointerMenu::letter(char c) {
  if (page_ != Page::Entries) return std::nullopt;
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The first entry with the letter decides, even if it is disabled and click returns nothing.
    // The test against 0 keeps a zero character from matching an entry without a letter.
    if (entries_[i].letter == lower && lower != 0) return click(static_cast<int>(i));
  }
  return std::nullopt;
}

// Selects the entry and returns its action, but carries nothing out and leaves the page as it is:
// that is up to the caller.
std::optional<MenuAction> PointerMenu::click(int index) {
  if (page_ != Page::Entries || index < 0 || index >= static_cast<int>(entries_.size()))
    return std::nullopt;
  const MenuEntry& entry = entries_[static_cast<size_t>(index)];
  if (!entry.enabled) return std::nullopt;
  selected_ = index;
  return entry.action;
}

void PointerMenu::hover(int index) {
  if (page_ != Page::Entries || index < 0 || index >= static_cast<int>(entries_.size())) return;
  if (entries_[static_cast<size_t>(index)].enabled) selected_ = index;
}

void PointerMenu::showPathField() {
  path_.clear();
  page_ = Page::PathField;
}

void PointerMenu::type(std::string_view utf8) {
  if (page_ != Page::PathField) return;
  // Control characters never go into a path typed here.
  for (const char c : utf8) {
    // Compared as unsigned, so that the bytes of multi-byte UTF-8 characters, from 0x80 up, are
    // kept.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) path_ += c;
  }
}

void PointerMenu::backspace() {
  if (page_ != Page::PathField) return;
  // Removes a whole UTF-8 character: for 0xC3 0xA9 it drops the continuation byte 0xA9, goes on,
  // drops 0xC3 and stops.
  while (!path_.empty()) {
    const auto last = static_cast<unsigned char>(path_.back());
    path_.pop_back();
    // Continuation bytes go with the byte that began their character.
    if ((last & 0xC0) != 0x80) break;
  }
}

// While this page shows, stepping, letters, clicks and hovering do nothing. open brings the
// entries back.
void PointerMenu::showAbout(std::vector<std::string> lines) {
  about_ = std::move(lines);
  page_ = Page::About;
}

}  // namespace devices
