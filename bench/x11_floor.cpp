// life_x11_floor: the least any X client can cost at the board's pace, as a yardstick for
// the program's CPU a generation. It opens a 640 x 480 window, then for SECONDS wakes once
// a tick (18.2 times a second), writes one 12 x 12 piece into a shared-memory image and
// sends it, and sleeps in poll() on the connection until the next tick, as the program
// does. It prints nothing; bench/cpu_profile.sh reads its CPU and the server's.
//   life_x11_floor SECONDS
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || !XShmQueryExtension(display)) {
    std::fputs("life_x11_floor: no X display with shared memory\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 640, 480, 0, 0, 0);
  XMapWindow(display, window);
  XShmSegmentInfo segment{};
  const auto depth = static_cast<unsigned>(DefaultDepth(display, screen));
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, nullptr,
                                  &segment, 640, 480);
  if (image == nullptr || image->bits_per_pixel != 32) return 1;
  segment.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * 480, IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  XShmAttach(display, &segment);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  const GC gc = XCreateGC(display, window, 0, nullptr);

  using Clock = std::chrono::steady_clock;
  constexpr auto Tick = std::chrono::microseconds(54'925);
  const auto start = Clock::now();
  auto next = start;
  for (uint32_t frame = 0; Clock::now() - start < std::chrono::duration<double>(seconds); ++frame) {
    auto* pixels = reinterpret_cast<uint32_t*>(image->data);
    const int x = static_cast<int>(frame * 12 % 624),
              y = static_cast<int>(frame * 12 / 624 * 12 % 468);
    for (int row = 0; row < 12; ++row) {
      for (int column = 0; column < 12; ++column)
        pixels[(y + row) * (image->bytes_per_line / 4) + x + column] = frame;
    }
    XShmPutImage(display, window, gc, image, x, y, x, y, 12, 12, False);
    XFlush(display);
    next += Tick;
    // Asleep on the connection until the tick, as a program that also waits for keys is.
    for (;;) {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
      if (left <= 0) break;
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, static_cast<int>(left));
    }
  }
  XShmDetach(display, &segment);
  XCloseDisplay(display);
  return 0;
}
