// The connection's error state, read through the Wayland library SDL has already loaded,
// so the program links none of its own.
#include "devices/sdl/wayland_guard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace devices {

bool waylandConnectionLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_WAYLAND)
    return false;
  void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return false;
  auto getError = reinterpret_cast<int (*)(wl_display*)>(dlsym(library, "wl_display_get_error"));
  const bool lost = getError != nullptr && getError(info.info.wl.display) != 0;
  dlclose(library);
  return lost;
}

}  // namespace devices
