// Counts every allocation of the test binary, so a test can show that a stretch of the
// running program allocated nothing. Global operator new is replaced in this binary only.
#pragma once

#include <cstdint>

namespace reliability {

// Calls of any operator new since the binary started.
int64_t allocationCount();

}  // namespace reliability
