// SDL 2.26: the picture in Wayland shared-memory buffers of our own (SDL 2 has no window
// surface on Wayland, and its renderer is software GL without a GPU).
#pragma once

#include <memory>

#include "devices/sdl/linux/wayland_shm_buffers.h"
#include "devices/sdl/presenter.h"

namespace devices {

class WaylandBuffersPresenter final : public Presenter {
 public:
  // Null where the compositor offers no shared memory.
  static std::unique_ptr<WaylandBuffersPresenter> open(SDL_Window* window);

  bool begin(Frame& frame) override;
  void end(const SDL_Rect* rects, int count, bool whole) override;
  int density() const override;

 private:
  explicit WaylandBuffersPresenter(SDL_Window* window) : window_(window) {}
  // Buffers as large as the window's real pixels, at the window's whole pixels a point.
  bool openBuffers();

  SDL_Window* window_;
  WaylandShmBuffers buffers_;
};

}  // namespace devices
