/*
 * Places a posed figure in the painter's box and paints its body and surrounding effects. The
 * constructor derives scale, origin, turn, outline width and water line once; the drawing methods
 * then work in figure units and read those fields. Draw goes from back to front: glow, shadow,
 * body, ripple, z's. Body sets the order of the parts, which is what hides the far limbs and lets
 * the blanket cover the near ones.
 */
#include "art/FigureRig.h"

#include <algorithm>
#include <cmath>

#include "art/ArtKit.h"
#include "art/Geometry.h"

// The figure's body: its placement in the box, the limbs, the torso with its towel or uniform,
// the blanket, and the effects around it (a star's glow, the shadow, the ripple, the z's).
namespace art::figure {

using namespace geo;
using namespace palette;

Rig::Rig(Painter& p, const Look& look, const Pose& pose, float phase)
    : p_(p), look_(look), pose_(pose), phase_(phase) {
  float w = p.w(), h = p.h();
  float margin = std::max(1.0f, h * 0.015f);
  // Takes the tighter of two limits: 100 units in 85% of the height, or 60 units across the width.
  // A box 120 wide and 200 high gives min(1.7, 2) = 1.7 pixels per unit.
  float upright = std::min(0.85f * h / 100, w / 60);
  // Lying, the figure's length runs along the box's width.
  float lying = std::min(w * 0.92f / 100, h * 0.92f / 46);
  float lie = Clamp01(pose.lie);
  scale_ = Lerp(upright, lying, lie);
  // Upright, the soles sit at the bottom centre. Lying, they move 50 units right of the centre so
  // the 100-unit body is centred, and 20 units up.
  origin_ = Lerp(Vec2(w / 2, h - margin), Vec2(w / 2 + 50 * lying, h - margin - 20 * lying), lie);
  turn_ = -kPi / 2 * lie;
  cos_ = std::cos(turn_);
  sin_ = std::sin(turn_);
  // The head takes just 12% of the body's turn, about 11 degrees when lying, so the face stays
  // nearly level.
  headTurn_ = turn_ * 0.12f;
  headCos_ = std::cos(headTurn_);
  headSin_ = std::sin(headTurn_);
  // A figure past halfway to lying shows its full face, even when its body is posed from the side.
  profile_ = pose.side && lie < 0.5f;
  ow_ = std::clamp(scale_ * 1.8f, 1.0f, kOutline);
  waterY_ = h * (1 - kWaterLine * Clamp01(pose.water));
}

void Rig::Draw() {
  if (look_.star) {
    // Stars glow a little, so they stand out in a crowd.
    Vec2 centre = pose_.water > 0.03f ? pose_.head : (pose_.hip + pose_.head) * 0.5f;
    // Kept inside an upright box's width, so the glow never shows a cut edge.
    bool wet = pose_.water > 0.03f;
    // With 7 units of softness the glow reaches 28 or 29 units sideways, within the 30 that the w
    // / 60 limit leaves on each side.
    Ellipse aura(T(centre), S(wet ? 22.0f : 21.0f), S(wet ? 24.0f : 45.0f));
    p_.FillSoft(Rotated(aura, turn_, T(centre)), WithAlpha(kGoldLight, 0.32f), S(7));
  }
  if (pose_.shadow && pose_.lie < 0.5f) {
    Ellipse shadow(origin_ + Vec2(0, -S(1)), S(19), S(3.6f));
    p_.FillSoft(shadow, WithAlpha(kShadow, 0.22f), S(2.5f));
  }
  if (pose_.water > 0.03f) {
    // The extra 10 pixels keep the clip from trimming the top and sides; only the edge at waterY_
    // cuts. The clip is confined to this block because the ripple also paints below the line.
    RoundRect above(-10, -10, p_.w() + 20, waterY_ + 10, 0);
    Painter::ClipScope clip(p_, above);
    Body();
  } else {
    Body();
  }
  if (pose_.water > 0.03f) Ripple();
  if (pose_.sleeping) Sleepy();
}

void Rig::Body() {
  const Pose& q = pose_;
  Rgba skin = look_.skin;
  Rgba farSkin = q.side ? Darker(skin, 0.1f) : skin;
  Rgba legColour = look_.uniform ? Mix(kInk, look_.cloth, 0.35f) : skin;
  Rgba farLeg = q.side ? Darker(legColour, 0.1f) : legColour;

  BackHair();
  // From the side the far arm goes behind the legs and torso; from the front both arms go over
  // them.
  if (q.side) Arm(0, farSkin);
  Leg(0, farLeg);
  Leg(1, legColour);
  Torso();
  if (!q.side) Arm(0, skin);
  Arm(1, skin);
  if (q.blanket) Blanket();
  Head();
}

void Rig::Leg(int i, Rgba colour) {
  const Limb& l = pose_.leg[i];
  Stroke leg({T(l.root), T(l.mid), T(l.end)}, S(10));
  Part(leg, colour);
  Vec2 dir = pose_.side ? Vec2(1, 0) : Vec2(i == 0 ? -0.5f : 0.5f, 0);
  Rgba shoe = look_.uniform ? kInkSoft : Darker(look_.cloth, 0.12f);
  // In a side view the shoe runs from 1.5 units behind the ankle to 5.5 ahead. From the front it
  // starts at the ankle and points 2.75 outward.
  Stroke foot(T(l.end + Vec2(-1.5f, -0.8f) * (pose_.side ? 1.0f : 0.0f)),
              T(l.end + dir * 5.5f + Vec2(0, -0.8f)), S(6));
  Part(foot, shoe);
}

void Rig::Arm(int i, Rgba colour) {
  const Limb& a = pose_.arm[i];
  Stroke arm({T(a.root), T(a.mid), T(a.end)}, S(7.4f));
  Part(arm, colour);
  if (look_.uniform) {
    Vec2 sleeveEnd = a.root + (a.mid - a.root) * 0.85f;
    Rgba cloth = pose_.side && i == 0 ? Darker(look_.cloth, 0.1f) : look_.cloth;
    Part(Stroke(T(a.root), T(sleeveEnd), S(9.6f)), cloth);
  }
  Part(Circle(T(a.end), S(4.3f)), colour);
}

void Rig::Torso() {
  Vec2 n = Across();
  float half = pose_.side ? 8.0f : 10.0f;
  Vec2 top = pose_.neck, bottom = Along(-3);
  Polygon trunk = Poly(
      {bottom - n * half, bottom + n * half, top + n * (half + 0.5f), top - n * (half + 0.5f)});
  // Rounds the corners by growing the shape, so the front view's half width of 10 at the hips
  // becomes 14.
  Offset round(trunk, S(4));
  Rgba fill = look_.uniform ? look_.cloth : look_.skin;
  Part(round, Shaded(fill, top - n * 10, top + n * 10), fill);
  if (look_.uniform) {
    Polygon collar = Poly({top - n * 5.5f + Vec2(0, 1), top + n * 5.5f + Vec2(0, 1), Along(24)});
    p_.Fill(collar, kCreamLight);
    p_.Fill(Stroke(T(Along(23.5f)), T(Along(8)), std::max(1.0f, S(1.2f))),
            WithAlpha(Darker(look_.cloth, 0.3f), 0.8f));
    Vec2 badge = Along(17) + n * (pose_.side ? 3.0f : 5.5f);
    p_.FillOutlined(
        RoundRect(T(badge).x - S(2.6f), T(badge).y - S(1.6f), S(5.2f), S(3.2f), S(0.8f)),
        kCreamLight, Darker(kCream, 0.3f), std::max(1.0f, ow_ * 0.6f));
    return;
  }
  // The edges are measured along the trunk from the hip: 23 to -9 for a chest wrap, 10 to -13 for
  // a waist wrap.
  Towel(look_.wrap == Wrap::Chest ? 23.0f : 10.0f, look_.wrap == Wrap::Chest ? -9.0f : -13.0f,
        look_.wrap == Wrap::Chest ? 12.0f : 13.0f);
}

void Rig::Towel(float top, float bottom, float half) {
  Vec2 n = Across();
  float flare = pose_.side ? 0.5f : 2.5f;
  float narrow = pose_.side ? 2.5f : 0.0f;
  Vec2 a = Along(top), b = Along(bottom);
  Polygon towel = Poly({a - n * (half - narrow), a + n * (half - narrow),
                        b + n * (half + flare - narrow), b - n * (half + flare - narrow)});
  Offset round(towel, S(1.5f));
  Rgba cloth = look_.cloth;
  Part(round, Shaded(cloth, a - n * half, a + n * half), cloth);
  // Clips the later strokes to the towel, so the stripes and fold can simply run 30 units each
  // way.
  Painter::ClipScope clip(p_, round);
  Rgba stripe = look_.star ? kGold : Lighter(cloth, 0.55f);
  // On a nearly white cloth a lighter stripe would vanish, so teal replaces it, and a star's gold
  // too.
  if (Luma(cloth) > 0.85f) stripe = kTeal;
  for (float s : {bottom + 3.0f, bottom + 5.2f})
    p_.Fill(Stroke(T(Along(s) - n * 30), T(Along(s) + n * 30), S(1.3f)), WithAlpha(stripe, 0.9f));
  // Where the towel wraps over itself, and the fold along its top edge.
  Vec2 over = n * (half * 0.45f);
  p_.Fill(Stroke({T(a + over), T(Along((top + bottom) / 2) + over * 1.15f), T(b + over * 1.1f)},
                 S(1.1f)),
          WithAlpha(Darker(cloth, 0.18f), 0.8f));
  // The difference of the two Along points is a pure offset, 1.6 units down the trunk from the top
  // edge.
  p_.Fill(Stroke(T(a - n * 30 + Along(-1.6f) - Along(0)), T(a + n * 30 + Along(-1.6f) - Along(0)),
                 S(1.2f)),
          WithAlpha(Darker(cloth, 0.14f), 0.8f));
}

void Rig::Blanket() {
  Rgba cloth = look_.uniform ? kCreamLight : look_.cloth;
  // The upper corners follow the trunk, while the lower ones use fixed heights of 15 and 6, since
  // the legs don't lean with it.
  Vec2 n = Across();
  // Over the chest, dipping at the waist and rising over the knees, down to the shins.
  Polygon cover = Poly({Along(23) - n * 13,
                        Along(22) + n * 14.5f,
                        Along(6) + n * 10,
                        {n.x * 12, 15},
                        {n.x * 8.5f, 6},
                        {-n.x * 9, 6},
                        Along(6) - n * 12});
  Offset round(cover, S(3));
  Part(round, Shaded(cloth, Along(24) - n * 14, Along(24) + n * 14), cloth);
  Painter::ClipScope clip(p_, round);
  for (float y : {11.0f, 13.2f})
    p_.Fill(Stroke(T({-30, y}), T({30, y}), S(1.3f)), WithAlpha(Lighter(cloth, 0.5f), 0.9f));
  p_.Fill(Stroke(T(Along(21) - n * 30), T(Along(21) + n * 30), S(1.2f)),
          WithAlpha(Darker(cloth, 0.14f), 0.8f));
}

void Rig::Ripple() {
  Rgba tint = pose_.mud ? kMudLight : kWaterLight;
  float cx = T(pose_.head).x;
  Ellipse ring({cx, waterY_}, S(22), S(3.8f));
  p_.Fill(Shell(ring, std::max(1.5f, S(1.6f))), WithAlpha(Lighter(tint, 0.4f), 0.85f));
  // The ring is only 3.8 units tall below the line, so a 6-unit strip takes in its whole front
  // half.
  p_.Fill(Intersection(ring, RoundRect(0, waterY_, p_.w(), S(6), 0)), WithAlpha(tint, 0.45f));
}

void Rig::Sleepy() {
  Vec2 head = T(pose_.head);
  float size = S(7);
  for (int k = 0; k < 2; ++k) {
    // The two z's run half a cycle apart: at phase 0.25 they are at 0.25 and 0.75. Each drifts up
    // and grows from 4.2 to 7 units, and its opacity is zero at both ends, which hides the jump
    // back to the start.
    float t = std::fmod(phase_ + 0.5f * static_cast<float>(k), 1.0f);
    Vec2 c = head + Vec2(S(14) + S(8) * t, -S(14) - S(10) * t);
    float z = size * (0.6f + 0.4f * t);
    float alpha = std::sin(kPi * t);
    p_.Fill(Stroke({c + Vec2(-z / 2, -z / 2), c + Vec2(z / 2, -z / 2), c + Vec2(-z / 2, z / 2),
                    c + Vec2(z / 2, z / 2)},
                   std::max(1.2f, S(1.6f))),
            WithAlpha(kTealDeep, 0.85f * alpha));
  }
}

}  // namespace art::figure
