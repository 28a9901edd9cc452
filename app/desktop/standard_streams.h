// Descriptors 0 to 2 made safe before anything else is opened: a program started with
// one of them closed would otherwise hand that number to its display connection or a file.
#pragma once

namespace devices {

// Opens /dev/null on each of 0, 1 and 2 that is closed. Call first thing in main.
void openStandardStreams();

}  // namespace devices
