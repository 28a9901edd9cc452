// The browser device: the page's script (devices/web/life_page.js) owns the canvas, the
// key queue and the audio context; this side converts the framebuffer and waits.
#include "devices/web/web_device.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

// clang-format off
EM_JS(void, lifePagePresent, (const uint8_t* rgba, int width, int height, const int* rects, int count), {
  Module.lifePage.present(HEAPU8, rgba, width, height, HEAP32, rects >> 2, count);
});
EM_JS(int, lifePageNextKey, (), { return Module.lifePage.nextKey(); });
// The pointer, the wheel and Pause, packed as the page's INPUT table says; -1 when none waits.
EM_JS(int, lifePageNextInput, (), { return Module.lifePage.nextInput(); });
EM_JS(double, lifePageMillisSinceMidnight, (), { return Module.lifePage.millisSinceMidnight(); });
EM_ASYNC_JS(void, lifePageSleep, (double millis), { await Module.lifePage.sleep(millis); });
EM_JS(void, lifePageTone, (int frequency, double millis), { Module.lifePage.tone(frequency, millis); });
EM_JS(void, lifePageEnded, (int status), { Module.lifePage.ended(status); });
EM_JS(void, lifePageWaitingFor, (const char* wait), { Module.lifePage.waitingFor(UTF8ToString(wait)); });
EM_JS(void, lifePageBoardShown, (int shown, int reloads, int held), {
  Module.lifePage.boardShown(shown !== 0, reloads !== 0, held !== 0);
});
// The oldest file the page took, written into the program's file system under its own
// name in a folder of its own (the working one, so messages name just the file). Returns
// the size of its name in UTF-8 with the terminating NUL, for lifePageFileName; 0 when none
// waits.
EM_JS(int, lifePageNextFile, (), {
  const file = Module.lifePage.nextFile();
  if (!file) return 0;
  try {
    if (FS.cwd() !== "/patterns") {
      FS.mkdir("/patterns");
      FS.chdir("/patterns");
    }
    if (Module.lifePage.lastFile) { try { FS.unlink(Module.lifePage.lastFile); } catch (e) {} }
    FS.writeFile(file.name, file.bytes);
  } catch (e) {
    const page = Module.lifePage;
    page.problem(page.format(page._("life: %s: cannot take it (%s)"), page.shown(file.name), e));
    return 0;
  }
  Module.lifePage.lastFile = file.name;
  return lengthBytesUTF8(file.name) + 1;
});
// The name of the file lifePageNextFile wrote, into a buffer of the size it gave.
EM_JS(void, lifePageFileName, (char* buffer, int size), {
  stringToUTF8(Module.lifePage.lastFile, buffer, size);
});
EM_JS(void, lifePageProblem, (const char* line, int length), {
  Module.lifePage.problem(UTF8ToString(line, length));
});
EM_JS(void, lifePageNotice, (const char* line, int length), {
  Module.lifePage.notice(UTF8ToString(line, length));
});
EM_JS(int, lifePagePalette, (), { return Module.lifePage.palette(); });
// 1 when the page's "record" control was pressed since the last ask.
EM_JS(int, lifePageRecordWanted, (), { return Module.lifePage.recordWanted() ? 1 : 0; });
// What the page asked for: 0 nothing, 1 the board's text, 2 the screen's picture.
EM_JS(int, lifePageBoardWanted, (), { return Module.lifePage.boardWanted(); });
EM_JS(void, lifePagePicture, (const uint8_t* pixels, int width, int height, const uint8_t* rgb), {
  Module.lifePage.picture(HEAPU8.slice(pixels, pixels + width * height), width, height, HEAPU8.slice(rgb, rgb + 48));
});
EM_JS(void, lifePageBoardText, (const char* text, int length), {
  Module.lifePage.boardText(length < 0 ? null : UTF8ToString(text, length));
});
// The pattern of a shared link, written as link.rle in the patterns' folder (the working
// one); 1, or 0 without one.
EM_JS(int, lifePageLinkedPattern, (), {
  const text = Module.lifePage.linkedPattern();
  if (text === null) return 0;
  try {
    FS.mkdir("/patterns");
  } catch (e) {}
  FS.chdir("/patterns");
  FS.writeFile("link.rle", text);
  return 1;
});
// clang-format on

