#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "web/CanvasOp.h"

namespace web {

// Decides for each op of a frame where it still shows once the later ops that paint fully opaque
// lie over it, within the part of the canvas the frame paints (its damage): nowhere (the op is
// skipped), everywhere it reaches (drawn under its own clip), or in some pieces (drawn clipped to
// them, so that stacked panels and the backdrop behind the floors do not fill the screen many
// times over). Walks the ops last to first, as the desktop's drawer does, with at most
// kMaxOccluders opaque rectangles and kMaxPieces pieces an op; past those limits an op keeps
// more than it shows, never less. Owns its buffers; main thread only.
class OcclusionCuller {
 public:
  static constexpr int64_t kMinOccluderArea = 64 * 64;
  static constexpr size_t kMaxOccluders = 64;
  static constexpr size_t kMaxPieces = 16;

  void Run(const std::vector<CanvasOp>& ops, const std::vector<PixelRect>& damage);
  bool Shown(size_t i) const { return shown_[i]; }
  // The pieces op `i` is limited to; none when it is drawn whole.
  std::span<const PixelRect> PiecesOf(size_t i) const {
    return {pieces_.data() + ranges_[i].first, ranges_[i].second};
  }

 private:
  void CutAway(const PixelRect& occluder);

  std::vector<bool> shown_;
  std::vector<std::pair<uint32_t, uint32_t>> ranges_;
  std::vector<PixelRect> pieces_, visible_, scratch_, occluders_;
  std::vector<std::pair<int64_t, PixelRect>> byOverlap_;
};

}  // namespace web
