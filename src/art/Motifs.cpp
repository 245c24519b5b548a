/*
 * Draws the reusable pieces of the artwork: panels, buttons, coins, stars, plants, steam and a
 * prize wheel. Each function works only from its arguments and keeps no state between calls, with
 * sizes derived from the box, frame or radius it is given. Most layer their paint in the same
 * order: a drop shadow where there is one, an outlined body, then highlights. The small helpers
 * for frames, outline widths and star points supply the rest. Directions are built from cosine and
 * sine with y growing downwards, so -90 degrees points up and growing angles turn clockwise.
 */
#include "art/Motifs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Geometry.h"

namespace art::motif {
namespace {

using namespace geo;

// Converts a box given by two corners into the origin and size that RoundRect expects.
RoundRect BoxRect(Box b, float radius) {
  return RoundRect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, radius);
}

}  // namespace

// Centres the largest square that fits. A 200 by 100 painter gives x = 50, y = 0 and s = 100.
Frame SquareFrame(const Painter& p) {
  float s = std::min(p.w(), p.h());
  return {(p.w() - s) / 2, (p.h() - s) / 2, s};
}

// From size 40 upwards the width is constant. Below that it shrinks with the size but never under
// one pixel: 30 gives 1.5, and 20 or less gives 1.
float OutlineFor(float size) { return size >= 40 ? palette::kOutline : std::max(1.0f, size / 20); }

