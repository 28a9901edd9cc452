// Standard descriptors: /dev/null in place of a closed one, so a line meant for stderr can
// never land in the display's socket (and stall the program there) or in a screenshot.
#include "app/desktop/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace devices {

void openStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open gives the lowest free number, which is this one: the lower ones are open.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) close(null);
  }
}

}  // namespace devices
