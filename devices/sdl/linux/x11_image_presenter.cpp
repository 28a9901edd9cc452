// Our own shared-memory image, made again at each new size of the window.
#include "devices/sdl/linux/x11_image_presenter.h"

#include <string>

namespace devices {

std::unique_ptr<X11ImagePresenter> X11ImagePresenter::open(SDL_Window* window,
                                                           const X11Library& x) {
  std::unique_ptr<X11ImagePresenter> made(new X11ImagePresenter(window, x));
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window, &w, &h);
  std::string ignored;
  if (!made->image_.open(window, w, h, ignored)) return nullptr;
  return made;
}

bool X11ImagePresenter::begin(Frame& frame) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w <= 0 || h <= 0 || !image_.isOpen()) return false;
  std::string ignored;
  // A new size needs a new image; where none can be had, the next way takes over.
  if ((w != image_.width() || h != image_.height()) && !image_.open(window_, w, h, ignored))
    return false;
  frame = Frame{image_.pixels(), image_.pitch(), image_.width(), image_.height(), image_.format()};
  return true;
}

void X11ImagePresenter::end(const SDL_Rect* rects, int count, bool whole) {
  const SDL_Rect all{0, 0, image_.width(), image_.height()};
  if (whole) {
    image_.put(&all, 1);
  } else if (count > 0) {
    image_.put(rects, count);
  }
}

int X11ImagePresenter::density() const {
  int pixels = 0, rows = 0;
  SDL_GetWindowSizeInPixels(window_, &pixels, &rows);
  return pixelsPerPoint(window_, pixels);
}

}  // namespace devices
