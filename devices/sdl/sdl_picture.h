// The window's picture: the screen scaled into the window's real pixels as a 4:3 frame
// (sharply filling it, or at whole multiples with black bars), only the changed pieces
// converted and sent, and the pointer's place in it.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>

#include "devices/frame_scaler.h"
#include "devices/sdl/picture_overlay.h"
#include "devices/sdl/presenter.h"
#include "devices/sdl/window_system.h"
#include "runtime/input_event.h"
#include "runtime/screen.h"

namespace devices {

class SdlPicture {
 public:
  // Picks how the window is painted (throws DisplayUnavailable when nothing can show a
  // picture there). fixedScale 0: the largest that fits. sharp: the largest 4:3 frame is
  // filled, with sharp scaling where it is no whole multiple.
  SdlPicture(SDL_Window* window, WindowSystem& system, const std::array<runtime::Rgb, 16>& palette,
             int fixedScale, bool sharp);
  SdlPicture(const SdlPicture&) = delete;
  SdlPicture& operator=(const SdlPicture&) = delete;

  // Shows the screen's changed pieces; the screen stays shown for repaints and screenshots.
  void show(const runtime::Screen& screen);
  // Paints the shown screen whole; laid out afresh after a new size or mode.
  void paintWhole(bool relayout);
  // Full screen ignores the fixed scale: the picture fills the screen.
  void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

  // Drawn over the picture at each paint until taken away (null); the caller repaints.
  void setOverlay(PictureOverlay* overlay) { overlay_ = overlay; }
  // The window shows the screen in these colours from the next paint on.
  void setPalette(const std::array<runtime::Rgb, 16>& palette) { palette_ = palette; }

  const runtime::Screen* shown() const { return shown_; }
  const std::array<runtime::Rgb, 16>& palette() const { return palette_; }
  // The screen's pixel under the window point (x, y), or off the picture.
  runtime::PointerPlace placeOf(int x, int y) const;

 private:
  void paint(bool whole);

  SDL_Window* window_;
  WindowSystem& system_;
  std::array<runtime::Rgb, 16> palette_;
  int fixedScale_;
  bool sharp_;
  bool fullscreen_ = false;
  std::unique_ptr<Presenter> presenter_;
  FrameScaler scaler_;
  PictureRect picture_{};
  PictureOverlay* overlay_ = nullptr;
  // The picture must be laid out again and painted whole (new size, new mode, first frame).
  bool stale_ = true;
  const runtime::Screen* shown_ = nullptr;
  int shownWidth_ = 0, shownHeight_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  // The changed pieces of the frame being sent, and their window rectangles.
  std::array<runtime::DirtyRect, runtime::MaxDirtyRects> pieces_{};
  std::array<PictureRect, runtime::MaxDirtyRects> convertedRects_{};
  // One more for the overlay.
  std::array<SDL_Rect, runtime::MaxDirtyRects + 1> sentRects_{};
};

}  // namespace devices
