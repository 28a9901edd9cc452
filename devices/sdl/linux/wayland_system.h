// The window on Wayland, on SDL's own connection.
#pragma once

#include <SDL.h>

#include <memory>

#include "devices/sdl/window_system.h"

// Holds SDL's display without owning it, beside a library handle and a function looked up once in
// the constructor; connectionLost() asks that function for the display's error, and the destructor
// returns the handle.
struct wl_display;

namespace devices {

class WaylandSystem final : public WindowSystem {
 public:
  explicit WaylandSystem(wl_display* display);
  ~WaylandSystem() override;
  WaylandSystem(const WaylandSystem&) = delete;
  WaylandSystem& operator=(const WaylandSystem&) = delete;

  bool connectionLost() override;
  std::unique_ptr<Presenter> fastestPresenter(SDL_Window* window) override;

 private:
  wl_display* display_;
  void* library_ = nullptr;
  int (*getError_)(wl_display*) = nullptr;
};

}  // namespace devices
