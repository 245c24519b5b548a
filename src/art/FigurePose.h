#pragma once

#include <algorithm>

#include "art/ArtKit.h"
#include "art/Geometry.h"
#include "art/Shape.h"

// How a figure is posed: a small rig of joints that each clip family sets and that transitions
// blend, plus the few numeric helpers the figure files share.
namespace art::figure {

inline constexpr float kTau = 2 * geo::kPi;

inline float Ease(float t) { return t * t * (3 - 2 * t); }
inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

enum class Eyes { Open, Happy, Closed, Hidden };
enum class Mouth { Smile, Grin, Frown, Small };

struct Limb {
  Vec2 root, mid, end;
};

// A figure's pose, in figure units: x toward the facing side, y up from the sole line; 100 units
// from the sole to the top of the hair when standing.
struct Pose {
  Vec2 hip{0, 30};
  Vec2 neck{0, 60};
  Vec2 head{0, 79};
  Limb leg[2];  // [0] the far (or screen-left) leg, [1] the near one
  Limb arm[2];
  bool side = false;  // three-quarter view facing +x
  float lift = 0;     // the whole body moved up (negative: sunk into water)
  float lie = 0;      // 0 upright in the box, 1 lying along its bottom
  float water = 0;    // 0 dry, 1 in water up to kWaterLine; nothing below the line shows
  bool mud = false;
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  bool sadBrows = false;
  bool blanket = false;  // towel laid over the body
  bool mask = false;     // face mask, cucumbers and a towel turban
  bool sweat = false;
  bool drops = false;     // shower water on the body
  bool sleeping = false;  // floating z's
  bool shadow = true;
};

// The pose of `f` for its clip family at its phase (clamped to 0..1; not a number reads as 0).
Pose PoseFor(const Figure& f);

}  // namespace art::figure
