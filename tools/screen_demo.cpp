// life_screen_demo: the desktop device on its own, for looking at a window without the
// program: all 16 colours, text in both modes, rings that change every tick, typed key
// texts echoed, a beep on B, mode 7 on 7, mode 12 on 2, Esc to leave.
#include <cstdio>
#include <memory>
#include <string>

#include "app/options.h"
#include "devices/sdl/sdl_device.h"
#include "runtime/cp852.h"
#include "runtime/device.h"
#include "runtime/runtime.h"
#include "runtime/screen.h"

namespace {

void drawMode(runtime::Screen& s) {
  s.clearScreen();
  s.setTextColour(15);
  s.moveCursor(1, 1);
  s.printText(runtime::toCp852("Ekran próbny: klawisze, tony, tryby 12 (2) i 7 (7); Esc kończy"));
  for (int c = 0; c < 16; ++c)
    s.drawBox(8.0f + 16.0f * static_cast<float>(c), 40, 20.0f + 16.0f * static_cast<float>(c), 52,
              c);
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParsedOptions parsed = app::parseOptions(argc, argv);
  if (!parsed.ok || parsed.options.help) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(app::usageLine().size()),
                 app::usageLine().data());
    return parsed.ok ? 0 : 2;
  }
  try {
    devices::SdlDevice device(
        {parsed.options.scale, parsed.options.fullscreen, parsed.options.screenshotDir});
    auto runtime = std::make_unique<runtime::Runtime>(device);
    runtime::Screen& s = runtime->screen();
    drawMode(s);
    int tick = 0;
    char line[64];
    for (;;) {
      const runtime::KeyText key = runtime->pollKey();
      if (key.length == 1 && key.bytes[0] == 27) return 0;
      if (key == runtime::KeyText::character('b') || key == runtime::KeyText::character('B')) {
        runtime->playTone(1000, 1);
      } else if (key == runtime::KeyText::character('7')) {
        s.setScreenMode(7);
        drawMode(s);
      } else if (key == runtime::KeyText::character('2')) {
        s.setScreenMode(12);
        drawMode(s);
      }
      if (!key.empty()) {
        s.moveCursor(s.textRows() - 2, 1);
        if (key.length == 1) {
          std::snprintf(line, sizeof line, "klawisz %3d   ",
                        static_cast<unsigned char>(key.bytes[0]));
        } else {
          std::snprintf(line, sizeof line, "klawisz 0,%3d ",
                        static_cast<unsigned char>(key.bytes[1]));
        }
        s.printText(line);
      }
      // A row of rings that change colour with every tick.
      const int columns = s.width() / 5 - 2;
      const int x = 5 + 5 * (tick % columns);
      s.drawBox(static_cast<float>(x), 80, static_cast<float>(x + 3), 83,
                (tick / columns) % 2 == 0 ? 10 : 12);
      ++tick;
      runtime->idle();
    }
  } catch (const devices::DisplayUnavailable& fault) {
    std::fprintf(stderr, "life_screen_demo: %s\n", fault.what());
    return 1;
  } catch (const runtime::ProgramExit& exit) {
    return exit.status;
  }
}
