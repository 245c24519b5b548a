#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole device pixels: columns x0 to x1 and rows y0 to y1, the far ends excluded.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int64_t area() const { return empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
  bool Contains(const PixelRect& o) const {
    return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1;
  }
  bool Overlaps(const PixelRect& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  PixelRect Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  PixelRect Union(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  // Appends what of this rectangle lies outside `cut`: itself when they do not overlap, else up
  // to four pieces that do not overlap (the bands above and below, then the sides).
  void AppendOutside(const PixelRect& cut, std::vector<PixelRect>& out) const {
    PixelRect i = Intersect(cut);
    if (i.empty()) {
      out.push_back(*this);
      return;
    }
    if (y0 < i.y0) out.push_back({x0, y0, x1, i.y0});
    if (i.y1 < y1) out.push_back({x0, i.y1, x1, y1});
    if (x0 < i.x0) out.push_back({x0, i.y0, i.x0, i.y1});
    if (i.x1 < x1) out.push_back({i.x1, i.y0, x1, i.y1});
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
