// SDL 2.26: the picture in an X shared-memory image of our own. SDL's window surface is the
// same kind of image, but SDL waits for the server after each update (XSync), which wakes
// the program a second time every generation; this one sends the changed pieces and goes on.
#pragma once

#include <memory>

#include "devices/sdl/linux/x11_library.h"
#include "devices/sdl/linux/x11_shm_image.h"
#include "devices/sdl/presenter.h"

namespace devices {

class X11ImagePresenter final : public Presenter {
 public:
  // Null on a server that shares no memory (a display on another machine) or an unusual
  // visual: SDL's own surface copes with those.
  static std::unique_ptr<X11ImagePresenter> open(SDL_Window* window, const X11Library& x);

  bool begin(Frame& frame) override;
  void end(const SDL_Rect* rects, int count, bool whole) override;
  int density() const override;
  bool working() const override { return image_.isOpen(); }

 private:
  X11ImagePresenter(SDL_Window* window, const X11Library& x) : window_(window), image_(x) {}

  SDL_Window* window_;
  X11ShmImage image_;
};

}  // namespace devices
