// Nearest-neighbour and sharp scaling of the palette framebuffer into 32-bit window pixels.
#include "devices/frame_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace devices {

int largestScale(int areaWidth, int areaHeight) {
  return std::max(1, std::min(areaWidth / PictureWidth, areaHeight / PictureHeight));
}

PictureRect fitPicture(int windowWidth, int windowHeight, int fixedScale) {
  int w = 0, h = 0;
  if (fixedScale >= 1 && int64_t{PictureWidth} * fixedScale <= windowWidth &&
      int64_t{PictureHeight} * fixedScale <= windowHeight) {
    w = PictureWidth * fixedScale;
    h = PictureHeight * fixedScale;
  } else if (windowWidth >= PictureWidth && windowHeight >= PictureHeight) {
    const int scale = largestScale(windowWidth, windowHeight);
    w = PictureWidth * scale;
    h = PictureHeight * scale;
  } else if (int64_t{windowWidth} * 3 <= int64_t{windowHeight} * 4) {
    // Too small for whole pixels: the largest 4:3 frame that fits.
    w = windowWidth;
    h = windowWidth * 3 / 4;
  } else {
    h = windowHeight;
    w = windowHeight * 4 / 3;
  }
  w = std::min(w, MaxPictureSide);
  h = std::min(h, MaxPictureSide);
  return PictureRect{(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

PictureRect fillPicture(int windowWidth, int windowHeight) {
  int w = 0, h = 0;
  if (int64_t{windowWidth} * 3 <= int64_t{windowHeight} * 4) {
    w = windowWidth;
    h = windowWidth * 3 / 4;
  } else {
    h = windowHeight;
    w = windowHeight * 4 / 3;
  }
  w = std::clamp(w, 0, MaxPictureSide);
  h = std::clamp(h, 0, MaxPictureSide);
  return PictureRect{(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

namespace {

// Four pixels' channels as 16-bit lanes, so a whole run of a soft row blends four at a time
// (GCC's and Clang's vector types, on any processor).
typedef uint8_t PixelBytes __attribute__((vector_size(16)));
typedef uint16_t PixelLanes __attribute__((vector_size(32)));

// upper and lower mixed, lower weighing w out of 256, for `count` pixels.
void blendRows(const uint32_t* upper, const uint32_t* lower, uint32_t w, uint32_t* out, int count) {
  int c = 0;
  const auto lowerWeight = static_cast<uint16_t>(w), upperWeight = static_cast<uint16_t>(256 - w);
  for (; c + 4 <= count; c += 4) {
    PixelBytes a, b;
    std::memcpy(&a, upper + c, sizeof a);
    std::memcpy(&b, lower + c, sizeof b);
    const PixelLanes mixed = (__builtin_convertvector(a, PixelLanes) * upperWeight +
                              __builtin_convertvector(b, PixelLanes) * lowerWeight + 128) >>
                             8;
    const PixelBytes result = __builtin_convertvector(mixed, PixelBytes);
    std::memcpy(out + c, &result, sizeof result);
  }
  for (; c < count; ++c) {
    const uint32_t x = upper[c], y = lower[c];
    const uint32_t redBlue =
        ((x & 0x00FF00FFu) * (256 - w) + (y & 0x00FF00FFu) * w + 0x00800080u) >> 8;
    const uint32_t greenAlpha =
        ((x >> 8) & 0x00FF00FFu) * (256 - w) + ((y >> 8) & 0x00FF00FFu) * w + 0x00800080u;
    out[c] = (redBlue & 0x00FF00FFu) | (greenAlpha & 0xFF00FF00u);
  }
}

// The first of `count` positions whose value is at least `wanted` (values never fall).
template <typename Value>
int firstAtLeast(int count, int wanted, Value value) {
  int low = 0, high = count;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (value(middle) < wanted) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace

// For each of `extent` picture positions, the source pixel and the weight of the next one:
// the position's centre sampled linearly in the source enlarged by the whole factor.
void FrameScaler::mapSharp(int source, int extent, uint16_t* sourceOf, uint16_t* weightOf) {
  const int factor = static_cast<int>((int64_t{extent} + source - 1) / source);
  const int64_t enlarged = int64_t{source} * factor;
  for (int i = 0; i < extent; ++i) {
    // In 1/256ths of an enlarged pixel: (i + 1/2) * enlarged / extent - 1/2.
    const int64_t at = ((2 * i + 1) * enlarged * 256 / extent - 256) / 2;
    const int64_t first = at < 0 ? 0 : at / 256;
    const int64_t fraction = at < 0 ? 0 : at % 256;
    const int64_t second = std::min(first + 1, enlarged - 1);
    const int a = static_cast<int>(first / factor), b = static_cast<int>(second / factor);
    sourceOf[i] = static_cast<uint16_t>(a);
    weightOf[i] = static_cast<uint16_t>(a == b ? 0 : fraction);
  }
}

void FrameScaler::configure(int sourceWidth, int sourceHeight, PictureRect picture, int targetWidth,
                            int targetHeight, bool sharp) {
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  picture.w = std::clamp(picture.w, 0, MaxPictureSide);
  picture.h = std::clamp(picture.h, 0, MaxPictureSide);
  picture_ = picture;
  targetWidth_ = targetWidth;
  targetHeight_ = targetHeight;
  for (int i = 0; i < picture.w; ++i) {
    columnSource_[i] = static_cast<uint16_t>(int64_t{i} * sourceWidth / picture.w);
  }
  for (int j = 0; j < picture.h; ++j) {
    rowSource_[j] = static_cast<uint16_t>(int64_t{j} * sourceHeight / picture.h);
  }
  across_ = sourceWidth > 0 && picture.w % sourceWidth == 0 ? picture.w / sourceWidth : 0;
  down_ = sourceHeight > 0 && picture.h % sourceHeight == 0 ? picture.h / sourceHeight : 0;
  // At a whole multiple of the 4:3 frame the pixels are whole already (the end screen's
  // 2.4 rows each included, as a monitor showed them).
  sharp_ = sharp && sourceWidth > 0 && sourceHeight > 0 && picture.w > 0 && picture.h > 0 &&
           (picture.w % PictureWidth != 0 || picture.h % PictureHeight != 0);
  if (!sharp_) {
    columnWeight_.fill(0);
    rowWeight_.fill(0);
    return;
  }
  across_ = down_ = 0;
  mapSharp(sourceWidth, picture.w, columnSource_.data(), columnWeight_.data());
  mapSharp(sourceHeight, picture.h, rowSource_.data(), rowWeight_.data());
  // A soft edge is fed by the pixels on both sides of it: a piece reaches one column or row
  // further where one blends with a changed pixel.
  const auto fedColumn = [this](int c) { return columnSource_[c] + (columnWeight_[c] != 0); };
  const auto fedRow = [this](int r) { return rowSource_[r] + (rowWeight_[r] != 0); };
  const auto column = [this](int c) { return int{columnSource_[c]}; };
  const auto row = [this](int r) { return int{rowSource_[r]}; };
  for (int s = 0; s <= std::min(sourceWidth, runtime::MaxScreenWidth); ++s) {
    firstColumnOf_[static_cast<size_t>(s)] =
        static_cast<uint16_t>(firstAtLeast(picture.w, s, fedColumn));
    endColumnOf_[static_cast<size_t>(s)] =
        static_cast<uint16_t>(firstAtLeast(picture.w, s, column));
  }
  for (int s = 0; s <= std::min(sourceHeight, runtime::MaxScreenHeight); ++s) {
    firstRowOf_[static_cast<size_t>(s)] = static_cast<uint16_t>(firstAtLeast(picture.h, s, fedRow));
    endRowOf_[static_cast<size_t>(s)] = static_cast<uint16_t>(firstAtLeast(picture.h, s, row));
  }
}

runtime::PointerPlace FrameScaler::placeOf(int x, int y) const {
  const int column = x - picture_.x, row = y - picture_.y;
  if (x < 0 || y < 0 || x >= targetWidth_ || y >= targetHeight_ || column < 0 || row < 0 ||
      column >= picture_.w || row >= picture_.h)
    return runtime::PointerPlace::off();
  // The source pixel the conversion paints there; where sharp scaling blends two, the one
  // that weighs more.
  const auto c = static_cast<size_t>(column), r = static_cast<size_t>(row);
  return runtime::PointerPlace::at(columnSource_[c] + (columnWeight_[c] >= 128 ? 1 : 0),
                                   rowSource_[r] + (rowWeight_[r] >= 128 ? 1 : 0));
}

namespace {

// First picture position (of `extent`) whose source position is at least `s` of `source`.
int firstCovering(int s, int source, int extent) {
  return static_cast<int>((int64_t{s} * extent + source - 1) / source);
}

using PairTable = std::array<std::array<uint32_t, 2>, 256>;

// One row of source pixels, each spread over `across` target pixels; at scale 1 two source
// pixels at a time through the pair table, one 8-byte store for both.
void convertBlocks(const uint8_t* in, int count, int across,
                   const std::array<uint32_t, 16>& colours, const PairTable& pairs, uint32_t* out) {
  switch (across) {
    case 1: {
      int i = 0;
      for (; i + 2 <= count; i += 2) {
        const auto& two = pairs[static_cast<size_t>((in[i] & 15) | (in[i + 1] & 15) << 4)];
        std::memcpy(out + i, two.data(), sizeof two);
      }
      if (i < count) out[i] = colours[in[i] & 15];
      return;
    }
    case 2:
      for (int i = 0; i < count; ++i) out[2 * i] = out[2 * i + 1] = colours[in[i] & 15];
      return;
    case 4:
      for (int i = 0; i < count; ++i) {
        const uint32_t c = colours[in[i] & 15];
        out[4 * i] = out[4 * i + 1] = out[4 * i + 2] = out[4 * i + 3] = c;
      }
      return;
    default:
      for (int i = 0; i < count; ++i, out += across)
        std::fill(out, out + across, colours[in[i] & 15]);
  }
}

// x and y mixed, y weighing w out of 256, in each of the four 8-bit channels at once.
inline uint32_t blend(uint32_t x, uint32_t y, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t redBlue = ((x & 0x00FF00FFu) * v + (y & 0x00FF00FFu) * w + 0x00800080u) >> 8;
  const uint32_t greenAlpha =
      ((x >> 8) & 0x00FF00FFu) * v + ((y >> 8) & 0x00FF00FFu) * w + 0x00800080u;
  return (redBlue & 0x00FF00FFu) | (greenAlpha & 0xFF00FF00u);
}

}  // namespace

const uint32_t* FrameScaler::sharpRow(const uint8_t* source, int sy, int c0, int c1,
                                      const std::array<uint32_t, 16>& colours) const {
  const auto slot = static_cast<size_t>(sy & 1);
  uint32_t* out = rowBuffers_[slot].data();
  if (bufferedRow_[slot] == sy) return out;
  bufferedRow_[slot] = sy;
  const uint8_t* in = source + static_cast<std::ptrdiff_t>(sy) * sourceWidth_;
  for (int c = c0; c < c1; ++c) {
    const int s = columnSource_[c];
    const uint32_t across = columnWeight_[c];
    const uint32_t first = colours[in[s] & 15];
    out[c - c0] = across == 0 ? first : blend(first, colours[in[s + 1] & 15], across);
  }
  return out;
}

// Each source row is scaled across once, into a buffer; a picture row is then a copy of
// one buffer, or two buffers blended by its weight.
void FrameScaler::convertSharp(const uint8_t* source, int c0, int c1, int r0, int r1,
                               const std::array<uint32_t, 16>& colours, uint32_t* target,
                               int targetPitch) const {
  bufferedRow_ = {-1, -1};
  const size_t rowBytes = static_cast<size_t>(c1 - c0) * sizeof(uint32_t);
  for (int r = r0; r < r1; ++r) {
    uint32_t* out =
        target + static_cast<std::ptrdiff_t>(picture_.y + r) * targetPitch + picture_.x + c0;
    const int sy = rowSource_[r];
    const uint32_t down = rowWeight_[r];
    const uint32_t* upper = sharpRow(source, sy, c0, c1, colours);
    if (down == 0) {
      std::memcpy(out, upper, rowBytes);
      continue;
    }
    const uint32_t* lower = sharpRow(source, sy + 1, c0, c1, colours);
    blendRows(upper, lower, down, out, c1 - c0);
  }
}

void FrameScaler::usePalette(const std::array<uint32_t, 16>& colours) const {
  if (havePairs_ && colours == colours_) return;
  colours_ = colours;
  havePairs_ = true;
  for (size_t i = 0; i < pairs_.size(); ++i) pairs_[i] = {colours[i & 15], colours[i >> 4]};
}

FrameScaler::Span FrameScaler::spanOf(int x0, int y0, int x1, int y1) const {
  // Picture columns and rows fed by the dirty source pixels, cut to the target. At a
  // whole-number scale they are plain products: a frame of many small pieces would
  // otherwise spend more on the divisions than on its pixels.
  Span s{};
  const int across = across_, down = down_;
  s.firstColumn = across != 0 ? x0 * across : firstCovering(x0, sourceWidth_, picture_.w);
  s.endColumn = across != 0 ? x1 * across : firstCovering(x1, sourceWidth_, picture_.w);
  s.firstRow = down != 0 ? y0 * down : firstCovering(y0, sourceHeight_, picture_.h);
  s.endRow = down != 0 ? y1 * down : firstCovering(y1, sourceHeight_, picture_.h);
  if (sharp_) {
    s.firstColumn = firstColumnOf_[static_cast<size_t>(x0)];
    s.endColumn = endColumnOf_[static_cast<size_t>(x1)];
    s.firstRow = firstRowOf_[static_cast<size_t>(y0)];
    s.endRow = endRowOf_[static_cast<size_t>(y1)];
  }
  s.c0 = std::max(s.firstColumn, -picture_.x);
  s.c1 = std::min(s.endColumn, targetWidth_ - picture_.x);
  s.r0 = std::max(s.firstRow, -picture_.y);
  s.r1 = std::min(s.endRow, targetHeight_ - picture_.y);
  return s;
}

PictureRect FrameScaler::convert(const uint8_t* source, runtime::DirtyRect dirty,
                                 const std::array<uint32_t, 16>& colours, uint32_t* target,
                                 int targetPitch) const {
  usePalette(colours);
  return convertClipped(source, dirty, target, targetPitch);
}

int FrameScaler::convertPieces(const uint8_t* source, const runtime::DirtyRect* pieces, int count,
                               const std::array<uint32_t, 16>& colours, uint32_t* target,
                               int targetPitch, PictureRect* done) const {
  usePalette(colours);
  // The run of pieces from `first` that share their rows, as a row of rings or of glyphs does.
  const auto runEnd = [pieces, count](int first) {
    int end = first + 1;
    while (end < count && pieces[end].y0 == pieces[first].y0 && pieces[end].y1 == pieces[first].y1)
      ++end;
    return end;
  };
  int written = 0;
  for (int i = 0; i < count;) {
    const int end = runEnd(i);
    if (end - i > 1 &&
        convertBand(source, pieces + i, end - i, target, targetPitch, done + written)) {
      written += end - i;
    } else {
      for (int k = i; k < end; ++k) {
        const PictureRect rect = convertClipped(source, pieces[k], target, targetPitch);
        if (!rect.empty()) done[written++] = rect;
      }
    }
    i = end;
  }
  return written;
}

bool FrameScaler::convertBand(const uint8_t* source, const runtime::DirtyRect* pieces, int count,
                              uint32_t* target, int targetPitch, PictureRect* done) const {
  if (across_ == 0 || down_ == 0 || sharp_ || picture_.empty()) return false;
  const int y0 = pieces[0].y0, y1 = pieces[0].y1;
  if (y0 < 0 || y1 > sourceHeight_ || y1 <= y0 || picture_.y + y0 * down_ < 0 ||
      picture_.y + y1 * down_ > targetHeight_)
    return false;
  for (int k = 0; k < count; ++k) {
    const runtime::DirtyRect& d = pieces[k];
    if (d.x0 < 0 || d.x1 > sourceWidth_ || d.x1 <= d.x0 || picture_.x + d.x0 * across_ < 0 ||
        picture_.x + d.x1 * across_ > targetWidth_)
      return false;
  }
  // Row by row across the whole run, rather than piece by piece: the lines of a row are
  // written in order.
  const int r0 = y0 * down_, r1 = y1 * down_;
  for (int r = r0; r < r1; ++r) {
    uint32_t* row = target + static_cast<std::ptrdiff_t>(picture_.y + r) * targetPitch + picture_.x;
    // Rows repeated by the scale are copies of the row above.
    const bool repeated = r > r0 && rowSource_[r] == rowSource_[r - 1];
    const uint8_t* in = source + static_cast<std::ptrdiff_t>(rowSource_[r]) * sourceWidth_;
    for (int k = 0; k < count; ++k) {
      const runtime::DirtyRect& d = pieces[k];
      uint32_t* out = row + d.x0 * across_;
      if (repeated) {
        std::memcpy(out, out - targetPitch,
                    static_cast<size_t>(d.x1 - d.x0) * static_cast<size_t>(across_) * 4);
      } else {
        convertBlocks(in + d.x0, d.x1 - d.x0, across_, colours_, pairs_, out);
      }
    }
  }
  for (int k = 0; k < count; ++k) {
    const runtime::DirtyRect& d = pieces[k];
    done[k] =
        PictureRect{picture_.x + d.x0 * across_, picture_.y + r0, (d.x1 - d.x0) * across_, r1 - r0};
  }
  return true;
}

PictureRect FrameScaler::convertClipped(const uint8_t* source, runtime::DirtyRect dirty,
                                        uint32_t* target, int targetPitch) const {
  if (picture_.empty() || sourceWidth_ <= 0 || sourceHeight_ <= 0) return {};
  const int x0 = std::clamp(dirty.x0, 0, sourceWidth_), x1 = std::clamp(dirty.x1, 0, sourceWidth_);
  const int y0 = std::clamp(dirty.y0, 0, sourceHeight_),
            y1 = std::clamp(dirty.y1, 0, sourceHeight_);
  if (x1 <= x0 || y1 <= y0) return {};
  const Span s = spanOf(x0, y0, x1, y1);
  if (s.empty()) return {};
  const int c0 = s.c0, c1 = s.c1, r0 = s.r0, r1 = s.r1;
  const std::array<uint32_t, 16>& colours = colours_;

  if (sharp_) {
    convertSharp(source, c0, c1, r0, r1, colours, target, targetPitch);
    return PictureRect{picture_.x + c0, picture_.y + r0, c1 - c0, r1 - r0};
  }
  const size_t rowBytes = static_cast<size_t>(c1 - c0) * sizeof(uint32_t);
  // A whole-number scale across with the piece's blocks wholly in the picture, as in a
  // window or a full screen of whole pixels: each source pixel is read once and its block's
  // row written in one run; the other rows of the block are copies of that one.
  const bool wholeBlocks = across_ != 0 && c0 == s.firstColumn && c1 == s.endColumn;
  const uint32_t* previous = nullptr;
  for (int r = r0; r < r1; ++r) {
    uint32_t* out =
        target + static_cast<std::ptrdiff_t>(picture_.y + r) * targetPitch + picture_.x + c0;
    // Rows repeated by the scale are copies of the row above.
    if (previous != nullptr && rowSource_[r] == rowSource_[r - 1]) {
      std::memcpy(out, previous, rowBytes);
    } else {
      const uint8_t* in = source + static_cast<std::ptrdiff_t>(rowSource_[r]) * sourceWidth_;
      if (wholeBlocks) {
        convertBlocks(in + x0, x1 - x0, across_, colours, pairs_, out);
      } else {
        for (int c = c0; c < c1; ++c) out[c - c0] = colours[in[columnSource_[c]] & 15];
      }
    }
    previous = out;
  }
  return PictureRect{picture_.x + c0, picture_.y + r0, c1 - c0, r1 - r0};
}

}  // namespace devices
