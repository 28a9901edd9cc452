// Entry point of the browser build: the program itself on the web device. The page loads
// life.js, which calls main once; the waits inside yield to the browser.
#include "app/pattern_file.h"
#include "app/program.h"
#include "devices/web/web_device.h"
#include "i18n/translate.h"
#include "runtime/runtime.h"

int main() {
  // Static: the device keeps a whole RGBA frame and must outlive main's unwinding while
  // the program sleeps.
  static devices::WebDevice device;
  static runtime::Runtime runtime(device);
  // A shared link starts from its pattern after the help screen, as --pattern does; a
  // pattern refused is said in the page's note line and the program starts as ever.
  int status = 0;
  life::Pattern pattern;
  std::string error;
  const std::string linked = devices::WebDevice::linkedPatternPath();
  if (!linked.empty() && app::loadPatternFile(linked, pattern, error)) {
    status = app::runProgramFromPattern(runtime, pattern);
  } else {
    if (!linked.empty()) device.reportProblem(i18n::programLine(error));
    status = app::runProgram(runtime);
  }
  device.announceEnd(status);
  return status;
}
