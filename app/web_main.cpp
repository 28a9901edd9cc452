// Entry point of the browser build: the program itself on the web device. The page loads
// life.js, which calls main once; the waits inside yield to the browser.
#include "app/program.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/web_device.h"

int main() {
  // Static: the device keeps a whole RGBA frame and must outlive main's unwinding while
  // the program sleeps.
  static platform::WebDevice device;
  static platform::Platform platform(device);
  int status = 0;
  try {
    status = app::runProgram(platform);
  } catch (const platform::ProgramExit& exit) {
    status = exit.status;
  }
  device.announceEnd(status);
  return status;
}
