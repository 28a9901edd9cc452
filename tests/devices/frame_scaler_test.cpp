// The window picture: where the 4:3 frame goes in a window, and that scaling a dirty
// rectangle writes exactly the pixels a whole conversion would, and nothing else.
#include "devices/frame_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using devices::FrameScaler;
using devices::PictureRect;
using runtime::DirtyRect;

struct Fit {
  int windowWidth, windowHeight, fixedScale;
  PictureRect expected;
};

class FitPicture : public testing::TestWithParam<Fit> {};

TEST_P(FitPicture, CentresTheLargestWholeScaleOrFitsSmallWindows) {
  const Fit& f = GetParam();
  EXPECT_EQ(devices::fitPicture(f.windowWidth, f.windowHeight, f.fixedScale), f.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FitPicture,
    testing::Values(Fit{640, 480, 0, {0, 0, 640, 480}}, Fit{1920, 1080, 0, {320, 60, 1280, 960}},
                    Fit{1279, 959, 0, {319, 239, 640, 480}}, Fit{1300, 970, 0, {10, 5, 1280, 960}},
                    Fit{800, 480, 0, {80, 0, 640, 480}}, Fit{2560, 1440, 0, {320, 0, 1920, 1440}},
                    // Smaller than one whole scale: the largest 4:3 frame, pixels uneven.
                    Fit{320, 240, 0, {0, 0, 320, 240}}, Fit{400, 240, 0, {40, 0, 320, 240}},
                    Fit{300, 400, 0, {0, 87, 300, 225}},
                    // A fixed scale that fits stays; one that does not gives way.
                    Fit{1920, 1440, 1, {640, 480, 640, 480}},
                    Fit{1280, 960, 3, {0, 0, 1280, 960}}));

TEST(LargestScale, NeverBelowOne) {
  EXPECT_EQ(devices::largestScale(100, 100), 1);
  EXPECT_EQ(devices::largestScale(1920, 1040), 2);
  EXPECT_EQ(devices::largestScale(3840, 2120), 4);
}

// A target filled with a sentinel, and a reference conversion pixel by pixel.
struct Frame {
  int width, height;
  std::vector<uint8_t> source;
  std::array<uint32_t, 16> colours{};
  Frame(int w, int h, unsigned seed) : width(w), height(h), source(static_cast<size_t>(w) * h) {
    std::mt19937 random(seed);
    for (auto& p : source) p = static_cast<uint8_t>(random() % 16);
    for (uint32_t i = 0; i < 16; ++i) colours[i] = 0xFF000000u | (i * 0x111111u);
  }
};

constexpr uint32_t Sentinel = 0xDEADBEEF;

std::vector<uint32_t> reference(const Frame& f, PictureRect p, int tw, int th) {
  std::vector<uint32_t> out(static_cast<size_t>(tw) * th, Sentinel);
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const int sx = x * f.width / p.w, sy = y * f.height / p.h;
      out[static_cast<size_t>(p.y + y) * tw + p.x + x] =
          f.colours[f.source[static_cast<size_t>(sy) * f.width + sx]];
    }
  }
  return out;
}

TEST(FrameScaler, WholeFramesMatchNearestNeighbourAtEveryShape) {
  struct Case {
    int sw, sh, tw, th;
  };
  // Mode 12 at scales 1, 2 and 3 with bars, mode 7 stretched into the 4:3 frame, a tiny window.
  for (const Case c :
       {Case{640, 480, 640, 480}, Case{640, 480, 1300, 970}, Case{640, 480, 1920, 1450},
        Case{320, 200, 640, 480}, Case{320, 200, 1920, 1080}, Case{640, 480, 400, 240}}) {
    const Frame f(c.sw, c.sh, 7);
    const PictureRect p = devices::fitPicture(c.tw, c.th);
    FrameScaler scaler;
    scaler.configure(c.sw, c.sh, p, c.tw, c.th);
    std::vector<uint32_t> target(static_cast<size_t>(c.tw) * c.th, Sentinel);
    const PictureRect done = scaler.convert(f.source.data(), runtime::DirtyRect{0, 0, c.sw, c.sh},
                                            f.colours, target.data(), c.tw);
    EXPECT_EQ(done, p) << c.sw << "x" << c.sh << " in " << c.tw << "x" << c.th;
    EXPECT_EQ(target, reference(f, p, c.tw, c.th))
        << c.sw << "x" << c.sh << " in " << c.tw << "x" << c.th;
  }
}

