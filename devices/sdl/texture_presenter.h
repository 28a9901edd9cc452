// The picture through SDL's renderer: a streaming texture the size of the window's pixels,
// updated piece by piece and copied whole to the screen. The last way: without a GPU it is
// software GL, many times the CPU and memory of the others.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devices/sdl/presenter.h"

namespace devices {

class TexturePresenter final : public Presenter {
 public:
  // Null with a reason when SDL has no renderer for the window.
  static std::unique_ptr<TexturePresenter> open(SDL_Window* window, std::string& error);
  ~TexturePresenter() override;

  bool begin(Frame& frame) override;
  void end(const SDL_Rect* rects, int count, bool whole) override;
  int density() const override;

 private:
  explicit TexturePresenter(SDL_Window* window) : window_(window) {}
  // A texture as large as the renderer's output, made again when the window's size changed.
  bool prepareTexture();

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_PixelFormat* format_ = nullptr;
  std::vector<uint32_t> pixels_;  // what the texture holds, kept to draw pieces into
  int width_ = 0, height_ = 0;
};

}  // namespace devices
