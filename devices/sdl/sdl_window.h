// The desktop window: SDL's video started and its driver vetted, the window opened at its
// scale, full screen, the title with its passing notices and the screensaver per wait.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "devices/sdl/window_system.h"

#include "runtime/device.h"

namespace devices {

class SdlWindow {
 public:
  // Starts SDL's video and opens the window (throws DisplayUnavailable); scale 0 is the
  // largest whole scale that fits the desktop.
  SdlWindow(int scale, bool fullscreen);
  // Closes the window and SDL: the other rooms are closed first.
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  // The window system the window is on, chosen once when it opened.
  WindowSystem& system() const { return *system_; }

  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen();

  // The title for what the program waits for, and the screensaver: held off only while the
  // board changes by itself.
  void waitingFor(runtime::KeyWait wait);
  // The title marks a recording while one runs.
  void markRecording(bool on);
  // The title says `line` (after the program's name) for `micros`.
  void showNotice(std::string_view line, int64_t micros);
  // When the notice in the title goes (steadyMicros), 0 when none is shown.
  int64_t noticeEnds() const { return noticeUntil_; }
  // The title for the wait comes back once the notice's time is up.
  void endNoticeIfDue();

 private:
  void setTitle(const char* title);
  // The title for the wait and the recording, unless a notice is shown.
  void applyTitle();

  // Where no window manager acts on full screen, the window is put over the display (or
  // back in its place) by hand.
  void placeWithoutWindowManager();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowSystem> system_;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // the window's place and size before full screen
  int64_t noticeUntil_ = 0;
  const char* title_ = nullptr;  // WindowTitle, pausedTitle_ or heldTitle_ as the board waits
  std::string pausedTitle_;
  std::string heldTitle_;
  bool recording_ = false;
};

}  // namespace devices
