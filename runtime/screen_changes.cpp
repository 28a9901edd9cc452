// The slower half of the change tracking: falling back to bands, and handing the pieces out.
#include "runtime/screen_changes.h"

#include <algorithm>

namespace runtime {

// Changes sit in one of two stores, the piece list or the bands, and overflowed_ tells the readers
// which. When the list is full, this replays its pieces into emptied bands, adds the rectangle
// that found no room and empties the list. Later marks go straight to markBands until clear() or
// markWholeScreen() drops the flag. Reading through bounds() or pieces() resets nothing.
void ScreenChanges::overflowIntoBands(int x0, int y0, int x1, int y1) {
  bands_.fill(NothingChanged);
  overflowed_ = true;
  for (int i = 0; i < pieceCount_; ++i) {
    const DirtyRect& p = pieces_[static_cast<size_t>(i)];
    markBands(p.x0, p.y0, p.x1, p.y1);
  }
  pieceCount_ = 0;
  markBands(x0, y0, x1, y1);
}

void ScreenChanges::markBands(int x0, int y0, int x1, int y1) {
  const int first = y0 >> bandShift_;
  const int last = std::min((y1 - 1) >> bandShift_, MaxBands - 1);
  for (int b = first; b <= last; ++b) {
    DirtyRect& band = bands_[static_cast<size_t>(b)];
    band.x0 = std::min(band.x0, x0);
    band.y0 = std::min(band.y0, std::max(y0, b << bandShift_));
    band.x1 = std::max(band.x1, x1);
    band.y1 = std::max(band.y1, std::min(y1, (b + 1) << bandShift_));
  }
}

DirtyRect ScreenChanges::bounds() const {
  DirtyRect all = NothingChanged;
  auto add = [&all](const DirtyRect& r) {
    all.x0 = std::min(all.x0, r.x0);
    all.y0 = std::min(all.y0, r.y0);
    all.x1 = std::max(all.x1, r.x1);
    all.y1 = std::max(all.y1, r.y1);
  };
  if (overflowed_) {
    for (const DirtyRect& band : bands_) add(band);
  } else {
    for (int i = 0; i < pieceCount_; ++i) add(pieces_[static_cast<size_t>(i)]);
  }
  // With nothing marked, the union is still inverted at INT_MAX, so the zero rectangle goes out
  // instead.
  return all.empty() ? DirtyRect{} : all;
}

int ScreenChanges::pieces(DirtyRect* out, int max) const {
  if (max <= 0) return 0;
  if (overflowed_) return bandPieces(out, max);
  const int count = std::min(pieceCount_, max);
  std::copy(pieces_.begin(), pieces_.begin() + count, out);
  // Pieces beyond max widen the last one written, which exists because max is at least 1 here.
  for (int i = count; i < pieceCount_; ++i) {
    DirtyRect& last = out[count - 1];
    const DirtyRect& more = pieces_[static_cast<size_t>(i)];
    last = DirtyRect{std::min(last.x0, more.x0), std::min(last.y0, more.y0),
                     std::max(last.x1, more.x1), std::max(last.y1, more.y1)};
  }
  return count;
}

int ScreenChanges::bandPieces(DirtyRect* out, int max) const {
  int count = 0;
  for (const DirtyRect& band : bands_) {
    if (band.empty()) continue;
    if (count > 0) {
      DirtyRect& last = out[count - 1];
      // A band right below the last piece and sharing columns with it joins it: one
      // slightly wider piece costs less to send than two.
      const bool touches = band.y0 == last.y1 && band.x0 < last.x1 && band.x1 > last.x0;
      // Once out is full, a band joins the last piece even across a gap; bands run downwards, so
      // taking band.y1 only extends it.
      if (touches || count == max) {
        last.x0 = std::min(last.x0, band.x0);
        last.x1 = std::max(last.x1, band.x1);
        last.y1 = band.y1;
        continue;
      }
    }
    out[count++] = band;
  }
  return count;
}

}  // namespace runtime
