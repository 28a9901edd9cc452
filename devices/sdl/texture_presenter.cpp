// A streaming texture of SDL's renderer, never vsynced: a present must never hold the
// program up.
#include "devices/sdl/texture_presenter.h"

namespace devices {

// Draws into a plain pixel array, copies the changed pieces of it to a streaming texture and shows
// that through SDL's renderer. Both open and each begin go through prepareTexture, which keeps the
// array and the texture at the renderer's output size, and end relies on the two still matching. A
// failed open leaves the cleanup to the destructor, which copes with parts that were not made.
std::unique_ptr<TexturePresenter> TexturePresenter::open(SDL_Window* window, std::string& error) {
  std::unique_ptr<TexturePresenter> made(new TexturePresenter(window));
  made->renderer_ = SDL_CreateRenderer(window, -1, 0);
  if (made->renderer_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  made->format_ = SDL_AllocFormat(SDL_PIXELFORMAT_RGB888);
  if (made->format_ == nullptr || !made->prepareTexture()) {
    error = SDL_GetError();
    return nullptr;
  }
  return made;
}

TexturePresenter::~TexturePresenter() {
  // The texture goes first: destroying the renderer frees its textures as well, and the pointer
  // would then dangle.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (format_ != nullptr) SDL_FreeFormat(format_);
}

bool TexturePresenter::prepareTexture() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (texture_ != nullptr && w == width_ && h == height_) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (texture_ == nullptr) return false;
  width_ = w;
  height_ = h;
  // The old picture is gone after a change of size, so the next frame has to be drawn whole.
  pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  return true;
}

bool TexturePresenter::begin(Frame& frame) {
  if (!prepareTexture()) return false;
  frame = Frame{pixels_.data(), width_, width_, height_, format_};
  return true;
}

void TexturePresenter::end(const SDL_Rect* rects, int count, bool whole) {
  if (!whole && count == 0) return;
  const int pitchBytes = width_ * 4;
  if (whole) {
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), pitchBytes);
  } else {
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = rects[i];
      // The source starts at the rectangle's first pixel but steps by full rows: at width 800, x
      // 10 and y 2 give index 1610.
      SDL_UpdateTexture(texture_, &r, &pixels_[static_cast<size_t>(r.y) * width_ + r.x],
                        pitchBytes);
    }
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

int TexturePresenter::density() const {
  int pixels = 0, rows = 0;
  SDL_GetRendererOutputSize(renderer_, &pixels, &rows);
  return pixelsPerPoint(window_, pixels);
}

}  // namespace devices