TEST(FrameScaler, TheEndScreenRowsAreTwoOrThreePixelsTallAndColumnsTwoWide) {
  // 320 x 200 has the 4:3 shape a monitor gave it: 200 rows over 480, 2.4 pixels each.
  // Neighbouring source rows and columns all differ, so runs in the picture show the sizes.
  Frame f(320, 200, 1);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      f.source[static_cast<size_t>(y) * 320 + x] = static_cast<uint8_t>((y % 2) * 8 + x % 8);
  FrameScaler scaler;
  scaler.configure(320, 200, devices::fitPicture(640, 480), 640, 480);
  std::vector<uint32_t> target(640 * 480, Sentinel);
  scaler.convert(f.source.data(), runtime::DirtyRect{0, 0, 320, 200}, f.colours, target.data(),
                 640);
  auto row = [&](int y) {
    return std::vector<uint32_t>(target.begin() + y * 640, target.begin() + (y + 1) * 640);
  };
  std::vector<int> rowRuns{1};
  for (int y = 1; y < 480; ++y) {
    if (row(y) == row(y - 1))
      ++rowRuns.back();
    else
      rowRuns.push_back(1);
  }
  ASSERT_EQ(rowRuns.size(), 200u);
  for (int n : rowRuns) EXPECT_TRUE(n == 2 || n == 3) << n;
  for (int x = 0; x < 640; x += 2) {
    EXPECT_EQ(target[static_cast<size_t>(x)], target[static_cast<size_t>(x) + 1]);
    if (x > 0) {
      EXPECT_NE(target[static_cast<size_t>(x)], target[static_cast<size_t>(x) - 1]);
    }
  }
}

TEST(FrameScaler, ADirtyRectangleWritesOnlyItsPixelsAndTheSameOnes) {
  for (const auto& [tw, th] : {std::pair{640, 480}, std::pair{1300, 970}, std::pair{800, 500}}) {
    const Frame f(640, 480, 3);
    const PictureRect p = devices::fitPicture(tw, th);
    FrameScaler scaler;
    scaler.configure(640, 480, p, tw, th);
    const auto whole = reference(f, p, tw, th);
    for (const runtime::DirtyRect d :
         {runtime::DirtyRect{12, 12, 17, 17}, runtime::DirtyRect{0, 464, 640, 480},
          runtime::DirtyRect{639, 0, 640, 1}, runtime::DirtyRect{-5, -5, 3, 3},
          runtime::DirtyRect{630, 470, 700, 500}}) {
      std::vector<uint32_t> target(static_cast<size_t>(tw) * th, Sentinel);
      const PictureRect done = scaler.convert(f.source.data(), d, f.colours, target.data(), tw);
      for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
          const size_t i = static_cast<size_t>(y) * tw + x;
          const bool inside =
              x >= done.x && x < done.x + done.w && y >= done.y && y < done.y + done.h;
          ASSERT_EQ(target[i], inside ? whole[i] : Sentinel)
              << "at " << x << "," << y << " rect " << d.x0 << "," << d.y0;
        }
      }
      // Exactly the scaled rectangle: each source pixel of a whole scale covers scale x scale.
      const int scale = p.w / 640;
      const int x0 = std::max(d.x0, 0), y0 = std::max(d.y0, 0);
      EXPECT_EQ(done.x, p.x + x0 * scale);
      EXPECT_EQ(done.y, p.y + y0 * scale);
      EXPECT_EQ(done.w, (std::min(d.x1, 640) - x0) * scale);
      EXPECT_EQ(done.h, (std::min(d.y1, 480) - y0) * scale);
    }
    EXPECT_TRUE(
        scaler.convert(f.source.data(), runtime::DirtyRect{}, f.colours, nullptr, tw).empty());
  }
}

