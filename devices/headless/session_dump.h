// The text record of a replayed session that its regression test compares: for every
// marked screen its mode, the rows that show something (characters and colours), the
// pixels per colour and a hash of all of them, and the tones started since the last mark.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "devices/headless/headless_device.h"
#include "runtime/screen.h"

namespace devices {

// The screen as text: one line for the mode and the pixel figures, then one per row that
// shows something: its colours and its characters, where {N} stands for N cells in a row
// that are no character (drawing). A row with drawing only shows its colours.
std::string describeScreen(const runtime::Screen& screen);

class SessionDump {
 public:
  // Adds the screen under the name, then the tones of `tones` not yet written: those
  // started since the last mark.
  void mark(const std::string& name, const runtime::Screen& screen,
            const std::vector<HeadlessDevice::Tone>& tones);
  // Adds how the session ended, then the tones not yet written.
  void finish(bool ended, int status, const std::vector<HeadlessDevice::Tone>& tones);
  const std::string& text() const { return text_; }

 private:
  void addTones(const std::vector<HeadlessDevice::Tone>& tones);

  std::string text_;
  size_t tonesWritten_ = 0;
};

}  // namespace devices
