#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Painter.h"
#include "art/Shape.h"

// Small helpers the picture painters share: angles, corner-to-corner boxes and a repeatable jitter.
namespace art::geo {

inline constexpr float kPi = std::numbers::pi_v<float>;

inline float Rad(float degrees) { return degrees * kPi / 180.0f; }
// The unit vector at `degrees` (counter-clockwise from the x axis).
inline Vec2 Dir(float degrees) { return {std::cos(Rad(degrees)), std::sin(Rad(degrees))}; }
// A rounded box from its corners.
inline RoundRect Rect(float x0, float y0, float x1, float y1, float r = 0) {
  return RoundRect(x0, y0, x1 - x0, y1 - y0, r);
}
// The shorter side of the picture.
inline float Shorter(const Painter& p) { return std::min(p.w(), p.h()); }
// A small deterministic jitter in [0, 1] for patterns (bricks, pebbles), so the art repeats
// exactly.
inline float Jitter(int i, int j) {
  unsigned h = static_cast<unsigned>(i) * 73856093u ^ static_cast<unsigned>(j) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffff) / 65535.0f;
}

}  // namespace art::geo