namespace devices {

bool WebDevice::takePaletteChoice() {
  const PaletteChoice choice =
      lifePagePalette() == 1 ? PaletteChoice::Deuteranopia : PaletteChoice::Standard;
  if (choice == paletteChoice_) return false;
  paletteChoice_ = choice;
  palette_ = displayPalette(runtime::DefaultPalette, choice);
  return true;
}

void WebDevice::present(const runtime::Screen& screen) {
  shown_ = &screen;
  const int width = screen.width();
  const int height = screen.height();
  auto& pieces = pieces_;
  int count = screen.dirtyRects(pieces.data(), runtime::MaxDirtyRects);
  // A new mode resizes the canvas, which blanks it, and a new palette changes every
  // colour: the whole frame has to go again.
  if (takePaletteChoice() || width != shownWidth_ || height != shownHeight_) {
    pieces[0] = runtime::DirtyRect{0, 0, width, height};
    count = 1;
    shownWidth_ = width;
    shownHeight_ = height;
  }
  // Only the changed pieces are converted and drawn, all in one call to the page: a status
  // line and a few cells far apart would otherwise redraw most of the canvas each generation.
  int sent = 0;
  for (int i = 0; i < count; ++i)
    sent += convertPiece(screen, pieces[static_cast<size_t>(i)], sent);
  if (sent > 0) lifePagePresent(rgba_.data(), width, height, sentRects_.data(), sent);
  // Not even the clock is read while nothing records.
  if (recorder_.active()) recorder_.framePresented(screen, nowMicros());
}

int WebDevice::convertPiece(const runtime::Screen& screen, runtime::DirtyRect rect, int index) {
  const int width = screen.width();
  const int height = screen.height();
  rect.x0 = std::clamp(rect.x0, 0, width);
  rect.x1 = std::clamp(rect.x1, 0, width);
  rect.y0 = std::clamp(rect.y0, 0, height);
  rect.y1 = std::clamp(rect.y1, 0, height);
  if (rect.empty()) return 0;

  const auto& palette = palette_;
  const uint8_t* pixels = screen.pixels();
  for (int y = rect.y0; y < rect.y1; ++y) {
    const uint8_t* from = pixels + y * width + rect.x0;
    uint8_t* to = rgba_.data() + (y * width + rect.x0) * 4;
    for (int x = rect.x0; x < rect.x1; ++x, ++from, to += 4) {
      const runtime::Rgb colour = palette[*from & 15];
      to[0] = colour.r;
      to[1] = colour.g;
      to[2] = colour.b;
      to[3] = 255;
    }
  }
  int* out = &sentRects_[static_cast<size_t>(index) * 4];
  out[0] = rect.x0, out[1] = rect.y0, out[2] = rect.x1, out[3] = rect.y1;
  return 1;
}

namespace {

// The page's packing (life_page.js, INPUT): the kind in bits 0-2; for the pointer, on the
// picture in bit 3, x from bit 4 and y from bit 14; for the wheel, steps + 512 from bit 4.
runtime::InputEvent unpackInput(int packed) {
  using Kind = runtime::InputEvent::Kind;
  const int kind = packed & 7;
  if (kind == 4) return runtime::InputEvent::wheel(((packed >> 4) & 1023) - 512);
  if (kind == 5) return runtime::InputEvent::pause();
  const runtime::PointerPlace place =
      (packed & 8) != 0 ? runtime::PointerPlace::at((packed >> 4) & 1023, (packed >> 14) & 1023)
                        : runtime::PointerPlace::off();
  const Kind pointerKind = kind == 1   ? Kind::PointerPress
                           : kind == 3 ? Kind::PointerRelease
                                       : Kind::PointerMove;
  return runtime::InputEvent::pointer(pointerKind,
                                      pointerKind == Kind::PointerMove
                                          ? runtime::PointerButton::None
                                          : runtime::PointerButton::Left,
                                      place);
}

}  // namespace

bool WebDevice::nextInput(runtime::InputEvent& event) {
  // -1 when no key waits.
  const int packed = lifePageNextKey();
  if (packed >= 0) {
    const auto code = static_cast<uint8_t>(packed & 0xFF);
    event = runtime::InputEvent::ofKey((packed & PackedScanCode) != 0
                                           ? runtime::KeyText::scanCode(code)
                                           : runtime::KeyText::character(code));
    return true;
  }
  const int input = lifePageNextInput();
  if (input >= 0) {
    event = unpackInput(input);
    return true;
  }
  // A name of any length, whole: a name cut short here would open another file.
  const int size = lifePageNextFile();
  if (size == 0) return false;
  std::string path(static_cast<size_t>(size), '\0');
  lifePageFileName(path.data(), size);
  path.resize(static_cast<size_t>(size - 1));
  event = runtime::InputEvent::droppedFile(std::move(path));
  return true;
}

int64_t WebDevice::nowMicros() { return static_cast<int64_t>(emscripten_get_now() * 1000.0); }

int64_t WebDevice::microsSinceMidnight() {
  const auto micros = static_cast<int64_t>(lifePageMillisSinceMidnight() * 1000.0);
  return std::clamp<int64_t>(micros, 0, 86'399'999'999);
}

void WebDevice::waitUntil(int64_t deadlineMicros) {
  // Even a deadline already passed yields once, so painting and keys are never starved;
  // with none, the page sleeps without a timer until a key, a file or a palette choice.
  double millis = -1.0;
  if (deadlineMicros != runtime::NoDeadline) {
    const int64_t left = deadlineMicros - nowMicros();
    millis = left > 0 ? std::ceil(static_cast<double>(left) / 1000.0) : 0.0;
  }
  lifePageSleep(millis);
  answerBoardRequest();
  answerRecordRequest();
  // A palette chosen while the program waits shows at once, not with the next change.
  if (shown_ != nullptr && takePaletteChoice()) {
    if (convertPiece(*shown_, runtime::DirtyRect{0, 0, shown_->width(), shown_->height()}, 0) !=
        0) {
      lifePagePresent(rgba_.data(), shown_->width(), shown_->height(), sentRects_.data(), 1);
    }
  }
}

void WebDevice::startTone(int frequency, int64_t durationMicros) {
  lifePageTone(frequency, static_cast<double>(durationMicros) / 1000.0);
}

std::string WebDevice::linkedPatternPath() {
  const int size = lifePageLinkedPattern();
  return size == 0 ? std::string() : std::string("link.rle");
}

void WebDevice::answerBoardRequest() {
  const int wanted = lifePageBoardWanted();
  if (wanted == 0) return;
  if (wanted == 2) {
    // The screen as it stands at its own size, in the colours shown: a screenshot's picture.
    if (shown_ == nullptr) return;
    std::array<uint8_t, 48> rgb{};
    for (size_t i = 0; i < palette_.size(); ++i) {
      rgb[3 * i] = palette_[i].r;
      rgb[3 * i + 1] = palette_[i].g;
      rgb[3 * i + 2] = palette_[i].b;
    }
    lifePagePicture(shown_->pixels(), shown_->width(), shown_->height(), rgb.data());
    return;
  }
  if (board_ == nullptr) {
    lifePageBoardText(nullptr, -1);
    return;
  }
  const std::string text = board_->text();
  lifePageBoardText(text.data(), static_cast<int>(text.size()));
}

void WebDevice::waitingFor(runtime::KeyWait wait, const runtime::ShownBoard* board) {
  board_ = board;
  lifePageBoardShown(board != nullptr ? 1 : 0, board != nullptr && board->reloadsPattern() ? 1 : 0,
                     wait == runtime::KeyWait::HeldBoardKeys ? 1 : 0);
  switch (wait) {
    case runtime::KeyWait::AnyKey: lifePageWaitingFor("anyKey"); break;
    case runtime::KeyWait::Line: lifePageWaitingFor("line"); break;
    case runtime::KeyWait::BoardKeys:
    case runtime::KeyWait::PausedBoardKeys:
    case runtime::KeyWait::HeldBoardKeys: lifePageWaitingFor("boardKeys"); break;
  }
}

void WebDevice::reportProblem(std::string_view line) {
  lifePageProblem(line.data(), static_cast<int>(line.size()));
}

void WebDevice::showNotice(std::string_view line) {
  lifePageNotice(line.data(), static_cast<int>(line.size()));
}

void WebDevice::answerRecordRequest() {
  if (lifePageRecordWanted() == 0 || shown_ == nullptr) return;
  recorder_.toggle(*shown_, palette_, nowMicros());
}

void WebDevice::announceEnd(int status) {
  recorder_.stop(nowMicros());
  lifePageEnded(status);
}

}  // namespace devices
