// What only one window system does for the window (X11, Wayland, or none in particular),
// chosen once from SDL's window information. The plain system is this class itself: it
// does nothing of its own, so a build for another system needs no X11 or Wayland code.
#pragma once

#include <SDL.h>

#include <memory>

#include "devices/sdl/presenter.h"

namespace devices {

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The title as the window manager shows it, after SDL has set its own.
  virtual void setTitle(const char* utf8) { (void)utf8; }
  // After SDL_EnableScreenSaver: lets go of what SDL held and did not give back.
  virtual void releaseScreenSaver() {}
  // Where no window manager runs, moves and sizes the window to the area itself (the
  // display's bounds for full screen, or its own place to go back to) and returns true;
  // with one, it does nothing and returns false.
  virtual bool placeWithoutManager(int x, int y, int width, int height) {
    (void)x, (void)y, (void)width, (void)height;
    return false;
  }
  // True when SDL asks to quit because the display's connection went, no user's choice.
  virtual bool connectionLost() { return false; }
  // The system's own way of showing the picture, faster than SDL's, or null.
  virtual std::unique_ptr<Presenter> fastestPresenter(SDL_Window* window) {
    (void)window;
    return nullptr;
  }
};

// Before SDL starts: what a window system must have in place first (on X11, the error
// handler, which SDL then keeps as the one it found; see x11_system.cpp).
void prepareWindowSystems();

// The window system of this window: built for Linux from window_system_linux.cpp (X11,
// Wayland or plain), elsewhere from window_system_other.cpp (plain).
std::unique_ptr<WindowSystem> windowSystemFor(SDL_Window* window);

}  // namespace devices
