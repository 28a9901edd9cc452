// Decoding through giflib's reader, and laying each frame over the ones before it as the
// frames' "do not dispose" asks.
#include "devices/gif_reader.h"

#include <gif_lib.h>

namespace devices {

// Decodes the whole file first, then paints its frames in order onto one running canvas and stores
// a full copy of that canvas after each. If opening or decoding fails, movie keeps its old
// contents; a frame off the picture leaves it with the frames before that one.
bool readGifMovie(const char* path, GifMovie& movie, std::string& error) {
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path, &code);
  if (gif == nullptr) {
    error = std::string(path) + ": " + GifErrorString(code);
    return false;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    // The error code is read before the close, which frees gif.
    error = std::string(path) + ": " + GifErrorString(gif->Error);
    DGifCloseFile(gif, &code);
    return false;
  }
  movie = GifMovie{};
  movie.width = gif->SWidth;
  movie.height = gif->SHeight;
  if (gif->SColorMap != nullptr) {
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      movie.palette.push_back(runtime::Rgb{c.Red, c.Green, c.Blue});
    }
  }
  // Viewers start from nothing, not from the background colour the header names.
  std::vector<uint8_t> shown(static_cast<size_t>(movie.width) * movie.height, GifNothingShown);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    // A frame without a graphics control block leaves control as set here: no delay, and -1, which
    // no pixel byte can equal.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > movie.width ||
        d.Top + d.Height > movie.height) {
      error = std::string(path) + ": frame " + std::to_string(i + 1) + " lies off the picture";
      DGifCloseFile(gif, &code);
      return false;
    }
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const uint8_t value = image.RasterBits[static_cast<size_t>(y) * d.Width + x];
        if (value == control.TransparentColor) continue;
        // In a picture 10 wide, pixel (1, 1) of a frame at Left 2, Top 3 lands at 4 * 10 + 2 + 1 =
        // 43.
        shown[static_cast<size_t>(d.Top + y) * movie.width + d.Left + x] = value;
      }
    }
    movie.frames.push_back(
        GifMovie::Frame{control.DelayTime, d.Left, d.Top, d.Width, d.Height, shown});
  }
  DGifCloseFile(gif, &code);
  return true;
}

}  // namespace devices
