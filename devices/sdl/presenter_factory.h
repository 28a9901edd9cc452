// The order in which the ways of showing the picture are tried.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "devices/sdl/presenter.h"
#include "devices/sdl/window_system.h"

namespace devices {

// The first way that works for the window: the window system's own (shared memory of our
// own, on X11 and Wayland) unless `systemsOwn` is false, then the window surface where the
// driver has one, then a texture of SDL's renderer. Null, with a reason, when none can show
// anything.
std::unique_ptr<Presenter> openPresenter(SDL_Window* window, WindowSystem& system, bool systemsOwn,
                                         std::string& error);

}  // namespace devices
