/*
 * Paints the head in two passes around the body: the rig calls BackHair before the limbs and
 * torso, and Head after them, so long hair falls behind the shoulders while the face stays in
 * front. Points are written in figure units as offsets from pose_.head, then mapped to the painter
 * by HP and scaled by S. Inside Head the call order does the layering, and flags in the pose and
 * look pick the extras.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/FigureRig.h"
#include "art/Geometry.h"

// The figure's head: ears, face (eyes, brows, cheeks, mouth), the hair styles in front of and
// behind it, and what goes on it (a star's sunglasses, a face mask and turban, mud, drops).
namespace art::figure {

using namespace geo;
using namespace palette;

namespace {
constexpr float kHeadRadius = 19;
}  // namespace

void Rig::BackHair() {
  Vec2 h = pose_.head;
  float back = profile_ ? -4.0f : 0.0f;
  Rgba hair = look_.hair;
  if (look_.style == Hair::Long) {
    // The stroke runs down one side, across at neck height (79 - 19 = 60 when standing) and up the
    // other. From the front its half width of 9 reaches the middle from both sides, so the locks
    // fill in as one mass.
    Stroke locks({HP(h + Vec2(back - 8, 2)), HP(h + Vec2(back - 9, -19)),
                  HP(h + Vec2(back + 9, -19)), HP(h + Vec2(back + 8, 2))},
                 S(profile_ ? 14.0f : 18.0f));
    Part(locks, Darker(hair, 0.06f));
  } else if (look_.style == Hair::Ponytail) {
    // FrontHair repeats this anchor for the hair tie, so the two must move together: x is -18 in
    // profile and -15 from the front.
    Vec2 base = h + Vec2(profile_ ? -kHeadRadius + 1 : -kHeadRadius + 4, 8);
    Stroke tail({HP(base), HP(base + Vec2(-8, -10)), HP(base + Vec2(-6, -22))}, S(8.5f));
    Part(tail, Darker(hair, 0.04f));
  }
}

void Rig::Head() {
  Vec2 h = pose_.head;
  Rgba skin = look_.skin;
  // Ears first, so the head's outline runs over them.
  if (profile_) {
    Part(Circle(HP(h + Vec2(-4, -2)), S(4.2f)), skin);
  } else {
    Part(Circle(HP(h + Vec2(-kHeadRadius + 0.5f, -2)), S(4.2f)), skin);
    Part(Circle(HP(h + Vec2(kHeadRadius - 0.5f, -2)), S(4.2f)), skin);
  }
  Circle head(HP(h), S(kHeadRadius));
  Part(head, Paint::Radial(HP(h + Vec2(-5, 6)), S(kHeadRadius * 1.6f), Lighter(skin, 0.2f), skin),
       skin);
  // Mud goes under the face so the eyes and mouth stay readable. The mask goes over both face and
  // hair, because its turban has to cover the hairstyle, and its eye slices take the place of a
  // star's sunglasses.
  if (pose_.mud) MudPack();
  Face();
  FrontHair();
  if (pose_.mask) Mask();
  if (look_.star && !pose_.mask) Sunglasses();
  if (pose_.sweat) Drop(h + Vec2(kHeadRadius - 3, 9), 2.6f, WithAlpha(kWaterLight, 0.95f));
  if (pose_.drops) {
    Drop(h + Vec2(-9, 18), 2.2f, WithAlpha(kWaterLight, 0.95f));
    Drop(h + Vec2(12, 14), 2.0f, WithAlpha(kWaterLight, 0.95f));
    // These two fall below the head, onto the shoulders and chest. They can be painted here
    // because Head is the last step of the body.
    Drop(h + Vec2(-16, -24), 2.2f, WithAlpha(kWaterLight, 0.9f));
    Drop(h + Vec2(15, -30), 2.0f, WithAlpha(kWaterLight, 0.9f));
  }
}

void Rig::Face() {
  Vec2 h = pose_.head;
  float shift = profile_ ? 5.0f : 0.0f;
  float line = 1.7f;
  for (int i = 0; i < 2; ++i) {
    Vec2 e = Eye(i);
    switch (pose_.eyes) {
      case Eyes::Open:
        p_.Fill(Stroke(HP(e + Vec2(0, 1.1f)), HP(e - Vec2(0, 1.1f)), S(4.6f)), kInk);
        p_.Fill(Circle(HP(e + Vec2(-0.7f, 1.3f)), S(1.05f)), kWhite);
        break;
      case Eyes::Happy:
        // Arc angles follow the screen, where y points down, so an arc centred on 270 degrees
        // arches and one centred on 90 hangs. Here 200 + 140 / 2 = 270 gives the raised happy eye,
        // while Closed has 25 + 130 / 2 = 90. The curved mouths work the same way.
        FaceArc(e + Vec2(0, -1.4f), 2.7f, Rad(200), Rad(140), line, kInk);
        break;
      case Eyes::Closed:
        FaceArc(e + Vec2(0, 1.2f), 2.6f, Rad(25), Rad(130), line, kInk);
        break;
      case Eyes::Hidden:
        break;
    }
    if (pose_.sadBrows) {
      // Mirrors the brow so that the inner end is the higher one, 6.2 against 4.6, on both sides.
      float s = i == 0 ? 1.0f : -1.0f;
      p_.Fill(Stroke(HP(e + Vec2(-s * 3, 4.6f)), HP(e + Vec2(s * 2.5f, 6.2f)), S(1.5f)),
              Darker(look_.hair, 0.1f));
    }
  }
  // Cheeks.
  for (int i = 0; i < 2; ++i) {
    if (profile_ && i == 0) continue;
    Vec2 c = h + Vec2(shift + (i == 0 ? -10.5f : 10.5f), -7);
    p_.FillSoft(Circle(HP(c), S(2.8f)), WithAlpha(kPink, 0.45f), S(1));
  }
  Vec2 m = h + Vec2(shift, -9);
  switch (pose_.mouth) {
    case Mouth::Smile:
      FaceArc(m + Vec2(0, 3.2f), 4.4f, Rad(35), Rad(110), line, kInk);
      break;
    case Mouth::Grin: {
      std::vector<Vec2> pts;
      for (int k = 0; k <= 10; ++k) {
        // Traces the lower half of an ellipse from right to left: the ends lie at 1.2 and the
        // middle at 1.2 - 4.4 = -3.2, and the closing edge forms the flat upper lip.
        float a = kPi * static_cast<float>(k) / 10;
        pts.push_back(HP(m + Vec2(std::cos(a) * 4.6f, 1.2f - std::sin(a) * 4.4f)));
      }
      Polygon mouth(std::move(pts));
      p_.FillOutlined(mouth, Hex(0xB5473B), kInk, std::max(1.0f, ow_ * 0.7f));
      p_.Fill(Circle(HP(m + Vec2(0.5f, -2)), S(1.8f)), Hex(0xF08A86));
      break;
    }
    case Mouth::Frown:
      FaceArc(m + Vec2(0, -2.4f), 3.8f, Rad(215), Rad(110), line, kInk);
      break;
    case Mouth::Small:
      FaceArc(m + Vec2(0, 1.6f), 2.6f, Rad(30), Rad(120), line, kInk);
      break;
  }
}

void Rig::FrontHair() {
  Vec2 h = pose_.head;
  Rgba hair = look_.hair;
  float r = kHeadRadius;
  if (look_.style == Hair::Bald) {
    Circle head(HP(h), S(r));
    // The band reaches 30 units each way against a head radius of 19, so the intersection gives it
    // its curved ends.
    Polygon band =
        PolyH({h + Vec2(-30, 6), h + Vec2(30, 7.5f), h + Vec2(30, 12.5f), h + Vec2(-30, 11)});
    Rgba colour = look_.uniform ? kCreamLight : look_.cloth;
    p_.Fill(Intersection(head, band), colour);
    p_.Fill(Shell(Intersection(head, band), std::max(1.0f, ow_ * 0.6f)), Line(colour));
    return;
  }
  if (look_.style == Hair::Bun) {
    Vec2 bun = h + (profile_ ? Vec2(-10, r - 4) : Vec2(5, r - 2.5f));
    Part(Circle(HP(bun), S(6.5f)), Darker(hair, 0.04f));
  }
  if (look_.style == Hair::Curly) {
    for (int k = 0; k < 7; ++k) {
      float a = Rad(12 + 26.0f * static_cast<float>(k));
      Vec2 c = h + Vec2(std::cos(a) * (r - 2), std::sin(a) * (r - 3.5f) + 1);
      if (profile_) c += Vec2(-3, 0);
      Part(Circle(HP(c), S(5.8f)), hair);
    }
  }
  if (look_.style == Hair::Spiky) {
    for (int k = 0; k < 4; ++k) {
      // From the front the spikes stand at -10.5, -3.5, 3.5 and 10.5, with tips 21, 22, 22 and 21
      // units up. The cap painted later covers most of their bases.
      float x = -10.5f + 7 * static_cast<float>(k) + (profile_ ? -3.0f : 0.0f);
      Polygon spike =
          PolyH({h + Vec2(x - 5, r - 6), h + Vec2(x + 5, r - 6),
                 h + Vec2(x + 1.5f, r + 3.5f - std::fabs(static_cast<float>(k) - 1.5f))});
      Part(Offset(spike, S(0.8f)), hair);
    }
  }
  // The hairline: through (-r, left) and (r, right) in front, from low at the back of the head
  // to the brow in profile.
  float left = profile_ ? -9.0f : 4.5f, right = profile_ ? 10.0f : 9.5f;
  if (look_.style == Hair::Long || look_.style == Hair::Ponytail) left -= 2;
  // At 20.8 units against the head's 19, the cap lets the hair stand slightly proud of the skull
  // and cover the head's outline there.
  Circle cap(HP(h), S(r + 1.8f));
  HalfPlane above(HP(h + Vec2(-r, left)), HP(h + Vec2(r, right)), cap.Bounds());
  Intersection crown(cap, above);
  // A swept lock over the brow softens the hairline.
  Vec2 lockAt = h + (profile_ ? Vec2(4, 8.5f) : Vec2(-6, 7.5f));
  Ellipse lockShape(HP(lockAt), S(profile_ ? 7.0f : 9.5f), S(4.6f));
  Rotated lock(lockShape, headTurn_ + Rad(profile_ ? 25 : 18), HP(lockAt));
  // Trimming the lock to the cap keeps it from sticking out past the hair. The union then gets one
  // outline, with no line between lock and crown.
  Intersection lockOnHead(lock, cap);
  Union hairCap(crown, lockOnHead);
  Part(hairCap, Paint::Linear(HP(h + Vec2(0, r)), Lighter(hair, 0.15f), HP(h), hair), hair);
  // A soft shine on the crown.
  Arc shine(HP(h + Vec2(-3, 6)), S(r - 4), Rad(220) + headTurn_, Rad(55), S(2.2f));
  p_.Fill(shine, WithAlpha(kWhite, 0.28f));
  if (look_.style == Hair::Ponytail)
    Part(Circle(HP(h + Vec2(profile_ ? -r + 1 : -r + 4, 8)), S(3)), look_.cloth);
}

void Rig::Sunglasses() {
  Rgba lens = Hex(0x3B3552);
  Vec2 e0 = Eye(0), e1 = Eye(1);
  p_.Fill(Stroke(HP(e0), HP(e1), S(1.6f)), kGoldDeep);
  p_.Fill(Stroke(HP(e1 + Vec2(4, 1)), HP(pose_.head + Vec2(profile_ ? -2.0f : kHeadRadius, 1)),
                 S(1.4f)),
          kGoldDeep);
  if (!profile_)
    p_.Fill(Stroke(HP(e0 + Vec2(-4, 1)), HP(pose_.head + Vec2(-kHeadRadius, 1)), S(1.4f)),
            kGoldDeep);
  for (int i = 0; i < 2; ++i) {
    Vec2 e = i == 0 ? e0 : e1;
    float half = profile_ && i == 0 ? 2.8f : 4.8f;  // the far lens turns away in profile
    // The rectangle is built unturned around the eye's mapped position, then rotated with the
    // head. Widths come to 9.6 units, or 5.6 for the far lens.
    RoundRect shape(HP(e).x - S(half), HP(e).y - S(3.4f), S(2 * half), S(6.8f), S(2.8f));
    Rotated glass(shape, headTurn_, HP(e));
    p_.FillOutlined(
        glass, Paint::Linear(HP(e + Vec2(0, 4)), Lighter(lens, 0.25f), HP(e - Vec2(0, 4)), lens),
        kGoldDeep, std::max(1.0f, ow_ * 0.8f));
    p_.Fill(Stroke(HP(e + Vec2(-2.6f, 1.6f)), HP(e + Vec2(-0.6f, 2.6f)), S(1.3f)),
            WithAlpha(kWhite, 0.8f));
  }
}

void Rig::Mask() {
  Vec2 h = pose_.head;
  float shift = profile_ ? 3.5f : 0.0f;
  Circle face(HP(h + Vec2(shift, -3)), S(14.5f));
  // One unit smaller than the head, so the mask stops short of the head's outline and leaves it
  // visible.
  Circle head(HP(h), S(kHeadRadius - 1));
  Intersection mask(face, head);
  p_.Fill(mask, WithAlpha(Hex(0xCFEBC4), 0.95f));
  for (int i = 0; i < 2; ++i) {
    if (profile_ && i == 0) continue;
    Vec2 e = Eye(i);
    Circle slice(HP(e), S(4.6f));
    p_.FillOutlined(slice, Hex(0xDDF3B4), Hex(0x5E9E3E), std::max(1.0f, S(1.4f)));
    for (int k = 0; k < 3; ++k) {
      float a = Rad(90 + 120.0f * static_cast<float>(k));
      p_.Fill(Circle(HP(e + Vec2(std::cos(a), std::sin(a)) * 1.8f), S(0.6f)), Hex(0x9CC56A));
    }
  }
  // Towel turban.
  Rgba cloth = look_.cloth;
  Circle wrap(HP(h + Vec2(-1, 10)), S(kHeadRadius + 1));
  HalfPlane top(HP(h + Vec2(-20, 4)), HP(h + Vec2(20, 8)), wrap.Bounds());
  Intersection turban(wrap, top);
  Part(turban, Shaded(cloth, h + Vec2(0, 30), h + Vec2(0, 5)), cloth);
  Part(Circle(HP(h + Vec2(3, 28)), S(6)), cloth);
  p_.Fill(Arc(HP(h + Vec2(-1, 10)), S(13), Rad(200) + headTurn_, Rad(70), S(1.3f)),
          WithAlpha(Darker(cloth, 0.2f), 0.8f));
}

void Rig::MudPack() {
  Vec2 h = pose_.head;
  // The farthest dot, {-4, -14}, reaches about 14.6 + 2.4 = 17 units from the centre, inside the
  // radius of 19, so the dots need no clip.
  const Vec2 dots[] = {{-9, 7}, {8, 9}, {-12, -4}, {12, -3}, {0, 12}, {-4, -14}};
  for (Vec2 d : dots) p_.Fill(Circle(HP(h + d), S(2.4f)), WithAlpha(kMud, 0.9f));
}

void Rig::Drop(Vec2 at, float r, Rgba colour) {
  Circle bulb(HP(at), S(r));
  // The triangle's base corners lie about 0.94 r from the centre, just inside the bulb, so the two
  // shapes join without a gap. For r = 2 the tip is 5.2 units up.
  Polygon tip = PolyH(
      {at + Vec2(-r * 0.85f, r * 0.4f), at + Vec2(r * 0.85f, r * 0.4f), at + Vec2(0, r * 2.6f)});
  Union drop(bulb, tip);
  p_.FillOutlined(drop, colour, Darker(kWater, 0.2f), std::max(1.0f, ow_ * 0.6f));
}

}  // namespace art::figure
