// Drawing straight into the window surface and sending only the changed rectangles.
#include "devices/sdl/surface_presenter.h"

#include "i18n/translate.h"

namespace devices {

// Lends the window surface's own memory as the frame, then has SDL send what changed. The surface
// is probed once in open, which refuses one that is not four bytes a pixel, then fetched again and
// locked for each frame in begin. A call to end must follow a begin that returned true, since it
// uses surface_ unchecked.
std::unique_ptr<SurfacePresenter> SurfacePresenter::open(SDL_Window* window, std::string& error) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return nullptr;
  if (surface->format->BytesPerPixel != 4) {
    const int bits = surface->format->BitsPerPixel;
    error = i18n::format(P_("the window surface has %d bit a pixel",
                            "the window surface has %d bits a pixel", static_cast<unsigned>(bits)),
                         bits);
    return nullptr;
  }
  return std::make_unique<SurfacePresenter>(window);
}

bool SurfacePresenter::begin(Frame& frame) {
  // A resize makes SDL's old surface invalid, so the pointer is never carried from one frame to
  // the next.
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr || surface_->format->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
  // SDL gives the pitch in bytes, Frame wants pixels: 3200 bytes a row become 800.
  frame = Frame{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w,
                surface_->h, surface_->format};
  return true;
}

void SurfacePresenter::end(const SDL_Rect* rects, int count, bool whole) {
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (count > 0) {
    SDL_UpdateWindowSurfaceRects(window_, rects, count);
  }
  surface_ = nullptr;
}

int SurfacePresenter::density() const {
  int pixels = 0, rows = 0;
  SDL_GetWindowSizeInPixels(window_, &pixels, &rows);
  return pixelsPerPoint(window_, pixels);
}

}  // namespace devices
