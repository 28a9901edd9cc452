// The icon's rings as geometry in units of the icon's side, rasterised by counting 8 x 8
// samples a pixel, so every size is drawn from the same shapes as the SVG.
#include "devices/app_icon.h"

#include <array>
#include <cstdio>

namespace devices {

namespace {

struct Colour {
  uint8_t r, g, b;
};

struct Ring {
  double x, y;  // centre
  Colour colour;
};

// The board's live and dead colours; a dark edge keeps them apart from a light panel.
constexpr Colour Live{0x55, 0xFF, 0x55};
constexpr Colour Dead{0xFF, 0x55, 0x55};
constexpr Colour Edge{0x1C, 0x1C, 0x1C};

constexpr std::array<Ring, 4> Rings{{
    {0.27, 0.27, Live},
    {0.73, 0.27, Live},
    {0.27, 0.73, Live},
    {0.73, 0.73, Dead},
}};
constexpr double Radius = 0.165;     // to the middle of the stroke
constexpr double Stroke = 0.1;       // the coloured band
constexpr double EdgeStroke = 0.16;  // the dark band under it, a little wider on both sides

constexpr int Samples = 8;  // per pixel and axis

bool inBand(double dx, double dy, double width) {
  const double d2 = dx * dx + dy * dy;
  const double inner = Radius - width / 2;
  const double outer = Radius + width / 2;
  return d2 >= inner * inner && d2 <= outer * outer;
}

// The colour a point of the icon shows, or nullptr where the ground shows through.
const Colour* colourAt(double x, double y) {
  const Colour* found = nullptr;
  for (const Ring& ring : Rings) {
    const double dx = x - ring.x;
    const double dy = y - ring.y;
    if (inBand(dx, dy, Stroke)) {
      found = &ring.colour;
    } else if (inBand(dx, dy, EdgeStroke)) {
      found = &Edge;
    }
  }
  return found;
}

}  // namespace

std::vector<uint8_t> drawAppIcon(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  const double step = 1.0 / (static_cast<double>(size) * Samples);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      unsigned covered = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
          const Colour* c =
              colourAt((px * Samples + sx + 0.5) * step, (py * Samples + sy + 0.5) * step);
          if (c == nullptr) continue;
          ++covered;
          r += c->r;
          g += c->g;
          b += c->b;
        }
      }
      if (covered == 0) continue;
      uint8_t* out =
          &pixels[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) *
                  4];
      out[0] = static_cast<uint8_t>((r + covered / 2) / covered);
      out[1] = static_cast<uint8_t>((g + covered / 2) / covered);
      out[2] = static_cast<uint8_t>((b + covered / 2) / covered);
      constexpr unsigned All = Samples * Samples;
      out[3] = static_cast<uint8_t>((covered * 255 + All / 2) / All);
    }
  }
  return pixels;
}

std::string appIconSvg() {
  constexpr double Side = 256;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 "
      "256\">\n"
      "  <title>Gra w \xC5\xBC"
      "ycie</title>\n"
      "  <g fill=\"none\">\n";
  char line[160];
  for (const Ring& ring : Rings) {
    for (const bool edge : {true, false}) {
      const Colour& c = edge ? Edge : ring.colour;
      std::snprintf(line, sizeof line,
                    "    <circle cx=\"%g\" cy=\"%g\" r=\"%g\" stroke=\"#%02x%02x%02x\" "
                    "stroke-width=\"%g\"/>\n",
                    ring.x * Side, ring.y * Side, Radius * Side, c.r, c.g, c.b,
                    (edge ? EdgeStroke : Stroke) * Side);
      svg += line;
    }
  }
  svg += "  </g>\n</svg>\n";
  return svg;
}

}  // namespace devices
