// Nearest-neighbour scaling of the palette framebuffer into 32-bit window pixels.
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

void FrameScaler::configure(int sourceWidth, int sourceHeight, PictureRect picture, int targetWidth,
                            int targetHeight) {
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
}

namespace {

// First picture position (of `extent`) whose source position is at least `s` of `source`.
int firstCovering(int s, int source, int extent) {
  return static_cast<int>((int64_t{s} * extent + source - 1) / source);
}

// One row of source pixels, each spread over `across` target pixels.
void convertBlocks(const uint8_t* in, int count, int across,
                   const std::array<uint32_t, 16>& colours, uint32_t* out) {
  switch (across) {
    case 1:
      for (int i = 0; i < count; ++i) out[i] = colours[in[i] & 15];
      return;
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

}  // namespace

PictureRect FrameScaler::convert(const uint8_t* source, runtime::DirtyRect dirty,
                                 const std::array<uint32_t, 16>& colours, uint32_t* target,
                                 int targetPitch) const {
  if (picture_.empty() || sourceWidth_ <= 0 || sourceHeight_ <= 0) return {};
  const int x0 = std::clamp(dirty.x0, 0, sourceWidth_), x1 = std::clamp(dirty.x1, 0, sourceWidth_);
  const int y0 = std::clamp(dirty.y0, 0, sourceHeight_),
            y1 = std::clamp(dirty.y1, 0, sourceHeight_);
  if (x1 <= x0 || y1 <= y0) return {};

  // Picture columns and rows fed by the dirty source pixels, cut to the target. At a
  // whole-number scale they are plain products: a frame of many small pieces would
  // otherwise spend more on the divisions than on its pixels.
  const int across = across_, down = down_;
  const int firstColumn = across != 0 ? x0 * across : firstCovering(x0, sourceWidth_, picture_.w);
  const int endColumn = across != 0 ? x1 * across : firstCovering(x1, sourceWidth_, picture_.w);
  const int firstRow = down != 0 ? y0 * down : firstCovering(y0, sourceHeight_, picture_.h);
  const int endRow = down != 0 ? y1 * down : firstCovering(y1, sourceHeight_, picture_.h);
  const int c0 = std::max(firstColumn, -picture_.x),
            c1 = std::min(endColumn, targetWidth_ - picture_.x);
  const int r0 = std::max(firstRow, -picture_.y), r1 = std::min(endRow, targetHeight_ - picture_.y);
  if (c1 <= c0 || r1 <= r0) return {};

  const size_t rowBytes = static_cast<size_t>(c1 - c0) * sizeof(uint32_t);
  // A whole-number scale across with the piece's blocks wholly in the picture, as in a
  // window or a full screen of whole pixels: each source pixel is read once and its block's
  // row written in one run; the other rows of the block are copies of that one.
  const bool wholeBlocks = across != 0 && c0 == firstColumn && c1 == endColumn;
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
        convertBlocks(in + x0, x1 - x0, across, colours, out);
      } else {
        for (int c = c0; c < c1; ++c) out[c - c0] = colours[in[columnSource_[c]] & 15];
      }
    }
    previous = out;
  }
  return PictureRect{picture_.x + c0, picture_.y + r0, c1 - c0, r1 - r0};
}

}  // namespace devices
