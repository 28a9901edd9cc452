// A Runtime over a HeadlessDevice, for the tests of the runtime and above.
#pragma once

#include <memory>

#include "devices/headless/headless_device.h"
#include "runtime/runtime.h"

namespace runtime {

struct HeadlessRuntime {
  devices::HeadlessDevice device;
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(device);
  Screen& screen() { return runtime->screen(); }
};

}  // namespace runtime
