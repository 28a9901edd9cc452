// Turns the palette framebuffer into a window's 32-bit picture: nearest-neighbour pixels
// into a 4:3 frame, or at a size that is no whole multiple sharp scaling (whole pixels up,
// then linear filtering down), converting only what a dirty rectangle covers. No SDL, no
// allocation.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/input_event.h"
#include "runtime/screen.h"

namespace devices {

struct PictureRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

inline constexpr int PictureWidth = 640;  // the 4:3 frame that both modes fill at scale 1
inline constexpr int PictureHeight = 480;
inline constexpr int MaxPictureSide = 16384;

// Where the picture goes in a window of the given size, centred: fixedScale times 640 x 480
// when that fits, else the largest whole-number multiple that fits; a window smaller than
// 640 x 480 gets the largest 4:3 fit.
PictureRect fitPicture(int windowWidth, int windowHeight, int fixedScale = 0);

// The largest 4:3 frame that fits a window, centred.
PictureRect fillPicture(int windowWidth, int windowHeight);

// The largest whole scale of 640 x 480 that fits an area, at least 1.
int largestScale(int areaWidth, int areaHeight);

class FrameScaler {
 public:
  // A source of sourceWidth x sourceHeight pixels filling the picture rectangle (which may
  // reach past a target of targetWidth x targetHeight; what lies outside is skipped). With
  // `sharp`, a picture that is no whole multiple of 640 x 480 is scaled up by the smallest
  // whole number at or above its ratio and then down to its size with linear filtering,
  // so every source pixel is the same size but for one soft pixel at its edges; whole
  // multiples, and every picture without `sharp`, are plain nearest-neighbour.
  void configure(int sourceWidth, int sourceHeight, PictureRect picture, int targetWidth,
                 int targetHeight, bool sharp = false);

  // Converts the source pixels inside `dirty` into target pixels (pitch in pixels) through
  // the palette's 32-bit colours; returns the target rectangle written, clipped to the target.
  PictureRect convert(const uint8_t* source, runtime::DirtyRect dirty,
                      const std::array<uint32_t, 16>& colours, uint32_t* target,
                      int targetPitch) const;

  // Converts `count` pieces, as convert() does one by one, writing the target rectangle of
  // each that showed something into `done`; returns how many. The pieces that share their
  // rows (a row of rings, of glyphs) are converted row by row across them, so the lines of a
  // row are written in order: a generation's rings land all over a picture that other
  // programs have pushed out of the cache since.
  int convertPieces(const uint8_t* source, const runtime::DirtyRect* pieces, int count,
                    const std::array<uint32_t, 16>& colours, uint32_t* target, int targetPitch,
                    PictureRect* done) const;

  const PictureRect& picture() const { return picture_; }
  bool sharp() const { return sharp_; }

  // The source pixel shown at target pixel (x, y); off the picture on the bars round it,
  // outside the target, and before the first configure.
  runtime::PointerPlace placeOf(int x, int y) const;

 private:
  void mapSharp(int source, int extent, uint16_t* sourceOf, uint16_t* weightOf);
  // Source row sy across picture columns c0..c1, blended where columns are soft; kept in one
  // of two row buffers (by the row's parity), so a soft picture row finds both its rows.
  const uint32_t* sharpRow(const uint8_t* source, int sy, int c0, int c1,
                           const std::array<uint32_t, 16>& colours) const;
  // The target columns and rows a piece feeds, cut to the target; also those before the
  // cut (for telling whole blocks).
  struct Span {
    int firstColumn, endColumn, firstRow, endRow;
    int c0, c1, r0, r1;
    bool empty() const { return c1 <= c0 || r1 <= r0; }
  };
  Span spanOf(int x0, int y0, int x1, int y1) const;
  // convert() in the colours of the last usePalette().
  PictureRect convertClipped(const uint8_t* source, runtime::DirtyRect dirty, uint32_t* target,
                             int targetPitch) const;
  // A run of pieces on the same rows, at a whole scale and wholly in the target, converted
  // row by row across them all; false, with nothing written, where they are not that.
  bool convertBand(const uint8_t* source, const runtime::DirtyRect* pieces, int count,
                   uint32_t* target, int targetPitch, PictureRect* done) const;
  // Makes the pair table for these colours, unless it is made for them already.
  void usePalette(const std::array<uint32_t, 16>& colours) const;
  void convertSharp(const uint8_t* source, int c0, int c1, int r0, int r1,
                    const std::array<uint32_t, 16>& colours, uint32_t* target,
                    int targetPitch) const;

  int sourceWidth_ = 0, sourceHeight_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  PictureRect picture_{};
  // The whole-number scales across and down, 0 where the picture is not one.
  int across_ = 0, down_ = 0;
  // Source column and row of every picture column and row.
  std::array<uint16_t, MaxPictureSide> columnSource_{};
  std::array<uint16_t, MaxPictureSide> rowSource_{};
  // Sharp scaling: a picture column or row blends its source one with the next by this
  // weight out of 256 (0: the source one alone).
  bool sharp_ = false;
  std::array<uint16_t, MaxPictureSide> columnWeight_{};
  std::array<uint16_t, MaxPictureSide> rowWeight_{};
  // Sharp scaling: for each source column and row (and the end), the first picture column
  // or row it feeds, a soft one included, and the first that lies wholly past it.
  std::array<uint16_t, runtime::MaxScreenWidth + 1> firstColumnOf_{}, endColumnOf_{};
  std::array<uint16_t, runtime::MaxScreenHeight + 1> firstRowOf_{}, endRowOf_{};
  // The colours in use, and the pair table: two neighbouring source pixels (the first in
  // the low four bits of the index) as their two target pixels, one 8-byte store at scale 1.
  mutable std::array<uint32_t, 16> colours_{};
  mutable bool havePairs_ = false;
  mutable std::array<std::array<uint32_t, 2>, 256> pairs_{};
  // Scratch of convert(): the source rows scaled across, and which rows they hold.
  mutable std::array<std::array<uint32_t, MaxPictureSide>, 2> rowBuffers_{};
  mutable std::array<int, 2> bufferedRow_{-1, -1};
};

}  // namespace devices
