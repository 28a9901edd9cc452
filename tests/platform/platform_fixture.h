// A Platform over a HeadlessDevice, for the platform tests.
#pragma once

#include <memory>

#include "platform/headless_device.h"
#include "platform/platform.h"

namespace platform {

struct HeadlessPlatform {
  HeadlessDevice device;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>(device);
  Screen& screen() { return platform->screen(); }
};

}  // namespace platform
