// The desktop device: an SDL2 window showing the screen scaled into a 4:3 picture, keys as
// key texts, the local clock, waits that sleep, square-wave tones, full screen,
// screenshots, GIF recordings and dropped files. No SDL type shows here; only the program's entry
// point creates it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "devices/display_palette.h"
#include "runtime/device.h"

namespace devices {

struct SdlDeviceOptions {
  int scale = 0;  // whole-number scale of 640 x 480; 0: the largest that fits the desktop
  bool fullscreen = false;
  std::string screenshotDir = ".";
  PaletteChoice palette = PaletteChoice::Standard;
  // Open for a recording from the first frame (the device takes it), or -1.
  int recordFd = -1;
  // Full screen and a resized window filled with sharp scaling; false: whole multiples only.
  bool sharpScaling = true;
  std::string recordPath{};
  std::string version = "unknown";  // shown on the menu's page about the program
};

// No display to open a window on; what() is one line for the user.
class DisplayUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlDevice final : public runtime::Device {
 public:
  // Opens the window (throws DisplayUnavailable) and the audio (without it the program
  // runs silently after one line on stderr).
  explicit SdlDevice(const SdlDeviceOptions& options);
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  void present(const runtime::Screen& screen) override;
  bool nextInput(runtime::InputEvent& event) override;
  int64_t nowMicros() override;
  int64_t microsSinceMidnight() override;
  void waitUntil(int64_t deadlineMicros) override;
  void startTone(int frequency, int64_t durationMicros) override;
  void waitingFor(runtime::KeyWait wait, const runtime::ShownBoard* board) override;
  void reportProblem(std::string_view line) override;
  void showNotice(std::string_view line) override;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace devices
