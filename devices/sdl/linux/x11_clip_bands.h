// The changed pieces as the X server takes a clip fastest: the ones that already form bands
// (top to bottom, left to right within a band, every piece of a band as high as the band),
// which the server takes as they stand, apart from the rest, which it has to sort and join.
#pragma once

#include <SDL.h>

namespace devices {

struct ClipBands {
  int banded = 0;                   // in out[0 .. banded)
  int rest = 0;                     // in out[capacity - rest .. capacity), in no particular order
  SDL_Rect bandedBox{}, restBox{};  // the union of each part (empty when it has none)
};

// Splits the pieces, in their order, into out (room for `capacity` >= count rectangles).
ClipBands splitIntoBands(const SDL_Rect* pieces, int count, SDL_Rect* out, int capacity);

}  // namespace devices
