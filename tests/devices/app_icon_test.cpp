// The icon: a transparent ground, green live rings, a red dead one, at every size it ships in.
#include "devices/app_icon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel at(const std::vector<uint8_t>& icon, int size, double x, double y) {
  const auto px = static_cast<size_t>(x * size);
  const auto py = static_cast<size_t>(y * size);
  const uint8_t* p = &icon[(py * static_cast<size_t>(size) + px) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(AppIcon, RingsOnATransparentGroundAtEverySize) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const auto icon = devices::drawAppIcon(size);
    ASSERT_EQ(icon.size(), static_cast<size_t>(size * size * 4));
    SCOPED_TRACE(size);
    // The corners and the holes of the rings let the panel show through, and so, but for
    // the rings' soft edges, does the middle between them.
    for (const auto& [x, y] : {std::pair{0.0, 0.0},
                               {0.97, 0.0},
                               {0.0, 0.97},
                               {0.97, 0.97},
                               {0.27, 0.27},
                               {0.73, 0.73}}) {
      EXPECT_EQ(at(icon, size, x, y).a, 0) << x << "," << y;
    }
    EXPECT_LT(at(icon, size, 0.5, 0.5).a, 16);
    // The top-left ring's band, left of its centre, is an opaque live green...
    const Pixel live = at(icon, size, 0.27 - 0.165, 0.27);
    EXPECT_EQ(live.a, 255);
    EXPECT_GT(live.g, 200);
    EXPECT_LT(live.r, 150);
    // ...and the bottom-right one dead red.
    const Pixel dead = at(icon, size, 0.73 - 0.165, 0.73);
    EXPECT_EQ(dead.a, 255);
    EXPECT_GT(dead.r, 200);
    EXPECT_LT(dead.g, 150);
  }
}

TEST(AppIcon, SvgHasTheSameFourRings) {
  const std::string svg = devices::appIconSvg();
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
  size_t circles = 0;
  for (size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1))
    ++circles;
  EXPECT_EQ(circles, 8u);  // each ring: its dark edge, then its colour
  EXPECT_NE(svg.find("stroke=\"#55ff55\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#ff5555\""), std::string::npos);
  EXPECT_EQ(svg.find("<rect"), std::string::npos);  // no ground
}

}  // namespace
