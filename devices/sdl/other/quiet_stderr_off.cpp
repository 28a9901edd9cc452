// Off X11 and Wayland (Windows) no library under SDL talks on stderr, and the POSIX way of
// quieting it is not there: the quiet is a no-op.
#include "devices/sdl/quiet_stderr.h"

namespace devices {

QuietStderr::QuietStderr() : saved_(-1) {}
QuietStderr::~QuietStderr() = default;

}  // namespace devices
