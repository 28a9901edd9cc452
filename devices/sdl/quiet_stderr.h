// Keeps the libraries under SDL from printing on stderr for a moment: their complaints
// (no sound card, no Wayland runtime folder) are for developers; the program says in one
// line of its own what a user needs to know.
#pragma once

namespace devices {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace devices
