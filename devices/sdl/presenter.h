// One way of putting the window's picture on the screen, in the window's real pixels. The
// ways, fastest first, are tried by openPresenter (presenter_factory.h).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace devices {

class Presenter {
 public:
  struct Frame {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
    const SDL_PixelFormat* format = nullptr;
  };

  virtual ~Presenter() = default;

  // The pixels to draw into, as large as the window is in real pixels, holding the last
  // picture; false when the window has none at the moment (a resize under way) or when this
  // way has stopped working.
  virtual bool begin(Frame& frame) = 0;
  // Shows the drawn rectangles (all of the frame when whole).
  virtual void end(const SDL_Rect* rects, int count, bool whole) = 0;
  // Real pixels per point of the window's size (2 on a doubled desktop), at least 1.
  virtual int density() const = 0;
  // False once this way can show nothing more (it could not follow a new size): the next
  // way in the factory's order takes over.
  virtual bool working() const { return true; }
};

// Pixels per point for a window `pixelsWide` real pixels wide, rounded, at least 1.
int pixelsPerPoint(SDL_Window* window, int pixelsWide);

}  // namespace devices
