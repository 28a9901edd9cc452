// The pointer's menu of the window's own actions, as a model without any drawing: which
// entries the screen offers, their keys and letters, the selection, and the two pages
// an entry can lead to (a line to type a pattern's path, the lines about the program).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device.h"

namespace devices {

enum class MenuAction : uint8_t {
  Screenshot,
  Recording,
  FullScreen,
  Hold,
  Faster,
  Slower,
  OpenPattern,
  ReloadPattern,
  Palette,
  About,
};

// What the window is doing when the menu opens: the labels say what an entry would change.
struct MenuContext {
  runtime::KeyWait wait = runtime::KeyWait::AnyKey;
  bool recording = false;
  bool deuteranopia = false;
};

struct MenuEntry {
  MenuAction action = MenuAction::About;
  std::string label;  // UTF-8, the letter's mark taken out
  char letter = 0;    // the lower-case ASCII letter that chooses it, 0: none
  int letterAt = -1;  // its byte in label, for the underline
  std::string key;    // the key that does the same, empty: none
  bool enabled = true;
};

class PointerMenu {
 public:
  enum class Page : uint8_t { Closed, Entries, PathField, About };

  // Fills the entries for the screen the program waits on; the first enabled one selected.
  void open(const MenuContext& context);
  void close() { page_ = Page::Closed; }
  Page page() const { return page_; }
  bool isOpen() const { return page_ != Page::Closed; }

  const std::vector<MenuEntry>& entries() const { return entries_; }
  int selected() const { return selected_; }

  // Up and down move over the enabled entries (round at the ends); Enter chooses the
  // selected one. A chosen entry is returned; the menu stays on its page until the caller
  // closes it or turns to another page.
  void up() { step(-1); }
  void down() { step(+1); }
  std::optional<MenuAction> choose();
  // The entry whose letter this is (either case), when enabled.
  std::optional<MenuAction> letter(char c);
  // A click on entry `index`; a disabled entry does nothing.
  std::optional<MenuAction> click(int index);
  // The pointer over entry `index` selects it when enabled.
  void hover(int index);

  // The line for a pattern's path, empty to start with.
  void showPathField();
  const std::string& path() const { return path_; }
  void type(std::string_view utf8);
  // Takes back the last character (a whole UTF-8 sequence).
  void backspace();

  void showAbout(std::vector<std::string> lines);
  const std::vector<std::string>& aboutLines() const { return about_; }

 private:
  void step(int direction);
  void add(MenuAction action, const char* markedLabel, std::string key, bool enabled);

  Page page_ = Page::Closed;
  std::vector<MenuEntry> entries_;
  int selected_ = -1;
  std::string path_;
  std::vector<std::string> about_;
};

// The entry's label with its letter marked by '&' taken apart.
MenuEntry markedEntry(MenuAction action, std::string_view markedLabel);

}  // namespace devices
