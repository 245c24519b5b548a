/*
 * Turns a point into a gradient parameter, clamps it to 0..1 and blends the two stops around it.
 */
#include "art/Paint.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

Rgba Blend(Rgba x, Rgba y, float t) {
  float a = x.a + (y.a - x.a) * t;
  if (a <= 0) return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, 0};
  // Weighting by alpha keeps the hue: opaque red to transparent blue at t 0.5 gives pure red at
  // alpha 0.5.
  auto channel = [&](float cx, float cy) { return (cx * x.a + (cy * y.a - cx * x.a) * t) / a; };
  return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), a};
}

}  // namespace

Rgba Paint::At(Vec2 p) const {
  float t = 0;
  switch (kind) {
    case Kind::Solid:
      return from;
    case Kind::Linear: {
      Vec2 d = p1 - p0;
      float len2 = d.x * d.x + d.y * d.y;
      t = len2 > 0 ? ((p.x - p0.x) * d.x + (p.y - p0.y) * d.y) / len2 : 0;
      break;
    }
    case Kind::Radial: {
      float radius = p1.x;
      Vec2 d = p - p0;
      // A zero radius yields the outer colour, while a zero-length linear gradient yields `from`.
      t = radius > 0 ? std::sqrt(d.x * d.x + d.y * d.y) / radius : 1;
      break;
    }
  }
  t = std::clamp(t, 0.0f, 1.0f);
  if (mid >= 0) {
    return t < mid ? Blend(from, middle, t / mid) : Blend(middle, to, (t - mid) / (1 - mid));
  }
  return Blend(from, to, t);
}

}  // namespace art
