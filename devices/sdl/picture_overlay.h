// What the device draws over the scaled picture, never into the screen itself: it lies in
// the window's pixels only, so screenshots and recordings never see it.
#pragma once

#include <array>
#include <cstdint>

#include "devices/frame_scaler.h"
#include "devices/sdl/presenter.h"

namespace devices {

class PictureOverlay {
 public:
  virtual ~PictureOverlay() = default;
  // Draws into the frame over the picture (laid out at `picture` in the frame) in the
  // palette's colours; returns the frame rectangle drawn.
  virtual PictureRect draw(const Presenter::Frame& frame, const PictureRect& picture,
                           const std::array<uint32_t, 16>& colours) = 0;
};

}  // namespace devices
