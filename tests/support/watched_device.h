// The headless device with a look at the program each time it starts to wait: the moment
// the screen has settled, when a person at the keyboard would act.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "devices/headless/headless_device.h"
#include "runtime/device_wrapper.h"

namespace support {

class WatchedDevice final : public runtime::DeviceWrapper {
 public:
  explicit WatchedDevice(devices::HeadlessDevice& headless)
      : DeviceWrapper(headless), inner(headless) {}

  devices::HeadlessDevice& inner;
  std::function<void()> beforeWait;
  std::vector<runtime::KeyWait> waitsTold;  // every waitingFor, in order
  std::vector<bool> reloadsTold;            // and whether the board told of reloads a pattern

  void waitingFor(runtime::KeyWait wait, const runtime::ShownBoard* board) override {
    waitsTold.push_back(wait);
    reloadsTold.push_back(board != nullptr && board->reloadsPattern());
    DeviceWrapper::waitingFor(wait, board);
  }

  void waitUntil(int64_t deadlineMicros) override {
    if (beforeWait) beforeWait();
    DeviceWrapper::waitUntil(deadlineMicros);
  }
};

}  // namespace support
