// Opening the window: SDL's invisible drivers refused unless asked for, the window at its
// whole-number scale, its icon; then the title and the screensaver as the program waits.
#include "devices/sdl/sdl_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "devices/app_icon.h"
#include "devices/frame_scaler.h"
#include "devices/sdl/quiet_stderr.h"
#include "devices/sdl/sdl_device.h"
#include "devices/sdl/steady_clock.h"
#include "i18n/translate.h"

namespace devices {

namespace {

constexpr const char* WindowTitle =
    "Gra w \xC5\xBC"
    "ycie";
// Every title that says more than the name is "Gra w życie — what", with the same dash.
constexpr const char* TitleDash = " \xE2\x80\x94 ";

// The menu's icon for the title bar and the task bar (on X11, _NET_WM_ICON); a window
// without it still works, so a failure here is not reported.
void setWindowIcon(SDL_Window* window) {
  constexpr int Size = 48;
  std::vector<uint8_t> pixels = drawAppIcon(Size);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Size, Size, 32, Size * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Drivers that show nothing to anyone. SDL falls back on them when no display answers, and
// the program would then run unseen for ever; only a user who asks for one gets it.
bool showsNothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool namedInEnvironment(std::string_view driver) {
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  if (named == nullptr) return false;
  // The variable may list several drivers, separated by commas.
  std::string_view rest(named);
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    if (name.size() == driver.size() &&
        SDL_strncasecmp(name.data(), driver.data(), name.size()) == 0)
      return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

void startVideo() {
  // The window surface only where the driver has one of its own (see presenter_factory.h):
  // SDL's stand-in on a renderer would be as large as the window's points, not its pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would hold the screensaver off from the start; the program asks for that only while
  // the board runs (see waitingFor).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Keep the compositor: it shows each finished frame whole, so nothing tears.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  prepareWindowSystems();
  {
    // Wayland's library says on stderr that it found no runtime folder before X11 is even
    // tried; the program's own line below is what a user should read.
    const QuietStderr quiet;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw DisplayUnavailable(
          i18n::format(_("no display to open a window on (%s)"), SDL_GetError()));
    }
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && showsNothing(driver) && !namedInEnvironment(driver)) {
    SDL_Quit();
    throw DisplayUnavailable(
        _("no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none that answers)"));
  }
}

int startScale(int scale) {
  if (scale >= 1) return scale;
  SDL_Rect usable{0, 0, PictureWidth, PictureHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
    usable = SDL_Rect{0, 0, PictureWidth, PictureHeight};
  // Leave room for the title bar, which the usable area does not count.
  constexpr int TitleBarAllowance = 40;
  return largestScale(usable.w, usable.h - TitleBarAllowance);
}

}  // namespace

SdlWindow::SdlWindow(int scale, bool fullscreen)
    : fullscreen_(fullscreen),
      title_(WindowTitle),
      // The board looks the same with the pause on, so the title says it.
      pausedTitle_(std::string(WindowTitle) + TitleDash + _("5-second pause")),
      // The board held by Pause, moving only by a key.
      heldTitle_(std::string(WindowTitle) + TitleDash + _("held")) {
  startVideo();
  scale = startScale(scale);
  // Sizes are in points; a scaled desktop gives the window more pixels than that, and the
  // picture is drawn into those pixels, as sharp as at scale 1.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  {
    // Wayland's graphics library says why it failed on stderr; the reason comes in the line below.
    const QuietStderr quiet;
    window_ = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               PictureWidth * scale, PictureHeight * scale, flags);
  }
  if (window_ == nullptr) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw DisplayUnavailable(i18n::format(_("cannot open a window (%s)"), reason.c_str()));
  }
  system_ = windowSystemFor(window_);
  SDL_SetWindowMinimumSize(window_, PictureWidth / 4, PictureHeight / 4);
  setWindowIcon(window_);
  SDL_StartTextInput();
  if (fullscreen) {
    // The place to come back to from full screen: the window as it would have opened.
    SDL_Rect bounds{0, 0, PictureWidth * scale, PictureHeight * scale};
    SDL_GetDisplayBounds(0, &bounds);
    windowed_ = SDL_Rect{bounds.x + (bounds.w - PictureWidth * scale) / 2,
                         bounds.y + (bounds.h - PictureHeight * scale) / 2, PictureWidth * scale,
                         PictureHeight * scale};
    placeWithoutWindowManager();
  }
}

SdlWindow::~SdlWindow() {
  system_.reset();
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlWindow::toggleFullscreen() {
  if (!fullscreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  placeWithoutWindowManager();
}

void SdlWindow::placeWithoutWindowManager() {
  SDL_Rect area = windowed_;
  if (fullscreen_) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayBounds(display, &area) != 0) return;
  }
  system_->placeWithoutManager(area.x, area.y, area.w, area.h);
}

void SdlWindow::setTitle(const char* title) {
  SDL_SetWindowTitle(window_, title);
  system_->setTitle(title);
}

void SdlWindow::waitingFor(runtime::KeyWait wait) {
  const char* title = wait == runtime::KeyWait::PausedBoardKeys ? pausedTitle_.c_str()
                      : wait == runtime::KeyWait::HeldBoardKeys ? heldTitle_.c_str()
                                                                : WindowTitle;
  if (title != title_) {
    title_ = title;
    applyTitle();
  }
  // The screensaver stays away only while the board changes by itself: a wait for a key or
  // through the pause shows a still picture.
  if (wait == runtime::KeyWait::BoardKeys) {
    SDL_DisableScreenSaver();
  } else if (!SDL_IsScreenSaverEnabled()) {
    SDL_EnableScreenSaver();
    system_->releaseScreenSaver();
  }
}

void SdlWindow::markRecording(bool on) {
  if (on == recording_) return;
  recording_ = on;
  applyTitle();
}

void SdlWindow::applyTitle() {
  if (noticeUntil_ != 0) return;  // the notice goes first; endNoticeIfDue comes back here
  if (!recording_) return setTitle(title_);
  // "Gra w życie — ● recording", or the pause's title with the mark after it.
  const std::string marked = std::string(title_) + TitleDash + "\xE2\x97\x8F " + _("recording");
  setTitle(marked.c_str());
}

void SdlWindow::showNotice(std::string_view line, int64_t micros) {
  const std::string shown = std::string(WindowTitle) + TitleDash + std::string(line);
  setTitle(shown.c_str());
  noticeUntil_ = steadyMicros() + micros;
}

void SdlWindow::endNoticeIfDue() {
  if (noticeUntil_ != 0 && steadyMicros() >= noticeUntil_) {
    noticeUntil_ = 0;
    applyTitle();
  }
}

}  // namespace devices
