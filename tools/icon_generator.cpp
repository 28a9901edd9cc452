// Writes the program's icons (app/desktop/icons/): ID.svg and ID-N.png at every size the
// menu's theme asks for, all from the one description in devices/app_icon.cpp.
//   icon_generator <id> <output folder>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "devices/app_icon.h"

namespace {

bool writePng(const std::string& path, int size) {
  const auto pixels = devices::drawAppIcon(size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), image.message);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <id> <output folder>\n", argv[0]);
    return 2;
  }
  const std::string base = std::string(argv[2]) + "/" + argv[1];
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    if (!writePng(base + "-" + std::to_string(size) + ".png", size)) return 1;
  }
  std::ofstream svg(base + ".svg");
  svg << devices::appIconSvg();
  return svg ? 0 : 1;
}
