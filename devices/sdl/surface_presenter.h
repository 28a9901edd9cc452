// The picture on SDL's window surface, where the video driver has one of its own: the
// changed rectangles sent with SDL_UpdateWindowSurfaceRects.
#pragma once

#include <memory>
#include <string>

#include "devices/sdl/presenter.h"

namespace devices {

class SurfacePresenter final : public Presenter {
 public:
  // Null when the driver has no surface (error stays empty: another way may do), or with
  // a reason when its surface cannot take 32-bit pixels.
  static std::unique_ptr<SurfacePresenter> open(SDL_Window* window, std::string& error);
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  bool begin(Frame& frame) override;
  void end(const SDL_Rect* rects, int count, bool whole) override;
  int density() const override;

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // while a frame is drawn
};

}  // namespace devices
