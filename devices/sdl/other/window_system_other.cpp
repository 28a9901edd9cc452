// Systems with nothing of their own for the window: SDL does it all.
#include "devices/sdl/window_system.h"

namespace devices {

void prepareWindowSystems() {}

std::unique_ptr<WindowSystem> windowSystemFor(SDL_Window*) {
  return std::make_unique<WindowSystem>();
}

}  // namespace devices
