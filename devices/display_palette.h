// The colours a device shows the palette indices in: the standard palette, or one where
// the live and dead rings are a pair that red-green colour-blind eyes tell apart. The
// program paints the same indices either way; only the window and the screenshots change.
#pragma once

#include <array>

#include "runtime/screen.h"

namespace devices {

enum class PaletteChoice { Standard, Deuteranopia };

// Okabe and Ito's colour-universal-design pair: sky blue for live cells (index 10, light
// green in the standard palette) and vermillion for dead ones (index 12, light red).
inline constexpr runtime::Rgb DeuteranopiaLive{86, 180, 233};
inline constexpr runtime::Rgb DeuteranopiaDead{213, 94, 0};

// Header-only, so the browser device, which has no other part of this folder, shares it.
constexpr std::array<runtime::Rgb, 16> displayPalette(const std::array<runtime::Rgb, 16>& standard,
                                                      PaletteChoice choice) {
  std::array<runtime::Rgb, 16> shown = standard;
  if (choice == PaletteChoice::Deuteranopia) {
    shown[10] = DeuteranopiaLive;
    shown[12] = DeuteranopiaDead;
  }
  return shown;
}

}  // namespace devices
