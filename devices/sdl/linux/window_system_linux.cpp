// On Linux the window is on X11, on Wayland, or on something else SDL drives (a console, an
// invisible driver) that has nothing of its own.
#include <SDL_syswm.h>

#include "devices/sdl/linux/wayland_system.h"
#include "devices/sdl/linux/x11_system.h"
#include "devices/sdl/window_system.h"

namespace devices {

void prepareWindowSystems() { X11System::guardFromTheStart(); }

std::unique_ptr<WindowSystem> windowSystemFor(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info)) {
    switch (info.subsystem) {
      case SDL_SYSWM_X11:
        return std::make_unique<X11System>(info.info.x11.display, info.info.x11.window);
      case SDL_SYSWM_WAYLAND: return std::make_unique<WaylandSystem>(info.info.wl.display);
      default: break;
    }
  }
  return std::make_unique<WindowSystem>();
}

}  // namespace devices
