/*
 * Scans each painted band as it arrives and keeps two words per picture row.
 */
#include "art/OpaqueCore.h"

namespace art {

Pixels SpriteOpaqueRuns(std::string_view id, int width, int height) {
  Pixels runs;
  const int cx = width / 2;
  PaintSpriteBands(id, width, height, [&](const Pixels& band, int row) {
    // Allocated on the first band, so a size that paints none returns empty.
    if (runs.argb.empty()) {
      runs.width = 2;
      runs.height = height;
      runs.argb.assign(static_cast<size_t>(height) * 2, kNoRun);
    }
    for (int y = 0; y < band.height; ++y) {
      int l = 0, r = 0;
      const uint32_t* line = band.argb.data() + static_cast<size_t>(y) * band.width;
      if (!OpaqueRowRun(line, band.width, cx, l, r)) continue;
      // `row` is the band's offset in the picture: row 64 with y 3 writes words 134 and 135.
      const size_t at = static_cast<size_t>(row + y) * 2;
      runs.argb[at] = static_cast<uint32_t>(l);
      runs.argb[at + 1] = static_cast<uint32_t>(r);
    }
  });
  return runs;
}

}  // namespace art
