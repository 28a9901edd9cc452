// SDL 2.26: the window's picture as an X shared-memory image of our own, on SDL's X
// connection and through the X libraries SDL has already loaded. SDL's window surface is the same
// kind of image, but SDL waits for the server after each update (XSync), which wakes the program a
// second time every generation; this one only sends the changed pieces and goes on.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "devices/sdl/linux/x11_library.h"

namespace devices {

class X11ShmImage {
 public:
  explicit X11ShmImage(const X11Library& x) : x_(x) {}
  ~X11ShmImage();
  X11ShmImage(const X11ShmImage&) = delete;
  X11ShmImage& operator=(const X11ShmImage&) = delete;

  // An image of width x height pixels for the window; false, with a reason, off X11, on a
  // server without shared memory (a remote display) or with a visual of other than 32 bits
  // a pixel. Opening again first lets go of the image there was.
  bool open(SDL_Window* window, int width, int height, std::string& error);
  void close();
  bool isOpen() const { return image_ != nullptr; }

  uint32_t* pixels() const;
  int pitch() const;  // in pixels
  int width() const;
  int height() const;
  const SDL_PixelFormat* format() const { return format_; }

  // Pieces sent in one request at most; more go one by one.
  static constexpr int MaxPieces = 2048;

  // Sends the rectangles to the window. Nothing waits for the server: the image always
  // holds the newest whole picture, so a piece the server reads late shows newer pixels,
  // which their own piece follows anyway.
  void put(const SDL_Rect* rects, int count);

 private:
  struct Image;
  // One request: the union `box` of the pieces, clipped to them.
  void putClipped(const SDL_Rect* pieces, int count, int ordering, const SDL_Rect& box);
  void putPiece(const SDL_Rect& r);
  const X11Library& x_;
  Image* image_ = nullptr;
  SDL_PixelFormat* format_ = nullptr;
};

}  // namespace devices
