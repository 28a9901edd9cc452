// The window's picture in shared-memory buffers of our own, attached to SDL's Wayland
// surface with damage for the changed pieces only. SDL 2's only other way to show pixels on
// Wayland is a renderer, which without a GPU is software GL: many times the CPU and memory.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_surface;

namespace devices {

class WaylandShmBuffers {
 public:
  WaylandShmBuffers();
  ~WaylandShmBuffers();
  WaylandShmBuffers(const WaylandShmBuffers&) = delete;
  WaylandShmBuffers& operator=(const WaylandShmBuffers&) = delete;

  // Buffers of width x height real pixels for the window, `scale` real pixels a point; false,
  // with a reason, off Wayland or where the compositor offers no shared memory. Opening again
  // first lets go of the buffers there were.
  bool open(SDL_Window* window, int width, int height, int scale, std::string& error);
  void close();
  bool isOpen() const { return buffers_[0].pixels != nullptr; }

  // The buffer to draw the next frame into: one the compositor has let go of, holding the
  // newest whole picture. Null when none could be had (the connection is gone).
  uint32_t* begin();
  int pitch() const { return width_; }  // in pixels
  int width() const { return width_; }
  int height() const { return height_; }
  const SDL_PixelFormat* format() const { return format_; }

  // Shows the buffer begun, with the rectangles as its damage (all of it when whole).
  void end(const SDL_Rect* rects, int count, bool whole);

 private:
  struct Library;
  struct Buffer {
    void* proxy = nullptr;  // the wl_buffer
    uint32_t* pixels = nullptr;
    bool busy = false;  // attached and not yet released by the compositor
  };
  static void released(void* data, wl_buffer* buffer);
  bool waitForRelease();

  std::unique_ptr<Library> wl_;
  SDL_Window* window_ = nullptr;
  wl_display* display_ = nullptr;
  wl_surface* surface_ = nullptr;
  wl_event_queue* queue_ = nullptr;
  void* shm_ = nullptr;  // the wl_shm, on our own queue
  void* memory_ = nullptr;
  size_t memoryBytes_ = 0;
  std::array<Buffer, 2> buffers_{};
  int current_ = 0;  // the buffer holding the newest picture
  int drawing_ = -1;
  int width_ = 0, height_ = 0, scale_ = 1;
  SDL_PixelFormat* format_ = nullptr;
  int waits_ = 0, copies_ = 0;  // frames that waited for the compositor; buffer changes
};

}  // namespace devices