// A generation's pieces at once write what converting them one by one writes, and report
// the same rectangles: rows of rings that share their rows (the band taken row by row),
// odd widths, overlaps, a piece half off the picture and one wholly off it; at whole scales
// with bars, with the picture cut by a window smaller than it, at 2.25 with sharp scaling,
// and for the end screen's uneven rows.
TEST(FrameScaler, PiecesAtOnceWriteWhatPiecesOneByOneWrite) {
  struct Case {
    int sw, sh, tw, th;
    PictureRect picture;
    bool sharp;
  };
  const std::vector<runtime::DirtyRect> pieces{
      {66, 11, 70, 15},   {71, 11, 80, 15},     {96, 11, 97, 15},   {600, 11, 605, 15},
      {66, 16, 75, 20},   {74, 16, 79, 20},     {0, 0, 640, 1},     {16, 0, 24, 16},
      {24, 0, 33, 16},    {630, 470, 700, 500}, {700, 10, 720, 20}, {3, 40, 4, 41},
      {200, 40, 230, 41}, {-4, 60, 5, 64},      {10, 60, 14, 64}};
  for (const Case c : {Case{640, 480, 640, 480, devices::fitPicture(640, 480), false},
                       Case{640, 480, 1300, 970, devices::fitPicture(1300, 970), false},
                       Case{640, 480, 2560, 1920, devices::fitPicture(2560, 1920, 4), false},
                       Case{640, 480, 900, 700, PictureRect{-190, -130, 1280, 960}, false},
                       Case{640, 480, 1920, 1080, devices::fillPicture(1920, 1080), true},
                       Case{320, 200, 640, 480, devices::fitPicture(640, 480), false}}) {
    const Frame f(c.sw, c.sh, 13);
    FrameScaler scaler;
    scaler.configure(c.sw, c.sh, c.picture, c.tw, c.th, c.sharp);
    std::vector<uint32_t> oneByOne(static_cast<size_t>(c.tw) * c.th, Sentinel);
    std::vector<PictureRect> expected;
    for (const runtime::DirtyRect& d : pieces) {
      const PictureRect done = scaler.convert(f.source.data(), d, f.colours, oneByOne.data(), c.tw);
      if (!done.empty()) expected.push_back(done);
    }
    std::vector<uint32_t> atOnce(static_cast<size_t>(c.tw) * c.th, Sentinel);
    std::vector<PictureRect> done(pieces.size());
    const int written =
        scaler.convertPieces(f.source.data(), pieces.data(), static_cast<int>(pieces.size()),
                             f.colours, atOnce.data(), c.tw, done.data());
    done.resize(static_cast<size_t>(written));
    EXPECT_EQ(done, expected) << c.sw << "x" << c.sh << " in " << c.tw << "x" << c.th;
    EXPECT_TRUE(atOnce == oneByOne) << c.sw << "x" << c.sh << " in " << c.tw << "x" << c.th;
  }
}

