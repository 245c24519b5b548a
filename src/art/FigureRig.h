#pragma once

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "art/FigureLook.h"
#include "art/FigurePose.h"
#include "art/Painter.h"
#include "art/Palette.h"

namespace art::figure {

// Draws one posed figure into a painter, back to front: hair behind the head, the far limbs, the
// torso in its towel or uniform, the near limbs, a blanket, then the head with its face and hair,
// and last the water's ripple and a sleeper's z's. Maps figure units to pixels, upright or turned
// to lie along the box. Made for one Paint call; it keeps references to the look and the pose.
// The body is drawn in FigureRig.cpp, the head in FigureHead.cpp.
class Rig {
 public:
  Rig(Painter& p, const Look& look, const Pose& pose, float phase);
  void Draw();

 private:
  Vec2 T(Vec2 v) const {
    Vec2 q{v.x, -(v.y + pose_.lift)};
    return origin_ + Vec2(q.x * cos_ - q.y * sin_, q.x * sin_ + q.y * cos_) * scale_;
  }
  float S(float units) const { return units * scale_; }
  Rgba Line(Rgba fill) const { return look_.star ? palette::kGoldDeep : Darker(fill, 0.32f); }
  void Part(const Shape& s, const Paint& fill, Rgba base) {
    p_.FillOutlined(s, fill, Line(base), ow_);
  }
  void Part(const Shape& s, Rgba fill) { Part(s, fill, fill); }
  // A figure-space polygon turned into pixels.
  Polygon Poly(std::initializer_list<Vec2> pts) const {
    std::vector<Vec2> out;
    for (Vec2 v : pts) out.push_back(T(v));
    return Polygon(std::move(out));
  }
  // The head keeps its face to the viewer even when the body lies down (a lying figure only tilts
  // its head a little onto the pillow), so head details map through their own turn.
  Vec2 HP(Vec2 v) const {
    Vec2 centre = T(pose_.head);
    Vec2 q{v.x - pose_.head.x, -(v.y - pose_.head.y)};
    return centre + Vec2(q.x * headCos_ - q.y * headSin_, q.x * headSin_ + q.y * headCos_) * scale_;
  }
  Polygon PolyH(std::initializer_list<Vec2> pts) const {
    std::vector<Vec2> out;
    for (Vec2 v : pts) out.push_back(HP(v));
    return Polygon(std::move(out));
  }
  Paint Shaded(Rgba base, Vec2 from, Vec2 to) const {
    return Paint::Linear(T(from), Lighter(base, 0.18f), T(to), Darker(base, 0.06f));
  }
  Vec2 Along(float s) const {  // a point on the body's axis, s units up from the hip
    Vec2 d = pose_.neck - pose_.hip;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    return pose_.hip + d * (s / (len > 0 ? len : 1));
  }
  Vec2 Across() const {
    Vec2 d = pose_.neck - pose_.hip;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return {1, 0};
    return {d.y / len, -d.x / len};
  }
  Vec2 Eye(int i) const {
    float shift = profile_ ? 5.0f : 0.0f;
    float gap = profile_ ? 5.5f : 6.5f;
    return pose_.head + Vec2(shift + (i == 0 ? -gap : gap), -1.5f);
  }
  // A face-space arc: angles as drawn on an upright figure (y down), turned with the figure.
  void FaceArc(Vec2 centre, float radius, float start, float sweep, float width, Rgba colour) {
    p_.Fill(Arc(HP(centre), S(radius), start + headTurn_, sweep, S(width)), colour);
  }

  // The body (FigureRig.cpp).
  void Body();
  void Leg(int i, Rgba colour);
  void Arm(int i, Rgba colour);
  void Torso();
  // The towel wrapped around the body between `top` and `bottom` (units along the axis).
  void Towel(float top, float bottom, float half);
  void Blanket();
  void Ripple();
  void Sleepy();

  // The head (FigureHead.cpp).
  void BackHair();
  void Head();
  void Face();
  // The cap of hair over the top of the head, cut by a slanting line for a side-swept fringe.
  void FrontHair();
  void Sunglasses();
  void Mask();
  void MudPack();
  void Drop(Vec2 at, float r, Rgba colour);

  Painter& p_;
  const Look& look_;
  const Pose& pose_;
  float phase_;
  float scale_ = 1;
  Vec2 origin_;
  float turn_ = 0, cos_ = 1, sin_ = 0;
  float headTurn_ = 0, headCos_ = 1, headSin_ = 0;
  bool profile_ = false;  // the face in three-quarter view
  float ow_ = 2;
  float waterY_ = 0;
};

}  // namespace art::figure
