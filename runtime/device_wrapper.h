// A Device that hands every call to another one, for devices that change one thing about
// a device (look at the program before each wait, feed a script, check each frame): they
// derive from it and override only that call.
#pragma once

#include <cstdint>

#include "runtime/device.h"

namespace runtime {

class DeviceWrapper : public Device {
 public:
  explicit DeviceWrapper(Device& target) : target_(target) {}

  Device& target() const { return target_; }

  void present(const Screen& screen) override { target_.present(screen); }
  bool nextInput(InputEvent& event) override { return target_.nextInput(event); }
  int64_t nowMicros() override { return target_.nowMicros(); }
  int64_t microsSinceMidnight() override { return target_.microsSinceMidnight(); }
  void waitUntil(int64_t deadlineMicros) override { target_.waitUntil(deadlineMicros); }
  void startTone(int frequency, int64_t durationMicros) override {
    target_.startTone(frequency, durationMicros);
  }
  void waitingFor(KeyWait wait, const ShownBoard* board) override {
    target_.waitingFor(wait, board);
  }
  void reportProblem(std::string_view line) override { target_.reportProblem(line); }
  void showNotice(std::string_view line) override { target_.showNotice(line); }

 private:
  Device& target_;
};

}  // namespace runtime
