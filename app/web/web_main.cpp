// Entry point of the browser build: the program itself on the web device. The page loads
// life.js, which calls main once; the waits inside yield to the browser.
#include "app/program.h"
#include "devices/web/web_device.h"
#include "runtime/runtime.h"

int main() {
  // Static: the device keeps a whole RGBA frame and must outlive main's unwinding while
  // the program sleeps.
  static devices::WebDevice device;
  static runtime::Runtime runtime(device);
  const int status = app::runProgram(runtime);
  device.announceEnd(status);
  return status;
}
