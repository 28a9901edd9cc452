// The SDL2 window device. The picture goes through the window surface (X shared-memory
// images on X11) with our own nearest-neighbour scaling of the changed pieces only: a
// renderer would cost a core's tenth and 100 MB on a software GL for 18 small frames a
// second. On Wayland our own shared-memory buffers take the surface's place, and only where
// a compositor offers none does a renderer's texture.
#include "devices/sdl/sdl_device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "devices/app_icon.h"
#include "devices/frame_scaler.h"
#include "devices/gif_recorder.h"
#include "devices/screenshot.h"
#include "devices/sdl/quiet_stderr.h"
#include "devices/sdl/sdl_keys.h"
#include "devices/sdl/sdl_tone.h"
#include "devices/sdl/wayland_guard.h"
#include "devices/sdl/window_canvas.h"
#include "devices/sdl/x11_guard.h"
#include "devices/sdl/x11_window.h"
#include "runtime/key_queue.h"
#include "runtime/screen.h"

namespace devices {

struct SdlDevice::State {
  SdlDeviceOptions options;
  SDL_Window* window = nullptr;
  SdlTone tone;
  SdlKeyTranslator translator;
  FrameScaler scaler;
  WindowCanvas canvas;  // closed before the window goes

  // Input taken from the window and not yet handed on.
  runtime::InputRing<runtime::InputEvent, 64> inputs;

  // Once the window is closed or lost every poll says so, with the status to end with.
  bool quit = false;
  int quitStatus = 0;
  bool fullscreen = false;
  // The picture must be laid out again and painted whole (new size, new mode, first frame).
  bool stale = true;
  const runtime::Screen* shown = nullptr;
  int shownWidth = 0, shownHeight = 0;
  int surfaceWidth = 0, surfaceHeight = 0;
  bool audioOpened = false;
  int64_t toneQuietAt = 0;  // steadyMicros() when the last tone has left the output
  std::array<runtime::Rgb, 16> palette{};
  const runtime::ShownBoard* board = nullptr;  // set while the board screen is shown
  // A problem or a saved screenshot shown in the title bar until then (nowMicros), 0 when
  // none is; the title then goes back to the one for what the program waits for.
  int64_t problemTitleUntil = 0;
  const char* title = nullptr;  // WindowTitle, or PausedTitle while the pause is on
  // The changed pieces of the frame being sent, and their window rectangles.
  std::array<runtime::DirtyRect, runtime::MaxDirtyRects> pieces{};
  std::array<SDL_Rect, runtime::MaxDirtyRects> sentRects{};
  // Made at the first recording; its thread wakes the window with an event of this type.
  std::unique_ptr<GifRecorder> recorder;
  Uint32 recorderEvent = 0;
  bool recordingTitle = false;  // the title says that a recording runs

  // A full ring drops the newest, as the old keyboard buffer did.
  void pushInput(runtime::InputEvent event) { inputs.push(std::move(event)); }
  void pushKey(const runtime::KeyText& key) { pushInput(runtime::InputEvent::ofKey(key)); }
  // The pointer at window point (x, y), in the screen's pixels.
  runtime::PointerPlace pointerPlace(int x, int y) const;
  void pushPointer(runtime::InputEvent::Kind kind, uint8_t sdlButton, int x, int y);
  bool inputWaiting() const { return !inputs.empty() || quit; }

