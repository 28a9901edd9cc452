// Our own Wayland buffers, made again at each new size of the window.
#include "devices/sdl/linux/wayland_buffers_presenter.h"

#include <string>

namespace devices {

// Pairs each frame with a set of shared buffers that has the window's current pixel size. open()
// hands out a presenter only once its first buffers exist; after that begin() compares sizes,
// lends the pixels, and end() passes the changed rectangles on.
std::unique_ptr<WaylandBuffersPresenter> WaylandBuffersPresenter::open(SDL_Window* window) {
  std::unique_ptr<WaylandBuffersPresenter> made(new WaylandBuffersPresenter(window));
  if (!made->openBuffers()) return nullptr;
  return made;
}

bool WaylandBuffersPresenter::openBuffers() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  std::string ignored;
  return buffers_.open(window_, w, h, pixelsPerPoint(window_, w), ignored);
}

bool WaylandBuffersPresenter::begin(Frame& frame) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w <= 0 || h <= 0) return false;
  // Reopening drops the old buffers first, so the new ones start zeroed, without the earlier
  // picture, and a failure leaves none open.
  if ((w != buffers_.width() || h != buffers_.height()) && !openBuffers()) return false;
  uint32_t* pixels = buffers_.begin();
  if (pixels == nullptr) return false;
  frame = Frame{pixels, buffers_.pitch(), buffers_.width(), buffers_.height(), buffers_.format()};
  return true;
}

void WaylandBuffersPresenter::end(const SDL_Rect* rects, int count, bool whole) {
  buffers_.end(rects, count, whole);
}

int WaylandBuffersPresenter::density() const { return pixelsPerPoint(window_, buffers_.width()); }

}  // namespace devices
