// On X11 our own shared-memory image, on Wayland our own shared-memory buffers; the window
// surface when the driver gives one; else a streaming texture the size of the window's pixels,
// updated piece by piece and copied whole to the screen.
#include "devices/sdl/window_canvas.h"
#include "i18n/translate.h"

#include <cstring>

namespace devices {

// Chooses one of four ways to show the window's picture and hides the choice behind begin and end.
// The order tried is the shared-memory image on X11, the shared-memory buffers on Wayland, the
// window surface, and last a texture of SDL's renderer. No field names the choice: begin, end and
// density read it from which of image_, waylandBuffers_ and renderer_ is open. A frame runs from a
// begin that returned true to its end, and nothing may open or close the canvas in between.
WindowCanvas::~WindowCanvas() { close(); }

bool WindowCanvas::open(SDL_Window* window, std::string& error) {
  window_ = window;
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver != nullptr && std::strcmp(driver, "x11") == 0) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    // A remote display or an unusual visual: SDL's own surface copes with those.
    std::string ignored;
    if (image_.open(window, w, h, ignored)) return true;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver != nullptr && std::strcmp(driver, "wayland") == 0 && openWaylandBuffers())
    return true;
  // No surface at all leads on to the renderer, while a surface of another pixel size ends the
  // search with a reason.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface != nullptr) {
    if (surface->format->BytesPerPixel == 4) return true;
    const int bits = surface->format->BitsPerPixel;
    error = i18n::format(P_("the window surface has %d bit a pixel",
                            "the window surface has %d bits a pixel", static_cast<unsigned>(bits)),
                         bits);
    return false;
  }
  // Not vsynced: a present must never hold the program up.
  renderer_ = SDL_CreateRenderer(window, -1, 0);
  if (renderer_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  textureFormat_ = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
  if (textureFormat_ == nullptr || !prepareTexture()) {
    error = SDL_GetError();
    // The error text is copied before this, as the SDL calls in close could replace it.
    close();
    return false;
  }
  return true;
}

// Buffers as large as the window's real pixels, at the window's whole number of pixels a point.
bool WindowCanvas::openWaylandBuffers() {
  int w = 0, h = 0, points = 0, rows = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  SDL_GetWindowSize(window_, &points, &rows);
  // Rounded to the nearest whole number: 2880 pixels over 1920 points give (2880 + 960) / 1920 =
  // 2, and 2400 pixels give 1. A window with no points yet, or fewer pixels than points, counts as
  // 1, which also keeps the division from zero.
  const int scale = points > 0 && w >= points ? (w + points / 2) / points : 1;
  std::string ignored;
  return waylandBuffers_.open(window_, w, h, scale, ignored);
}

// May be called more than once, as after a failed open and again from the destructor: each pointer
// is tested and then cleared. The texture goes before its renderer, which would otherwise free it
// first and leave texture_ dangling.
void WindowCanvas::close() {
  image_.close();
  waylandBuffers_.close();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (textureFormat_ != nullptr) SDL_FreeFormat(textureFormat_);
  texture_ = nullptr;
  renderer_ = nullptr;
  textureFormat_ = nullptr;
  texturePixels_ = {};
  textureWidth_ = textureHeight_ = 0;
}

// A texture as large as the renderer's output, made again when the window's size changed.
bool WindowCanvas::prepareTexture() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  // The usual case in each frame: the size is unchanged, so the texture and the pixels drawn
  // earlier are kept and pieces can be drawn over them.
  if (texture_ != nullptr && w == textureWidth_ && h == textureHeight_) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture_ == nullptr) return false;
  textureWidth_ = w;
  textureHeight_ = h;
  // The new array is all zero and holds nothing of the old picture, so the frame after a change of
  // size has to be drawn whole.
  texturePixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  return true;
}

bool WindowCanvas::begin(Frame& frame) {
  if (image_.isOpen()) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    std::string ignored;
    // A new size needs a new image; where none can be had, the window surface takes over.
    if (w != image_.width() || h != image_.height()) image_.open(window_, w, h, ignored);
    if (image_.isOpen()) {
      frame =
          Frame{image_.pixels(), image_.pitch(), image_.width(), image_.height(), image_.format()};
      return true;
    }
  }
  if (waylandBuffers_.isOpen()) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    // Going through openWaylandBuffers works out the scale again too, since a new pixel size can
    // come from a change of density and not only from a resize.
    if ((w != waylandBuffers_.width() || h != waylandBuffers_.height()) && !openWaylandBuffers())
      return false;
    uint32_t* pixels = waylandBuffers_.begin();
    if (pixels == nullptr) return false;
    frame = Frame{pixels, waylandBuffers_.pitch(), waylandBuffers_.width(),
                  waylandBuffers_.height(), waylandBuffers_.format()};
    return true;
  }
  // Without a renderer the window surface is the way left; an X11 image that could not be made
  // again in the new size also ends up here.
  if (renderer_ == nullptr) {
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr || surface_->format->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    // The surface's pitch is in bytes and Frame's in pixels, hence the division by the four bytes
    // checked above.
    frame = Frame{static_cast<uint32_t*>(surface_->pixels), surface_->pitch / 4, surface_->w,
                  surface_->h, surface_->format};
    return true;
  }
  if (!prepareTexture()) return false;
  frame =
      Frame{texturePixels_.data(), textureWidth_, textureWidth_, textureHeight_, textureFormat_};
  return true;
}

// Tests the ways in the same order as begin, so that the picture is sent the way its pixels were
// lent. With whole set, the rectangles are not looked at on the paths handled here.
void WindowCanvas::end(const SDL_Rect* rects, int count, bool whole) {
  if (image_.isOpen()) {
    const SDL_Rect all{0, 0, image_.width(), image_.height()};
    if (whole) {
      image_.put(&all, 1);
    } else if (count > 0) {
      image_.put(rects, count);
    }
    return;
  }
  if (waylandBuffers_.isOpen()) {
    waylandBuffers_.end(rects, count, whole);
    return;
  }
  if (renderer_ == nullptr) {
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else if (count > 0) {
      SDL_UpdateWindowSurfaceRects(window_, rects, count);
    }
    surface_ = nullptr;
    return;
  }
  // Nothing was drawn, so the copy and the present are spared.
  if (!whole && count == 0) return;
  const int pitchBytes = textureWidth_ * 4;
  if (whole) {
    SDL_UpdateTexture(texture_, nullptr, texturePixels_.data(), pitchBytes);
  } else {
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = rects[i];
      // The data pointer is the rectangle's first pixel in the full array: at width 800, x 10 and
      // y 2 give index 2 * 800 + 10 = 1610. The pitch stays that of a full row, so the next row of
      // the rectangle is found 800 pixels on.
      SDL_UpdateTexture(texture_, &r,
                        &texturePixels_[static_cast<size_t>(r.y) * textureWidth_ + r.x],
                        pitchBytes);
    }
  }
  // The pieces only update the texture; the screen gets all of it each time, because a renderer's
  // back buffer is not kept after a present.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

int WindowCanvas::density() const {
  int w = 0, h = 0, pixels = 0, rows = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (waylandBuffers_.isOpen()) {
    pixels = waylandBuffers_.width();
  } else if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &pixels, &rows);
  } else {
    SDL_GetWindowSizeInPixels(window_, &pixels, &rows);
  }
  // Rounded like the buffers' scale: 1500 pixels over 1000 points give 2, 1400 give 1. A window
  // without a width yet gives 1.
  return w > 0 && pixels >= w ? (pixels + w / 2) / w : 1;
}

}  // namespace devices
