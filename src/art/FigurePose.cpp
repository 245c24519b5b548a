/*
 * Computes the joints and expression of a figure for one moment of a clip. PoseFor cleans the
 * phase and picks a builder by family; most builders start from Standing and overwrite what
 * differs. Settled gives the looping treatment poses, and ClimbIn blends from standing to the
 * first frame of one of them, with the climbs out running it backwards. Arms hang from the neck's
 * position, so a builder sets the neck and the view before it places them.
 */
#include "art/FigurePose.h"

#include <cmath>

// The poses of every clip family: standing, walking (sad or happy), sitting, soaking, lying,
// yoga, showering and bowing, the treatment each floor settles into, and the climbs in and out.
namespace art::figure {
namespace {

using namespace geo;

// Joints and amounts slide linearly, while fields that can't be mixed, such as eyes, mouth, view
// and flags, switch from a to b at t = 0.5. The shadow needs both ends to have one, so climbing
// into a bath shows none even at the start.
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
  // The hip itself stays put and the legs are left alone. Arms turn with the body, so they must
  // already be placed when this is called.
  auto around = [&](Vec2 v) { return p.hip + Turn(v - p.hip, angle); };
  p.neck = around(p.neck);
  p.head = around(p.head);
  for (Limb& a : p.arm) a = {around(a.root), around(a.mid), around(a.end)};
}

// Reads the neck and the view, so both must be final. With the neck at {0, 60} the front view
// gives shoulders at {-13.5, 57} and {13.5, 57}.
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
  // Zero at phase 0 and 1, so the clip loops without a jump and Standing(0, ...) is the neutral
  // pose other builders start from.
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
  // Both forms repeat twice per cycle, once a step. The happy walk is highest at full stride, like
  // a skip; the sad one rises only 1.5 units, as the legs pass.
  float bob = happy ? 4.5f * std::fabs(s) : 1.5f * (1 - std::fabs(s));
  p.hip = {0, 30 + bob};
  p.neck = {2.5f, 60 + bob};
  p.head = happy ? Vec2(3.5f, 79.5f + bob) : Vec2(5, 76.5f + bob);
  for (int i = 0; i < 2; ++i) {
    float a = i == 1 ? swing : -swing;
    Vec2 root = p.hip + Vec2(i == 1 ? 1.0f : -1.0f, 0);
    Vec2 knee = root + Vec2(std::sin(a), -std::cos(a)) * 13.5f;
    // For a sad stride at its widest, the back leg has a = -0.42, so the bend is 0.08 + 0.378 =
    // 0.458 and the shin trails at about -0.88 radians. The forward leg keeps just 0.08.
    float bend = 0.08f + (a < 0 ? -a * 0.9f : 0.0f);  // the trailing knee bends
    Vec2 foot = knee + Vec2(std::sin(a - bend), -std::cos(a - bend)) * 13.5f;
    p.leg[i] = {root, knee, foot};
  }
  float reach = happy ? 1.1f : 1.0f;
  for (int i = 0; i < 2; ++i) {
    // Takes the opposite sign to the leg of the same index, so arms and legs counter-swing.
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
    // Sets the far limb slightly back so that it shows behind the near one.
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
  // Adds to the breathing already in Standing. The arms are placed again afterwards because the
  // neck has moved, and their half-cycle offset makes the hands paddle in turn.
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
  // Once the figure lies down, its x axis runs up and down on screen, so breathing moves the neck
  // along x. HangArms follows so the shoulders go with it.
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
  // Goes from 0 to 1 at mid-clip and back, raising the hands from the chest (y = 50) to above the
  // head (y = 99) and down again.
  float t = Ease(0.5f - 0.5f * std::cos(kTau * phase));
  p.hip = {-1, 30};
  p.neck = {-0.5f, 60 + t};
  p.head = {-0.5f, 79 + t};
  p.leg[0] = {{-5.5f, 31}, {-5.5f, 17}, {-5.5f, 3}};
  // The raised foot ends at {-2.5, 17}, beside the standing leg's knee at {-5.5, 17}.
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
    // Two scrubs per clip; the hands move in opposite directions, closing in and parting over the
    // hair.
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
  // The shift must come before LeanUpper, which turns about the hip. At the deepest bow the head
  // moves 16.3 units forward from a hip at -6 and ends near x = 10.3. The legs take 0.8, 0.4 and
  // none of the shift, so the feet stay planted.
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
  // Floors without a case, including numbers outside the list, get Sit.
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
  // Water poses face front and the sitting and lying ones are side views, so the start uses the
  // same view. Yoga and Shower face front too, so there the figure turns halfway through the
  // blend.
  Pose start = Standing(0, !water);
  Pose end = Settled(target, 0, floor);
  Pose p = Blend(start, end, Ease(Clamp01(t)));
  if (water) {
    // The near leg rises up to 9 units at t = 0.35 and is back on the blended path from 0.7.
    float k = std::sin(kPi * Clamp01(t / 0.7f));
    p.leg[1].mid += Vec2(3, 9) * k;
    p.leg[1].end += Vec2(2, 9) * k;
    // Replaces the blended level: the water starts at t = 0.15, is half up at 0.45 and full from
    // 0.75.
    p.water = end.water * Ease(Clamp01((t - 0.15f) / 0.6f));
  }
  return p;
}

}  // namespace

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
      // GetIn and GetInFast lead into water, GetInFast2 into a dry treatment, and a floor of the
      // other sort falls back to Swim or Sit. On floor 2 they give MudBath and Sit; on floor 7,
      // Swim and Yoga. The exits use the same pairs.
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

}  // namespace art::figure

namespace art {

// TreatmentOf has internal linkage, so this wrapper is what other files can call.
ClipFamily TreatmentFamily(int floor) { return figure::TreatmentOf(floor); }

}  // namespace art