// Returns twice as many vertices as points, alternating outer and inner radius and starting with
// an outer one straight up. Five points mean a step of 36 degrees. turn is in radians.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points, float turn) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float a = -kPi / 2 + turn + static_cast<float>(i) * kPi / static_cast<float>(points);
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back(centre + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

// The first corner points straight up when turn, in radians, is zero.
std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float turn) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) {
    float a = -kPi / 2 + turn + static_cast<float>(i) * 2 * kPi / static_cast<float>(sides);
    pts.push_back(centre + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  return pts;
}

void RaisedPanel(Painter& p, Box box, Rgba fill, float radius) {
  float shorter = std::min(box.x1 - box.x0, box.y1 - box.y0);
  float drop = std::clamp(shorter * 0.02f, 1.0f, 5.0f);
  float ow = OutlineFor(shorter);
  // The body is smaller than the box, mostly at the bottom, to make room for the shadow. With a
  // shorter side of 100, drop is 2 and the body loses 1.2 at each side, 0.6 above and 3.2 below.
  Box body{box.x0 + drop * 0.6f, box.y0 + drop * 0.3f, box.x1 - drop * 0.6f, box.y1 - drop * 1.6f};
  RoundRect shape = BoxRect(body, radius);
  p.DropShadow(shape, drop * 0.8f, drop, palette::kShadow);
  p.FillOutlined(shape, Paint::Vertical(body.y0, Lighter(fill, 0.45f), body.y1, fill),
                 Darker(fill, 0.26f), ow);
  // Small panels have no room for the inner highlight line, so they skip it.
  if (shorter >= 24) {
    float inset = ow + 2.5f;
    // The corner radius shrinks by the same inset as the sides, which keeps the line parallel to
    // the edge. It is held at zero for nearly square corners.
    RoundRect inner(body.x0 + inset, body.y0 + inset, body.x1 - body.x0 - 2 * inset,
                    body.y1 - body.y0 - 2 * inset, std::max(radius - inset, 0.0f));
    p.Fill(Shell(inner, 1.5f), WithAlpha(palette::kWhite, 0.6f));
  }
}

void GlossyButton(Painter& p, Box box, Rgba base, float radius) {
  float bw = box.x1 - box.x0, bh = box.y1 - box.y0;
  float shorter = std::min(bw, bh);
  float ow = OutlineFor(shorter);
  float drop = std::clamp(shorter * 0.04f, 1.0f, 3.0f);
  Box body{box.x0 + drop * 0.5f, box.y0, box.x1 - drop * 0.5f, box.y1 - drop};
  float w = body.x1 - body.x0, h = body.y1 - body.y0;
  // Height of the darker strip left visible under the face, which makes the button look thick. A
  // body 50 high gets a strip of 4.5.
  float lip = std::clamp(h * 0.09f, 1.5f, 6.0f);
  RoundRect whole = BoxRect(body, radius);
  p.DropShadow(whole, drop, drop, palette::kShadow);
  // This dark fill covers the whole body; the lighter face painted next leaves it showing only at
  // the bottom.
  p.FillOutlined(whole, Darker(base, 0.2f), Darker(base, 0.4f), ow);
  float fr = std::max(radius - ow, 0.0f);
  // The face starts just inside the outline and ends exactly one lip above the bottom of the body.
  RoundRect face(body.x0 + ow, body.y0 + ow, w - 2 * ow, h - lip - ow, fr);
  p.Fill(face, Paint::Vertical(body.y0, Lighter(base, 0.3f), body.y1 - lip, base));
  if (shorter >= 16) {
    float gi = std::max(3.0f, ow + 2);
    // The sheen covers roughly the upper third of the face. Its radius has a minimum of 2 so that
    // the ends stay rounded when the button's corners are tight.
    RoundRect gloss(body.x0 + gi + ow, body.y0 + ow + gi * 0.6f, w - 2 * (gi + ow),
                    (h - lip) * 0.38f, std::max(fr - gi, 2.0f));
    p.Fill(gloss, Paint::Vertical(body.y0, WithAlpha(palette::kWhite, 0.45f),
                                  body.y0 + (h - lip) * 0.45f, WithAlpha(palette::kWhite, 0.08f)));
  }
}

void RoundButton(Painter& p, Vec2 c, float r, Rgba base) {
  float ow = OutlineFor(2 * r);
  float drop = std::clamp(r * 0.06f, 1.0f, 3.0f);
  // r is the space available, not the radius drawn. With r = 50, drop is 3, the disc has radius 47
  // and its centre moves up by 1.5 to leave room for the shadow.
  float radius = r - drop;
  Vec2 centre{c.x, c.y - drop * 0.5f};
  float lip = std::clamp(radius * 0.1f, 1.0f, 5.0f);
  Circle whole(centre, radius);
  p.DropShadow(whole, drop, drop, palette::kShadow);
  p.FillOutlined(whole, Darker(base, 0.2f), Darker(base, 0.4f), ow);
  // Shrinking the circle and raising it by the same half lip keeps its top edge at the outline, so
  // the full lip shows at the bottom.
  Circle face({centre.x, centre.y - lip / 2}, radius - ow - lip / 2);
  p.Fill(face, Paint::Vertical(centre.y - radius, Lighter(base, 0.35f), centre.y + radius, base));
  if (r >= 10) {
    Ellipse gloss({centre.x, centre.y - radius * 0.45f}, radius * 0.6f, radius * 0.32f);
    p.Fill(gloss, Paint::Vertical(centre.y - radius * 0.8f, WithAlpha(palette::kWhite, 0.5f),
                                  centre.y - radius * 0.1f, WithAlpha(palette::kWhite, 0.05f)));
  }
}

void Groove(Painter& p, Box box, Rgba fill) {
  float h = box.y1 - box.y0;
  // Doubling the height lets a thin groove keep the full outline width down to a height of 20.
  float ow = OutlineFor(h * 2);
  RoundRect shape = BoxRect(box, h / 2);
  p.FillOutlined(shape, Paint::Vertical(box.y0, Darker(fill, 0.12f), box.y1, fill),
                 Darker(fill, 0.3f), ow);
  RoundRect inner(box.x0 + ow, box.y0 + ow, box.x1 - box.x0 - 2 * ow, h - 2 * ow, h / 2 - ow);
  // Subtracting a lowered copy from the inner shape leaves a crescent along the upper edge, which
  // reads as a shadow cast into the groove. At a height of 40 the copy moves down by 4.8.
  Moved lower(inner, {0, std::max(2.0f, h * 0.12f)});
  p.Fill(Difference(inner, lower), WithAlpha(palette::kInk, 0.16f));
}

void PlayTriangle(Painter& p, Vec2 c, float size, Rgba fill, Rgba outline, float ow) {
  float k = size * 0.12f;  // rounding of the corners
  // The triangle is drawn smaller by the rounding so that growing it restores the height. For size
  // 100, k is 12 and r is 38, and 38 + 12 gives 50 either side of the centre.
  float r = size / 2 - k;
  Polygon tri({c + Vec2(-r * 0.75f, -r), c + Vec2(r * 1.05f, 0), c + Vec2(-r * 0.75f, r)});
  p.FillOutlined(Offset(tri, k), fill, outline, ow);
}

void Coin(Painter& p, Vec2 c, float r) {
  using namespace palette;
  float ow = OutlineFor(2 * r);
  Circle disc(c, r);
  p.FillOutlined(disc, Paint::Vertical(c.y - r, kGoldLight, c.y + r, kGoldDeep).WithMiddle(kGold),
                 Darker(kGoldDeep, 0.2f), ow);
  // Below this radius the inner rings and the mark would blur together, so the plain disc is the
  // whole coin.
  if (r < 5) return;
  Circle inner(c, r * 0.72f);
  // The gradient runs opposite to the disc's, dark above and light below, which makes the centre
  // look sunken.
  p.Fill(inner, Paint::Vertical(c.y - r, kGoldDeep, c.y + r, kGoldLight));
  Circle face(c, r * 0.72f - std::max(1.0f, r * 0.08f));
  p.Fill(face, Paint::Vertical(c.y - r, kGold, c.y + r, Lighter(kGold, 0.3f)));
  // The embossed S of the coin, with its bar, lit from above.
  float w = std::max(1.0f, r * 0.13f);
  Rgba mark = Darker(kGoldDeep, 0.1f);
  // The first pass paints a light copy slightly lower and the second the dark mark over it, so a
  // bright lower edge remains.
  for (int pass = 0; pass < 2; ++pass) {
    Vec2 o = pass == 0 ? Vec2(0, std::max(1.0f, r * 0.05f)) : Vec2(0, 0);
    Rgba col = pass == 0 ? WithAlpha(kGoldLight, 0.9f) : mark;
    // The negative sweep runs anticlockwise, from the upper right over the top to the lowest
    // point. The next arc starts close by, and the stroke width closes the small gap between them.
    p.Fill(Arc(c + o + Vec2(0, -r * 0.16f), r * 0.2f, Rad(-25), Rad(-245), w), col);
    p.Fill(Arc(c + o + Vec2(0, r * 0.16f), r * 0.2f, Rad(-65), Rad(245), w), col);
    p.Fill(Stroke(c + o + Vec2(0, -r * 0.52f), c + o + Vec2(0, r * 0.52f), w * 0.8f), col);
  }
  Ellipse shine(c + Vec2(-r * 0.42f, -r * 0.5f), r * 0.22f, r * 0.12f);
  p.FillSoft(Rotated(shine, Rad(-35), c + Vec2(-r * 0.42f, -r * 0.5f)), WithAlpha(kWhite, 0.75f),
             std::max(1.0f, r * 0.05f));
}

// c is the centre of the top face, and the coin extends downwards from there by thickness plus ry.
// Callers that stack coins rely on this.
void CoinSide(Painter& p, Vec2 c, float rx, float ry, float thickness) {
  using namespace palette;
  float ow = OutlineFor(2 * ry + thickness);
  Ellipse bottom(c + Vec2(0, thickness), rx, ry);
  RoundRect band(c.x - rx, c.y, 2 * rx, thickness, 0);
  Ellipse top(c, rx, ry);
  Union side(bottom, band);
  // Bottom, band and top are merged so that the silhouette gets one outline. The top is then
  // painted again with its own gradient.
  Union all(side, top);
  p.FillOutlined(all, Paint::Linear(c + Vec2(-rx, 0), kGoldDeep, c + Vec2(rx, 0), kGold),
                 Darker(kGoldDeep, 0.2f), ow);
  p.FillOutlined(top, Paint::Vertical(c.y - ry, kGoldLight, c.y + ry, kGold),
                 Darker(kGoldDeep, 0.1f), ow * 0.75f);
  // The inner ring is left out on narrow coins, where it would merge with the edge.
  if (rx > 8)
    p.Fill(Shell(Ellipse(c, rx * 0.68f, ry * 0.62f), std::max(1.0f, ry * 0.12f)),
           WithAlpha(kGoldDeep, 0.7f));
}

void StarShape(Painter& p, Vec2 c, float r, Rgba fill, float ow) {
  // The star is built k smaller and grown by k, so its rounded points still reach r.
  float k = r * 0.12f;
  Polygon star(StarPoints(c, r - k, (r - k) * 0.5f, 5));
  Offset round(star, k);
  p.FillOutlined(round, Paint::Vertical(c.y - r, Lighter(fill, 0.45f), c.y + r, Darker(fill, 0.1f)),
                 Darker(fill, 0.32f), ow);
  // A smaller star moved up and to the left acts as the highlight.
  if (r >= 8) {
    Polygon glint(StarPoints(c + Vec2(-r * 0.05f, -r * 0.08f), r * 0.42f, r * 0.21f, 5));
    p.Fill(glint, WithAlpha(palette::kWhite, 0.28f));
  }
}

void Padlock(Painter& p, Frame f, Rgba body) {
  using namespace palette;
  float ow = OutlineFor(f.s);
  float shackleW = f.L(0.1f);
  // A half circle over the top. With centre 0.5 and radius 0.19 it ends at 0.31 and 0.69, where
  // the two legs begin.
  Arc shackle(f.P(0.5f, 0.42f), f.L(0.19f), Rad(180), Rad(180), shackleW);
  // The legs run to 0.52, past the body's top at 0.46, so the body drawn later hides their ends.
  Stroke legL(f.P(0.31f, 0.42f), f.P(0.31f, 0.52f), shackleW);
  Stroke legR(f.P(0.69f, 0.42f), f.P(0.69f, 0.52f), shackleW);
  Union legs(legL, legR);
  Union u(shackle, legs);
  p.FillOutlined(u, Paint::Linear(f.P(0.3f, 0), kGreyLight, f.P(0.7f, 0), kGrey),
                 Darker(kGrey, 0.35f), ow);
  RoundRect box(f.x + f.L(0.18f), f.y + f.L(0.46f), f.L(0.64f), f.L(0.44f), f.L(0.1f));
  p.DropShadow(box, f.L(0.02f), f.L(0.02f), kShadow);
  p.FillOutlined(box,
                 Paint::Vertical(f.y + f.L(0.46f), Lighter(body, 0.35f), f.y + f.L(0.9f), body),
                 Darker(body, 0.35f), ow);
  Circle hole(f.P(0.5f, 0.63f), f.L(0.065f));
  Polygon slot({f.P(0.47f, 0.64f), f.P(0.53f, 0.64f), f.P(0.55f, 0.78f), f.P(0.45f, 0.78f)});
  // The slot starts inside the round hole, so together they form one keyhole.
  Union key(hole, slot);
  p.Fill(key, Darker(body, 0.55f));
  RoundRect glint(f.x + f.L(0.24f), f.y + f.L(0.5f), f.L(0.52f), f.L(0.07f), f.L(0.035f));
  p.Fill(glint, WithAlpha(kWhite, 0.35f));
}

// turn is in radians about the centre of the frame. Every part must be rotated by the same turn
// and pivot, or it would come away from the hand.
void PointingHand(Painter& p, Frame f, float turn) {
  using namespace palette;
  Rgba glove = kCreamLight;
  Rgba line = Darker(kSandDark, 0.35f);
  // At least 2.2% of the frame, so a large hand gets a heavier line than OutlineFor would give.
  float ow = std::max(OutlineFor(f.s), f.L(0.022f));
  Vec2 pivot = f.P(0.5f, 0.5f);
  Stroke index(f.P(0.47f, 0.14f), f.P(0.47f, 0.52f), f.L(0.17f));
  RoundRect palm(f.x + f.L(0.3f), f.y + f.L(0.42f), f.L(0.48f), f.L(0.42f), f.L(0.13f));
  Stroke knuckles({f.P(0.6f, 0.48f), f.P(0.69f, 0.5f), f.P(0.74f, 0.56f)}, f.L(0.15f));
  Stroke thumb(f.P(0.36f, 0.68f), f.P(0.2f, 0.53f), f.L(0.14f));
  // Finger, palm, knuckles and thumb become one shape, so no outline runs between them.
  Union a(index, palm), b(a, knuckles), shape(b, thumb);
  Rotated hand(shape, turn, pivot);
  p.DropShadow(hand, f.L(0.03f), f.L(0.03f), kShadow);
  p.FillOutlined(hand, Paint::Radial(f.P(0.45f, 0.45f), f.L(0.5f), kWhite, glove), line, ow);
  float crease = std::max(1.0f, ow * 0.6f);
  // Short arcs over the knuckles suggest the folded fingers that the merged shape no longer shows.
  for (Vec2 c : {f.P(0.6f, 0.5f), f.P(0.69f, 0.535f), f.P(0.755f, 0.6f)})
    p.Fill(Rotated(Arc(c, f.L(0.05f), 3.6f, 1.9f, crease), turn, pivot), line);
  // Painted after the hand to cover the lower edge of the palm: the cuff starts at 0.8 and the
  // palm ends at 0.84.
  RoundRect cuff(f.x + f.L(0.31f), f.y + f.L(0.8f), f.L(0.44f), f.L(0.15f), f.L(0.05f));
  Rotated sleeve(cuff, turn, pivot);
  p.FillOutlined(sleeve, Paint::Radial(f.P(0.5f, 0.8f), f.L(0.2f), kTealLight, kTeal),
                 Darker(kTeal, 0.3f), ow);
  p.Fill(Rotated(Ellipse(f.P(0.47f, 0.16f), f.L(0.035f), f.L(0.025f)), turn, pivot),
         WithAlpha(kWhite, 0.7f));
}

void Lotus(Painter& p, Frame f, Rgba petals) {
  using namespace palette;
  float ow = OutlineFor(f.s);
  Vec2 base = f.P(0.5f, 0.72f);
  // The angle is in degrees from straight up, and positive values lean right. The centre lies half
  // a length from the base, so the lower tip of each petal stays on the base point at any angle.
  auto petal = [&](float angle, float len, float width, Rgba colour) {
    Vec2 c = base + Vec2(std::sin(Rad(angle)), -std::cos(Rad(angle))) * (len / 2);
    Ellipse e(c, width / 2, len / 2);
    Rotated r(e, Rad(angle), c);
    p.FillOutlined(r, Paint::Linear(base, colour, base + Vec2(0, -len), Lighter(colour, 0.5f)),
                   Darker(colour, 0.28f), ow);
  };
  // Painted from the outside in, so the upright middle petal ends up in front.
  petal(-75, f.L(0.36f), f.L(0.15f), Darker(petals, 0.08f));
  petal(75, f.L(0.36f), f.L(0.15f), Darker(petals, 0.08f));
  petal(-40, f.L(0.46f), f.L(0.19f), petals);
  petal(40, f.L(0.46f), f.L(0.19f), petals);
  petal(0, f.L(0.56f), f.L(0.22f), Lighter(petals, 0.1f));
  // The pad comes last and lies in front of the petals.
  Ellipse pad(f.P(0.5f, 0.8f), f.L(0.36f), f.L(0.07f));
  p.FillOutlined(pad, Paint::Vertical(f.y + f.L(0.73f), kGreenLight, f.y + f.L(0.87f), kGreen),
                 Darker(kGreen, 0.3f), ow);
}

// A soft glow goes under a thin four-pointed star that fades from white to the given colour.
void Sparkle(Painter& p, Vec2 c, float r, Rgba colour) {
  p.FillSoft(Circle(c, r * 0.45f), WithAlpha(colour, 0.45f), r * 0.35f);
  Polygon star(StarPoints(c, r, r * 0.2f, 4));
  p.Fill(star, Paint::Radial(c, r, palette::kWhite, colour));
}

void PlusSign(Painter& p, Vec2 c, float size, float thick, Rgba fill, Rgba outline, float ow) {
  // size is the full length of a bar and thick its full width, so both are halved to place the
  // bars around c.
  float h = size / 2, t = thick / 2;
  RoundRect across(c.x - h, c.y - t, size, thick, t * 0.6f);
  RoundRect down(c.x - t, c.y - h, thick, size, t * 0.6f);
  p.FillOutlined(Union(across, down), fill, outline, ow);
}

void UpArrow(Painter& p, Frame f, Rgba fill) {
  float ow = OutlineFor(f.s);
  float k = f.L(0.05f);
  // Laid out 0.05 inside the final edge, because the offset grows it by that much. The tip at 0.1
  // ends up at 0.05.
  Polygon arrow({f.P(0.5f, 0.1f), f.P(0.88f, 0.5f), f.P(0.66f, 0.5f), f.P(0.66f, 0.88f),
                 f.P(0.34f, 0.88f), f.P(0.34f, 0.5f), f.P(0.12f, 0.5f)});
  Offset round(arrow, k);
  p.DropShadow(round, f.L(0.03f), f.L(0.025f), palette::kShadow);
  p.FillOutlined(round, Paint::Vertical(f.y, Lighter(fill, 0.4f), f.y + f.s, Darker(fill, 0.08f)),
                 Darker(fill, 0.38f), ow);
  // Covers only part of the left half, so the light seems to come from that side.
  Polygon glint({f.P(0.5f, 0.2f), f.P(0.3f, 0.42f), f.P(0.42f, 0.42f), f.P(0.42f, 0.8f),
                 f.P(0.47f, 0.8f), f.P(0.47f, 0.3f)});
  p.Fill(glint, WithAlpha(palette::kWhite, 0.3f));
}

void Bubble(Painter& p, Vec2 c, float r, Rgba tint) {
  // The gradient centre is moved up and to the left, so the tint gathers towards the lower right.
  p.Fill(Circle(c, r), Paint::Radial(c + Vec2(-r * 0.3f, -r * 0.3f), r * 1.3f,
                                     WithAlpha(palette::kWhite, 0.12f), WithAlpha(tint, 0.35f)));
  p.Fill(Shell(Circle(c, r - 0.6f), std::max(1.0f, r * 0.12f)),
         WithAlpha(Lighter(tint, 0.55f), 0.8f));
  Ellipse glint(c + Vec2(-r * 0.38f, -r * 0.4f), r * 0.26f, r * 0.16f);
  p.Fill(Rotated(glint, Rad(-40), c + Vec2(-r * 0.38f, -r * 0.4f)),
         WithAlpha(palette::kWhite, 0.9f));
  if (r >= 6)
    p.Fill(Circle(c + Vec2(r * 0.42f, r * 0.38f), r * 0.09f), WithAlpha(palette::kWhite, 0.7f));
}

void SteamWisp(Painter& p, Vec2 base, float height, float width, float sway, float alpha) {
  constexpr int kPuffs = 7;
  for (int i = 0; i < kPuffs; ++i) {
    // Runs from 0 at the base to exactly 1 at the top, which needs at least two puffs.
    float t = static_cast<float>(i) / (kPuffs - 1);
    // The sideways swing starts at zero, peaks near a third of the height, crosses back and ends
    // on the other side. A negative sway mirrors the wisp.
    Vec2 c = base + Vec2(std::sin(t * kPi * 1.6f) * sway, -t * height);
    // Puffs widen from 0.32 to 0.62 of the width on the way up, while their opacity falls to a
    // quarter, so the steam thins out.
    float r = width * (0.32f + 0.3f * t);
    p.FillSoft(Circle(c, r), WithAlpha(palette::kWhite, alpha * (1 - t * 0.75f) * 0.55f), r * 0.6f);
  }
}

// angle is in radians and gives the direction from base to tip. The ellipse is centred half a
// length along it, so the leaf starts exactly at base.
void Leaf(Painter& p, Vec2 base, float length, float width, float angle, Rgba colour, float ow) {
  Vec2 dir{std::cos(angle), std::sin(angle)};
  Vec2 c = base + dir * (length / 2);
  Ellipse e(c, length / 2, width / 2);
  Rotated leaf(e, angle, c);
  p.FillOutlined(
      leaf, Paint::Linear(base, Darker(colour, 0.05f), base + dir * length, Lighter(colour, 0.3f)),
      Darker(colour, 0.32f), ow);
  // Short leaves go without the midrib, which would fill them.
  if (length > 14)
    p.Fill(Stroke(base + dir * (length * 0.15f), base + dir * (length * 0.8f),
                  std::max(1.0f, ow * 0.6f)),
           WithAlpha(Darker(colour, 0.3f), 0.7f));
}

void TeaCup(Painter& p, Frame f) {
  using namespace palette;
  float ow = OutlineFor(f.s);
  Ellipse saucer(f.P(0.5f, 0.83f), f.L(0.4f), f.L(0.09f));
  p.DropShadow(saucer, f.L(0.02f), f.L(0.03f), kShadow);
  p.FillOutlined(saucer, Paint::Vertical(f.y + f.L(0.75f), kWhite, f.y + f.L(0.92f), kStone),
                 Darker(kStone, 0.25f), ow);
  // Centred on the right edge of the cup and drawn before it, so the cup hides the ends of the
  // handle.
  Arc handle(f.P(0.73f, 0.6f), f.L(0.1f), Rad(-80), Rad(200), f.L(0.06f));
  p.FillOutlined(handle, kCreamLight, Darker(kStone, 0.25f), ow);
  // Small radii at the top and large ones at the bottom give the cup its rounded base.
  RoundRect cup(f.x + f.L(0.23f), f.y + f.L(0.44f), f.L(0.5f), f.L(0.38f), f.L(0.03f), f.L(0.03f),
                f.L(0.2f), f.L(0.2f));
  p.FillOutlined(cup, Paint::Linear(f.P(0.23f, 0), kWhite, f.P(0.73f, 0), kStone),
                 Darker(kStone, 0.25f), ow);
  // The stripe spans the whole frame and is cut to the cup by the intersection.
  p.Fill(Intersection(cup, RoundRect(f.x, f.y + f.L(0.58f), f.s, f.L(0.06f), 0)), FloorAccent(8));
  Ellipse tea(f.P(0.48f, 0.47f), f.L(0.22f), f.L(0.04f));
  p.Fill(tea, Hex(0xB9873F));
  SteamWisp(p, f.P(0.42f, 0.4f), f.L(0.3f), f.L(0.08f), f.L(0.04f), 0.9f);
  // The opposite sway makes the two wisps curl in different directions.
  SteamWisp(p, f.P(0.56f, 0.38f), f.L(0.26f), f.L(0.07f), -f.L(0.04f), 0.8f);
}

void PottedPlant(Painter& p, Box b) {
  using namespace palette;
  float w = b.x1 - b.x0, h = b.y1 - b.y0;
  float ow = OutlineFor(std::min(w, h));
  // The pot is limited by whichever side is tighter. A box 100 wide and 200 high gives min(56, 72)
  // = 56 for the width and 47.6 for the height.
  float potW = std::min(w * 0.56f, h * 0.36f), potH = potW * 0.85f;
  float cx = (b.x0 + b.x1) / 2, potTop = b.y1 - potH;
  Vec2 stem{cx, potTop + potH * 0.1f};
  float reach = std::min(potTop - b.y0, w * 1.1f) * 0.98f;
  Rgba leafColour = Hex(0x5DB35A);
  // Back leaves first and darker, the long upright ones in the middle of the bunch.
  const float angles[] = {-160, -20, -140, -40, -118, -62, -100, -80, -90};
  for (int i = 0; i < 9; ++i) {
    float a = angles[i];
    float upright = std::sin(Rad(-a));
    // Upright leaves are the longest. At -90 degrees a leaf gets the full reach, at -160 only
    // about half of it.
    float len = reach * (0.45f + 0.55f * upright * upright);
    float sideways = std::fabs(std::cos(Rad(a)));
    // Keeps the tip within 0.4 of the box width from the centre. Nearly vertical leaves skip this,
    // which also avoids dividing by a value close to zero.
    if (sideways > 0.05f) len = std::min(len, (w / 2 - w * 0.1f) / sideways);
    Rgba colour =
        i < 4 ? Darker(leafColour, 0.1f) : (i % 2 ? Lighter(leafColour, 0.08f) : leafColour);
    Leaf(p, stem, len, std::max(4.0f, std::min(len * 0.3f, w * 0.22f)), Rad(a), colour, ow);
  }
  Rgba clay = Hex(0xD9774A);
  // Drawn after the leaves to cover their shared base. The lower edge stops one pixel short
  // because the offset adds that pixel back.
  Polygon pot({{cx - potW * 0.42f, potTop + potH * 0.12f},
               {cx + potW * 0.42f, potTop + potH * 0.12f},
               {cx + potW * 0.32f, b.y1 - 1},
               {cx - potW * 0.32f, b.y1 - 1}});
  p.DropShadow(pot, 1.5f, 2, kShadow);
  p.FillOutlined(Offset(pot, 1),
                 Paint::Linear({cx - potW / 2, 0}, Lighter(clay, 0.2f), {cx + potW / 2, 0}, clay),
                 Darker(clay, 0.3f), ow);
  RoundRect rim(cx - potW / 2, potTop, potW, potH * 0.22f, potH * 0.06f);
  p.FillOutlined(rim, Paint::Vertical(potTop, Lighter(clay, 0.3f), potTop + potH * 0.22f, clay),
                 Darker(clay, 0.3f), ow);
}

void Wheel(Painter& p, Frame f) {
  using namespace palette;
  Vec2 c = f.P(0.5f, 0.5f);
  float ow = OutlineFor(f.s);
  float outer = f.L(0.49f), rim = f.L(0.085f), inner = outer - rim;
  // Clockwise from the top. The order decides which colour lies under a pointer placed there.
  const Rgba segments[6] = {kRed, kGold, kTeal, kOrange, kPurple, kGreen};
  p.DropShadow(Circle(c, outer), f.L(0.012f), f.L(0.015f), kShadow);
  // Segment i is centred on the upward direction turned i × 60° clockwise.
  for (int i = 0; i < 6; ++i) {
    float mid = Rad(-90 + 60.0f * static_cast<float>(i));
    float a0 = mid - Rad(30), a1 = mid + Rad(30);
    // The wedge reaches far past the disc, so its straight outer edges fall outside and the
    // intersection leaves a clean arc.
    float far = outer * 1.6f;
    Polygon wedge({c, c + Vec2(std::cos(a0), std::sin(a0)) * far,
                   c + Vec2(std::cos(mid), std::sin(mid)) * far * 1.2f,
                   c + Vec2(std::cos(a1), std::sin(a1)) * far});
    Circle disc(c, inner);
    p.Fill(Intersection(disc, wedge),
           Paint::Radial(c, inner, Lighter(segments[i], 0.45f), segments[i]));
  }
  for (int i = 0; i < 6; ++i) {
    // Lines start at -60 degrees, the border between the first two segments. They wait until all
    // the segments are filled, so no segment covers half of a line.
    float a = Rad(-60 + 60.0f * static_cast<float>(i));
    p.Fill(Stroke(c, c + Vec2(std::cos(a), std::sin(a)) * inner, std::max(1.5f, f.L(0.018f))),
           WithAlpha(kWhite, 0.9f));
  }
  // The shell is centred on this circle, so the rim fills exactly the space between inner and
  // outer.
  Circle rimCircle(c, outer - rim / 2);
  p.FillOutlined(Shell(rimCircle, rim), Paint::Vertical(f.y, kGoldLight, f.y + f.s, kGoldDeep),
                 Darker(kGoldDeep, 0.25f), ow);
  // Twelve studs at 30 degree steps: even ones sit at the middle of a segment and odd ones on a
  // border.
  for (int i = 0; i < 12; ++i) {
    float a = Rad(-90 + 30.0f * static_cast<float>(i));
    Vec2 stud = c + Vec2(std::cos(a), std::sin(a)) * (outer - rim / 2);
    p.FillOutlined(Circle(stud, rim * 0.26f), i % 2 ? kCreamLight : kGoldLight,
                   Darker(kGoldDeep, 0.2f), std::max(1.0f, ow * 0.6f));
  }
  // The hub covers the point where the dividing lines meet.
  Circle hub(c, f.L(0.1f));
  p.DropShadow(hub, f.L(0.01f), f.L(0.012f), kShadow);
  p.FillOutlined(hub, Paint::Vertical(c.y - f.L(0.1f), kGoldLight, c.y + f.L(0.1f), kGoldDeep),
                 Darker(kGoldDeep, 0.25f), ow);
  p.Fill(Ellipse(c + Vec2(0, -f.L(0.04f)), f.L(0.05f), f.L(0.025f)), WithAlpha(kWhite, 0.6f));
}

}  // namespace art::motif
