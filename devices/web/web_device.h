// The browser device: shows the framebuffer on the page's canvas, takes the page's keys,
// reads the browser's clocks, sleeps by yielding to the browser and sounds WebAudio tones.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "devices/display_palette.h"
#include "devices/web/web_recorder.h"
#include "runtime/device.h"
#include "runtime/screen.h"

namespace devices {

// How the page hands over a key text: PackedCharacter + the character's code page 852 byte,
// or PackedScanCode + the scan code of a key without a character.
inline constexpr int PackedCharacter = 0x100;
inline constexpr int PackedScanCode = 0x200;

class WebDevice : public runtime::Device {
 public:
  void present(const runtime::Screen& screen) override;
  // The page's keys, then the files dropped on it or chosen with its "open pattern"
  // button (put into the program's file system); a page is never closed from inside.
  bool nextInput(runtime::InputEvent& event) override;
  int64_t nowMicros() override;
  int64_t microsSinceMidnight() override;
  // Gives the browser the processor until the deadline or the next key, so the page
  // never freezes while the program waits.
  void waitUntil(int64_t deadlineMicros) override;
  void startTone(int frequency, int64_t durationMicros) override;
  // The page opens the phone's keyboard for a line, makes a tap a key where any key will
  // do and offers its "open pattern" button while the board is shown.
  void waitingFor(runtime::KeyWait wait, const runtime::ShownBoard* board) override;
  // In the page's note line and its title for a few seconds, and on the console.
  void reportProblem(std::string_view line) override;
  void showNotice(std::string_view line) override;

  // Tells the page that the program has ended, so it can offer to start again; a recording
  // that runs is ended and handed over first.
  void announceEnd(int status);

  // The pattern a shared link carries (the page's #rle=), put into the program's file
  // system; its path, or empty when the page was opened without one.
  static std::string linkedPatternPath();

 private:
  // Converts the piece's pixels into rgba_ and notes it as rectangle `index` of sentRects_;
  // returns 1, or 0 for a piece off the screen.
  int convertPiece(const runtime::Screen& screen, runtime::DirtyRect rect, int index);
  // The page's palette setting; true when it changed since the last frame.
  bool takePaletteChoice();
  // The page asked for the board (to share it or save it) or the picture (to save it): it
  // gets the board's text or the screen's pixels and palette, as a screenshot saves them.
  void answerBoardRequest();
  // The page's "record" control, pressed since the last wait: starts or ends a recording.
  void answerRecordRequest();
  const runtime::ShownBoard* board_ = nullptr;
  // The canvas colours of the mode in force, one RGBA quadruple per pixel, row-major with
  // the screen's own width; kept whole so a dirty rectangle can be put straight from it.
  std::array<uint8_t, runtime::MaxScreenWidth * runtime::MaxScreenHeight * 4> rgba_{};
  // The changed pieces of the frame being drawn.
  std::array<runtime::DirtyRect, runtime::MaxDirtyRects> pieces_{};
  // Their rectangles as the page takes them: x0, y0, x1, y1 each.
  std::array<int, runtime::MaxDirtyRects * 4> sentRects_{};
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  const runtime::Screen* shown_ = nullptr;
  PaletteChoice paletteChoice_ = PaletteChoice::Standard;
  std::array<runtime::Rgb, 16> palette_ = runtime::DefaultPalette;
  WebRecorder recorder_;
};

}  // namespace devices
