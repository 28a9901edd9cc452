// Painting the window: our own scaling of the changed pieces only, into whatever the
// presenter shows.
#include "devices/sdl/sdl_picture.h"

#include <algorithm>
#include <string>

#include "devices/sdl/presenter_factory.h"
#include "devices/sdl/sdl_device.h"
#include "i18n/translate.h"

namespace devices {

namespace {

std::array<uint32_t, 16> mapColours(const SDL_PixelFormat* format,
                                    const std::array<runtime::Rgb, 16>& palette) {
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const runtime::Rgb& c = palette[i];
    colours[i] = SDL_MapRGB(format, c.r, c.g, c.b);
  }
  return colours;
}

}  // namespace

SdlPicture::SdlPicture(SDL_Window* window, WindowSystem& system,
                       const std::array<runtime::Rgb, 16>& palette, int fixedScale, bool sharp)
    : window_(window), system_(system), palette_(palette), fixedScale_(fixedScale), sharp_(sharp) {
  std::string reason;
  presenter_ = openPresenter(window, system, true, reason);
  if (presenter_ == nullptr) {
    // A window that can show nothing would run blank; better to say so and stop.
    throw DisplayUnavailable(i18n::format(_("cannot show a picture in a window on %s (%s)"),
                                          SDL_GetCurrentVideoDriver(), reason.c_str()));
  }
}

void SdlPicture::show(const runtime::Screen& screen) {
  shown_ = &screen;
  paint(false);
}

void SdlPicture::paintWhole(bool relayout) {
  stale_ = stale_ || relayout;
  paint(true);
}

void SdlPicture::paint(bool whole) {
  if (shown_ == nullptr) return;
  if (!presenter_->working()) {
    // The fastest way could not follow the window: the next one, painted whole.
    std::string ignored;
    auto next = openPresenter(window_, system_, false, ignored);
    if (next == nullptr) return;
    presenter_ = std::move(next);
    stale_ = true;
  }
  Presenter::Frame frame;
  if (!presenter_->begin(frame)) return;
  // A resize whose event is still queued has already given the window new pixels.
  if (stale_ || shown_->width() != shownWidth_ || shown_->height() != shownHeight_ ||
      frame.width != frameWidth_ || frame.height != frameHeight_) {
    stale_ = false;
    whole = true;
    shownWidth_ = shown_->width();
    shownHeight_ = shown_->height();
    frameWidth_ = frame.width;
    frameHeight_ = frame.height;
    // A fixed scale counts in the desktop's points, like the window's size.
    const int fixedScale = fullscreen_ ? 0 : fixedScale_ * presenter_->density();
    // Sharp scaling fills the largest 4:3 frame; a window that opened at a whole multiple
    // of the picture shows it exactly as before.
    picture_ = sharp_ ? fillPicture(frame.width, frame.height)
                      : fitPicture(frame.width, frame.height, fixedScale);
    scaler_.configure(shownWidth_, shownHeight_, picture_, frame.width, frame.height, sharp_);
  }
  const auto colours = mapColours(frame.format, palette_);
  // Only the changed pieces are converted and sent: a status line and a few cells far
  // apart would otherwise send most of the picture each generation.
  int count = 1;
  if (whole) {
    pieces_[0] = runtime::DirtyRect{0, 0, shownWidth_, shownHeight_};
    // Black bars round the picture.
    const uint32_t black = SDL_MapRGB(frame.format, 0, 0, 0);
    for (int y = 0; y < frame.height; ++y)
      std::fill_n(frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch, frame.width, black);
  } else {
    count = shown_->dirtyRects(pieces_.data(), runtime::MaxDirtyRects);
  }
  int sent = scaler_.convertPieces(shown_->pixels(), pieces_.data(), count, colours, frame.pixels,
                                   frame.pitch, convertedRects_.data());
  for (int i = 0; i < sent; ++i) {
    const PictureRect& done = convertedRects_[static_cast<size_t>(i)];
    sentRects_[static_cast<size_t>(i)] = SDL_Rect{done.x, done.y, done.w, done.h};
  }
  if (overlay_ != nullptr) {
    const PictureRect drawn = overlay_->draw(frame, picture_, colours);
    if (!drawn.empty())
      sentRects_[static_cast<size_t>(sent++)] = SDL_Rect{drawn.x, drawn.y, drawn.w, drawn.h};
  }
  presenter_->end(sentRects_.data(), sent, whole);
}

runtime::PointerPlace SdlPicture::placeOf(int x, int y) const {
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  if (pointsWide <= 0 || pointsHigh <= 0 || stale_) return runtime::PointerPlace::off();
  // Events come in the window's points, the picture is laid out in its real pixels.
  const auto toPixels = [](int point, int points, int pixels) {
    return static_cast<int>(int64_t{point} * pixels / points);
  };
  return scaler_.placeOf(toPixels(x, pointsWide, frameWidth_),
                         toPixels(y, pointsHigh, frameHeight_));
}

}  // namespace devices
