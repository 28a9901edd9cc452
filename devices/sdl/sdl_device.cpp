// The SDL2 window device, put together from its rooms: the window, the picture, the tone,
// the input and the captures (screenshots, recordings); here only what goes to which room.
#include "devices/sdl/sdl_device.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "devices/sdl/sdl_capture.h"
#include "devices/sdl/sdl_input.h"
#include "devices/sdl/sdl_picture.h"
#include "devices/sdl/sdl_tone.h"
#include "devices/sdl/sdl_window.h"
#include "devices/sdl/steady_clock.h"
#include "i18n/translate.h"
#include "platform/process.h"

namespace devices {

// The rooms in the order they open; they close the other way round, the window (and SDL
// with it) last.
struct SdlDevice::State final : WindowKeys {
  // Members are built in declaration order, whatever the order here: input and capture keep
  // references to window and picture, so those two come first. Input also gets this half-built
  // object as its WindowKeys, which works because its constructor only stores the reference.
  explicit State(const SdlDeviceOptions& options)
      : window(options.scale, options.fullscreen),
        picture(window.sdl(), window.system(),
                displayPalette(runtime::DefaultPalette, options.palette), options.scale,
                options.sharpScaling),
        input(window, picture, *this),
        palette(options.palette),
        version(options.version),
        screenshotDir(options.screenshotDir),
        capture(window, picture, options.screenshotDir, options.recordFd, options.recordPath) {
    picture.setFullscreen(options.fullscreen);
  }

  void toggleFullscreen() override {
    window.toggleFullscreen();
    // The state is read back from the window after the toggle, so the picture keeps no guess of
    // its own.
    picture.setFullscreen(window.fullscreen());
    picture.paintWhole(true);
  }
  void takeScreenshot() override { capture.takeScreenshot(); }
  void toggleRecording() override { capture.toggleRecording(); }
  void togglePalette() override {
    palette =
        palette == PaletteChoice::Standard ? PaletteChoice::Deuteranopia : PaletteChoice::Standard;
    // Built from DefaultPalette each time, not from the colours on show, so repeated toggles do
    // not pile up.
    picture.setPalette(displayPalette(runtime::DefaultPalette, palette));
    picture.paintWhole(false);
  }
  bool recording() const override { return capture.recording(); }
  bool deuteranopia() const override { return palette == PaletteChoice::Deuteranopia; }
  std::vector<std::string> aboutLines() const override {
    return {i18n::format(_("Game of Life, version %s"), version.c_str()),
            _("Free software under the MIT licence."),
            i18n::format(_("Screenshots go to %s"), screenshotDir.c_str())};
  }
  void ownEvent(uint32_t type) override {
    // recorderEvent() is 0 until a type is registered, and SdlInput passes on only types from
    // SDL_USEREVENT up, so 0 never matches.
    if (type == capture.recorderEvent()) capture.takeRecorderNotices();
  }

  SdlWindow window;
  SdlPicture picture;
  SdlTone tone;
  // Its file chooser's thread pushes an SDL event when it ends, so input must be destroyed, and
  // the thread joined, before window.
  SdlInput input;
  PaletteChoice palette;
  std::string version;
  std::string screenshotDir;
  SdlCapture capture;
};

SdlDevice::SdlDevice(const SdlDeviceOptions& options) : state_(std::make_unique<State>(options)) {}

// Defined here because unique_ptr needs the complete State to delete it.
SdlDevice::~SdlDevice() = default;

void SdlDevice::present(const runtime::Screen& screen) {
  State& s = *state_;
  s.picture.show(screen);
  s.capture.framePresented(screen);
  // The audio opens after the first frame: finding no sound card can take a tenth of a second.
  s.tone.openOnce();
}

// After a quit this returns true on every call, so a caller draining input until false must stop
// at the quit event.
bool SdlDevice::nextInput(runtime::InputEvent& event) { return state_->input.next(event); }

int64_t SdlDevice::nowMicros() { return steadyMicros(); }

int64_t SdlDevice::microsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const std::tm local = platform::localTime(seconds);
  const int64_t micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
      1'000'000;
  // 01:02:03.000004 gives 3723 * 1'000'000 + 4 = 3'723'000'004, too big for 32 bits. Adding a
  // million before the second remainder keeps the fraction positive for times before 1970.
  return ((int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec) * 1'000'000 +
         (micros + 1'000'000) % 1'000'000;
}

void SdlDevice::waitUntil(int64_t deadlineMicros) {
  State& s = *state_;
  // Input ends the wait early and the result is dropped, so callers cannot take a return to mean
  // the deadline has come.
  if (s.tone.restBefore(deadlineMicros, s.input)) s.input.waitForInputUntil(deadlineMicros);
}

void SdlDevice::startTone(int frequency, int64_t durationMicros) {
  state_->tone.play(frequency, durationMicros);
}

void SdlDevice::waitingFor(runtime::KeyWait wait, const runtime::ShownBoard* board) {
  State& s = *state_;
  // Only the pointer is kept: the board must outlive its use, until the next call replaces it.
  s.capture.setBoard(board);
  s.input.setKeysByPlace(wait != runtime::KeyWait::Line);
  s.input.setWait(wait);
  s.window.waitingFor(wait);
}

void SdlDevice::reportProblem(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  // "life: no file" goes whole to stderr, but the title shows "no file".
  if (line.starts_with("life: ")) line.remove_prefix(6);
  constexpr int64_t ProblemTitleMicros = 4'000'000;
  state_->window.showNotice(line, ProblemTitleMicros);
}

void SdlDevice::showNotice(std::string_view line) {
  constexpr int64_t NoticeTitleMicros = 3'000'000;
  state_->window.showNotice(line, NoticeTitleMicros);
}

}  // namespace devices
