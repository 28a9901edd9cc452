// What SDL 2.26 does not tell on Wayland, read through the Wayland library SDL has already
// loaded (looked up once), so the program links none of its own.
#include "devices/sdl/linux/wayland_system.h"

#include <dlfcn.h>

#include "devices/sdl/linux/wayland_buffers_presenter.h"

namespace devices {

WaylandSystem::WaylandSystem(wl_display* display)
    : display_(display), library_(dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
  if (library_ != nullptr)
    getError_ = reinterpret_cast<int (*)(wl_display*)>(dlsym(library_, "wl_display_get_error"));
}

WaylandSystem::~WaylandSystem() {
  if (library_ != nullptr) dlclose(library_);
}

// SDL 2.26 asks to quit when the compositor has gone, as if the user had closed the window.
bool WaylandSystem::connectionLost() {
  return getError_ != nullptr && display_ != nullptr && getError_(display_) != 0;
}

std::unique_ptr<Presenter> WaylandSystem::fastestPresenter(SDL_Window* window) {
  return WaylandBuffersPresenter::open(window);
}

}  // namespace devices