  void pumpEvents();
  // Handles events until a key is waiting, the device is to quit, or the deadline
  // (runtime::NoDeadline: none) has come.
  void waitForEvents(int64_t deadlineMicros);
  void handle(const SDL_Event& event);
  void toggleFullscreen();
  void takeScreenshot();
  void toggleRecording();
  void startRecording(int fd, const std::string& path);
  // What the recorder's thread has to say, said here, where the title can change.
  void takeRecorderNotices();
  void applyTitle();
  void openAudio();
  void paint(bool whole);
  void restoreTitle();
  // The title bar says `line` (after the program's name) for a few seconds.
  void showInTitle(std::string_view line, int64_t micros);
};

namespace {

constexpr const char* WindowTitle =
    "Gra w \xC5\xBC"
    "ycie";
// "Gra w życie — zwłoka 5 s": the board looks the same with the pause on, so the title says it.
constexpr const char* PausedTitle =
    "Gra w \xC5\xBC"
    "ycie \xE2\x80\x94 zw\xC5\x82oka 5 s";
// " — ● nagrywanie", after the title while a recording runs.
constexpr const char* RecordingMark = " \xE2\x80\x94 \xE2\x97\x8F nagrywanie";
constexpr int64_t ScreenshotTitleMicros = 3'000'000;
constexpr int64_t ProblemTitleMicros = 4'000'000;

int64_t steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::array<uint32_t, 16> mapColours(const SDL_PixelFormat* format,
                                    const std::array<runtime::Rgb, 16>& palette) {
  std::array<uint32_t, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const runtime::Rgb& c = palette[i];
    colours[i] = SDL_MapRGB(format, c.r, c.g, c.b);
  }
  return colours;
}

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

void setTitle(SDL_Window* window, const char* title) {
  SDL_SetWindowTitle(window, title);
  // SDL converts an X11 title through the C locale, which leaves out ł and the dash.
  setX11Utf8Title(window, title);
}

void startVideo() {
  {
    // Wayland's library says on stderr that it found no runtime folder before X11 is even
    // tried; the program's own line below is what a user should read.
    const QuietStderr quiet;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw DisplayUnavailable(std::string("no display to open a window on (") + SDL_GetError() +
                               ")");
    }
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && showsNothing(driver) && !namedInEnvironment(driver)) {
    SDL_Quit();
    throw DisplayUnavailable(
        "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none that answers)");
  }
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) guardX11Errors();
}

}  // namespace

SdlDevice::SdlDevice(const SdlDeviceOptions& options) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.options = options;
  s.palette = displayPalette(runtime::DefaultPalette, options.palette);
  // The window surface only where the driver has one of its own (see window_canvas.h):
  // SDL's stand-in on a renderer would be as large as the window's points, not its pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would hold the screensaver off from the start; the program asks for that only while
  // the board runs (see waitingFor).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Keep the compositor: it shows each finished frame whole, so nothing tears.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  startVideo();

  int scale = options.scale;
  if (scale < 1) {
    SDL_Rect usable{0, 0, PictureWidth, PictureHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
      usable = SDL_Rect{0, 0, PictureWidth, PictureHeight};
    // Leave room for the title bar, which the usable area does not count.
    constexpr int TitleBarAllowance = 40;
    scale = largestScale(usable.w, usable.h - TitleBarAllowance);
  }
  // Sizes are in points; a scaled desktop gives the window more pixels than that, and the
  // picture is drawn into those pixels, as sharp as at scale 1.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.fullscreen = options.fullscreen;
  {
    // Wayland's graphics library says why it failed on stderr; the reason comes in the line below.
    const QuietStderr quiet;
    s.window = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                PictureWidth * scale, PictureHeight * scale, flags);
  }
  if (s.window == nullptr) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw DisplayUnavailable("cannot open a window (" + reason + ")");
  }
  SDL_SetWindowMinimumSize(s.window, PictureWidth / 4, PictureHeight / 4);
  if (std::string reason; !s.canvas.open(s.window, reason)) {
    // A window that can show nothing would run blank; better to say so and stop.
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_Quit();
    throw DisplayUnavailable(std::string("cannot show a picture in a window on ") +
                             SDL_GetCurrentVideoDriver() + " (" + reason + ")");
  }
  setWindowIcon(s.window);
  SDL_StartTextInput();
  s.title = WindowTitle;
  s.recorderEvent = SDL_RegisterEvents(1);
  // The audio opens after the first frame: finding no sound card can take a tenth of a second.
}

void SdlDevice::State::openAudio() {
  audioOpened = true;
  std::string reason;
  if (!tone.open(reason))
    std::fprintf(stderr, "life: no audio device (%s); running without sound\n", reason.c_str());
}

SdlDevice::~SdlDevice() {
  State& s = *state_;
  if (s.recorder != nullptr) {
    // The last frame lasts until now; the file is finished before the program ends.
    s.recorder->stop(steadyMicros());
    s.recorder->waitUntilWritten();
    s.takeRecorderNotices();
    s.recorder.reset();
  }
  s.canvas.close();
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  state_.reset();  // closes the audio before SDL goes
  SDL_Quit();
}

