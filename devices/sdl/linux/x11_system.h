// The window on X11: on SDL's own X connection, through the X functions looked up once.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <memory>

#include "devices/sdl/linux/x11_library.h"
#include "devices/sdl/window_system.h"

namespace devices {

class X11System final : public WindowSystem {
 public:
  // Before SDL starts, where DISPLAY names a server: loads the X library SDL will take and
  // installs the error handler, so that SDL keeps it as the one it found (see x11_system.cpp).
  static void guardFromTheStart();

  // Installs the X error handlers on the connection (see x11_system.cpp).
  X11System(Display* display, Window window);

  void setTitle(const char* utf8) override;
  void releaseScreenSaver() override;
  bool placeWithoutManager(int x, int y, int width, int height) override;
  std::unique_ptr<Presenter> fastestPresenter(SDL_Window* window) override;

 private:
  X11Library x_;
  Display* display_;
  Window window_;
};

}  // namespace devices
