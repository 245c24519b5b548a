/*
 * Paints square pictures such as coins, arrows, padlocks and speakers from simple vector shapes,
 * and registers each one under an "icon/" key. A recipe receives a Painter and usually wraps it in
 * an Icon, which fixes the centred square, turns fractions of it into pixels and picks the outline
 * width. Paint goes on back to front, shadow first and highlights last, so the order of calls
 * decides what hides what. Larger subjects such as the wheel, the hand or the lotus are handed to
 * the motif functions, which work out their own outlines. Recipes share nothing but the Painter
 * they are given.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/SpriteBook.h"

// Icons: square pictures laid out in units of the largest centred square, so an icon box of any
// shape shows the icon undistorted.
namespace art {
namespace {

using namespace geo;

using namespace palette;
using motif::Frame;

// Drawing context for one recipe call. It holds the Painter by reference, so it must not outlive
// that call. Members initialise in declaration order and ow is computed from f.s, so f has to stay
// declared before ow.
struct Icon {
  Painter& p;
  Frame f;
  float ow;

  explicit Icon(Painter& painter)
      : p(painter), f(motif::SquareFrame(painter)), ow(motif::OutlineFor(f.s)) {}
  Vec2 P(float u, float v) const { return f.P(u, v); }
  float L(float u) const { return f.L(u); }
  // Takes two opposite corners, not a corner and a size. Rect(0.14, 0.44, 0.86, 0.92, 0.05) in a
  // 100 pixel square is 72 wide and 48 high with a corner radius of 5.
  RoundRect Rect(float u0, float v0, float u1, float v1, float r) const {
    return RoundRect(f.x + L(u0), f.y + L(v0), L(u1 - u0), L(v1 - v0), L(r));
  }
  // v0 and v1 should be the top and bottom of the shape being filled, so that it gets the whole
  // gradient. With the defaults the gradient spans the full icon, and a small shape shows just a
  // thin slice of it.
  Paint Down(Rgba top, Rgba bottom, float v0 = 0, float v1 = 1) const {
    return Paint::Vertical(f.y + L(v0), top, f.y + L(v1), bottom);
  }
  // The outline colour is derived from the fill, so recolouring a shape takes one argument.
  void Solid(const Shape& s, Rgba fill) { p.FillOutlined(s, fill, Darker(fill, 0.35f), ow); }
  // Pass the shape's own vertical extent as v0 and v1, as for Down, which builds the gradient from
  // a lighter top to a slightly darker bottom.
  void Lit(const Shape& s, Rgba fill, float v0 = 0, float v1 = 1) {
    p.FillOutlined(s, Down(Lighter(fill, 0.35f), Darker(fill, 0.05f), v0, v1), Darker(fill, 0.38f),
                   ow);
  }
  // Has to be called before the shape itself is filled, or the shadow would lie on top of it. The
  // offset is a fraction of the square, so it scales with the icon.
  void Shadow(const Shape& s) { p.DropShadow(s, L(0.025f), L(0.025f), kShadow); }
};

void CoinIcon(Painter& p) {
  Icon i(p);
  Circle s(i.P(0.5f, 0.5f), i.L(0.45f));
  i.Shadow(s);
  // The coin sits 0.01 higher than the circle that cast the shadow, which leaves a little more
  // shadow showing below it.
  motif::Coin(p, i.P(0.5f, 0.49f), i.L(0.45f));
}

void CoinsIcon(Painter& p) {
  Icon i(p);
  // One wide shadow serves both stacks, instead of a separate one under each coin.
  i.Shadow(RoundRect(i.f.x + i.L(0.1f), i.f.y + i.L(0.55f), i.L(0.8f), i.L(0.35f), i.L(0.15f)));
  // Stacks are built from the bottom up so that each coin covers part of the one below. The left
  // one has tops at 0.8, 0.69, 0.58 and 0.47.
  for (int k = 0; k < 4; ++k)
    motif::CoinSide(p, i.P(0.34f, 0.8f - 0.11f * static_cast<float>(k)), i.L(0.24f), i.L(0.085f),
                    i.L(0.07f));
  for (int k = 0; k < 2; ++k)
    motif::CoinSide(p, i.P(0.72f, 0.8f - 0.11f * static_cast<float>(k)), i.L(0.2f), i.L(0.07f),
                    i.L(0.06f));
  // Drawn last because this face-on coin overlaps both stacks.
  motif::Coin(p, i.P(0.62f, 0.42f), i.L(0.26f));
}

void StarIcon(Painter& p) {
  Icon i(p);
  // A sharp star is enough for the shadow, while StarShape rounds its own points. Both centres lie
  // below 0.5 because a five-pointed star reaches further up from its centre than down.
  Polygon s(motif::StarPoints(i.P(0.5f, 0.54f), i.L(0.46f), i.L(0.23f), 5));
  i.Shadow(s);
  motif::StarShape(p, i.P(0.5f, 0.53f), i.L(0.47f), kGold, i.ow);
}

void ClockIcon(Painter& p) {
  Icon i(p);
  Vec2 c = i.P(0.5f, 0.54f);
  // The button goes first so the rim can cover its foot: the button ends at 0.16, and the rim
  // starts at 0.54 - 0.42 = 0.12.
  i.Lit(i.Rect(0.43f, 0.04f, 0.57f, 0.16f, 0.03f), kTealDeep, 0.04f, 0.16f);
  Circle rim(c, i.L(0.42f));
  i.Shadow(rim);
  i.Lit(rim, kTeal, 0.1f, 0.96f);
  Circle face(c, i.L(0.32f));
  p.FillOutlined(face, i.Down(kWhite, kCream, 0.2f, 0.86f), Darker(kTeal, 0.3f), i.ow);
  // All ticks end at radius 0.27 and grow inwards. Every third one starts at 0.20 and is darker,
  // the others start at 0.235. The pixel minimum keeps them visible in tiny icons.
  for (int k = 0; k < 12; ++k) {
    Vec2 d = Dir(30.0f * static_cast<float>(k));
    float len = k % 3 == 0 ? 0.07f : 0.035f;
    p.Fill(Stroke(c + d * i.L(0.27f - len), c + d * i.L(0.27f), std::max(1.0f, i.L(0.03f))),
           k % 3 == 0 ? kInk : kInkSoft);
  }
  // The long hand is 0.2, so it stops where the long ticks begin.
  p.Fill(Stroke(c, c + Dir(-90) * i.L(0.2f), std::max(1.5f, i.L(0.05f))), kInk);
  p.Fill(Stroke(c, c + Dir(-20) * i.L(0.15f), std::max(1.5f, i.L(0.05f))), kInk);
  // The cap's radius of 0.045 exceeds the hands' half width of 0.025, so it hides the joint
  // between them.
  p.Fill(Circle(c, i.L(0.045f)), kRed);
}

void GiftIcon(Painter& p) {
  Icon i(p);
  RoundRect box = i.Rect(0.14f, 0.44f, 0.86f, 0.92f, 0.05f);
  i.Shadow(box);
  i.Lit(box, kRed, 0.44f, 0.92f);
  // Shade under the lid, limited to the box by the intersection. It must precede the lid, which
  // covers it down to 0.48 and leaves 0.06 showing.
  p.Fill(Intersection(box, i.Rect(0, 0.44f, 1, 0.54f, 0)), WithAlpha(kInk, 0.15f));
  // Bow loops behind the lid.
  for (int side = -1; side <= 1; side += 2) {
    Vec2 c = i.P(0.5f + 0.15f * static_cast<float>(side), 0.24f);
    Ellipse loop(c, i.L(0.15f), i.L(0.09f));
    // The sign of side mirrors both the position and the tilt, so the two loops stay symmetrical
    // about u = 0.5.
    Rotated turned(loop, Rad(static_cast<float>(side) * 28), c);
    i.Lit(turned, kGold, 0.12f, 0.36f);
    Ellipse hole(c + Vec2(static_cast<float>(side) * i.L(0.02f), 0), i.L(0.06f), i.L(0.03f));
    // The hole turns about the loop's centre, not its own, so that it keeps its place inside the
    // tilted loop.
    p.Fill(Rotated(hole, Rad(static_cast<float>(side) * 28), c), Darker(kGoldDeep, 0.2f));
  }
  RoundRect lid = i.Rect(0.08f, 0.3f, 0.92f, 0.48f, 0.04f);
  i.Lit(lid, kRed, 0.3f, 0.48f);
  RoundRect band = i.Rect(0.42f, 0.3f, 0.58f, 0.92f, 0.0f);
  // Cutting the ribbon with the union of box and lid keeps it inside their silhouette, and it is
  // drawn as one piece across both.
  p.FillOutlined(Intersection(band, Union(box, lid)), i.Down(kGoldLight, kGold, 0.3f, 0.92f),
                 Darker(kGoldDeep, 0.25f), i.ow);
  // The knot comes last to hide where the loops and the ribbon meet.
  i.Lit(Circle(i.P(0.5f, 0.29f), i.L(0.065f)), kGold, 0.22f, 0.36f);
}

void RouletteIcon(Painter& p) {
  Icon i(p);
  // The wheel is shrunk to 0.88 and moved down to leave room above it for the pointer.
  Frame wheel{i.f.x + i.L(0.06f), i.f.y + i.L(0.1f), i.L(0.88f)};
  motif::Wheel(p, wheel);
  // The wheel's rim covers about 0.11 to 0.18 at the top, so a tip at 0.2 just reaches the
  // coloured segments. motif::Wheel centres its first segment there.
  Vec2 tip = i.P(0.5f, 0.2f);
  Polygon pin({tip, i.P(0.4f, 0.02f), i.P(0.6f, 0.02f)});
  i.Solid(Offset(pin, i.L(0.015f)), kRed);
}

void BoostIcon(Painter& p) {
  Icon i(p);
  Polygon bolt({i.P(0.58f, 0.06f), i.P(0.74f, 0.06f), i.P(0.58f, 0.4f), i.P(0.8f, 0.4f),
                i.P(0.36f, 0.95f), i.P(0.46f, 0.55f), i.P(0.22f, 0.55f)});
  // Growing the polygon rounds its corners. The points are laid out 0.025 inside the intended edge
  // to allow for it, so the lowest one ends at 0.975.
  Offset round(bolt, i.L(0.025f));
  i.Shadow(round);
  p.FillOutlined(round, i.Down(kGoldLight, kOrange), Darker(kOrange, 0.4f), i.ow);
  Polygon glint({i.P(0.6f, 0.1f), i.P(0.67f, 0.1f), i.P(0.48f, 0.46f), i.P(0.42f, 0.46f)});
  p.Fill(glint, WithAlpha(kWhite, 0.45f));
}

// The motif picks its own outline and shadow, so no Icon is needed.
void HandIcon(Painter& p) { motif::PointingHand(p, motif::SquareFrame(p)); }

void LockIcon(Painter& p) { motif::Padlock(p, motif::SquareFrame(p), kGold); }

void PlusIcon(Painter& p) {
  Icon i(p);
  Vec2 c = i.P(0.5f, 0.5f);
  RoundRect a(c.x - i.L(0.4f), c.y - i.L(0.14f), i.L(0.8f), i.L(0.28f), i.L(0.08f));
  RoundRect b(c.x - i.L(0.14f), c.y - i.L(0.4f), i.L(0.28f), i.L(0.8f), i.L(0.08f));
  // Merging the bars first gives a single outline and shadow. Drawn separately, the upper bar's
  // outline would cut across the crossing.
  Union plus(a, b);
  i.Shadow(plus);
  i.Lit(plus, kGreen, 0.1f, 0.9f);
}

void ArrowUpIcon(Painter& p) { motif::UpArrow(p, motif::SquareFrame(p), kGreen); }

void SettingsIcon(Painter& p) {
  Icon i(p);
  Vec2 c = i.P(0.5f, 0.5f);
  std::vector<Vec2> pts;
  // Four points per tooth, base at 17 degrees either side and tip at 10. The first tooth ends at
  // 17 and the next starts at 45 - 17 = 28, which leaves a gap of 11 degrees at the root radius.
  for (int k = 0; k < 8; ++k) {
    float a = 45.0f * static_cast<float>(k);
    pts.push_back(c + Dir(a - 17) * i.L(0.33f));
    pts.push_back(c + Dir(a - 10) * i.L(0.43f));
    pts.push_back(c + Dir(a + 10) * i.L(0.43f));
    pts.push_back(c + Dir(a + 17) * i.L(0.33f));
  }
  Polygon teeth(pts);
  Offset gear(teeth, i.L(0.02f));
  Circle hole(c, i.L(0.13f));
  // The hole is cut out of the shape instead of painted over, so whatever lies behind the icon
  // shows through it.
  Difference shape(gear, hole);
  Rgba steel = Mix(kGrey, kTeal, 0.35f);
  i.Shadow(shape);
  i.Lit(shape, steel);
  // The highlight ring at 0.22 has to stay between the hole at 0.13 and the tooth roots at 0.33.
  p.Fill(Shell(Circle(c, i.L(0.22f)), std::max(1.0f, i.L(0.03f))), WithAlpha(kWhite, 0.35f));
}

// Body shared by the on and off icons. Only the colour differs, so the picture does not shift when
// one replaces the other.
void Phone(Icon& i, Rgba body) {
  RoundRect phone = i.Rect(0.33f, 0.14f, 0.67f, 0.86f, 0.08f);
  i.Shadow(phone);
  i.Lit(phone, body, 0.14f, 0.86f);
  i.p.Fill(i.Rect(0.38f, 0.22f, 0.62f, 0.72f, 0.03f), i.Down(kWaterLight, kWater, 0.22f, 0.72f));
  i.p.Fill(Circle(i.P(0.5f, 0.79f), i.L(0.035f)), Lighter(body, 0.4f));
}

// Arcs take a start angle and a sweep. The right pair runs from -28 to 28 degrees and the left
// pair from 152 to 208, its mirror image. The centres are moved 0.1 outwards, so the larger arc
// reaches 0.6 + 0.36 = 0.96.
void Waves(Icon& i, Rgba colour) {
  Vec2 c = i.P(0.5f, 0.5f);
  for (float r : {0.26f, 0.36f}) {
    float w = std::max(1.5f, i.L(0.045f));
    i.p.Fill(Arc(c + Vec2(i.L(0.1f), 0), i.L(r), Rad(-28), Rad(56), w), colour);
    i.p.Fill(Arc(c - Vec2(i.L(0.1f), 0), i.L(r), Rad(152), Rad(56), w), colour);
  }
}

void VibrationIcon(Painter& p) {
  Icon i(p);
  Waves(i, kTeal);
  Phone(i, kTealDeep);
}

void VibrationOffIcon(Painter& p) {
  Icon i(p);
  Waves(i, kGrey);
  Phone(i, Darker(kGrey, 0.1f));
  // The slash comes after the phone and the waves so that it crosses both.
  Stroke slash(i.P(0.2f, 0.18f), i.P(0.8f, 0.82f), i.L(0.09f));
  p.FillOutlined(slash, kRed, Darker(kRed, 0.4f), i.ow);
}

// A loudspeaker facing right, its cone opening from a small box.
void Speaker(Icon& i, Rgba body) {
  Polygon cone({i.P(0.14f, 0.38f), i.P(0.3f, 0.38f), i.P(0.5f, 0.2f), i.P(0.5f, 0.8f),
                i.P(0.3f, 0.62f), i.P(0.14f, 0.62f)});
  i.Shadow(cone);
  i.Lit(cone, body, 0.2f, 0.8f);
}

void SoundIcon(Painter& p) {
  Icon i(p);
  Vec2 c = i.P(0.5f, 0.5f);
  float w = std::max(1.5f, i.L(0.05f));
  // The arcs are centred on u = 0.5, where the cone ends, so the sound seems to leave its mouth.
  for (float r : {0.17f, 0.3f}) i.p.Fill(Arc(c, i.L(r), Rad(-42), Rad(84), w), kTeal);
  Speaker(i, kTealDeep);
}

void SoundOffIcon(Painter& p) {
  Icon i(p);
  Vec2 c = i.P(0.5f, 0.5f);
  float w = std::max(1.5f, i.L(0.05f));
  // Same arc geometry as SoundIcon. Change both together, or the picture jumps between the two
  // states.
  for (float r : {0.17f, 0.3f}) i.p.Fill(Arc(c, i.L(r), Rad(-42), Rad(84), w), kGrey);
  Speaker(i, Darker(kGrey, 0.1f));
  Stroke slash(i.P(0.2f, 0.18f), i.P(0.8f, 0.82f), i.L(0.09f));
  p.FillOutlined(slash, kRed, Darker(kRed, 0.4f), i.ow);
}

void CloseIcon(Painter& p) {
  Icon i(p);
  Stroke a(i.P(0.22f, 0.22f), i.P(0.78f, 0.78f), i.L(0.2f));
  Stroke b(i.P(0.78f, 0.22f), i.P(0.22f, 0.78f), i.L(0.2f));
  Union x(a, b);
  i.Shadow(x);
  i.Lit(x, kRed, 0.12f, 0.88f);
}

void PlayIcon(Painter& p) {
  Icon i(p);
  Circle disc(i.P(0.5f, 0.5f), i.L(0.45f));
  i.Shadow(disc);
  i.Lit(disc, kOrange, 0.05f, 0.95f);
  // The triangle has more of its area to the left of its centre point, by about 0.025 at this
  // size. Placing it at 0.53 makes it look centred in the disc.
  motif::PlayTriangle(p, i.P(0.53f, 0.5f), i.L(0.44f), kWhite, Darker(kOrange, 0.4f), i.ow);
}

void MapIcon(Painter& p) {
  Icon i(p);
  const float xs[] = {0.08f, 0.36f, 0.64f, 0.92f};
  // The upper edge zigzags between 0.2 and 0.12 at the folds, and the lower edge follows 0.7
  // below.
  Polygon outline({i.P(xs[0], 0.2f), i.P(xs[1], 0.12f), i.P(xs[2], 0.2f), i.P(xs[3], 0.12f),
                   i.P(xs[3], 0.82f), i.P(xs[2], 0.9f), i.P(xs[1], 0.82f), i.P(xs[0], 0.9f)});
  i.Shadow(outline);
  for (int k = 0; k < 3; ++k) {
    // Must repeat the zigzag of the outline. Panel 0 goes from 0.2 to 0.12, panel 1 from 0.12 to
    // 0.2, and panel 2 is like panel 0.
    float top0 = k % 2 == 0 ? 0.2f : 0.12f, top1 = k % 2 == 0 ? 0.12f : 0.2f;
    Polygon panel({i.P(xs[k], top0), i.P(xs[k + 1], top1), i.P(xs[k + 1], top1 + 0.7f),
                   i.P(xs[k], top0 + 0.7f)});
    Rgba paper = k % 2 == 0 ? kCreamLight : kSand;
    p.Fill(panel, paper);
    {
      // The inner block limits the clip to this panel's patches. Without the clip the green of
      // panel 2, which starts at 0.54, would spill back over panel 1, which ends at 0.64.
      Painter::ClipScope clip(p, panel);
      p.Fill(Ellipse(i.P(0.3f + 0.2f * static_cast<float>(k), 0.62f), i.L(0.16f), i.L(0.1f)),
             WithAlpha(kGreen, 0.55f));
      p.Fill(Ellipse(i.P(0.75f, 0.35f), i.L(0.14f), i.L(0.08f)), WithAlpha(kWater, 0.6f));
    }
  }
  // A shell straddles the edge it is given, so shrinking the outline by half the line width first
  // keeps the whole border inside the map.
  p.Fill(Shell(Offset(outline, -i.ow / 2), i.ow), Darker(kSand, 0.4f));
  // Only the two inner folds get a line; the outer edges already have the border.
  for (int k = 1; k < 3; ++k)
    p.Fill(Stroke(i.P(xs[k], k % 2 ? 0.12f : 0.2f), i.P(xs[k], k % 2 ? 0.82f : 0.9f), 1.2f),
           WithAlpha(Darker(kSand, 0.4f), 0.8f));
  // The dotted route climbs from (0.22, 0.72) to (0.52, 0.54), towards the pin.
  for (int k = 0; k < 4; ++k)
    p.Fill(Circle(i.P(0.22f + 0.1f * static_cast<float>(k), 0.72f - 0.06f * static_cast<float>(k)),
                  std::max(1.0f, i.L(0.02f))),
           kRed);
  Vec2 pin = i.P(0.68f, 0.42f);
  Circle head(pin + Vec2(0, -i.L(0.13f)), i.L(0.1f));
  // The upper corners lie about 0.094 from the centre of the head, inside its radius of 0.1, so
  // the union has no notch where the point joins it.
  Polygon point({pin + Vec2(-i.L(0.085f), -i.L(0.09f)), pin + Vec2(i.L(0.085f), -i.L(0.09f)), pin});
  Union marker(head, point);
  i.Lit(marker, kRed, 0.18f, 0.42f);
  p.Fill(Circle(pin + Vec2(0, -i.L(0.13f)), i.L(0.04f)), kWhite);
}

void HouseIcon(Painter& p) {
  Icon i(p);
  RoundRect wall = i.Rect(0.2f, 0.44f, 0.8f, 0.9f, 0.03f);
  i.Shadow(wall);
  // The chimney precedes the roof, whose slope then hides its square foot at 0.4.
  i.Lit(i.Rect(0.62f, 0.14f, 0.74f, 0.4f, 0.02f), kCedar, 0.14f, 0.4f);
  i.Lit(wall, kCream, 0.44f, 0.9f);
  // The roof reaches below the wall's upper edge at 0.44, so it has to be drawn after the wall to
  // cover it.
  Polygon roof({i.P(0.5f, 0.1f), i.P(0.94f, 0.5f), i.P(0.06f, 0.5f)});
  i.Lit(Offset(roof, i.L(0.03f)), kRed, 0.08f, 0.52f);
  i.Lit(i.Rect(0.42f, 0.62f, 0.58f, 0.9f, 0.04f), kWood, 0.62f, 0.9f);
  i.p.FillOutlined(i.Rect(0.26f, 0.56f, 0.38f, 0.68f, 0.02f),
                   i.Down(kWaterLight, kWater, 0.56f, 0.68f), Darker(kWater, 0.35f), i.ow);
  i.p.FillOutlined(i.Rect(0.62f, 0.56f, 0.74f, 0.68f, 0.02f),
                   i.Down(kWaterLight, kWater, 0.56f, 0.68f), Darker(kWater, 0.35f), i.ow);
}

void DiamondIcon(Painter& p) {
  Icon i(p);
  Rgba gem = Hex(0x3FC8F2);
  Polygon outline(
      {i.P(0.28f, 0.16f), i.P(0.72f, 0.16f), i.P(0.94f, 0.4f), i.P(0.5f, 0.9f), i.P(0.06f, 0.4f)});
  i.Shadow(outline);
  // This base colour stays visible as the lower left facet, which has no polygon of its own.
  p.FillOutlined(Offset(outline, i.L(0.01f)), gem, Darker(gem, 0.4f), i.ow);
  // Facets: the table on top lit, the pavilion below in alternating tones.
  Polygon table({i.P(0.28f, 0.16f), i.P(0.72f, 0.16f), i.P(0.62f, 0.4f), i.P(0.38f, 0.4f)});
  p.Fill(table, Lighter(gem, 0.55f));
  Polygon leftCrown({i.P(0.28f, 0.16f), i.P(0.38f, 0.4f), i.P(0.06f, 0.4f)});
  p.Fill(leftCrown, Lighter(gem, 0.3f));
  Polygon rightCrown({i.P(0.72f, 0.16f), i.P(0.94f, 0.4f), i.P(0.62f, 0.4f)});
  p.Fill(rightCrown, Lighter(gem, 0.15f));
  Polygon midPav({i.P(0.38f, 0.4f), i.P(0.62f, 0.4f), i.P(0.5f, 0.88f)});
  p.Fill(midPav, Lighter(gem, 0.25f));
  Polygon rightPav({i.P(0.62f, 0.4f), i.P(0.92f, 0.41f), i.P(0.51f, 0.88f)});
  p.Fill(rightPav, Darker(gem, 0.12f));
  p.Fill(Polygon(motif::StarPoints(i.P(0.3f, 0.3f), i.L(0.09f), i.L(0.02f), 4)),
         WithAlpha(kWhite, 0.9f));
}

void AutoTapIcon(Painter& p) {
  Icon i(p);
  Frame hand{i.f.x + i.L(0.24f), i.f.y + i.L(0.24f), i.L(0.76f)};
  // u = 0.47 is the axis of the index finger in motif::PointingHand, so a change to that hand must
  // be repeated here. In icon units the point is about (0.6, 0.32).
  Vec2 tip = hand.P(0.47f, 0.1f);
  // Each arc runs from 195 to 345 degrees, which is centred on straight up. The hand is drawn
  // afterwards and covers whatever it overlaps.
  for (float r : {0.13f, 0.22f})
    p.Fill(Arc(tip, i.L(r), Rad(195), Rad(150), std::max(1.5f, i.L(0.045f))),
           WithAlpha(kTeal, 0.85f));
  motif::PointingHand(p, hand);
}

void VipIcon(Painter& p) {
  Icon i(p);
  Polygon crown({i.P(0.1f, 0.3f), i.P(0.32f, 0.5f), i.P(0.5f, 0.2f), i.P(0.68f, 0.5f),
                 i.P(0.9f, 0.3f), i.P(0.82f, 0.78f), i.P(0.18f, 0.78f)});
  Offset round(crown, i.L(0.02f));
  i.Shadow(round);
  i.Lit(round, kGold, 0.2f, 0.8f);
  // Each ball sits 0.03 above the crown point it caps.
  for (Vec2 tip : {i.P(0.1f, 0.27f), i.P(0.5f, 0.17f), i.P(0.9f, 0.27f)})
    i.Lit(Circle(tip, i.L(0.06f)), kGold, 0.1f, 0.3f);
  // The band spans the crown's lower edge and hides it.
  i.Lit(i.Rect(0.17f, 0.7f, 0.83f, 0.86f, 0.04f), kGoldDeep, 0.7f, 0.86f);
  i.Solid(Circle(i.P(0.5f, 0.58f), i.L(0.07f)), kRed);
  i.Solid(Circle(i.P(0.3f, 0.63f), i.L(0.045f)), kTeal);
  i.Solid(Circle(i.P(0.7f, 0.63f), i.L(0.045f)), kTeal);
}

void CalendarIcon(Painter& p) {
  Icon i(p);
  RoundRect page = i.Rect(0.1f, 0.14f, 0.9f, 0.9f, 0.08f);
  i.Shadow(page);
  p.FillOutlined(page, i.Down(kWhite, kCream, 0.14f, 0.9f), Darker(kCream, 0.35f), i.ow);
  // The longer constructor sets each corner separately. Only the top two are rounded, to match the
  // page, so the band meets the page squarely below.
  RoundRect band(i.f.x + i.L(0.1f), i.f.y + i.L(0.14f), i.L(0.8f), i.L(0.22f), i.L(0.08f),
                 i.L(0.08f), 0, 0);
  i.Lit(band, kRed, 0.14f, 0.36f);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // Cells are 0.12 by 0.1 with gaps of 0.045 and 0.04. The last one ends at u = 0.805 and v =
      // 0.83, inside the page.
      float u = 0.19f + 0.165f * static_cast<float>(col),
            v = 0.45f + 0.14f * static_cast<float>(row);
      // The marked day is a fixed cell, not the current date.
      bool today = row == 1 && col == 2;
      p.Fill(i.Rect(u, v, u + 0.12f, v + 0.1f, 0.025f), today ? kTeal : Mix(kSand, kCream, 0.3f));
    }
  for (float u : {0.32f, 0.68f})
    i.Lit(i.Rect(u - 0.04f, 0.06f, u + 0.04f, 0.24f, 0.04f), kGrey, 0.06f, 0.24f);
}

void LevelIcon(Painter& p) {
  Icon i(p);
  Vec2 c = i.P(0.5f, 0.5f);
  // An inner radius close to the outer one turns a twelve-pointed star into a shallow scalloped
  // edge.
  std::vector<Vec2> scallops = motif::StarPoints(c, i.L(0.46f), i.L(0.4f), 12);
  Polygon rosette(scallops);
  Offset round(rosette, i.L(0.01f));
  i.Shadow(round);
  i.Lit(round, kTeal);
  p.FillOutlined(Circle(c, i.L(0.33f)), i.Down(Lighter(kTeal, 0.45f), kTeal, 0.17f, 0.83f),
                 Darker(kTeal, 0.3f), i.ow);
  motif::StarShape(p, c + Vec2(0, i.L(0.01f)), i.L(0.24f), kGold, i.ow);
}

void TipsIcon(Painter& p) {
  Icon i(p);
  RoundRect jar = i.Rect(0.2f, 0.3f, 0.8f, 0.92f, 0.14f);
  i.Shadow(jar);
  // The glass is painted before the coins and its border after them, so the coins lie inside the
  // jar without covering its edge.
  p.Fill(jar, WithAlpha(kWaterLight, 0.45f));
  {
    Offset inside(jar, -i.ow);
    Painter::ClipScope clip(p, inside);
    // Three coins lie in the bottom row and two above, shifted by 0.05. For k = 4 the column is 1
    // and the row 1, which gives u = 0.32 + 0.12 + 0.05 = 0.49 and v = 0.84 - 0.08 = 0.76.
    for (int k = 0; k < 5; ++k)
      motif::CoinSide(
          p,
          i.P(0.32f + 0.12f * static_cast<float>(k % 3) + 0.05f * static_cast<float>(k / 3),
              0.84f - 0.08f * static_cast<float>(k / 3) - 0.02f * static_cast<float>(k % 2)),
          i.L(0.11f), i.L(0.04f), i.L(0.03f));
  }
  p.Fill(Shell(Offset(jar, -i.ow / 2), i.ow), Darker(kWater, 0.35f));
  p.Fill(i.Rect(0.28f, 0.38f, 0.34f, 0.78f, 0.03f), WithAlpha(kWhite, 0.6f));
  i.Lit(i.Rect(0.24f, 0.22f, 0.76f, 0.34f, 0.04f), kWood, 0.22f, 0.34f);
  motif::Coin(p, i.P(0.6f, 0.12f), i.L(0.11f));
}

// (u, v) is the centre of the head and scale multiplies every size. The figure reaches from v -
// 0.14 * scale to v + 0.5 * scale, so v = 0.3 with scale 1.3 ends at 0.95. Callers draw the
// shadow.
void Person(Icon& i, float u, float v, float scale, Rgba colour) {
  Circle head(i.P(u, v), i.L(0.14f * scale));
  RoundRect body(i.f.x + i.L(u - 0.22f * scale), i.f.y + i.L(v + 0.16f * scale), i.L(0.44f * scale),
                 i.L(0.34f * scale), i.L(0.18f * scale), i.L(0.18f * scale), i.L(0.04f * scale),
                 i.L(0.04f * scale));
  i.Lit(body, colour, v + 0.16f * scale, v + 0.5f * scale);
  i.Lit(head, Mix(colour, kCream, 0.35f), v - 0.14f * scale, v + 0.14f * scale);
}

void CapacityIcon(Painter& p) {
  Icon i(p);
  i.Shadow(i.Rect(0.12f, 0.6f, 0.88f, 0.9f, 0.1f));
  // The smaller, greyer figure goes first to stand behind the other.
  Person(i, 0.66f, 0.3f, 0.85f, Mix(kTeal, kGrey, 0.45f));
  Person(i, 0.4f, 0.38f, 1.05f, kTeal);
}

void PersonIcon(Painter& p) {
  Icon i(p);
  i.Shadow(i.Rect(0.22f, 0.5f, 0.78f, 0.92f, 0.16f));
  Person(i, 0.5f, 0.3f, 1.3f, kTeal);
}

void FeeIcon(Painter& p) {
  Icon i(p);
  RoundRect ticket = i.Rect(0.06f, 0.24f, 0.94f, 0.76f, 0.06f);
  // Centred on the ticket's short edges, so half of each circle bites into it.
  Circle notchL(i.P(0.06f, 0.5f), i.L(0.08f));
  Circle notchR(i.P(0.94f, 0.5f), i.L(0.08f));
  Union notches(notchL, notchR);
  Difference shape(ticket, notches);
  Rotated tilted(shape, Rad(-12), i.P(0.5f, 0.5f));
  i.Shadow(tilted);
  i.Lit(tilted, kOrange, 0.2f, 0.8f);
  // This clip lasts until the function returns, so the star is also confined to the ticket.
  Painter::ClipScope clip(p, tilted);
  for (int k = 0; k < 6; ++k) {
    float v = 0.3f + 0.08f * static_cast<float>(k);
    Vec2 a = i.P(0.7f, v), b = i.P(0.7f, v + 0.04f);
    // Each dash is laid out upright and then turned by the same angle about the same point as the
    // ticket, which keeps the perforation in line with it.
    p.Fill(Rotated(Stroke(a, b, std::max(1.0f, i.L(0.025f))), Rad(-12), i.P(0.5f, 0.5f)),
           WithAlpha(kWhite, 0.75f));
  }
  // The star itself stays upright. Its centre is where (0.4, 0.5) lands after the ticket's turn of
  // -12 degrees.
  Vec2 c = i.P(0.4f, 0.52f);
  motif::StarShape(p, c, i.L(0.14f), kGold, std::max(1.0f, i.ow * 0.75f));
}

void SpaIcon(Painter& p) {
  Icon i(p);
  for (int k = 0; k < 2; ++k) {
    std::vector<Vec2> wave;
    // Seventeen points approximate a sine curve of a little over two periods. The second wave is
    // lower, fainter and shifted by one radian, so the two do not run parallel.
    for (int s = 0; s <= 16; ++s) {
      float u = 0.1f + 0.8f * static_cast<float>(s) / 16;
      wave.push_back(i.P(u, 0.86f + 0.07f * static_cast<float>(k) +
                                0.015f * std::sin(u * 18 + static_cast<float>(k))));
    }
    p.Fill(Stroke(wave, std::max(1.5f, i.L(0.035f))),
           WithAlpha(kTeal, 0.9f - 0.3f * static_cast<float>(k)));
  }
  Frame lotus{i.f.x, i.f.y - i.L(0.02f), i.f.s};
  motif::Lotus(p, lotus, kPink);
}

void AdIcon(Painter& p) {
  Icon i(p);
  RoundRect screen = i.Rect(0.08f, 0.16f, 0.92f, 0.74f, 0.08f);
  i.Shadow(screen);
  // Neck and foot come before the screen, which hides the top of the neck.
  i.Lit(i.Rect(0.36f, 0.72f, 0.64f, 0.86f, 0.02f), kInkSoft, 0.72f, 0.86f);
  i.Lit(i.Rect(0.24f, 0.82f, 0.76f, 0.9f, 0.04f), kInkSoft, 0.82f, 0.9f);
  i.Lit(screen, kTealDeep, 0.16f, 0.74f);
  p.Fill(i.Rect(0.15f, 0.23f, 0.85f, 0.67f, 0.04f), i.Down(kWaterLight, kWater, 0.23f, 0.67f));
  motif::PlayTriangle(p, i.P(0.52f, 0.45f), i.L(0.3f), kWhite, Darker(kTeal, 0.35f), i.ow);
}

// "FREE" drawn with strokes on a green tag, so the icon needs no font.
void FreeIcon(Painter& p) {
  Icon i(p);
  Polygon tag(
      {i.P(0.02f, 0.5f), i.P(0.2f, 0.24f), i.P(0.96f, 0.24f), i.P(0.96f, 0.76f), i.P(0.2f, 0.76f)});
  Offset round(tag, i.L(0.02f));
  Circle hole(i.P(0.16f, 0.5f), i.L(0.04f));
  Difference shape(round, hole);
  i.Shadow(shape);
  i.Lit(shape, kGreen, 0.22f, 0.78f);
  float w = std::max(1.5f, i.L(0.05f));
  float y0 = 0.39f, y1 = 0.61f, ym = 0.5f, lw = 0.12f;
  // Draws the whole word at a given offset. It is called twice, first in dark green slightly lower
  // and then in white, which gives the letters a shadow.
  auto letters = [&](Vec2 shift, Rgba colour) {
    auto at = [&](float u, float v) { return i.P(u, v) + shift; };
    float x = 0.28f;
    p.Fill(Stroke({at(x + lw, y0), at(x, y0), at(x, y1)}, w), colour);  // F
    p.Fill(Stroke(at(x, ym), at(x + lw * 0.8f, ym), w), colour);
    // Each letter advances by 0.17, so they start at 0.28, 0.45, 0.62 and 0.79. The last ends at
    // 0.91, inside the tag's edge at 0.96.
    x += lw + 0.05f;
    p.Fill(Stroke({at(x, y1), at(x, y0), at(x + lw * 0.55f, y0)}, w), colour);  // R
    // The bowl is a half circle whose radius is half the distance from y0 to ym, so its ends meet
    // the two horizontal strokes.
    p.Fill(Arc(at(x + lw * 0.55f, (y0 + ym) / 2), i.L((ym - y0) / 2), Rad(-90), Rad(180), w),
           colour);
    p.Fill(Stroke({at(x + lw * 0.55f, ym), at(x, ym)}, w), colour);
    p.Fill(Stroke(at(x + lw * 0.45f, ym), at(x + lw, y1), w), colour);
    for (int e = 0; e < 2; ++e) {  // E E
      x += lw + 0.05f;
      p.Fill(Stroke({at(x + lw, y0), at(x, y0), at(x, y1), at(x + lw, y1)}, w), colour);
      p.Fill(Stroke(at(x, ym), at(x + lw * 0.8f, ym), w), colour);
    }
  };
  letters({0, std::max(1.0f, i.L(0.02f))}, Darker(kGreen, 0.4f));
  letters({0, 0}, kWhite);
}

}  // namespace

// Appends to the book without clearing it or looking for duplicate keys. The recipes are local to
// this file, so a new one can be reached from elsewhere only once it has an entry here.
void AddIconSprites(std::vector<SpriteRecipe>& book) {
  book.push_back({"icon/coin", CoinIcon});
  book.push_back({"icon/coins", CoinsIcon});
  book.push_back({"icon/star", StarIcon});
  book.push_back({"icon/clock", ClockIcon});
  book.push_back({"icon/gift", GiftIcon});
  book.push_back({"icon/roulette", RouletteIcon});
  book.push_back({"icon/boost", BoostIcon});
  book.push_back({"icon/hand", HandIcon});
  book.push_back({"icon/lock", LockIcon});
  book.push_back({"icon/plus", PlusIcon});
  book.push_back({"icon/arrow_up", ArrowUpIcon});
  book.push_back({"icon/settings", SettingsIcon});
  book.push_back({"icon/vibration", VibrationIcon});
  book.push_back({"icon/vibration_off", VibrationOffIcon});
  book.push_back({"icon/sound", SoundIcon});
  book.push_back({"icon/sound_off", SoundOffIcon});
  book.push_back({"icon/close", CloseIcon});
  book.push_back({"icon/play", PlayIcon});
  book.push_back({"icon/map", MapIcon});
  book.push_back({"icon/house", HouseIcon});
  book.push_back({"icon/diamond", DiamondIcon});
  book.push_back({"icon/autotap", AutoTapIcon});
  book.push_back({"icon/vip", VipIcon});
  book.push_back({"icon/calendar", CalendarIcon});
  book.push_back({"icon/level", LevelIcon});
  book.push_back({"icon/tips", TipsIcon});
  book.push_back({"icon/capacity", CapacityIcon});
  book.push_back({"icon/fee", FeeIcon});
  book.push_back({"icon/person", PersonIcon});
  book.push_back({"icon/spa", SpaIcon});
  book.push_back({"icon/ad", AdIcon});
  book.push_back({"icon/free", FreeIcon});
}

}  // namespace art
