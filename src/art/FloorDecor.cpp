/*
 * Paints its patterns and wall pieces as stacks of filled shapes, back to front: a later fill
 * covers an earlier one, so the order of calls inside a function decides what shows. The functions
 * keep no state between calls and draw straight into the painter they are given. Tones that vary
 * from plank to plank, tile to tile or leaf to leaf come from Jitter, fed with loop indices and
 * constants. Coordinates are pixels with y growing downward, and a piece's inner measures are
 * fractions of the size passed in, plus small fixed amounts for seams and overlaps.
 */
#include "art/FloorDecor.h"

#include <algorithm>
#include <cmath>

#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/Palette.h"

namespace art::floorkind {

using namespace geo;
using namespace palette;
using motif::Frame;

// Lays rows from the top of the box down; `height` must be above zero, or the loop never reaches
// the bottom.
void HorizontalPlanks(Painter& p, Box b, float height, Rgba wood) {
  int row = 0;
  for (float y = b.y0; y < b.y1; y += height, ++row) {
    Rgba tone = Mix(wood, Lighter(wood, 0.2f), Jitter(row, 3) * 0.6f);
    // The last row is cut at the box's edge, but its gradient still spans a full plank, so a cut
    // plank is shaded like the top of a whole one.
    p.Fill(Rect(b.x0, y, b.x1, std::min(y + height, b.y1)),
           Paint::Vertical(y, Lighter(tone, 0.08f), y + height, tone));
    p.Fill(Rect(b.x0, y, b.x1, y + 1.2f), WithAlpha(Darker(wood, 0.35f), 0.55f));
    // A plank is six times as long as it is high, so 20 high gives a joint every 120. The first
    // joint is offset per row, which keeps joints from lining up.
    float len = height * 6;
    for (float x = b.x0 + Jitter(row, 5) * len; x < b.x1; x += len)
      p.Fill(Rect(x, y, x + 1.2f, std::min(y + height, b.y1)),
             WithAlpha(Darker(wood, 0.3f), 0.45f));
  }
}

// Works like HorizontalPlanks turned upright, but without cross joints. `width` must be above zero
// for the loop to end.
void VerticalPlanks(Painter& p, Box b, float width, Rgba wood) {
  int col = 0;
  for (float x = b.x0; x < b.x1; x += width, ++col) {
    Rgba tone = Mix(wood, Lighter(wood, 0.2f), Jitter(col, 4) * 0.6f);
    p.Fill(Rect(x, b.y0, std::min(x + width, b.x1), b.y1),
           Paint::Linear({x, 0}, Lighter(tone, 0.1f), {x + width, 0}, tone));
    p.Fill(Rect(x, b.y0, x + 1.2f, b.y1), WithAlpha(Darker(wood, 0.35f), 0.55f));
  }
}

// Fills the whole box with grout first and lays the tiles on top, so the joints are simply what
// the tiles leave uncovered.
void Tiles(Painter& p, Box b, float size, Rgba tile, Rgba grout, bool stagger) {
  p.Fill(Rect(b.x0, b.y0, b.x1, b.y1), grout);
  int row = 0;
  for (float y = b.y0; y < b.y1; y += size, ++row) {
    // Odd rows start half a tile to the left. With size 40 the first tile of such a row begins 20
    // before the box and is cut to show only the 19 up to its joint.
    float shift = stagger && row % 2 ? size / 2 : 0;
    int col = 0;
    for (float x = b.x0 - shift; x < b.x1; x += size, ++col) {
      Rgba tone = Mix(tile, Lighter(tile, 0.25f), Jitter(row, col) * 0.5f);
      // One pixel is left free on each side of a tile, making joints two wide. The corner rounding
      // shrinks with the tile once its size drops below about 13.
      p.Fill(Rect(std::max(x + 1, b.x0), y + 1, std::min(x + size - 1, b.x1),
                  std::min(y + size - 1, b.y1), std::min(2.0f, size * 0.15f)),
             Paint::Vertical(y, Lighter(tone, 0.12f), y + size, tone));
    }
  }
}

// Floor boards seen from slightly above: long boards across, joints staggered.
void FloorBoards(Painter& p, Box b, Rgba wood) {
  // The row height is derived from the box, so five rows fill it exactly and need no cutting. A
  // box 100 high gets rows of 20 and a joint every 140.
  float rows = 5;
  float height = (b.y1 - b.y0) / rows;
  for (int r = 0; r < static_cast<int>(rows); ++r) {
    float y = b.y0 + height * static_cast<float>(r);
    Rgba tone = Mix(wood, Lighter(wood, 0.15f), Jitter(r, 11) * 0.7f);
    p.Fill(Rect(b.x0, y, b.x1, y + height),
           Paint::Vertical(y, tone, y + height, Darker(tone, 0.04f)));
    p.Fill(Rect(b.x0, y, b.x1, y + 1.4f), WithAlpha(Darker(wood, 0.3f), 0.6f));
    float len = height * 7;
    for (float x = b.x0 + Jitter(r, 12) * len; x < b.x1; x += len)
      p.Fill(Rect(x, y, x + 1.4f, y + height), WithAlpha(Darker(wood, 0.3f), 0.5f));
  }
}

void Window(Painter& p, Box b, Rgba frame) {
  float w = b.x1 - b.x0;
  // The first two corner radii are half the width, which turns that end into a half circle.
  RoundRect outer(b.x0, b.y0, w, b.y1 - b.y0, w / 2, w / 2, 3, 3);
  p.DropShadow(outer, 2, 3, kShadow);
  p.FillOutlined(outer, Paint::Vertical(b.y0, Lighter(frame, 0.2f), b.y1, frame),
                 Darker(frame, 0.35f), kOutline);
  float inset = std::max(4.0f, w * 0.1f);
  // Taking the inset off the radius too keeps glass and frame concentric: at width 60 the inset is
  // 6, the radii are 30 and 24, and both arcs centre 30 below the top.
  RoundRect glass(b.x0 + inset, b.y0 + inset, w - 2 * inset, b.y1 - b.y0 - 2 * inset, w / 2 - inset,
                  w / 2 - inset, 1, 1);
  p.Fill(glass, Paint::Vertical(b.y0, Hex(0x8FD4F0), b.y1, Hex(0xDDF4F6)));
  {
    // The hill is centred on the bottom edge and the glare starts at the box's corner, so both
    // overrun the glass and need the clip. The block ends it before the bars and the sill, which
    // reaches outside the frame.
    Painter::ClipScope clip(p, glass);
    Vec2 c{b.x0 + w * 0.65f, b.y0 + (b.y1 - b.y0) * 0.5f};
    p.Fill(Circle(c, w * 0.16f), WithAlpha(kWhite, 0.85f));
    p.Fill(Circle(c + Vec2(w * 0.18f, w * 0.05f), w * 0.12f), WithAlpha(kWhite, 0.85f));
    p.Fill(Ellipse({b.x0 + w * 0.3f, b.y1}, w * 0.5f, (b.y1 - b.y0) * 0.22f), Hex(0x8CCB73));
    p.Fill(Polygon({{b.x0, b.y0}, {b.x0 + w * 0.35f, b.y0}, {b.x0, b.y0 + w * 0.6f}}),
           WithAlpha(kWhite, 0.25f));
  }
  float mid = b.x0 + w / 2;
  p.Fill(Rect(mid - 1.5f, b.y0 + inset, mid + 1.5f, b.y1 - inset), frame);
  float bar = b.y0 + (b.y1 - b.y0) * 0.55f;
  p.Fill(Rect(b.x0 + inset, bar - 1.5f, b.x1 - inset, bar + 1.5f), frame);
  RoundRect sill =
      Rect(b.x0 - w * 0.08f, b.y1 - 3, b.x1 + w * 0.08f, b.y1 + std::max(4.0f, w * 0.08f), 2);
  p.FillOutlined(sill, Lighter(frame, 0.25f), Darker(frame, 0.35f), kOutline);
}

void WallLamp(Painter& p, Vec2 c, float size, Rgba shade) {
  p.FillSoft(Circle(c + Vec2(0, size * 0.3f), size * 1.1f), WithAlpha(Hex(0xFFE7A8), 0.45f),
             size * 0.7f);
  p.FillOutlined(
      Rect(c.x - size * 0.12f, c.y - size * 0.1f, c.x + size * 0.12f, c.y + size * 0.5f, 2),
      kGoldDeep, Darker(kGoldDeep, 0.3f), 1.5f);
  // The shade is painted after the stem and hides its upper part; the stem shows only from 0.15 to
  // 0.5 of `size` below the centre.
  Polygon lamp({c + Vec2(-size * 0.32f, -size * 0.45f), c + Vec2(size * 0.32f, -size * 0.45f),
                c + Vec2(size * 0.45f, size * 0.15f), c + Vec2(-size * 0.45f, size * 0.15f)});
  p.FillOutlined(
      Offset(lamp, 1.5f),
      Paint::Vertical(c.y - size * 0.45f, Lighter(shade, 0.5f), c.y + size * 0.15f, shade),
      Darker(shade, 0.3f), kOutline);
}

void Picture(Painter& p, Box b, Rgba mat, int kind) {
  RoundRect frame = Rect(b.x0, b.y0, b.x1, b.y1, 3);
  p.DropShadow(frame, 2, 3, kShadow);
  p.FillOutlined(frame, Paint::Vertical(b.y0, kWoodLight, b.y1, kWood), Darker(kWood, 0.35f),
                 kOutline);
  float inset = std::max(4.0f, (b.x1 - b.x0) * 0.1f);
  RoundRect canvas = Rect(b.x0 + inset, b.y0 + inset, b.x1 - inset, b.y1 - inset, 1);
  p.Fill(canvas, Paint::Vertical(b.y0, Lighter(mat, 0.6f), b.y1, Lighter(mat, 0.3f)));
  // This clip lasts to the end of the function, so both motifs are cut at the canvas and cannot
  // paint over the frame.
  Painter::ClipScope clip(p, canvas);
  float w = b.x1 - b.x0, h = b.y1 - b.y0;
  if (kind % 2 == 0) {
    // An even `kind` gives a lotus, any other a landscape. The lotus square is 70 % of the shorter
    // side: in a 100 by 60 box it is 42, placed 29 from the left and about 11 from the top.
    float s = std::min(w, h) * 0.7f;
    motif::Lotus(p, Frame{b.x0 + (w - s) / 2, b.y0 + (h - s) / 2 + s * 0.05f, s}, kPink);
  } else {
    p.Fill(Polygon({{b.x0, b.y1}, {b.x0 + w * 0.35f, b.y0 + h * 0.4f}, {b.x0 + w * 0.6f, b.y1}}),
           Mix(mat, kGreen, 0.5f));
    p.Fill(Polygon({{b.x0 + w * 0.3f, b.y1}, {b.x0 + w * 0.7f, b.y0 + h * 0.3f}, {b.x1, b.y1}}),
           Mix(mat, kTeal, 0.5f));
    p.Fill(Circle({b.x0 + w * 0.75f, b.y0 + h * 0.3f}, w * 0.08f), kGoldLight);
  }
}

// `y` is the top of the board, so a thing whose base is at the same `y` stands on it.
void Shelf(Painter& p, float x0, float x1, float y, float thick) {
  RoundRect board = Rect(x0, y, x1, y + thick, 2);
  p.DropShadow(board, 2, 2, kShadow);
  p.FillOutlined(board, Paint::Vertical(y, kWoodLight, y + thick, kWood), Darker(kWood, 0.35f),
                 kOutline);
}

// `base` is the middle of the bottom edge. The lid adds 18 % of `h` above the body and overlaps it
// by two pixels, so no gap shows.
void Jar(Painter& p, Vec2 base, float w, float h, Rgba colour, Rgba lid) {
  RoundRect body = Rect(base.x - w / 2, base.y - h, base.x + w / 2, base.y, w * 0.25f);
  p.FillOutlined(
      body, Paint::Linear({base.x - w / 2, 0}, Lighter(colour, 0.3f), {base.x + w / 2, 0}, colour),
      Darker(colour, 0.35f), 1.5f);
  p.FillOutlined(
      Rect(base.x - w * 0.42f, base.y - h - h * 0.18f, base.x + w * 0.42f, base.y - h + 2, 2), lid,
      Darker(lid, 0.35f), 1.5f);
  p.Fill(Rect(base.x - w * 0.28f, base.y - h * 0.75f, base.x - w * 0.12f, base.y - h * 0.2f, 1.5f),
         WithAlpha(kWhite, 0.45f));
}

void Candle(Painter& p, Vec2 base, float h) {
  float w = h * 0.45f;
  p.FillSoft(Circle(base + Vec2(0, -h * 1.25f), h * 0.7f), WithAlpha(Hex(0xFFE3A0), 0.5f),
             h * 0.4f);
  p.FillOutlined(Rect(base.x - w / 2, base.y - h, base.x + w / 2, base.y, 2), kCreamLight,
                 Darker(kCream, 0.3f), 1.5f);
  // Bulb and tip are joined into one shape and filled once, so a single gradient runs through the
  // flame. Its tip is 1.55 `h` above the base, which is the room a candle needs.
  Circle flameBulb(base + Vec2(0, -h * 1.15f), w * 0.28f);
  Polygon flameTip({base + Vec2(-w * 0.26f, -h * 1.17f), base + Vec2(w * 0.26f, -h * 1.17f),
                    base + Vec2(0, -h * 1.55f)});
  p.Fill(Union(flameBulb, flameTip),
         Paint::Vertical(base.y - h * 1.55f, kGoldLight, base.y - h, kOrange));
}

void HerbBundle(Painter& p, Vec2 top, float len) {
  p.Fill(Stroke(top, top + Vec2(0, len * 0.35f), 1.5f), Darker(kWood, 0.3f));
  Vec2 tie = top + Vec2(0, len * 0.35f);
  // Five leaves fan out from the tie at 60, 75, 90, 105 and 120 degrees; the knot is painted last
  // to cover where they meet.
  for (int k = 0; k < 5; ++k) {
    float a = Rad(60 + 15.0f * static_cast<float>(k));
    motif::Leaf(p, tie, len * 0.6f, len * 0.2f, a, Mix(Hex(0x6FAF52), Hex(0x9AC062), Jitter(k, 9)),
                1.5f);
  }
  p.Fill(Circle(tie, len * 0.07f), kCedar);
}

// `c` is the centre of the body; the cord starts 2.2 `r` above it.
void Lantern(Painter& p, Vec2 c, float r, Rgba colour) {
  p.FillSoft(Circle(c, r * 1.7f), WithAlpha(Hex(0xFFD99A), 0.4f), r * 0.8f);
  p.Fill(Stroke(c + Vec2(0, -r * 2.2f), c + Vec2(0, -r), 1.5f), Darker(kWood, 0.35f));
  Ellipse body(c, r * 0.85f, r);
  p.FillOutlined(body, Paint::Radial(c, r, Lighter(colour, 0.6f), colour), Darker(colour, 0.35f),
                 kOutline);
  // Each rib is a full-width strip intersected with the body, so it ends on the curved edge.
  for (float dy : {-0.5f, 0.0f, 0.5f})
    p.Fill(Intersection(body, Rect(c.x - r, c.y + dy * r - 0.6f, c.x + r, c.y + dy * r + 0.6f)),
           WithAlpha(Darker(colour, 0.3f), 0.6f));
  p.FillOutlined(Rect(c.x - r * 0.4f, c.y - r * 1.12f, c.x + r * 0.4f, c.y - r * 0.9f, 1), kInkSoft,
                 kInk, 1);
  p.FillOutlined(Rect(c.x - r * 0.4f, c.y + r * 0.9f, c.x + r * 0.4f, c.y + r * 1.12f, 1), kInkSoft,
                 kInk, 1);
}

void LifeRing(Painter& p, Vec2 c, float r) {
  Circle outer(c, r), hole(c, r * 0.5f);
  Difference ring(outer, hole);
  p.DropShadow(ring, 2, 3, kShadow);
  p.FillOutlined(ring, kWhite, Darker(kGreyLight, 0.3f), kOutline);
  for (int k = 0; k < 4; ++k) {
    float a = Rad(45 + 90.0f * static_cast<float>(k));
    // The wedge's sides are 1.5 `r` long, so its straight outer edge lies about 1.41 `r` from the
    // centre, clear of the ring, and the red band keeps the ring's round edge.
    Polygon wedge({c, c + Vec2(std::cos(a - 0.35f), std::sin(a - 0.35f)) * r * 1.5f,
                   c + Vec2(std::cos(a + 0.35f), std::sin(a + 0.35f)) * r * 1.5f});
    // Shrinking the ring by the outline's width keeps the red off the outline.
    p.Fill(Intersection(Offset(ring, -kOutline), wedge), kRed);
  }
}

void Mandala(Painter& p, Vec2 c, float r, Rgba colour) {
  for (int k = 0; k < 8; ++k) {
    float a = Rad(45.0f * static_cast<float>(k));
    Vec2 at = c + Vec2(std::cos(a), std::sin(a)) * r * 0.55f;
    // Turned about its own centre, a petal points outward and spans 0.13 to 0.97 of `r`, just
    // inside the ring at 0.98.
    Ellipse petal(at, r * 0.42f, r * 0.16f);
    p.Fill(Rotated(petal, a, at), WithAlpha(Lighter(colour, 0.35f), 0.7f));
  }
  p.Fill(Shell(Circle(c, r * 0.98f), 1.5f), WithAlpha(colour, 0.6f));
  p.Fill(Circle(c, r * 0.2f), WithAlpha(colour, 0.8f));
}

void Bamboo(Painter& p, float x, float top, float bottom, float w) {
  Rgba green = Hex(0x86BF5B);
  RoundRect stalk = Rect(x - w / 2, top, x + w / 2, bottom, w / 2);
  p.FillOutlined(stalk, Paint::Linear({x - w / 2, 0}, Lighter(green, 0.3f), {x + w / 2, 0}, green),
                 Darker(green, 0.35f), 1.5f);
  // Joints fall at 22, 44, 66 and 88 % of the stalk; the next, at 110 %, ends the loop.
  for (float y = top + (bottom - top) * 0.22f; y < bottom; y += (bottom - top) * 0.22f)
    p.Fill(Rect(x - w / 2, y, x + w / 2, y + 1.5f), Darker(green, 0.3f));
  motif::Leaf(p, {x, top + (bottom - top) * 0.2f}, w * 4, w * 1.2f, Rad(-30), green, 1.5f);
  motif::Leaf(p, {x, top + (bottom - top) * 0.45f}, w * 3.5f, w * 1.1f, Rad(-150), green, 1.5f);
}

// Thickness and softness follow the painter's height: a picture 200 high gets a half-height of 10
// and a blur of 6.
void PlaceShadow(Painter& p, float y, float halfWidth) {
  p.FillSoft(Ellipse({p.w() / 2, y}, halfWidth, p.h() * 0.05f), WithAlpha(kShadow, 0.3f),
             p.h() * 0.03f);
}

}  // namespace art::floorkind
