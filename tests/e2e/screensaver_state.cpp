// life_screensaver: the X server's screensaver as the end-to-end test needs it.
//   life_screensaver timeout SECONDS   the server starts its screensaver after that long idle;
//                                      stays connected, as a desktop's settings daemon does
//                                      (a server left with no client resets its settings)
//   life_screensaver state             prints on (it is running), off or disabled
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "life_screensaver: no display\n");
    return 2;
  }
  int status = 2;
  if (argc == 3 && std::strcmp(argv[1], "timeout") == 0) {
    XSetScreenSaver(display, std::atoi(argv[2]), 0, DontPreferBlanking, AllowExposures);
    XSync(display, False);
    std::puts("set");
    std::fflush(stdout);
    for (;;) {
      XEvent event;
      XNextEvent(display, &event);  // never comes; ends when the server goes
    }
  } else if (argc == 2 && std::strcmp(argv[1], "state") == 0) {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (info != nullptr && XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) != 0) {
      std::puts(info->state == ScreenSaverOn    ? "on"
                : info->state == ScreenSaverOff ? "off"
                                                : "disabled");
      status = 0;
    }
    XFree(info);
  }
  XCloseDisplay(display);
  return status;
}