void SdlDevice::State::paint(bool whole) {
  if (shown == nullptr) return;
  WindowCanvas::Frame frame;
  if (!canvas.begin(frame)) return;
  // A resize whose event is still queued has already given the window new pixels.
  if (stale || shown->width() != shownWidth || shown->height() != shownHeight ||
      frame.width != surfaceWidth || frame.height != surfaceHeight) {
    stale = false;
    whole = true;
    shownWidth = shown->width();
    shownHeight = shown->height();
    surfaceWidth = frame.width;
    surfaceHeight = frame.height;
    // A fixed scale counts in the desktop's points, like the window's size.
    const int fixedScale = fullscreen ? 0 : options.scale * canvas.density();
    scaler.configure(shownWidth, shownHeight, fitPicture(frame.width, frame.height, fixedScale),
                     frame.width, frame.height);
  }
  const auto colours = mapColours(frame.format, palette);
  // Only the changed pieces are converted and sent: a status line and a few cells far
  // apart would otherwise send most of the picture each generation.
  int count = 1;
  if (whole) {
    pieces[0] = runtime::DirtyRect{0, 0, shownWidth, shownHeight};
  } else {
    count = shown->dirtyRects(pieces.data(), runtime::MaxDirtyRects);
  }
  if (whole) {
    // Black bars round the picture.
    const uint32_t black = SDL_MapRGB(frame.format, 0, 0, 0);
    for (int y = 0; y < frame.height; ++y) {
      std::fill_n(frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch, frame.width, black);
    }
  }
  int sent = 0;
  for (int i = 0; i < count; ++i) {
    const PictureRect done = scaler.convert(shown->pixels(), pieces[static_cast<size_t>(i)],
                                            colours, frame.pixels, frame.pitch);
    if (!done.empty())
      sentRects[static_cast<size_t>(sent++)] = SDL_Rect{done.x, done.y, done.w, done.h};
  }
  canvas.end(sentRects.data(), sent, whole);
}

void SdlDevice::present(const runtime::Screen& screen) {
  State& s = *state_;
  s.shown = &screen;
  s.paint(false);
  if (s.options.recordFd >= 0) {
    s.startRecording(s.options.recordFd, s.options.recordPath);
    s.options.recordFd = -1;
  } else if (s.recorder != nullptr) {
    s.recorder->addFrame(screen, steadyMicros());
  }
  if (!s.audioOpened) s.openAudio();
}

void SdlDevice::State::toggleFullscreen() {
  fullscreen = !fullscreen;
  SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  stale = true;
  paint(true);
}

void SdlDevice::State::takeScreenshot() {
  if (shown == nullptr) return;
  std::string path, error;
  // On the board the board goes beside the picture as text; the picture is in the colours
  // the window shows.
  const std::string text = board != nullptr ? board->text() : std::string();
  if (!saveScreenshot(*shown, palette, options.screenshotDir, board != nullptr ? &text : nullptr,
                      path, error)) {
    std::fprintf(stderr, "life: %s\n", error.c_str());
    return;
  }
  // Where it went: on stdout, and for a moment in the title bar.
  std::printf("life: screenshot saved as %s\n", path.c_str());
  std::fflush(stdout);
  showInTitle("saved " + path, ScreenshotTitleMicros);
}

void SdlDevice::State::startRecording(int fd, const std::string& path) {
  if (recorder == nullptr) {
    recorder = std::make_unique<GifRecorder>([type = recorderEvent] {
      SDL_Event event{};
      event.type = type;
      SDL_PushEvent(&event);
    });
  }
  if (!recorder->start(*shown, palette, steadyMicros(), options.screenshotDir, fd, path)) {
    std::fputs("life: the last recording is still being written\n", stderr);
    return;
  }
  recordingTitle = true;
  applyTitle();
}

void SdlDevice::State::toggleRecording() {
  if (shown == nullptr) return;
  if (recorder != nullptr && recorder->recording()) {
    recorder->stop(steadyMicros());
    recordingTitle = false;
    applyTitle();
    return;
  }
  startRecording(-1, std::string());
}

void SdlDevice::State::takeRecorderNotices() {
  if (recorder == nullptr) return;
  for (GifRecorder::Notice notice; recorder->nextNotice(notice);) {
    if (notice.kind == GifRecorder::Notice::Kind::Failed) {
      std::fprintf(stderr, "life: %s\n", notice.line.c_str());
      recordingTitle = false;
      showInTitle(notice.line, ProblemTitleMicros);
      continue;
    }
    // Where it goes and where it went, on stdout as a screenshot is said.
    std::printf("life: %s\n", notice.line.c_str());
    std::fflush(stdout);
    if (notice.kind == GifRecorder::Notice::Kind::Saved) {
      recordingTitle = false;
      showInTitle("saved " + notice.path, ScreenshotTitleMicros);
    }
  }
}

