#include "web/OcclusionCuller.h"

#include <algorithm>

namespace web {

void OcclusionCuller::CutAway(const PixelRect& o) {
  scratch_.clear();
  for (const PixelRect& p : visible_) p.AppendOutside(o, scratch_);
  // Past the limit the pieces stay as they were: still a cover of all that shows.
  if (scratch_.size() <= kMaxPieces) visible_.swap(scratch_);
}

void OcclusionCuller::Run(const std::vector<CanvasOp>& ops, const std::vector<PixelRect>& damage) {
  shown_.assign(ops.size(), false);
  ranges_.assign(ops.size(), {0, 0});
  pieces_.clear();
  occluders_.clear();
  for (size_t k = ops.size(); k-- > 0;) {
    const CanvasOp& op = ops[k];
    visible_.clear();
    for (const PixelRect& d : damage) {
      PixelRect p = op.bounds.Intersect(d);
      if (!p.empty()) visible_.push_back(p);
    }
    if (visible_.empty()) continue;
    byOverlap_.clear();
    for (const PixelRect& o : occluders_) {
      int64_t area = o.Intersect(op.bounds).area();
      if (area > 0) byOverlap_.emplace_back(area, o);
    }
    if (!byOverlap_.empty()) {
      // The biggest overlaps first, so that the piece limit costs the least.
      std::sort(byOverlap_.begin(), byOverlap_.end(),
                [](const auto& x, const auto& y) { return x.first > y.first; });
      for (const auto& [area, o] : byOverlap_) {
        CutAway(o);
        if (visible_.empty()) break;
      }
      if (visible_.empty()) continue;
      if (!(visible_.size() == 1 && visible_[0] == op.bounds)) {
        ranges_[k] = {static_cast<uint32_t>(pieces_.size()),
                      static_cast<uint32_t>(visible_.size())};
        pieces_.insert(pieces_.end(), visible_.begin(), visible_.end());
      }
    }
    shown_[k] = true;

    const PixelRect& o = op.opaque;
    if (o.area() < kMinOccluderArea || occluders_.size() >= kMaxOccluders) continue;
    // An occluder inside another adds nothing; one that holds others takes their place.
    if (std::any_of(occluders_.begin(), occluders_.end(),
                    [&](const PixelRect& e) { return e.Contains(o); }))
      continue;
    std::erase_if(occluders_, [&](const PixelRect& e) { return o.Contains(e); });
    occluders_.push_back(o);
  }
}

}  // namespace web
