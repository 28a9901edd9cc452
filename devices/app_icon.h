// The program's icon: four large rings, three live and one dead, on a transparent ground,
// drawn from one description as the window's icon, the menu's PNGs and the scalable SVG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devices {

// The icon at size x size pixels, RGBA with straight alpha, 4 bytes a pixel, row-major.
std::vector<uint8_t> drawAppIcon(int size);

// The same icon as an SVG document (256 x 256 user units).
std::string appIconSvg();

}  // namespace devices