namespace sharp {

class FillPicture : public testing::TestWithParam<Fit> {};

TEST_P(FillPicture, CentresTheLargest4By3Frame) {
  const Fit& f = GetParam();
  EXPECT_EQ(devices::fillPicture(f.windowWidth, f.windowHeight), f.expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, FillPicture,
                         testing::Values(Fit{1920, 1080, 0, {240, 0, 1440, 1080}},
                                         Fit{1366, 768, 0, {171, 0, 1024, 768}},
                                         Fit{640, 480, 0, {0, 0, 640, 480}},
                                         Fit{1000, 1000, 0, {0, 125, 1000, 750}},
                                         Fit{3, 2, 0, {0, 0, 2, 2}}));

// The method itself, in floating point: the source enlarged by the smallest whole factor at
// or above the ratio, then sampled linearly at each picture pixel's centre.
std::vector<uint32_t> sharpReference(const Frame& f, PictureRect p, int tw, int th) {
  const int kx = (p.w + f.width - 1) / f.width, ky = (p.h + f.height - 1) / f.height;
  const int ew = f.width * kx, eh = f.height * ky;
  auto enlarged = [&](int x, int y, int shift) {
    x = std::clamp(x, 0, ew - 1);
    y = std::clamp(y, 0, eh - 1);
    return static_cast<double>(
        (f.colours[f.source[static_cast<size_t>(y / ky) * f.width + x / kx]] >> shift) & 255);
  };
  std::vector<uint32_t> out(static_cast<size_t>(tw) * th, Sentinel);
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const double u = std::max(0.0, (x + 0.5) * ew / p.w - 0.5);
      const double v = std::max(0.0, (y + 0.5) * eh / p.h - 0.5);
      const int i = static_cast<int>(u), j = static_cast<int>(v);
      const double a = u - i, b = v - j;
      uint32_t pixel = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const double value =
            (1 - b) * ((1 - a) * enlarged(i, j, shift) + a * enlarged(i + 1, j, shift)) +
            b * ((1 - a) * enlarged(i, j + 1, shift) + a * enlarged(i + 1, j + 1, shift));
        pixel |= static_cast<uint32_t>(value + 0.5) << shift;
      }
      out[static_cast<size_t>(p.y + y) * tw + p.x + x] = pixel;
    }
  }
  return out;
}

// Each channel within `slack` of the other's.
bool near(uint32_t a, uint32_t b, int slack) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) >
        slack)
      return false;
  }
  return true;
}

TEST(SharpScaling, FollowsTheMethodAtRatiosThatAreNoWholeNumber) {
  struct Case {
    int sw, sh, tw, th;
  };
  // 1920 x 1080 full screen (2.25), a 1366 x 768 laptop (1.6), mode 7 in it, a window
  // smaller than one scale (0.7).
  for (const Case c : {Case{640, 480, 1920, 1080}, Case{640, 480, 1366, 768},
                       Case{320, 200, 1366, 768}, Case{640, 480, 448, 336}}) {
    Frame f(c.sw, c.sh, 11);
    for (uint32_t i = 0; i < 16; ++i) f.colours[i] = 0xFF000000u | (i * 0x0F1B2Du);
    const PictureRect p = devices::fillPicture(c.tw, c.th);
    FrameScaler scaler;
    scaler.configure(c.sw, c.sh, p, c.tw, c.th, true);
    ASSERT_TRUE(scaler.sharp());
    std::vector<uint32_t> target(static_cast<size_t>(c.tw) * c.th, Sentinel);
    EXPECT_EQ(scaler.convert(f.source.data(), runtime::DirtyRect{0, 0, c.sw, c.sh}, f.colours,
                             target.data(), c.tw),
              p);
    const auto expected = sharpReference(f, p, c.tw, c.th);
    // Two blends rounded in turn may stray from one exact mix by a step or two.
    int off = 0;
    for (size_t i = 0; i < target.size(); ++i) {
      if (!near(target[i], expected[i], 2)) {
        if (off++ == 0)
          ADD_FAILURE() << std::hex << target[i] << " for " << expected[i] << std::dec << " at "
                        << i % c.tw << "," << i / c.tw;
      }
    }
    EXPECT_EQ(off, 0) << c.sw << "x" << c.sh << " in " << c.tw << "x" << c.th;
  }
}

