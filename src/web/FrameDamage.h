#pragma once

#include <cstdint>
#include <vector>

#include "web/CanvasOp.h"

namespace web {

// Finds the part of the canvas a frame has to paint again, given the ops of the frame on the
// canvas and the ops of the new one. The two lists are matched in order (their longest common
// run of equal ops), and every op left unmatched on either side marks the tiles its bounds touch;
// elsewhere every pixel is covered by the same ops in the same order in both frames, so it keeps
// its colour. The marked tiles come back as a few disjoint rectangles, or as the whole canvas
// when that is most of it or the lists are too long to match. Owns its buffers and reuses them;
// main thread only.
class FrameDamage {
 public:
  static constexpr int kTile = 32;
  static constexpr size_t kMaxRects = 24;
  // The longest lists matched op for op, in table cells (before times after).
  static constexpr int64_t kMaxCells = int64_t{1} << 21;

  // Empty when nothing changed.
  const std::vector<PixelRect>& Compare(const std::vector<CanvasOp>& before,
                                        const std::vector<CanvasOp>& after, int width, int height);
  // The whole canvas (empty for a canvas without pixels).
  const std::vector<PixelRect>& Whole(int width, int height);

 private:
  void Mark(const PixelRect& r);
  void Collect();

  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<uint8_t> tiles_;
  std::vector<uint16_t> table_;
  std::vector<PixelRect> rects_;
};

}  // namespace web
