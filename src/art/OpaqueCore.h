#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "art/ArtKit.h"

namespace art {

// Pixel bounds of a picture's opaque core, inclusive; empty when right < left.
struct CoreBounds {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
};

// A large rectangle of fully opaque pixels around a picture's middle; empty when the middle is
// not opaque or the picture is tiny. Grown row by row from the middle row while the rows keep
// most of its opaque width, so rounded corners and soft shadows stay outside. `run(y, l, r)` gives
// the opaque run of row y through the middle column, false when that pixel is not opaque. The
// window and the browser cull what such a core hides, so both must find the same one.
template <class Run>
CoreBounds OpaqueCoreFromRuns(int w, int h, Run run) {
  int cy = h / 2;
  int left = 0, right = 0;
  if (w < 8 || h < 8 || !run(cy, left, right)) return {};
  int minWidth = (right - left + 1) * 9 / 10;
  int top = cy, bottom = cy;
  for (bool grew = true; grew;) {
    grew = false;
    for (int y : {top - 1, bottom + 1}) {
      int l = 0, r = 0;
      if (y < 0 || y >= h || !run(y, l, r)) continue;
      int nl = std::max(left, l), nr = std::min(right, r);
      if (nr - nl + 1 < minWidth) continue;
      left = nl;
      right = nr;
      (y < top ? top : bottom) = y;
      grew = true;
    }
  }
  return {left, top, right, bottom};
}

// The opaque run through column cx of one row of `width` ARGB words: its first and last column,
// false when the pixel at cx is not opaque.
inline bool OpaqueRowRun(const uint32_t* row, int width, int cx, int& l, int& r) {
  auto opaque = [row](int x) { return (row[x] >> 24) == 0xff; };
  if (!opaque(cx)) return false;
  l = cx;
  r = cx;
  while (l > 0 && opaque(l - 1)) --l;
  while (r + 1 < width && opaque(r + 1)) ++r;
  return true;
}

// The opaque runs through the middle column (width / 2) of every row of sprite `id` painted at
// width x height, found band by band without holding the whole picture, for the core of a
// picture too big to keep whole. Handed over as a picture of two columns, a row's first and
// last column in its two words (kNoRun in both where the middle pixel is not opaque), so that a
// renderer keeps it where it keeps pictures; empty for a size the kit does not paint.
inline constexpr uint32_t kNoRun = 0xffffffffu;
Pixels SpriteOpaqueRuns(std::string_view id, int width, int height);

}  // namespace art
