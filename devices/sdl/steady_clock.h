// The monotonic clock every room of the window device reads, in microseconds.
#pragma once

#include <chrono>
#include <cstdint>

namespace devices {

inline int64_t steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace devices