TEST(SharpScaling, EverySourcePixelIsTheSameSizeButForOneSoftPixel) {
  // Columns alternately black and white at 2.25: each is one or two whole pixels with at
  // most one soft pixel at each edge, never two side by side, and the white in the row
  // adds up to what the white columns cover.
  Frame f(640, 480, 1);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) f.source[static_cast<size_t>(y) * 640 + x] = x % 2 ? 15 : 0;
  f.colours[15] = 0xFFFFFFFFu;
  f.colours[0] = 0xFF000000u;
  FrameScaler scaler;
  const PictureRect p = devices::fillPicture(1920, 1080);
  scaler.configure(640, 480, p, 1920, 1080, true);
  std::vector<uint32_t> target(1920 * 1080, Sentinel);
  scaler.convert(f.source.data(), runtime::DirtyRect{0, 0, 640, 480}, f.colours, target.data(),
                 1920);
  std::vector<int> runs;
  bool lastSoft = false;
  uint32_t last = 0;
  double white = 0;
  for (int x = 0; x < p.w; ++x) {
    const uint32_t pixel = target[static_cast<size_t>(500) * 1920 + p.x + x];
    white += (pixel & 255) / 255.0;
    const bool soft = pixel != 0xFFFFFFFFu && pixel != 0xFF000000u;
    EXPECT_FALSE(soft && lastSoft) << "two soft pixels at " << x;
    if (!soft && (runs.empty() || lastSoft || pixel != last)) runs.push_back(0);
    if (!soft) ++runs.back();
    lastSoft = soft;
    last = pixel;
  }
  EXPECT_EQ(runs.size(), 640u);
  for (int n : runs) EXPECT_TRUE(n == 1 || n == 2) << n;
  EXPECT_NEAR(white, 320 * 2.25, 1.0);
}

TEST(SharpScaling, ADirtyRectangleBringsThePictureToWhatAWholeConversionGives) {
  for (const auto& [tw, th] : {std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{500, 375}}) {
    Frame f(640, 480, 5);
    const PictureRect p = devices::fillPicture(tw, th);
    FrameScaler scaler;
    scaler.configure(640, 480, p, tw, th, true);
    std::vector<uint32_t> target(static_cast<size_t>(tw) * th, Sentinel);
    scaler.convert(f.source.data(), runtime::DirtyRect{0, 0, 640, 480}, f.colours, target.data(),
                   tw);
    std::mt19937 random(9);
    for (const runtime::DirtyRect d :
         {runtime::DirtyRect{12, 12, 17, 17}, runtime::DirtyRect{0, 464, 640, 480},
          runtime::DirtyRect{639, 0, 640, 1}, runtime::DirtyRect{101, 77, 102, 78},
          runtime::DirtyRect{630, 470, 700, 500}}) {
      for (int y = std::max(d.y0, 0); y < std::min(d.y1, 480); ++y)
        for (int x = std::max(d.x0, 0); x < std::min(d.x1, 640); ++x)
          f.source[static_cast<size_t>(y) * 640 + x] = static_cast<uint8_t>(random() % 16);
      const PictureRect done = scaler.convert(f.source.data(), d, f.colours, target.data(), tw);
      std::vector<uint32_t> whole(static_cast<size_t>(tw) * th, Sentinel);
      scaler.convert(f.source.data(), runtime::DirtyRect{0, 0, 640, 480}, f.colours, whole.data(),
                     tw);
      ASSERT_EQ(target, whole) << tw << "x" << th << " rect " << d.x0 << "," << d.y0;
      EXPECT_LE(done.w, (std::min(d.x1, 640) - std::max(d.x0, 0)) * p.w / 640 + 3);
    }
  }
}

TEST(SharpScaling, WholeMultiplesAndTheEndScreenStayAsTheyWere) {
  for (const auto& [sw, sh, tw, th] :
       {std::tuple{640, 480, 1280, 960}, std::tuple{320, 200, 640, 480}}) {
    const Frame f(sw, sh, 2);
    const PictureRect p = devices::fillPicture(tw, th);
    FrameScaler scaler;
    scaler.configure(sw, sh, p, tw, th, true);
    EXPECT_FALSE(scaler.sharp());
    std::vector<uint32_t> target(static_cast<size_t>(tw) * th, Sentinel);
    scaler.convert(f.source.data(), runtime::DirtyRect{0, 0, sw, sh}, f.colours, target.data(), tw);
    EXPECT_EQ(target, reference(f, p, tw, th));
  }
}

}  // namespace sharp

