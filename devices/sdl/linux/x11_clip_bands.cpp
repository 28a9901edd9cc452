// Telling the pieces that form bands from the rest, in one pass. The board's rings of one
// row all have its top and height and come left to right, row after row, so nearly every
// piece of a generation is banded; the status line's glyphs, painted last and at the top,
// are the rest.
#include "devices/sdl/linux/x11_clip_bands.h"

namespace devices {

namespace {

void grow(SDL_Rect& box, const SDL_Rect& piece, bool first) {
  if (first) {
    box = piece;
  } else {
    SDL_UnionRect(&box, &piece, &box);
  }
}

}  // namespace

ClipBands splitIntoBands(const SDL_Rect* pieces, int count, SDL_Rect* out, int capacity) {
  ClipBands bands;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& piece = pieces[i];
    bool fits = bands.banded == 0;
    if (!fits) {
      // After the last banded piece in its own band, or below every band so far: bands are
      // stacked, so the last one's bottom is the lowest.
      const SDL_Rect& last = out[bands.banded - 1];
      const bool sameBand = piece.y == last.y && piece.h == last.h;
      fits = (sameBand && piece.x >= last.x + last.w) || piece.y >= last.y + last.h;
    }
    if (fits) {
      out[bands.banded++] = piece;
      grow(bands.bandedBox, piece, bands.banded == 1);
    } else {
      out[capacity - 1 - bands.rest++] = piece;
      grow(bands.restBox, piece, bands.rest == 1);
    }
  }
  return bands;
}

}  // namespace devices
