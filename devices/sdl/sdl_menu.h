// The pointer menu as the window shows it: the model's page drawn over the picture in the
// program's 8 x 16 font and palette at the picture's whole scale, placed at the pointer,
// and the pointer's place turned back into an entry.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "devices/pointer_menu.h"
#include "devices/sdl/picture_overlay.h"

namespace devices {

class SdlMenu final : public PictureOverlay {
 public:
  explicit SdlMenu(SDL_Window* window) : window_(window) {}

  PointerMenu& model() { return model_; }
  // Opens the entries with their corner at the window point (x, y).
  void open(const MenuContext& context, int x, int y);

  PictureRect draw(const Presenter::Frame& frame, const PictureRect& picture,
                   const std::array<uint32_t, 16>& colours) override;

  // Where the window point (x, y) lies: an entry's index, OnBox (on the menu, no entry) or
  // Outside.
  static constexpr int OnBox = -1;
  static constexpr int Outside = -2;
  int entryAt(int x, int y) const;

 private:
  // The lines of the page in code page 852, and how wide the box is in characters.
  void layOut(std::vector<std::string>& lines, int& columns) const;

  SDL_Window* window_;
  PointerMenu model_;
  int pointX_ = 0, pointY_ = 0;  // where it opened, in window points
  // Where it was last drawn, in the frame's pixels.
  PictureRect box_{};
  int cell_ = 1;  // pixels a font pixel
  int frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace devices
