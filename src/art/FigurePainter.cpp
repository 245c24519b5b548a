#include "art/FigurePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/Palette.h"

namespace art {
namespace {

using namespace geo;

using namespace palette;

constexpr float kTau = 2 * kPi;
constexpr float kHeadRadius = 19;

float Ease(float t) { return t * t * (3 - 2 * t); }
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// ---------------------------------------------------------------------------------------------
// Looks

enum class Hair { Short, Bun, Long, Curly, Spiky, Bald, Ponytail };
enum class Wrap { Chest, Waist };

constexpr Rgba kSkins[] = {Hex(0xFAD9BC), Hex(0xF0C09A), Hex(0xDDA57B),
                           Hex(0xC3885C), Hex(0xA26A45), Hex(0x845236)};
constexpr Rgba kHairs[] = {Hex(0x4F3528), Hex(0x7E4B2A), Hex(0xEBC472), Hex(0xCC6530),
                           Hex(0xC2BCB4), Hex(0x93402C), Hex(0x3E3340)};
constexpr Rgba kTowels[] = {Hex(0xFFFBF2), Hex(0x3DBDB4), Hex(0xF79BBE), Hex(0x7CC3F5),
                            Hex(0x8FDDB0), Hex(0xBBA2EE), Hex(0xFFD75E), Hex(0xFF8F72)};
constexpr Rgba kStarTowels[] = {Hex(0x9561D8), Hex(0xFFC83A), Hex(0xE8484F), Hex(0xFFFFFF),
                                Hex(0xFF5FA8), Hex(0x168A8A), Hex(0x3F6FDB), Hex(0x2FB36A)};

struct LookRow {
  int skin;
  int hair;
  Hair style;
  int towel;
  Wrap wrap;
};

constexpr LookRow kVisitorRows[20] = {
    {0, 1, Hair::Short, 1, Wrap::Waist},    {2, 2, Hair::Long, 2, Wrap::Chest},
    {4, 0, Hair::Curly, 0, Wrap::Waist},    {1, 3, Hair::Bun, 3, Wrap::Chest},
    {3, 0, Hair::Spiky, 7, Wrap::Waist},    {5, 6, Hair::Ponytail, 6, Wrap::Chest},
    {2, 4, Hair::Bald, 4, Wrap::Waist},     {1, 5, Hair::Long, 5, Wrap::Chest},
    {2, 0, Hair::Short, 7, Wrap::Waist},    {4, 1, Hair::Bun, 1, Wrap::Chest},
    {3, 2, Hair::Curly, 2, Wrap::Chest},    {5, 0, Hair::Short, 3, Wrap::Waist},
    {0, 2, Hair::Ponytail, 4, Wrap::Chest}, {1, 4, Hair::Bald, 0, Wrap::Waist},
    {3, 5, Hair::Spiky, 6, Wrap::Waist},    {2, 3, Hair::Long, 1, Wrap::Chest},
    {4, 6, Hair::Ponytail, 5, Wrap::Chest}, {0, 0, Hair::Curly, 7, Wrap::Waist},
    {5, 4, Hair::Short, 2, Wrap::Waist},    {1, 1, Hair::Bun, 3, Wrap::Chest},
};
constexpr LookRow kStarRows[8] = {
    {1, 2, Hair::Long, 0, Wrap::Chest},     {4, 0, Hair::Spiky, 1, Wrap::Waist},
    {0, 5, Hair::Ponytail, 2, Wrap::Chest}, {3, 6, Hair::Short, 3, Wrap::Waist},
    {2, 3, Hair::Curly, 4, Wrap::Chest},    {5, 0, Hair::Bun, 5, Wrap::Chest},
    {1, 4, Hair::Short, 6, Wrap::Waist},    {3, 2, Hair::Long, 7, Wrap::Chest},
};
constexpr LookRow kEmployeeRows[12] = {
    {1, 0, Hair::Short, 0, Wrap::Chest},    {3, 1, Hair::Bun, 0, Wrap::Chest},
    {0, 3, Hair::Ponytail, 0, Wrap::Chest}, {4, 0, Hair::Short, 0, Wrap::Chest},
    {2, 2, Hair::Long, 0, Wrap::Chest},     {5, 6, Hair::Curly, 0, Wrap::Chest},
    {0, 1, Hair::Spiky, 0, Wrap::Chest},    {2, 5, Hair::Bun, 0, Wrap::Chest},
    {3, 4, Hair::Short, 0, Wrap::Chest},    {1, 2, Hair::Ponytail, 0, Wrap::Chest},
    {4, 3, Hair::Spiky, 0, Wrap::Chest},    {5, 1, Hair::Long, 0, Wrap::Chest},
};

struct Look {
  Rgba skin;
  Rgba hair;
  Hair style = Hair::Short;
  Rgba cloth;  // the towel, or the uniform
  Wrap wrap = Wrap::Chest;
  bool star = false;
  bool uniform = false;
};

int Wrapped(int index, int count) { return (index % count + count) % count; }

Look LookFor(const Figure& f) {
  Look look;
  const LookRow* row = &kVisitorRows[Wrapped(f.skin, 20)];
  look.cloth = kTowels[row->towel];
  if (f.kind == Figure::Kind::Star) {
    row = &kStarRows[Wrapped(f.skin, 8)];
    look.cloth = kStarTowels[row->towel];
    look.star = true;
  } else if (f.kind == Figure::Kind::Employee) {
    row = &kEmployeeRows[Wrapped(f.skin, 12)];
    look.cloth = FloorAccent(f.floor);
    look.uniform = true;
  }
  look.skin = kSkins[row->skin];
  look.hair = kHairs[row->hair];
  look.style = row->style;
  look.wrap = row->wrap;
  return look;
}

// ---------------------------------------------------------------------------------------------
// Poses, in figure units: x toward the facing side, y up from the sole line; 100 units from the
// sole to the top of the hair when standing.

enum class Eyes { Open, Happy, Closed, Hidden };
enum class Mouth { Smile, Grin, Frown, Small };

struct Limb {
  Vec2 root, mid, end;
};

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

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

Pose Blend(const Pose& a, const Pose& b, float t) {
  Pose p = t < 0.5f ? a : b;
  p.hip = Lerp(a.hip, b.hip, t);
  p.neck = Lerp(a.neck, b.neck, t);
  p.head = Lerp(a.head, b.head, t);
  for (int i = 0; i < 2; ++i) {
    p.leg[i] = {Lerp(a.leg[i].root, b.leg[i].root, t), Lerp(a.leg[i].mid, b.leg[i].mid, t),
                Lerp(a.leg[i].end, b.leg[i].end, t)};
    p.arm[i] = {Lerp(a.arm[i].root, b.arm[i].root, t), Lerp(a.arm[i].mid, b.arm[i].mid, t),
                Lerp(a.arm[i].end, b.arm[i].end, t)};
  }
  p.lift = Lerp(a.lift, b.lift, t);
  p.lie = Lerp(a.lie, b.lie, t);
  p.water = Lerp(a.water, b.water, t);
  p.shadow = a.shadow && b.shadow;
  return p;
}

Vec2 Turn(Vec2 v, float angle) {  // counter-clockwise in figure space (y up)
  float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Turns the upper body about the hip: positive leans back (toward -x), negative bows forward.
void LeanUpper(Pose& p, float angle) {
  auto around = [&](Vec2 v) { return p.hip + Turn(v - p.hip, angle); };
  p.neck = around(p.neck);
  p.head = around(p.head);
  for (Limb& a : p.arm) a = {around(a.root), around(a.mid), around(a.end)};
}

Vec2 Shoulder(const Pose& p, int i) {
  float spread = p.side ? 1.5f : 13.5f;
  return p.neck + Vec2(i == 0 ? -spread : spread, -3);
}

void HangArms(Pose& p) {
  for (int i = 0; i < 2; ++i) {
    float s = i == 0 ? -1.0f : 1.0f;
    Vec2 root = Shoulder(p, i);
    float out = p.side ? 0.6f : 2.8f;
    p.arm[i] = {root, root + Vec2(s * out, -12), root + Vec2(s * out * 1.2f, -23)};
  }
}

Pose Standing(float phase, bool side) {
  Pose p;
  p.side = side;
  float breath = std::sin(kTau * phase);
  p.neck = {0.25f * breath, 60 + 0.5f * breath};
  p.head = {0.5f * breath, 79 + 0.7f * breath};
  float spread = side ? 1.2f : 6.0f;
  for (int i = 0; i < 2; ++i) {
    float s = i == 0 ? -1.0f : 1.0f;
    p.leg[i] = {{s * spread, 31}, {s * (spread + 0.4f), 17}, {s * (spread + 0.8f), 3}};
  }
  HangArms(p);
  return p;
}

void ClaspHands(Pose& p) {
  for (int i = 0; i < 2; ++i) {
    float s = i == 0 ? -1.0f : 1.0f;
    Vec2 root = Shoulder(p, i);
    if (p.side)
      p.arm[i] = {root, root + Vec2(2.5f, -13), root + Vec2(8.5f, -19)};
    else
      p.arm[i] = {root, root + Vec2(s * 3, -13), {s * 2.5f, p.neck.y - 22}};
  }
}

Pose Walking(float phase, bool happy) {
  Pose p;
  p.side = true;
  float s = std::sin(kTau * phase);
  float swing = (happy ? 0.5f : 0.42f) * s;
  float bob = happy ? 4.5f * std::fabs(s) : 1.5f * (1 - std::fabs(s));
  p.hip = {0, 30 + bob};
  p.neck = {2.5f, 60 + bob};
  p.head = happy ? Vec2(3.5f, 79.5f + bob) : Vec2(5, 76.5f + bob);
  for (int i = 0; i < 2; ++i) {
    float a = i == 1 ? swing : -swing;
    Vec2 root = p.hip + Vec2(i == 1 ? 1.0f : -1.0f, 0);
    Vec2 knee = root + Vec2(std::sin(a), -std::cos(a)) * 13.5f;
    float bend = 0.08f + (a < 0 ? -a * 0.9f : 0.0f);  // the trailing knee bends
    Vec2 foot = knee + Vec2(std::sin(a - bend), -std::cos(a - bend)) * 13.5f;
    p.leg[i] = {root, knee, foot};
  }
  float reach = happy ? 1.1f : 1.0f;
  for (int i = 0; i < 2; ++i) {
    float b = (i == 1 ? -swing : swing) * reach + (happy ? 0.15f : 0.0f);
    float elbow = happy ? 0.8f : 0.35f;
    Vec2 root = Shoulder(p, i);
    Vec2 mid = root + Vec2(std::sin(b), -std::cos(b)) * 12.0f;
    p.arm[i] = {root, mid, mid + Vec2(std::sin(b + elbow), -std::cos(b + elbow)) * 11.0f};
  }
  if (happy) {
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Grin;
  } else {
    p.mouth = Mouth::Frown;
    p.sadBrows = true;
  }
  return p;
}

Pose Sitting(float phase) {
  Pose p;
  p.side = true;
  p.shadow = false;
  float breath = std::sin(kTau * phase);
  p.hip = {-4, 27};
  p.neck = {-5.5f, 56 + 0.5f * breath};
  p.head = {-4.5f, 75 + 0.7f * breath};
  for (int i = 0; i < 2; ++i) {
    float back = i == 0 ? -1.5f : 0.0f;
    p.leg[i] = {p.hip + Vec2(i == 0 ? -1.0f : 1.0f, 0), {13 + back, 27}, {14 + back, 3}};
  }
  for (int i = 0; i < 2; ++i) {
    Vec2 root = Shoulder(p, i);
    float back = i == 0 ? -1.5f : 0.0f;
    p.arm[i] = {root, {-2 + back, 40}, {9 + back, 31}};
  }
  p.eyes = Eyes::Happy;
  return p;
}

Pose Soaking(float phase, bool mud) {
  Pose p = Standing(phase, false);
  p.shadow = false;
  p.lift = -24;
  p.water = 1;
  p.mud = mud;
  float bob = std::sin(kTau * phase) * 1.2f;
  p.head += Vec2(0, bob);
  p.neck += Vec2(0, bob * 0.5f);
  for (int i = 0; i < 2; ++i) {
    float s = i == 0 ? -1.0f : 1.0f;
    Vec2 root = Shoulder(p, i);
    float paddle = std::sin(kTau * phase + static_cast<float>(i) * kPi) * 2;
    p.arm[i] = {root, root + Vec2(s * 10, -6), root + Vec2(s * 19, -5 + paddle)};
  }
  p.eyes = Eyes::Happy;
  p.mouth = mud ? Mouth::Small : Mouth::Smile;
  return p;
}

Pose Lying(float phase) {
  Pose p = Standing(0, true);
  p.shadow = false;
  p.lie = 1;
  float breath = std::sin(kTau * phase);
  p.neck = {0.8f * breath, 60};
  p.head = {3, 80};  // on a pillow
  for (int i = 0; i < 2; ++i) p.leg[i] = {{0, 31}, {0.5f, 17}, {1, 3}};
  HangArms(p);
  p.arm[1].end += Vec2(5, 4);
  p.eyes = Eyes::Closed;
  p.mouth = Mouth::Small;
  p.blanket = true;
  p.sleeping = true;
  return p;
}

Pose Yoga(float phase) {
  Pose p = Standing(0, false);
  float t = Ease(0.5f - 0.5f * std::cos(kTau * phase));
  p.hip = {-1, 30};
  p.neck = {-0.5f, 60 + t};
  p.head = {-0.5f, 79 + t};
  p.leg[0] = {{-5.5f, 31}, {-5.5f, 17}, {-5.5f, 3}};
  p.leg[1] = {{4.5f, 31}, {16, 21}, {-2.5f, 17}};
  for (int i = 0; i < 2; ++i) {
    float s = i == 0 ? -1.0f : 1.0f;
    Vec2 root = Shoulder(p, i);
    Vec2 elbow = Lerp(Vec2(s * 12, 45), Vec2(s * 9, 84), t);
    Vec2 hand = Lerp(Vec2(s * 1.5f, 50), Vec2(s * 2, 99), t);
    p.arm[i] = {root, elbow, hand};
  }
  p.eyes = Eyes::Closed;
  return p;
}

Pose Showering(float phase) {
  Pose p = Standing(phase, false);
  p.head = {0, 80};
  for (int i = 0; i < 2; ++i) {
    float s = i == 0 ? -1.0f : 1.0f;
    Vec2 root = Shoulder(p, i);
    float scrub = std::sin(2 * kTau * phase + static_cast<float>(i) * kPi) * 2.5f;
    p.arm[i] = {root, {s * 21, 71}, {s * 9 + scrub, 93 + scrub * 0.4f}};
  }
  p.eyes = Eyes::Happy;
  p.mouth = Mouth::Grin;
  p.drops = true;
  return p;
}

Pose Bowing(float phase) {
  Pose p = Standing(0, true);
  ClaspHands(p);
  float bow = std::sin(kPi * Clamp01(phase));
  // Hips go back as the body bows, so the head stays within the box.
  Vec2 back{-6 * bow, 0};
  p.hip += back;
  p.neck += back;
  p.head += back;
  for (Limb& a : p.arm) a = {a.root + back, a.mid + back, a.end + back};
  for (Limb& l : p.leg) l = {l.root + back * 0.8f, l.mid + back * 0.4f, l.end};
  LeanUpper(p, -bow * 0.34f);
  p.eyes = Eyes::Happy;
  return p;
}

// The pose a treatment on `floor` settles into (the clip the floor plays after the climb).
ClipFamily TreatmentOf(int floor) {
  switch (floor) {
    case 0:
    case 4:
    case 11:
      return ClipFamily::Swim;
    case 2:
      return ClipFamily::MudBath;
    case 5:
      return ClipFamily::SitMask;
    case 6:
    case 10:
      return ClipFamily::Sleep;
    case 7:
      return ClipFamily::Yoga;
    case 9:
      return ClipFamily::Shower;
    default:
      return ClipFamily::Sit;
  }
}

Pose Settled(ClipFamily family, float phase, int floor) {
  switch (family) {
    case ClipFamily::Swim:
      return Soaking(phase, false);
    case ClipFamily::MudBath:
      return Soaking(phase, true);
    case ClipFamily::Sit: {
      Pose p = Sitting(phase);
      p.sweat = floor == 1;
      return p;
    }
    case ClipFamily::SitMask: {
      Pose p = Sitting(phase);
      LeanUpper(p, 0.25f);
      p.mask = true;
      p.eyes = Eyes::Hidden;
      return p;
    }
    case ClipFamily::Sleep:
      return Lying(phase);
    case ClipFamily::Yoga:
      return Yoga(phase);
    case ClipFamily::Shower:
      return Showering(phase);
    default:
      return Standing(phase, false);
  }
}

// Climbing in: from standing beside the place to the treatment pose; water climbs lift a leg over
// the rim on the way.
Pose ClimbIn(float t, ClipFamily target, int floor) {
  bool water = target == ClipFamily::Swim || target == ClipFamily::MudBath;
  Pose start = Standing(0, !water);
  Pose end = Settled(target, 0, floor);
  Pose p = Blend(start, end, Ease(Clamp01(t)));
  if (water) {
    float k = std::sin(kPi * Clamp01(t / 0.7f));
    p.leg[1].mid += Vec2(3, 9) * k;
    p.leg[1].end += Vec2(2, 9) * k;
    p.water = end.water * Ease(Clamp01((t - 0.15f) / 0.6f));
  }
  return p;
}

Pose PoseFor(const Figure& f) {
  float phase = std::isnan(f.phase) ? 0.0f : Clamp01(f.phase);
  bool employee = f.kind == Figure::Kind::Employee;
  ClipFamily treatment = TreatmentOf(f.floor);
  bool waterFloor = treatment == ClipFamily::Swim || treatment == ClipFamily::MudBath;
  switch (f.family) {
    case ClipFamily::Walk:
      return Walking(phase, false);
    case ClipFamily::WalkHappy:
      return Walking(phase, true);
    case ClipFamily::Stay: {
      Pose p = Standing(phase, false);
      if (employee) {
        ClaspHands(p);
      } else {
        p.head += Vec2(0, -1.5f);
        p.mouth = Mouth::Frown;
        p.sadBrows = true;
      }
      return p;
    }
    case ClipFamily::Swim:
    case ClipFamily::MudBath:
    case ClipFamily::Sit:
    case ClipFamily::SitMask:
    case ClipFamily::Sleep:
    case ClipFamily::Yoga:
    case ClipFamily::Shower:
      return Settled(f.family, phase, f.floor);
    case ClipFamily::GetIn:
    case ClipFamily::GetInFast:
      return ClimbIn(phase, waterFloor ? treatment : ClipFamily::Swim, f.floor);
    case ClipFamily::GetInFast2:
      return ClimbIn(phase, waterFloor ? ClipFamily::Sit : treatment, f.floor);
    case ClipFamily::GetOut:
    case ClipFamily::GetOutFast:
      return ClimbIn(1 - phase, waterFloor ? treatment : ClipFamily::Swim, f.floor);
    case ClipFamily::GetOutFast2:
      return ClimbIn(1 - phase, waterFloor ? ClipFamily::Sit : treatment, f.floor);
    case ClipFamily::Greet:
      return Bowing(phase);
    default: {
      Pose p = Standing(phase, false);
      if (employee) ClaspHands(p);
      return p;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

class Rig {
 public:
  Rig(Painter& p, const Look& look, const Pose& pose, float phase)
      : p_(p), look_(look), pose_(pose), phase_(phase) {
    float w = p.w(), h = p.h();
    float margin = std::max(1.0f, h * 0.015f);
    float upright = std::min(0.85f * h / 100, w / 60);
    // Lying, the figure's length runs along the box's width.
    float lying = std::min(w * 0.92f / 100, h * 0.92f / 46);
    float lie = Clamp01(pose.lie);
    scale_ = Lerp(upright, lying, lie);
    origin_ = Lerp(Vec2(w / 2, h - margin), Vec2(w / 2 + 50 * lying, h - margin - 20 * lying), lie);
    turn_ = -kPi / 2 * lie;
    cos_ = std::cos(turn_);
    sin_ = std::sin(turn_);
    headTurn_ = turn_ * 0.12f;
    headCos_ = std::cos(headTurn_);
    headSin_ = std::sin(headTurn_);
    profile_ = pose.side && lie < 0.5f;
    ow_ = std::clamp(scale_ * 1.8f, 1.0f, kOutline);
    waterY_ = h * (1 - kWaterLine * Clamp01(pose.water));
  }

  void Draw() {
    if (look_.star) {
      // Stars glow a little, so they stand out in a crowd.
      Vec2 centre = pose_.water > 0.03f ? pose_.head : (pose_.hip + pose_.head) * 0.5f;
      // Kept inside an upright box's width, so the glow never shows a cut edge.
      bool wet = pose_.water > 0.03f;
      Ellipse aura(T(centre), S(wet ? 22.0f : 21.0f), S(wet ? 24.0f : 45.0f));
      p_.FillSoft(Rotated(aura, turn_, T(centre)), WithAlpha(kGoldLight, 0.32f), S(7));
    }
    if (pose_.shadow && pose_.lie < 0.5f) {
      Ellipse shadow(origin_ + Vec2(0, -S(1)), S(19), S(3.6f));
      p_.FillSoft(shadow, WithAlpha(kShadow, 0.22f), S(2.5f));
    }
    if (pose_.water > 0.03f) {
      RoundRect above(-10, -10, p_.w() + 20, waterY_ + 10, 0);
      Painter::ClipScope clip(p_, above);
      Body();
    } else {
      Body();
    }
    if (pose_.water > 0.03f) Ripple();
    if (pose_.sleeping) Sleepy();
  }

 private:
  Vec2 T(Vec2 v) const {
    Vec2 q{v.x, -(v.y + pose_.lift)};
    return origin_ + Vec2(q.x * cos_ - q.y * sin_, q.x * sin_ + q.y * cos_) * scale_;
  }
  float S(float units) const { return units * scale_; }
  Rgba Line(Rgba fill) const { return look_.star ? kGoldDeep : Darker(fill, 0.32f); }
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

  void Body() {
    const Pose& q = pose_;
    Rgba skin = look_.skin;
    Rgba farSkin = q.side ? Darker(skin, 0.1f) : skin;
    Rgba legColour = look_.uniform ? Mix(kInk, look_.cloth, 0.35f) : skin;
    Rgba farLeg = q.side ? Darker(legColour, 0.1f) : legColour;

    BackHair();
    if (q.side) Arm(0, farSkin);
    Leg(0, farLeg);
    Leg(1, legColour);
    Torso();
    if (!q.side) Arm(0, skin);
    Arm(1, skin);
    if (q.blanket) Blanket();
    Head();
  }

  void Leg(int i, Rgba colour) {
    const Limb& l = pose_.leg[i];
    Stroke leg({T(l.root), T(l.mid), T(l.end)}, S(10));
    Part(leg, colour);
    Vec2 dir = pose_.side ? Vec2(1, 0) : Vec2(i == 0 ? -0.5f : 0.5f, 0);
    Rgba shoe = look_.uniform ? kInkSoft : Darker(look_.cloth, 0.12f);
    Stroke foot(T(l.end + Vec2(-1.5f, -0.8f) * (pose_.side ? 1.0f : 0.0f)),
                T(l.end + dir * 5.5f + Vec2(0, -0.8f)), S(6));
    Part(foot, shoe);
  }

  void Arm(int i, Rgba colour) {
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

  void Torso() {
    Vec2 n = Across();
    float half = pose_.side ? 8.0f : 10.0f;
    Vec2 top = pose_.neck, bottom = Along(-3);
    Polygon trunk = Poly(
        {bottom - n * half, bottom + n * half, top + n * (half + 0.5f), top - n * (half + 0.5f)});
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
    Towel(look_.wrap == Wrap::Chest ? 23.0f : 10.0f, look_.wrap == Wrap::Chest ? -9.0f : -13.0f,
          look_.wrap == Wrap::Chest ? 12.0f : 13.0f);
  }

  // The towel wrapped around the body between `top` and `bottom` (units along the axis).
  void Towel(float top, float bottom, float half) {
    Vec2 n = Across();
    float flare = pose_.side ? 0.5f : 2.5f;
    float narrow = pose_.side ? 2.5f : 0.0f;
    Vec2 a = Along(top), b = Along(bottom);
    Polygon towel = Poly({a - n * (half - narrow), a + n * (half - narrow),
                          b + n * (half + flare - narrow), b - n * (half + flare - narrow)});
    Offset round(towel, S(1.5f));
    Rgba cloth = look_.cloth;
    Part(round, Shaded(cloth, a - n * half, a + n * half), cloth);
    Painter::ClipScope clip(p_, round);
    Rgba stripe = look_.star ? kGold : Lighter(cloth, 0.55f);
    if (Luma(cloth) > 0.85f) stripe = kTeal;
    for (float s : {bottom + 3.0f, bottom + 5.2f})
      p_.Fill(Stroke(T(Along(s) - n * 30), T(Along(s) + n * 30), S(1.3f)), WithAlpha(stripe, 0.9f));
    // Where the towel wraps over itself, and the fold along its top edge.
    Vec2 over = n * (half * 0.45f);
    p_.Fill(Stroke({T(a + over), T(Along((top + bottom) / 2) + over * 1.15f), T(b + over * 1.1f)},
                   S(1.1f)),
            WithAlpha(Darker(cloth, 0.18f), 0.8f));
    p_.Fill(Stroke(T(a - n * 30 + Along(-1.6f) - Along(0)), T(a + n * 30 + Along(-1.6f) - Along(0)),
                   S(1.2f)),
            WithAlpha(Darker(cloth, 0.14f), 0.8f));
  }

  void Blanket() {
    Rgba cloth = look_.uniform ? kCreamLight : look_.cloth;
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

  Vec2 Eye(int i) const {
    float shift = profile_ ? 5.0f : 0.0f;
    float gap = profile_ ? 5.5f : 6.5f;
    return pose_.head + Vec2(shift + (i == 0 ? -gap : gap), -1.5f);
  }

  // A face-space arc: angles as drawn on an upright figure (y down), turned with the figure.
  void FaceArc(Vec2 centre, float radius, float start, float sweep, float width, Rgba colour) {
    p_.Fill(Arc(HP(centre), S(radius), start + headTurn_, sweep, S(width)), colour);
  }

  void BackHair() {
    Vec2 h = pose_.head;
    float back = profile_ ? -4.0f : 0.0f;
    Rgba hair = look_.hair;
    if (look_.style == Hair::Long) {
      Stroke locks({HP(h + Vec2(back - 8, 2)), HP(h + Vec2(back - 9, -19)),
                    HP(h + Vec2(back + 9, -19)), HP(h + Vec2(back + 8, 2))},
                   S(profile_ ? 14.0f : 18.0f));
      Part(locks, Darker(hair, 0.06f));
    } else if (look_.style == Hair::Ponytail) {
      Vec2 base = h + Vec2(profile_ ? -kHeadRadius + 1 : -kHeadRadius + 4, 8);
      Stroke tail({HP(base), HP(base + Vec2(-8, -10)), HP(base + Vec2(-6, -22))}, S(8.5f));
      Part(tail, Darker(hair, 0.04f));
    }
  }

  void Head() {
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
    if (pose_.mud) MudPack();
    Face();
    FrontHair();
    if (pose_.mask) Mask();
    if (look_.star && !pose_.mask) Sunglasses();
    if (pose_.sweat) Drop(h + Vec2(kHeadRadius - 3, 9), 2.6f, WithAlpha(kWaterLight, 0.95f));
    if (pose_.drops) {
      Drop(h + Vec2(-9, 18), 2.2f, WithAlpha(kWaterLight, 0.95f));
      Drop(h + Vec2(12, 14), 2.0f, WithAlpha(kWaterLight, 0.95f));
      Drop(h + Vec2(-16, -24), 2.2f, WithAlpha(kWaterLight, 0.9f));
      Drop(h + Vec2(15, -30), 2.0f, WithAlpha(kWaterLight, 0.9f));
    }
  }

  void Face() {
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
          FaceArc(e + Vec2(0, -1.4f), 2.7f, Rad(200), Rad(140), line, kInk);
          break;
        case Eyes::Closed:
          FaceArc(e + Vec2(0, 1.2f), 2.6f, Rad(25), Rad(130), line, kInk);
          break;
        case Eyes::Hidden:
          break;
      }
      if (pose_.sadBrows) {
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

  // The cap of hair over the top of the head, cut by a slanting line for a side-swept fringe.
  void FrontHair() {
    Vec2 h = pose_.head;
    Rgba hair = look_.hair;
    float r = kHeadRadius;
    if (look_.style == Hair::Bald) {
      Circle head(HP(h), S(r));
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
    Circle cap(HP(h), S(r + 1.8f));
    HalfPlane above(HP(h + Vec2(-r, left)), HP(h + Vec2(r, right)), cap.Bounds());
    Intersection crown(cap, above);
    // A swept lock over the brow softens the hairline.
    Vec2 lockAt = h + (profile_ ? Vec2(4, 8.5f) : Vec2(-6, 7.5f));
    Ellipse lockShape(HP(lockAt), S(profile_ ? 7.0f : 9.5f), S(4.6f));
    Rotated lock(lockShape, headTurn_ + Rad(profile_ ? 25 : 18), HP(lockAt));
    Intersection lockOnHead(lock, cap);
    Union hairCap(crown, lockOnHead);
    Part(hairCap, Paint::Linear(HP(h + Vec2(0, r)), Lighter(hair, 0.15f), HP(h), hair), hair);
    // A soft shine on the crown.
    Arc shine(HP(h + Vec2(-3, 6)), S(r - 4), Rad(220) + headTurn_, Rad(55), S(2.2f));
    p_.Fill(shine, WithAlpha(kWhite, 0.28f));
    if (look_.style == Hair::Ponytail)
      Part(Circle(HP(h + Vec2(profile_ ? -r + 1 : -r + 4, 8)), S(3)), look_.cloth);
  }

  void Sunglasses() {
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
      RoundRect shape(HP(e).x - S(half), HP(e).y - S(3.4f), S(2 * half), S(6.8f), S(2.8f));
      Rotated glass(shape, headTurn_, HP(e));
      p_.FillOutlined(
          glass, Paint::Linear(HP(e + Vec2(0, 4)), Lighter(lens, 0.25f), HP(e - Vec2(0, 4)), lens),
          kGoldDeep, std::max(1.0f, ow_ * 0.8f));
      p_.Fill(Stroke(HP(e + Vec2(-2.6f, 1.6f)), HP(e + Vec2(-0.6f, 2.6f)), S(1.3f)),
              WithAlpha(kWhite, 0.8f));
    }
  }

  void Mask() {
    Vec2 h = pose_.head;
    float shift = profile_ ? 3.5f : 0.0f;
    Circle face(HP(h + Vec2(shift, -3)), S(14.5f));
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

  void MudPack() {
    Vec2 h = pose_.head;
    const Vec2 dots[] = {{-9, 7}, {8, 9}, {-12, -4}, {12, -3}, {0, 12}, {-4, -14}};
    for (Vec2 d : dots) p_.Fill(Circle(HP(h + d), S(2.4f)), WithAlpha(kMud, 0.9f));
  }

  void Drop(Vec2 at, float r, Rgba colour) {
    Circle bulb(HP(at), S(r));
    Polygon tip = PolyH(
        {at + Vec2(-r * 0.85f, r * 0.4f), at + Vec2(r * 0.85f, r * 0.4f), at + Vec2(0, r * 2.6f)});
    Union drop(bulb, tip);
    p_.FillOutlined(drop, colour, Darker(kWater, 0.2f), std::max(1.0f, ow_ * 0.6f));
  }

  void Ripple() {
    Rgba tint = pose_.mud ? kMudLight : kWaterLight;
    float cx = T(pose_.head).x;
    Ellipse ring({cx, waterY_}, S(22), S(3.8f));
    p_.Fill(Shell(ring, std::max(1.5f, S(1.6f))), WithAlpha(Lighter(tint, 0.4f), 0.85f));
    p_.Fill(Intersection(ring, RoundRect(0, waterY_, p_.w(), S(6), 0)), WithAlpha(tint, 0.45f));
  }

  void Sleepy() {
    Vec2 head = T(pose_.head);
    float size = S(7);
    for (int k = 0; k < 2; ++k) {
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

void PaintBubble(Painter& p, const Figure& f) {
  float phase = std::isnan(f.phase) ? 0.0f : Clamp01(f.phase);
  Rgba tint = f.floor == 2 ? kMudLight : kWaterLight;
  float s = std::min(p.w(), p.h());
  float r = s * (0.18f + 0.14f * phase);
  Vec2 c{p.w() / 2 + std::sin(phase * kTau) * s * 0.06f, p.h() - r - (p.h() - 2 * r) * Ease(phase)};
  if (phase < 0.85f) {
    motif::Bubble(p, c, r, tint);
    return;
  }
  // Bursting: a thinning ring of droplets.
  float t = (phase - 0.85f) / 0.15f;
  for (int k = 0; k < 6; ++k) {
    float a = kTau * static_cast<float>(k) / 6;
    Vec2 d = c + Vec2(std::cos(a), std::sin(a)) * r * (0.8f + 0.5f * t);
    p.Fill(Circle(d, std::max(0.8f, r * 0.14f * (1 - t))), WithAlpha(Lighter(tint, 0.3f), 1 - t));
  }
}

void PaintTap(Painter& p, const Figure& f) {
  float phase = std::isnan(f.phase) ? 0.0f : Clamp01(f.phase);
  float s = std::min(p.w(), p.h() * 0.8f);
  float press = phase < 0.35f  ? Ease(phase / 0.35f)
                : phase < 0.5f ? 1
                               : 1 - Ease((phase - 0.5f) / 0.5f);
  Vec2 target{p.w() / 2, p.h() * 0.97f};
  if (phase > 0.3f && phase < 0.95f) {
    float t = (phase - 0.3f) / 0.65f;
    Ellipse ring(target, s * (0.1f + 0.25f * t), s * (0.04f + 0.1f * t));
    p.Fill(Shell(ring, std::max(1.5f, s * 0.03f)), WithAlpha(kWhite, 0.85f * (1 - t)));
  }
  float turn = kPi + 0.45f;
  Vec2 tip{(motif::kFingertip.x - 0.5f) * s, (motif::kFingertip.y - 0.5f) * s};
  Vec2 turned{tip.x * std::cos(turn) - tip.y * std::sin(turn),
              tip.x * std::sin(turn) + tip.y * std::cos(turn)};
  Vec2 centre = target - turned - Vec2(0, s * 0.12f * (1 - press));
  motif::PointingHand(p, {centre.x - s / 2, centre.y - s / 2, s}, turn);
}

}  // namespace

ClipFamily TreatmentFamily(int floor) { return TreatmentOf(floor); }

void FigurePainter::Paint() {
  if (figure_.family == ClipFamily::Bubble) return PaintBubble(painter_, figure_);
  if (figure_.family == ClipFamily::Tap) return PaintTap(painter_, figure_);
  Look look = LookFor(figure_);
  Pose pose = PoseFor(figure_);
  float phase = std::isnan(figure_.phase) ? 0.0f : Clamp01(figure_.phase);
  Rig(painter_, look, pose, phase).Draw();
}

}  // namespace art
