// Where the window's picture is drawn, in the window's real pixels: on X11 a shared-memory
// image of our own (the cheapest way there), on Wayland shared-memory buffers of our own,
// else the window surface where the video driver has one, else a texture of SDL's renderer
// (a Wayland compositor without shared memory, where SDL 2 has no surface of its own).
#pragma once

#include <SDL.h>

#include "devices/sdl/wayland_shm_buffers.h"
#include "devices/sdl/x11_shm_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace devices {

class WindowCanvas {
 public:
  WindowCanvas() = default;
  ~WindowCanvas();
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  // Picks the presentation for this window; false and a reason when none can show anything.
  bool open(SDL_Window* window, std::string& error);
  void close();

  struct Frame {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
    const SDL_PixelFormat* format = nullptr;
  };
  // The pixels to draw into, as large as the window is in real pixels; false when the
  // window has none at the moment (a resize under way).
  bool begin(Frame& frame);
  // Shows the drawn rectangles (all of the frame when whole).
  void end(const SDL_Rect* rects, int count, bool whole);

  // Real pixels per point of the window's size (2 on a doubled desktop), at least 1.
  int density() const;

 private:
  bool prepareTexture();
  bool openWaylandBuffers();

  SDL_Window* window_ = nullptr;
  X11ShmImage image_;                 // while it works; then the window surface
  WaylandShmBuffers waylandBuffers_;  // while they work; then the renderer
  SDL_Surface* surface_ = nullptr;    // while a frame is drawn on the window surface
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_PixelFormat* textureFormat_ = nullptr;
  std::vector<uint32_t> texturePixels_;  // what the texture holds, kept to draw pieces into
  int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace devices
