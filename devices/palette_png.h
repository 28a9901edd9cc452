// PNG files of the palette framebuffer: 16 palette colours, 4 bits a pixel, the native
// size of the mode. Used for screenshots; the reader serves tests and tools.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/screen.h"

namespace devices {

// Writes pixels (palette indices 0-15, row-major, width per row) to a new file at path.
// False and a short reason on failure; a partly written file is removed.
bool writePalettePng(const char* path, const uint8_t* pixels, int width, int height,
                     const std::array<runtime::Rgb, 16>& palette, std::string& error);

// The same into a file already open for writing, flushed but left open. On failure the
// reason is the system's own ("No space left on device").
bool writePalettePng(std::FILE* file, const uint8_t* pixels, int width, int height,
                     const std::array<runtime::Rgb, 16>& palette, std::string& error);

struct PaletteImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // palette indices, row-major
  std::vector<runtime::Rgb> palette;
};

// Reads a palette PNG back (indices as stored). False and a reason when it is not one.
bool readPalettePng(const char* path, PaletteImage& image, std::string& error);

}  // namespace devices