void SdlDevice::State::applyTitle() {
  if (problemTitleUntil != 0) return;  // the line shown goes first; restoreTitle comes back here
  if (!recordingTitle) return setTitle(window, title);
  const std::string marked = std::string(title) + RecordingMark;
  setTitle(window, marked.c_str());
}

runtime::PointerPlace SdlDevice::State::pointerPlace(int x, int y) const {
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
  if (pointsWide <= 0 || pointsHigh <= 0 || stale) return runtime::PointerPlace::off();
  // Events come in the window's points, the picture is laid out in its real pixels.
  const auto toPixels = [](int point, int points, int pixels) {
    return static_cast<int>(int64_t{point} * pixels / points);
  };
  return scaler.placeOf(toPixels(x, pointsWide, surfaceWidth),
                        toPixels(y, pointsHigh, surfaceHeight));
}

void SdlDevice::State::pushPointer(runtime::InputEvent::Kind kind, uint8_t sdlButton, int x,
                                   int y) {
  using Kind = runtime::InputEvent::Kind;
  runtime::PointerButton button = runtime::PointerButton::None;
  if (kind != Kind::PointerMove) {
    if (sdlButton == SDL_BUTTON_LEFT) {
      button = runtime::PointerButton::Left;
    } else if (sdlButton == SDL_BUTTON_RIGHT) {
      button = runtime::PointerButton::Right;
    } else {
      return;  // the middle and side buttons mean nothing here
    }
  }
  const runtime::InputEvent event = runtime::InputEvent::pointer(kind, button, pointerPlace(x, y));
  // Moves come many a frame: only where the pointer got to counts.
  if (kind == Kind::PointerMove && !inputs.empty() && inputs.back().kind == Kind::PointerMove) {
    inputs.back() = event;
    return;
  }
  pushInput(event);
}

void SdlDevice::State::restoreTitle() {
  if (problemTitleUntil != 0 && steadyMicros() >= problemTitleUntil) {
    problemTitleUntil = 0;
    applyTitle();
  }
}

void SdlDevice::State::showInTitle(std::string_view line, int64_t micros) {
  // An ASCII dash: SDL leaves the window manager's UTF-8 title alone when the C locale
  // cannot convert a character of it.
  const std::string shownTitle = std::string(WindowTitle) + " - " + std::string(line);
  setTitle(window, shownTitle.c_str());
  problemTitleUntil = steadyMicros() + micros;
}

void SdlDevice::State::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // SDL asks to quit when the compositor has gone, too: that is no user's choice.
      quit = true;
      quitStatus = 0;
      if (waylandConnectionLost(window)) {
        std::fputs("life: the display went away (the Wayland compositor closed the connection)\n",
                   stderr);
        quitStatus = 1;
      }
      break;
    case SDL_DROPFILE:
      if (event.drop.file != nullptr) {
        pushInput(runtime::InputEvent::droppedFile(event.drop.file));
        SDL_free(event.drop.file);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pushPointer(event.type == SDL_MOUSEBUTTONDOWN ? runtime::InputEvent::Kind::PointerPress
                                                    : runtime::InputEvent::Kind::PointerRelease,
                  event.button.button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      pushPointer(runtime::InputEvent::Kind::PointerMove, 0, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEWHEEL: {
      const int steps =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (steps != 0) pushInput(runtime::InputEvent::wheel(steps));
      break;
    }
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      // The window's own keys never reach the program.
      if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT) != 0) {
        if (event.key.repeat == 0) toggleFullscreen();
        break;
      }
      if (k.sym == SDLK_PRINTSCREEN) {
        if (event.key.repeat == 0) {
          if ((k.mod & KMOD_SHIFT) != 0) {
            toggleRecording();
          } else {
            takeScreenshot();
          }
        }
        break;
      }
      // Pause has no key text: it comes as an event of its own.
      if (k.sym == SDLK_PAUSE) {
        if (event.key.repeat == 0) pushInput(runtime::InputEvent::pause());
        break;
      }
      runtime::KeyText key;
      if (translator.keyDown(k.sym, k.mod, key, k.scancode)) pushKey(key);
      break;
    }
    case SDL_TEXTINPUT: {
      std::array<runtime::KeyText, SDL_TEXTINPUTEVENT_TEXT_SIZE> typed{};
      const int count =
          translator.textInput(event.text.text, typed.data(), static_cast<int>(typed.size()));
      for (int i = 0; i < count; ++i) pushKey(typed[static_cast<size_t>(i)]);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          stale = true;
          paint(true);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: paint(true); break;
        default: break;
      }
      break;
    default:
      if (recorderEvent != 0 && recorderEvent != static_cast<Uint32>(-1) &&
          event.type == recorderEvent)
        takeRecorderNotices();
      break;
  }
}

