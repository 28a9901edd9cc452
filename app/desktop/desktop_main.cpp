// The desktop program: reads the few options, opens the SDL window device and runs the
// program on it. Closing the window or a stop signal ends it at once with status 0.
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/catalogue_folder.h"
#include "app/options.h"
#include "app/pattern_file.h"
#include "app/program.h"
#include "devices/screenshot_folder.h"
#include "devices/sdl/sdl_device.h"
#include "i18n/translate.h"
#include "life/shown_value.h"
#include "platform/files.h"
#include "platform/process.h"
#include "runtime/runtime.h"

#ifndef LIFE_VERSION
#define LIFE_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  platform::prepareProcess();
  i18n::useUserLanguage(app::catalogueFolder());
  const std::vector<std::string> line = platform::commandLine(argc, argv);
  std::vector<const char*> arguments;
  for (const std::string& argument : line) arguments.push_back(argument.c_str());
  const app::ParsedOptions parsed =
      app::parseOptions(static_cast<int>(arguments.size()), arguments.data());
  if (!parsed.ok) {
    // TRANSLATORS: what was wrong on the command line, then the usage line.
    std::fprintf(
        stderr, "%s\n",
        i18n::programLine(i18n::format(_("%s; %s"), parsed.error.c_str(), app::usageLine().c_str()))
            .c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help || options.version) {
    if (app::writeAll(stdout, options.help ? app::helpText() : app::versionText(LIFE_VERSION)))
      return 0;
    std::fprintf(stderr, "%s: %s\n", _("life: cannot write to standard output"),
                 i18n::systemReason(errno));
    return 1;
  }

  // A refused pattern is one line and status 2, before any window opens.
  life::Pattern pattern;
  if (!options.patternFile.empty()) {
    std::string error;
    if (!app::loadPatternFile(options.patternFile, pattern, error)) {
      std::fprintf(stderr, "%s\n", i18n::programLine(error).c_str());
      return 2;
    }
  }

  // A folder that cannot take screenshots is said now, not at the first PrintScreen.
  std::string screenshotFolder;
  if (std::string error;
      !devices::chooseScreenshotFolder(options.screenshotDir, screenshotFolder, error)) {
    std::fprintf(stderr, "%s\n", i18n::programLine(error).c_str());
    return 2;
  }

  // The file named for a recording is made now, so a folder that is not there is said
  // before any window opens; the user named it, so an old file of that name is replaced.
  int recordFd = -1;
  if (!options.recordFile.empty()) {
    int code = 0;
    recordFd = platform::replaceFile(options.recordFile, code);
    if (recordFd < 0) {
      std::fprintf(stderr, "%s\n",
                   i18n::programLine(i18n::format(_("cannot record into %s: %s"),
                                                  life::shownValue(options.recordFile).c_str(),
                                                  i18n::systemReason(code)))
                       .c_str());
      return 2;
    }
  }

  std::unique_ptr<devices::SdlDevice> device;
  try {
    devices::SdlDeviceOptions deviceOptions;
    deviceOptions.scale = options.scale;
    deviceOptions.fullscreen = options.fullscreen;
    deviceOptions.screenshotDir = screenshotFolder;
    deviceOptions.version = LIFE_VERSION;
    deviceOptions.palette = options.deuteranopiaPalette ? devices::PaletteChoice::Deuteranopia
                                                        : devices::PaletteChoice::Standard;
    deviceOptions.recordFd = recordFd;
    deviceOptions.sharpScaling = !options.wholeScaling;
    deviceOptions.recordPath = options.recordFile;
    device = std::make_unique<devices::SdlDevice>(deviceOptions);
  } catch (const devices::DisplayUnavailable& fault) {
    std::fprintf(stderr, "%s\n", i18n::programLine(fault.what()).c_str());
    return 1;
  }
  // The runtime holds the whole framebuffer: on the heap, not the stack.
  auto runtime = std::make_unique<runtime::Runtime>(*device);
  const app::BoardControls controls{options.hold, options.pace};
  if (!options.patternFile.empty()) return app::runProgramFromPattern(*runtime, pattern, controls);
  return app::runProgramWith(*runtime, controls);
}
