// The window's input: SDL's events turned into the program's input events (keys, pointer,
// wheel, Pause, dropped files, quit with its status), the keys the window keeps for itself
// handed to the device, and the waits that end when input comes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devices/pointer_menu.h"
#include "devices/sdl/sdl_file_chooser.h"
#include "devices/sdl/sdl_keys.h"
#include "devices/sdl/sdl_menu.h"
#include "devices/sdl/sdl_picture.h"
#include "devices/sdl/sdl_tone.h"
#include "devices/sdl/sdl_window.h"
#include "runtime/input_event.h"
#include "runtime/key_queue.h"

namespace devices {

// What the window answers itself, never the program.
class WindowKeys {
 public:
  virtual ~WindowKeys() = default;
  virtual void toggleFullscreen() = 0;  // Alt+Enter
  virtual void takeScreenshot() = 0;    // PrintScreen
  virtual void toggleRecording() = 0;   // Shift+PrintScreen
  virtual void togglePalette() = 0;     // the menu's palette entry
  // What the menu's labels depend on, besides the wait.
  virtual bool recording() const = 0;
  virtual bool deuteranopia() const = 0;
  // The lines the menu's "about" page shows, UTF-8.
  virtual std::vector<std::string> aboutLines() const = 0;
  // An event of a type registered by the device itself (a thread of its own woke it).
  virtual void ownEvent(uint32_t type) = 0;
};

class SdlInput final : public InputWait {
 public:
  SdlInput(SdlWindow& window, SdlPicture& picture, WindowKeys& keys)
      : window_(window), picture_(picture), keys_(keys), menu_(window.sdl()) {}

  // Takes the window's pending events when nothing waits; true and the oldest input.
  bool next(runtime::InputEvent& event);
  // Handles events until input waits or the deadline (runtime::NoDeadline: none) has come;
  // false when input waits.
  bool waitForInputUntil(int64_t deadlineMicros) override;
  bool inputWaiting() const { return !inputs_.empty() || quit_; }

  // Commands go by the keys' places, whatever the layout; a line takes letters as typed.
  void setKeysByPlace(bool on) { translator_.setKeysByPlace(on); }
  // What the program waits for: the menu offers the board's entries on the board only.
  void setWait(runtime::KeyWait wait) { wait_ = wait; }

 private:
  void pump();
  void handle(const SDL_Event& event);
  void handleKey(const SDL_KeyboardEvent& key);
  void pushPointer(runtime::InputEvent::Kind kind, uint8_t sdlButton, int x, int y);
  // True for the window's own keys (full screen, screenshot, recording), answered here.
  bool windowKey(const SDL_KeyboardEvent& key);
  // The right button's menu: the window is served here until it closes, so the program's
  // wait holds; then the chosen entry is done.
  void runMenu(int x, int y);
  // One event while the menu is open; the chosen entry, if any, into `chosen`.
  void handleInMenu(const SDL_Event& event, std::optional<MenuAction>& chosen);
  void doMenuAction(MenuAction action, int x, int y);

  SdlWindow& window_;
  SdlPicture& picture_;
  WindowKeys& keys_;
  SdlKeyTranslator translator_;
  SdlMenu menu_;
  SdlFileChooser chooser_;
  runtime::KeyWait wait_ = runtime::KeyWait::AnyKey;
  // The key that chose an entry also comes as text: not for the path field it opened.
  bool skipText_ = false;
  // A full ring drops the newest, as the old keyboard buffer did.
  runtime::InputRing<runtime::InputEvent, 64> inputs_;
  // Once the window is closed or lost every poll says so, with the status to end with.
  bool quit_ = false;
  int quitStatus_ = 0;
};

}  // namespace devices
