#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace web {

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
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One drawing call on the page's canvas, as the renderer hands it over (web/PageCalls.h): every
// field that decides its pixels, so that two equal ops paint the same pixels on the same canvas,
// and the pixels it can touch and the ones it surely covers, so that the renderer can skip what
// did not change since the last frame and what later ops hide.
struct CanvasOp {
  enum class Kind : uint8_t {
    Image,     // part `source` of `image` onto the unit square under `transform`
    Box,       // the unit square filled with `rgba`
    ImageFan,  // as Image, limited to the polygon `fan`
    BoxFan,    // the polygon `fan` filled with `rgba`
  };
  static constexpr int kMaxFanPoints = 8;

  Kind kind = Kind::Box;
  bool smooth = false;
  uint8_t fanPoints = 0;
  int image = 0;
  std::array<float, 4> source{};  // x, y, width, height in the image's pixels
  std::array<float, 6> transform{};
  float alpha = 1;
  uint32_t rgba = 0;
  std::array<float, 2 * kMaxFanPoints> fan{};  // x, y pairs in the unit square
  PixelRect clip;

  // Derived from the fields above (and the image's pixels): where the op may paint, within its
  // clip, and a part of that it paints fully opaque (empty when none is known).
  PixelRect bounds;
  PixelRect opaque;
  uint64_t hash = 0;  // of the drawing fields, for a quick unequal

  // Equal ops paint the same pixels; the derived fields follow from the others.
  bool SameAs(const CanvasOp& o) const {
    return hash == o.hash && kind == o.kind && smooth == o.smooth && fanPoints == o.fanPoints &&
           image == o.image && source == o.source && transform == o.transform && alpha == o.alpha &&
           rgba == o.rgba && fan == o.fan && clip == o.clip;
  }
};

}  // namespace web
