// The palette choice: only the two ring colours differ from the standard palette.
#include "devices/display_palette.h"

namespace devices {

std::array<runtime::Rgb, 16> displayPalette(const std::array<runtime::Rgb, 16>& standard, PaletteChoice choice) {
  std::array<runtime::Rgb, 16> shown = standard;
  if (choice == PaletteChoice::Deuteranopia) {
    shown[10] = DeuteranopiaLive;
    shown[12] = DeuteranopiaDead;
  }
  return shown;
}

}  // namespace devices
