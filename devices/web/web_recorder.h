// The page's recordings: its "record" control starts one and ends it, and the finished GIF
// is handed to the page to download. The same recording as the window's, written on the
// page's only thread into a file in the program's memory; nothing is taken while none runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "devices/gif_recording.h"
#include "runtime/screen.h"

namespace devices {

class WebRecorder {
 public:
  // What a recording may take of the page's memory before it ends by itself.
  static constexpr int64_t LimitBytes = int64_t{64} << 20;

  // The page's control was pressed: records `screen` as it stands from now, or ends the
  // recording that runs.
  void toggle(const runtime::Screen& screen, const std::array<runtime::Rgb, 16>& palette,
              int64_t nowMicros);
  bool active() const { return recording_ != nullptr && recording_->active(); }
  // The screen was shown at nowMicros: its changes are the next frame.
  void framePresented(const runtime::Screen& screen, int64_t nowMicros) {
    if (active()) take(screen, screen.dirty(), nowMicros);
  }
  // Ends a recording that runs (the program ends), handing over what it holds.
  void stop(int64_t nowMicros);

 private:
  void take(const runtime::Screen& screen, runtime::DirtyRect rect, int64_t nowMicros);

  // Made at the first recording, with every buffer it needs.
  std::unique_ptr<GifRecording> recording_;
};

}  // namespace devices
