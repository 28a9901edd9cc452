// The window's input: SDL's events turned into the program's input events (keys, pointer,
// wheel, Pause, dropped files, quit with its status), the keys the window keeps for itself
// handed to the device, and the waits that end when input comes.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "devices/sdl/sdl_keys.h"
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
  // An event of a type registered by the device itself (a thread of its own woke it).
  virtual void ownEvent(uint32_t type) = 0;
};

class SdlInput final : public InputWait {
 public:
  SdlInput(SdlWindow& window, SdlPicture& picture, WindowKeys& keys)
      : window_(window), picture_(picture), keys_(keys) {}

  // Takes the window's pending events when nothing waits; true and the oldest input.
  bool next(runtime::InputEvent& event);
  // Handles events until input waits or the deadline (runtime::NoDeadline: none) has come;
  // false when input waits.
  bool waitForInputUntil(int64_t deadlineMicros) override;
  bool inputWaiting() const { return !inputs_.empty() || quit_; }

  // Commands go by the keys' places, whatever the layout; a line takes letters as typed.
  void setKeysByPlace(bool on) { translator_.setKeysByPlace(on); }

 private:
  void pump();
  void handle(const SDL_Event& event);
  void handleKey(const SDL_KeyboardEvent& key);
  void pushPointer(runtime::InputEvent::Kind kind, uint8_t sdlButton, int x, int y);

  SdlWindow& window_;
  SdlPicture& picture_;
  WindowKeys& keys_;
  SdlKeyTranslator translator_;
  // A full ring drops the newest, as the old keyboard buffer did.
  runtime::InputRing<runtime::InputEvent, 64> inputs_;
  // Once the window is closed or lost every poll says so, with the status to end with.
  bool quit_ = false;
  int quitStatus_ = 0;
};

}  // namespace devices