// The pointer's place is the source pixel painted under it: in a window with bars, on the
// end screen's uneven rows and in a picture of no whole scale, every target pixel that a
// lone lit source pixel paints maps back to it, and no other pixel does.
TEST(FrameScaler, ThePointersPlaceIsThePixelPaintedUnderIt) {
  struct Shape {
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
  };
  for (const Shape& shape :
       {Shape{640, 480, 1400, 960}, Shape{320, 200, 1280, 960}, Shape{640, 480, 700, 500}}) {
    FrameScaler scaler;
    EXPECT_FALSE(scaler.placeOf(0, 0).onPicture) << "nothing laid out yet";
    const PictureRect picture = devices::fitPicture(shape.targetWidth, shape.targetHeight);
    scaler.configure(shape.sourceWidth, shape.sourceHeight, picture, shape.targetWidth,
                     shape.targetHeight);
    std::array<uint32_t, 16> colours{};
    colours[1] = 1;
    for (const auto& [sx, sy] : {std::pair{0, 0}, std::pair{shape.sourceWidth - 1, 7},
                                 std::pair{5, shape.sourceHeight - 1}}) {
      std::vector<uint8_t> source(static_cast<size_t>(shape.sourceWidth * shape.sourceHeight));
      source[static_cast<size_t>(sy * shape.sourceWidth + sx)] = 1;
      std::vector<uint32_t> target(static_cast<size_t>(shape.targetWidth * shape.targetHeight));
      scaler.convert(source.data(), DirtyRect{0, 0, shape.sourceWidth, shape.sourceHeight}, colours,
                     target.data(), shape.targetWidth);
      int lit = 0;
      for (int y = 0; y < shape.targetHeight; ++y) {
        for (int x = 0; x < shape.targetWidth; ++x) {
          const bool painted = target[static_cast<size_t>(y * shape.targetWidth + x)] == 1;
          lit += painted ? 1 : 0;
          const runtime::PointerPlace place = scaler.placeOf(x, y);
          ASSERT_EQ(painted, place == runtime::PointerPlace::at(sx, sy))
              << "target (" << x << ", " << y << ")";
        }
      }
      EXPECT_GT(lit, 0);
    }
    // The bars and what lies outside the target are off the picture.
    EXPECT_FALSE(scaler.placeOf(picture.x - 1, picture.y).onPicture);
    EXPECT_FALSE(scaler.placeOf(picture.x + picture.w, picture.y).onPicture);
    EXPECT_FALSE(scaler.placeOf(-1, -1).onPicture);
    EXPECT_FALSE(scaler.placeOf(shape.targetWidth, 0).onPicture);
  }
}

// Where sharp scaling blends two source pixels, the pointer is on the one that weighs more:
// the places still run from the first pixel to the last, never back, a step at a time.
TEST(FrameScaler, ThePointersPlaceUnderSharpScalingIsTheNearerPixel) {
  FrameScaler scaler;
  const PictureRect picture = devices::fillPicture(1000, 750);
  scaler.configure(640, 480, picture, 1000, 750, true);
  ASSERT_TRUE(scaler.sharp());
  EXPECT_EQ(scaler.placeOf(picture.x, picture.y), runtime::PointerPlace::at(0, 0));
  EXPECT_EQ(scaler.placeOf(picture.x + picture.w - 1, picture.y + picture.h - 1),
            runtime::PointerPlace::at(639, 479));
  int last = 0;
  for (int x = picture.x; x < picture.x + picture.w; ++x) {
    const int now = scaler.placeOf(x, picture.y).x;
    EXPECT_TRUE(now == last || now == last + 1) << "target column " << x;
    last = now;
  }
}

}  // namespace
