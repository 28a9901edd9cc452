// Animated GIFs read back frame by frame, each as the whole picture a viewer shows after
// it: for the tests and tools that check a recording against the screens it was made of.
#pragma once

#include <string>
#include <vector>

#include "runtime/screen.h"

namespace devices {

inline constexpr uint8_t GifNothingShown = 0xFF;

struct GifMovie {
  int width = 0, height = 0;
  std::vector<runtime::Rgb> palette;  // the global colour table
  struct Frame {
    int delay = 0;                   // hundredths
    int x = 0, y = 0, w = 0, h = 0;  // the rectangle stored
    // width x height palette indices after this frame; GifNothingShown where no frame has
    // painted yet, as a browser shows the page behind there
    std::vector<uint8_t> picture;
  };
  std::vector<Frame> frames;
};

// Reads the whole file with giflib's decoder; false and a reason when it is no valid GIF.
bool readGifMovie(const char* path, GifMovie& movie, std::string& error);

}  // namespace devices
