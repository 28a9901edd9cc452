// life_first_frame: times a program's start-up in X. Starts the command, then polls every
// millisecond for its window ("Gra w..." on the root) to be mapped and to show a pixel that
// is not black; prints both times in ms from just before the start, then stops the program.
//   life_first_frame COMMAND [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A viewable top-level window whose name starts with "Gra w", or 0.
Window findWindow(Display* display) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) return 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (std::strncmp(name, "Gra w", 5) == 0 &&
          XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool showsSomething(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool lit = false;
  for (int y = 0; y < image->height && !lit; ++y) {
    for (int x = 0; x < image->width && !lit; ++x) lit = XGetPixel(image, x, y) != 0;
  }
  XDestroyImage(image);
  return lit;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: life_first_frame COMMAND [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "life_first_frame: no display\n");
    return 2;
  }
  // Errors from a window that goes away between the query and the read are not ours.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double mapped = -1, drawn = -1;
  Window window = 0;
  while (drawn < 0 && msSince(start) < 10000) {
    if (window == 0 && (window = findWindow(display)) != 0) mapped = msSince(start);
    if (window != 0 && showsSomething(display, window)) drawn = msSince(start);
    if (drawn < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) break;
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (drawn < 0) {
    std::fprintf(stderr, "life_first_frame: no drawn window within 10 s\n");
    return 1;
  }
  std::printf("%.1f %.1f\n", mapped, drawn);
  return 0;
}