void SdlDevice::State::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  restoreTitle();
}

bool SdlDevice::nextInput(runtime::InputEvent& event) {
  State& s = *state_;
  if (s.inputs.empty() && !s.quit) s.pumpEvents();
  if (s.inputs.pop(event)) return true;
  if (!s.quit) return false;
  event = runtime::InputEvent::quit(s.quitStatus);
  return true;
}

int64_t SdlDevice::nowMicros() { return steadyMicros(); }

int64_t SdlDevice::microsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int64_t micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
      1'000'000;
  return ((int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec) * 1'000'000 +
         (micros + 1'000'000) % 1'000'000;
}

void SdlDevice::State::waitForEvents(int64_t deadlineMicros) {
  // No pump first: events that came since the last poll end the wait below at once. A
  // dropped file or the pointer ends it as a key does.
  while (!inputWaiting()) {
    // A problem shown in the title goes at its time, even in a wait for a key alone.
    const int64_t until =
        problemTitleUntil != 0 ? std::min(deadlineMicros, problemTitleUntil) : deadlineMicros;
    SDL_Event event;
    int got = 0;
    if (until == runtime::NoDeadline) {
      got = SDL_WaitEvent(&event);
    } else {
      const int64_t left = until - steadyMicros();
      if (left <= 0) {
        restoreTitle();
        if (until == deadlineMicros) return;
        continue;
      }
      // Whole milliseconds, rounded up, so the wait never ends just before its deadline.
      const int ms = static_cast<int>(std::min<int64_t>((left + 999) / 1000, 1'000'000'000));
      got = SDL_WaitEventTimeout(&event, ms);
    }
    if (got != 0) {
      handle(event);
      pumpEvents();
    }
  }
}

void SdlDevice::waitUntil(int64_t deadlineMicros) {
  State& s = *state_;
  // A long wait (a key alone, the 5-second pause) first lets a tone that still sounds play
  // out, then closes the audio output: its thread would otherwise wake 47 times a second to
  // play silence. The next tone opens it again within a millisecond.
  constexpr int64_t LongWait = 1'000'000;
  if (!s.tone.resting() && deadlineMicros - steadyMicros() > LongWait) {
    if (s.toneQuietAt > steadyMicros()) s.waitForEvents(std::min(s.toneQuietAt, deadlineMicros));
    if (s.inputWaiting()) return;
    if (steadyMicros() >= s.toneQuietAt) s.tone.rest();
  }
  s.waitForEvents(deadlineMicros);
}

void SdlDevice::startTone(int frequency, int64_t durationMicros) {
  State& s = *state_;
  if (!s.audioOpened) s.openAudio();
  s.tone.start(frequency, durationMicros);
  // The output plays about one buffer behind: the tone is out a little after it ends.
  constexpr int64_t OutputLag = 60'000;
  s.toneQuietAt = steadyMicros() + durationMicros + OutputLag;
}

void SdlDevice::reportProblem(std::string_view line) {
  State& s = *state_;
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  std::string_view said = line;
  if (said.starts_with("life: ")) said.remove_prefix(6);
  s.showInTitle(said, ProblemTitleMicros);
}

void SdlDevice::waitingFor(runtime::KeyWait wait, const runtime::ShownBoard* board) {
  State& s = *state_;
  s.board = board;
  // Commands go by the keys' places, whatever the layout; a line takes letters as typed.
  s.translator.setKeysByPlace(wait != runtime::KeyWait::Line);
  const char* title = wait == runtime::KeyWait::PausedBoardKeys ? PausedTitle : WindowTitle;
  if (title != s.title) {
    s.title = title;
    s.applyTitle();
  }
  // The screensaver stays away only while the board changes by itself: a wait for a key or
  // through the pause shows a still picture.
  if (wait == runtime::KeyWait::BoardKeys) {
    SDL_DisableScreenSaver();
  } else if (!SDL_IsScreenSaverEnabled()) {
    SDL_EnableScreenSaver();
    releaseX11ScreenSaver(s.window);
  }
}

}  // namespace devices
