// life_gif_check: a recording against the screenshots taken while it ran. Exit 0 when the
// check holds, 1 when not, 2 on misuse or an unreadable file.
//
//   frames GIF PNG...   every PNG, in order, is one of the recording's frames as a viewer
//                       shows it (the 320 x 200 screen stretched into 640 x 480), in the
//                       same palette; prints the frames, their time and where each PNG is
//   valid  GIF          the file decodes; prints its frames
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "devices/gif_reader.h"
#include "devices/palette_png.h"

namespace {

devices::GifMovie loadMovie(const char* path) {
  devices::GifMovie movie;
  std::string error;
  if (!devices::readGifMovie(path, movie, error)) {
    std::fprintf(stderr, "gif_check: %s\n", error.c_str());
    std::exit(2);
  }
  return movie;
}

// The screenshot as the window (and so the recording) shows it.
std::vector<uint8_t> stretched(const devices::PaletteImage& image) {
  std::vector<uint8_t> picture(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      picture[static_cast<size_t>(y) * 640 + x] =
          image.pixels[static_cast<size_t>(y * image.height / 480) * image.width +
                       x * image.width / 640];
  return picture;
}

int frames(int argc, char** argv) {
  const devices::GifMovie movie = loadMovie(argv[2]);
  int total = 0;
  std::map<int, int> delays;
  for (const auto& frame : movie.frames) {
    total += frame.delay;
    ++delays[frame.delay];
  }
  std::printf("%zu frames over %d.%02d s; delays:", movie.frames.size(), total / 100, total % 100);
  for (const auto& [delay, count] : delays) std::printf(" %d x %d", count, delay);
  std::printf("\n");
  size_t next = 0;
  for (int i = 3; i < argc; ++i) {
    devices::PaletteImage image;
    std::string error;
    if (!devices::readPalettePng(argv[i], image, error)) {
      std::fprintf(stderr, "gif_check: %s\n", error.c_str());
      return 2;
    }
    for (size_t c = 0; c < image.palette.size() && c < movie.palette.size(); ++c) {
      const auto& a = image.palette[c];
      const auto& b = movie.palette[c];
      if (a.r != b.r || a.g != b.g || a.b != b.b) {
        std::printf("%s: colour %zu differs from the recording's\n", argv[i], c);
        return 1;
      }
    }
    const std::vector<uint8_t> wanted = stretched(image);
    size_t found = next;
    while (found < movie.frames.size() && movie.frames[found].picture != wanted) ++found;
    if (found == movie.frames.size()) {
      std::printf("%s: in no frame from frame %zu on\n", argv[i], next + 1);
      return 1;
    }
    std::printf("%s: frame %zu\n", argv[i], found + 1);
    next = found;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "frames") == 0) return frames(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "valid") == 0) {
    std::printf("%zu frames\n", loadMovie(argv[2]).frames.size());
    return 0;
  }
  std::fprintf(stderr, "usage: life_gif_check frames GIF PNG... | valid GIF\n");
  return 2;
}
