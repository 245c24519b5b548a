#pragma once

#include <algorithm>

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

}  // namespace art
