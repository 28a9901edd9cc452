// Time units for tests that run the program on the virtual clock.
#pragma once

#include <cstdint>

#include "runtime/game_clock.h"

namespace support {

inline constexpr int64_t Millisecond = 1'000;
inline constexpr int64_t Second = 1'000'000;
// The longest a timer tick lasts on the microsecond clock: 65536 / 1193180 s is 54 925.4 us,
// so ticks start 54 925 or 54 926 us apart.
inline constexpr int64_t Tick = runtime::tickStartMicros(1);
static_assert(Tick == 54'926);

}  // namespace support
