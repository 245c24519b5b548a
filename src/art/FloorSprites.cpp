#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/SpriteBook.h"

// The twelve floor kinds: the back wall with the kind's decor and accent colour, the treatment
// place, and the front part of the place that is drawn over a visitor in it. A place and its
// front are painted from one drawing (the front is that drawing's front pieces only), so the two
// line up exactly in the same box. Where a visitor goes, as fractions of the place box:
//   water places (tubs, barrel, mud bath, pool): the water surface at 45 % of the height;
//   seats (bench, massage table, mask chair, lounger): the seat at 76 %, feet on the bottom;
//   beds (solarium, bath tub): the surface a lying visitor rests on at 60 %;
//   standing places (yoga mat, shower): feet at 90 %.
namespace art {
namespace {

using namespace geo;

using namespace palette;
using motif::Frame;

constexpr const char* kKindNames[kFloorKinds] = {"hot_tubs",     "sauna",    "mud_baths", "massage",
                                                 "phyto_barrel", "spa_room", "solarium",  "yoga",
                                                 "rest_room",    "shower",   "bathhouse", "pool"};

// --- Patterns ---------------------------------------------------------------------------------

void HorizontalPlanks(Painter& p, Box b, float height, Rgba wood) {
  int row = 0;
  for (float y = b.y0; y < b.y1; y += height, ++row) {
    Rgba tone = Mix(wood, Lighter(wood, 0.2f), Jitter(row, 3) * 0.6f);
    p.Fill(Rect(b.x0, y, b.x1, std::min(y + height, b.y1)),
           Paint::Vertical(y, Lighter(tone, 0.08f), y + height, tone));
    p.Fill(Rect(b.x0, y, b.x1, y + 1.2f), WithAlpha(Darker(wood, 0.35f), 0.55f));
    float len = height * 6;
    for (float x = b.x0 + Jitter(row, 5) * len; x < b.x1; x += len)
      p.Fill(Rect(x, y, x + 1.2f, std::min(y + height, b.y1)),
             WithAlpha(Darker(wood, 0.3f), 0.45f));
  }
}

void VerticalPlanks(Painter& p, Box b, float width, Rgba wood) {
  int col = 0;
  for (float x = b.x0; x < b.x1; x += width, ++col) {
    Rgba tone = Mix(wood, Lighter(wood, 0.2f), Jitter(col, 4) * 0.6f);
    p.Fill(Rect(x, b.y0, std::min(x + width, b.x1), b.y1),
           Paint::Linear({x, 0}, Lighter(tone, 0.1f), {x + width, 0}, tone));
    p.Fill(Rect(x, b.y0, x + 1.2f, b.y1), WithAlpha(Darker(wood, 0.35f), 0.55f));
  }
}

void Tiles(Painter& p, Box b, float size, Rgba tile, Rgba grout, bool stagger = false) {
  p.Fill(Rect(b.x0, b.y0, b.x1, b.y1), grout);
  int row = 0;
  for (float y = b.y0; y < b.y1; y += size, ++row) {
    float shift = stagger && row % 2 ? size / 2 : 0;
    int col = 0;
    for (float x = b.x0 - shift; x < b.x1; x += size, ++col) {
      Rgba tone = Mix(tile, Lighter(tile, 0.25f), Jitter(row, col) * 0.5f);
      p.Fill(Rect(std::max(x + 1, b.x0), y + 1, std::min(x + size - 1, b.x1),
                  std::min(y + size - 1, b.y1), std::min(2.0f, size * 0.15f)),
             Paint::Vertical(y, Lighter(tone, 0.12f), y + size, tone));
    }
  }
}

// Floor boards seen from slightly above: long boards across, joints staggered.
void FloorBoards(Painter& p, Box b, Rgba wood) {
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

// --- Decor ------------------------------------------------------------------------------------

void Window(Painter& p, Box b, Rgba frame) {
  float w = b.x1 - b.x0;
  RoundRect outer(b.x0, b.y0, w, b.y1 - b.y0, w / 2, w / 2, 3, 3);
  p.DropShadow(outer, 2, 3, kShadow);
  p.FillOutlined(outer, Paint::Vertical(b.y0, Lighter(frame, 0.2f), b.y1, frame),
                 Darker(frame, 0.35f), kOutline);
  float inset = std::max(4.0f, w * 0.1f);
  RoundRect glass(b.x0 + inset, b.y0 + inset, w - 2 * inset, b.y1 - b.y0 - 2 * inset, w / 2 - inset,
                  w / 2 - inset, 1, 1);
  p.Fill(glass, Paint::Vertical(b.y0, Hex(0x8FD4F0), b.y1, Hex(0xDDF4F6)));
  {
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
  Painter::ClipScope clip(p, canvas);
  float w = b.x1 - b.x0, h = b.y1 - b.y0;
  if (kind % 2 == 0) {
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

void Shelf(Painter& p, float x0, float x1, float y, float thick) {
  RoundRect board = Rect(x0, y, x1, y + thick, 2);
  p.DropShadow(board, 2, 2, kShadow);
  p.FillOutlined(board, Paint::Vertical(y, kWoodLight, y + thick, kWood), Darker(kWood, 0.35f),
                 kOutline);
}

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
  Circle flameBulb(base + Vec2(0, -h * 1.15f), w * 0.28f);
  Polygon flameTip({base + Vec2(-w * 0.26f, -h * 1.17f), base + Vec2(w * 0.26f, -h * 1.17f),
                    base + Vec2(0, -h * 1.55f)});
  p.Fill(Union(flameBulb, flameTip),
         Paint::Vertical(base.y - h * 1.55f, kGoldLight, base.y - h, kOrange));
}

void HerbBundle(Painter& p, Vec2 top, float len) {
  p.Fill(Stroke(top, top + Vec2(0, len * 0.35f), 1.5f), Darker(kWood, 0.3f));
  Vec2 tie = top + Vec2(0, len * 0.35f);
  for (int k = 0; k < 5; ++k) {
    float a = Rad(60 + 15.0f * static_cast<float>(k));
    motif::Leaf(p, tie, len * 0.6f, len * 0.2f, a, Mix(Hex(0x6FAF52), Hex(0x9AC062), Jitter(k, 9)),
                1.5f);
  }
  p.Fill(Circle(tie, len * 0.07f), kCedar);
}

void Lantern(Painter& p, Vec2 c, float r, Rgba colour) {
  p.FillSoft(Circle(c, r * 1.7f), WithAlpha(Hex(0xFFD99A), 0.4f), r * 0.8f);
  p.Fill(Stroke(c + Vec2(0, -r * 2.2f), c + Vec2(0, -r), 1.5f), Darker(kWood, 0.35f));
  Ellipse body(c, r * 0.85f, r);
  p.FillOutlined(body, Paint::Radial(c, r, Lighter(colour, 0.6f), colour), Darker(colour, 0.35f),
                 kOutline);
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
    Polygon wedge({c, c + Vec2(std::cos(a - 0.35f), std::sin(a - 0.35f)) * r * 1.5f,
                   c + Vec2(std::cos(a + 0.35f), std::sin(a + 0.35f)) * r * 1.5f});
    p.Fill(Intersection(Offset(ring, -kOutline), wedge), kRed);
  }
}

void Mandala(Painter& p, Vec2 c, float r, Rgba colour) {
  for (int k = 0; k < 8; ++k) {
    float a = Rad(45.0f * static_cast<float>(k));
    Vec2 at = c + Vec2(std::cos(a), std::sin(a)) * r * 0.55f;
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
  for (float y = top + (bottom - top) * 0.22f; y < bottom; y += (bottom - top) * 0.22f)
    p.Fill(Rect(x - w / 2, y, x + w / 2, y + 1.5f), Darker(green, 0.3f));
  motif::Leaf(p, {x, top + (bottom - top) * 0.2f}, w * 4, w * 1.2f, Rad(-30), green, 1.5f);
  motif::Leaf(p, {x, top + (bottom - top) * 0.45f}, w * 3.5f, w * 1.1f, Rad(-150), green, 1.5f);
}

// --- The room ---------------------------------------------------------------------------------

enum class WallStyle { Plain, HPlanks, VPlanks, Tiles, Stripes, Plaster };
enum class FloorStyle { Boards, Tiles, Stone, Slats };

struct Room {
  float w, h, wallBottom, floorTop;
};

Room PaintRoom(Painter& p, int kind, WallStyle wall, FloorStyle floor) {
  FloorLook look = LookOf(kind);
  Room r{p.w(), p.h(), p.h() * 0.5f, p.h() * 0.54f};
  Box wallBox{0, 0, r.w, r.wallBottom};
  switch (wall) {
    case WallStyle::Plain:
      p.Fill(Rect(0, 0, r.w, r.wallBottom),
             Paint::Vertical(0, Lighter(look.wall, 0.3f), r.wallBottom, look.wall));
      break;
    case WallStyle::HPlanks:
      HorizontalPlanks(p, wallBox, std::max(10.0f, r.h * 0.055f),
                       Mix(kWoodLight, look.accent, 0.15f));
      break;
    case WallStyle::VPlanks:
      VerticalPlanks(p, wallBox, std::max(14.0f, r.h * 0.08f), Mix(kWood, look.accent, 0.2f));
      break;
    case WallStyle::Tiles:
      Tiles(p, wallBox, std::max(12.0f, r.h * 0.07f), Mix(kCreamLight, look.accent, 0.22f),
            Mix(kStone, look.accent, 0.15f));
      break;
    case WallStyle::Stripes: {
      p.Fill(Rect(0, 0, r.w, r.wallBottom), look.wall);
      float stripe = std::max(12.0f, r.h * 0.07f);
      for (float x = 0; x < r.w; x += stripe * 2)
        p.Fill(Rect(x, 0, x + stripe, r.wallBottom), WithAlpha(Lighter(look.wall, 0.4f), 0.6f));
      break;
    }
    case WallStyle::Plaster: {
      p.Fill(Rect(0, 0, r.w, r.wallBottom),
             Paint::Vertical(0, Lighter(look.wall, 0.2f), r.wallBottom, look.wall));
      for (int i = 0; i < static_cast<int>(r.w / 24); ++i) {
        Vec2 c{Jitter(i, 21) * r.w, Jitter(i, 22) * r.wallBottom * 0.7f};
        p.FillSoft(Ellipse(c, 10 + Jitter(i, 23) * 14, 5 + Jitter(i, 24) * 6),
                   WithAlpha(Darker(look.wall, 0.1f), 0.35f), 4);
      }
      break;
    }
  }
  // Lower wall band with a trim in the accent colour.
  float band = r.wallBottom - r.h * 0.14f;
  if (wall != WallStyle::Tiles && wall != WallStyle::VPlanks && wall != WallStyle::HPlanks) {
    p.Fill(Rect(0, band, r.w, r.wallBottom),
           Paint::Vertical(band, look.wainscot, r.wallBottom, Darker(look.wainscot, 0.06f)));
    float panel = std::max(r.h * 0.3f, 40.0f);
    for (float x = panel * 0.15f; x + panel * 0.7f < r.w; x += panel)
      p.Fill(Shell(Rect(x, band + r.h * 0.025f, x + panel * 0.7f, r.wallBottom - r.h * 0.02f, 3),
                   1.5f),
             WithAlpha(Darker(look.wainscot, 0.15f), 0.6f));
  }
  p.Fill(Rect(0, band - r.h * 0.012f, r.w, band + r.h * 0.012f), look.accent);
  p.Fill(Rect(0, band - r.h * 0.012f, r.w, band - r.h * 0.004f), WithAlpha(kWhite, 0.35f));
  // The floor.
  Box floorBox{0, r.floorTop, r.w, r.h};
  switch (floor) {
    case FloorStyle::Boards:
      FloorBoards(p, floorBox, look.floor);
      break;
    case FloorStyle::Slats:
      FloorBoards(p, floorBox, Mix(Mix(kWood, kWoodDark, 0.3f), look.accent, 0.1f));
      break;
    case FloorStyle::Tiles:
      Tiles(p, floorBox, (r.h - r.floorTop) / 3, Mix(kCreamLight, look.accent, 0.12f),
            Mix(kStone, look.accent, 0.12f), true);
      break;
    case FloorStyle::Stone:
      Tiles(p, floorBox, (r.h - r.floorTop) / 2.5f, Mix(kStone, look.accent, 0.1f),
            Darker(kStone, 0.12f), true);
      break;
  }
  p.Fill(Rect(0, r.floorTop, r.w, r.h),
         Paint::Vertical(r.floorTop, WithAlpha(kInk, 0.14f), r.h, WithAlpha(kInk, 0.0f)));
  // Skirting board, the shadow under the slab above, and the shadow where wall meets floor.
  RoundRect skirting = Rect(-2, r.wallBottom, r.w + 2, r.floorTop, 0);
  p.FillOutlined(skirting, Paint::Vertical(r.wallBottom, kWoodLight, r.floorTop, kWood),
                 Darker(kWood, 0.3f), 1.5f);
  p.Fill(Rect(0, 0, r.w, r.h * 0.07f),
         Paint::Vertical(0, WithAlpha(kInk, 0.3f), r.h * 0.07f, WithAlpha(kInk, 0)));
  return r;
}

void HotTubsBg(Painter& p) {
  Room r = PaintRoom(p, 0, WallStyle::Plain, FloorStyle::Tiles);
  float band = r.wallBottom - r.h * 0.14f;
  Tiles(p, {0, band + r.h * 0.015f, r.w, r.wallBottom}, r.h * 0.035f,
        Mix(kWaterLight, kWhite, 0.3f), Mix(kWater, kStone, 0.5f));
  for (float x : {0.2f, 0.5f, 0.8f})
    Window(p, {r.w * x - r.h * 0.09f, r.h * 0.1f, r.w * x + r.h * 0.09f, r.h * 0.3f}, kWoodLight);
  for (float x : {0.35f, 0.65f}) WallLamp(p, {r.w * x, r.h * 0.2f}, r.h * 0.07f, FloorAccent(0));
}

void SaunaBg(Painter& p) {
  Room r = PaintRoom(p, 1, WallStyle::HPlanks, FloorStyle::Slats);
  for (float x : {0.22f, 0.78f}) WallLamp(p, {r.w * x, r.h * 0.18f}, r.h * 0.08f, kWood);
  // A thermometer and an hourglass, sauna style.
  Vec2 c{r.w * 0.5f, r.h * 0.2f};
  float s = r.h * 0.09f;
  p.DropShadow(Circle(c, s), 2, 3, kShadow);
  p.FillOutlined(Circle(c, s), kWoodLight, Darker(kWood, 0.35f), kOutline);
  p.FillOutlined(Circle(c, s * 0.75f), kCreamLight, Darker(kCream, 0.3f), 1.5f);
  p.Fill(Stroke(c, c + Vec2(std::cos(Rad(-40)), std::sin(Rad(-40))) * s * 0.6f, 2), kRed);
  p.Fill(Circle(c, 2), kInk);
  Vec2 g{r.w * 0.36f, r.h * 0.2f};
  p.FillOutlined(Rect(g.x - s * 0.45f, g.y - s, g.x + s * 0.45f, g.y + s, 2),
                 WithAlpha(kWhite, 0.4f), Darker(kWood, 0.35f), 1.5f);
  p.Fill(Polygon({g + Vec2(-s * 0.35f, -s * 0.85f), g + Vec2(s * 0.35f, -s * 0.85f), g}),
         kGoldLight);
  p.Fill(Polygon({g, g + Vec2(s * 0.35f, s * 0.85f), g + Vec2(-s * 0.35f, s * 0.85f)}),
         WithAlpha(kGoldLight, 0.6f));
  Vec2 t{r.w * 0.64f, r.h * 0.2f};
  p.FillOutlined(Rect(t.x - s * 0.3f, t.y - s * 1.1f, t.x + s * 0.3f, t.y + s * 1.1f, s * 0.3f),
                 kCreamLight, Darker(kWood, 0.35f), 1.5f);
  p.Fill(Rect(t.x - 1.5f, t.y - s * 0.2f, t.x + 1.5f, t.y + s * 0.8f), kRed);
  p.Fill(Circle({t.x, t.y + s * 0.8f}, s * 0.18f), kRed);
}

void MudBathsBg(Painter& p) {
  Room r = PaintRoom(p, 2, WallStyle::Plaster, FloorStyle::Stone);
  float shelfY = r.h * 0.27f;
  for (float x0 : {0.12f, 0.62f}) {
    Shelf(p, r.w * x0, r.w * (x0 + 0.26f), shelfY, r.h * 0.025f);
    for (int k = 0; k < 4; ++k) {
      float x = r.w * (x0 + 0.035f + 0.065f * static_cast<float>(k));
      Rgba clay = Mix(Hex(0xC8764A), Hex(0xA96B3E), Jitter(k, 31));
      float jh = r.h * (0.08f + 0.04f * Jitter(k, 32));
      RoundRect vase = Rect(x - jh * 0.35f, shelfY - jh, x + jh * 0.35f, shelfY, jh * 0.3f);
      p.FillOutlined(
          vase, Paint::Linear({x - jh * 0.35f, 0}, Lighter(clay, 0.25f), {x + jh * 0.35f, 0}, clay),
          Darker(clay, 0.35f), 1.5f);
      p.Fill(Rect(x - jh * 0.35f, shelfY - jh * 0.6f, x + jh * 0.35f, shelfY - jh * 0.5f),
             WithAlpha(kMud, 0.8f));
    }
  }
  Picture(p, {r.w * 0.44f, r.h * 0.08f, r.w * 0.56f, r.h * 0.3f}, kMudLight, 0);
}

void MassageBg(Painter& p) {
  Room r = PaintRoom(p, 3, WallStyle::Stripes, FloorStyle::Boards);
  // Drapes at both ends.
  for (int side = 0; side < 2; ++side) {
    float x0 = side == 0 ? 0 : r.w - r.w * 0.07f;
    RoundRect drape = Rect(x0, 0, x0 + r.w * 0.07f, r.wallBottom, 0);
    p.Fill(drape, Paint::Linear({x0, 0}, Lighter(FloorAccent(3), 0.2f), {x0 + r.w * 0.07f, 0},
                                Darker(FloorAccent(3), 0.1f)));
    for (float f = 0.25f; f < 1; f += 0.25f)
      p.Fill(Rect(x0 + r.w * 0.07f * f, 0, x0 + r.w * 0.07f * f + 1.5f, r.wallBottom),
             WithAlpha(Darker(FloorAccent(3), 0.3f), 0.5f));
  }
  Picture(p, {r.w * 0.3f, r.h * 0.08f, r.w * 0.42f, r.h * 0.3f}, FloorAccent(3), 0);
  Picture(p, {r.w * 0.58f, r.h * 0.08f, r.w * 0.7f, r.h * 0.3f}, FloorAccent(3), 1);
  Shelf(p, r.w * 0.44f, r.w * 0.56f, r.h * 0.3f, r.h * 0.022f);
  for (int k = 0; k < 3; ++k)
    Candle(p, {r.w * (0.465f + 0.035f * static_cast<float>(k)), r.h * 0.3f},
           r.h * (0.05f + 0.015f * static_cast<float>(k % 2)));
}

void PhytoBarrelBg(Painter& p) {
  Room r = PaintRoom(p, 4, WallStyle::HPlanks, FloorStyle::Boards);
  RoundRect beam = Rect(0, r.h * 0.06f, r.w, r.h * 0.1f, 0);
  p.FillOutlined(beam, Paint::Vertical(r.h * 0.06f, kWood, r.h * 0.1f, kWoodDark),
                 Darker(kWoodDark, 0.3f), 1.5f);
  for (int k = 0; k < 7; ++k)
    HerbBundle(p, {r.w * (0.08f + 0.14f * static_cast<float>(k)), r.h * 0.1f}, r.h * 0.2f);
}

void SpaRoomBg(Painter& p) {
  Room r = PaintRoom(p, 5, WallStyle::Plain, FloorStyle::Boards);
  Rgba accent = FloorAccent(5);
  for (int i = 0; i < static_cast<int>(r.w / 30); ++i)
    for (int j = 0; j < 4; ++j)
      p.Fill(Circle({(static_cast<float>(i) + (j % 2) * 0.5f) * 30 + 15,
                     r.h * (0.05f + 0.08f * static_cast<float>(j))},
                    2),
             WithAlpha(accent, 0.35f));
  for (float x : {0.25f, 0.75f}) {
    Vec2 c{r.w * x, r.h * 0.2f};
    float rr = r.h * 0.11f;
    p.DropShadow(Circle(c, rr), 2, 3, kShadow);
    p.FillOutlined(Circle(c, rr), kGoldLight, Darker(kGoldDeep, 0.3f), kOutline);
    p.Fill(Circle(c, rr * 0.82f),
           Paint::Linear(c + Vec2(-rr, -rr), Hex(0xE8F7FA), c + Vec2(rr, rr), Hex(0xB8DDE6)));
    p.Fill(Polygon({c + Vec2(-rr * 0.5f, -rr * 0.3f), c + Vec2(-rr * 0.2f, -rr * 0.6f),
                    c + Vec2(rr * 0.3f, rr * 0.2f), c + Vec2(0, rr * 0.5f)}),
           WithAlpha(kWhite, 0.5f));
    for (int k = 0; k < 8; ++k) {
      float a = Rad(45.0f * static_cast<float>(k));
      Vec2 bulb = c + Vec2(std::cos(a), std::sin(a)) * rr * 1.12f;
      p.FillSoft(Circle(bulb, rr * 0.2f), WithAlpha(Hex(0xFFF0B5), 0.6f), rr * 0.1f);
      p.Fill(Circle(bulb, rr * 0.09f), kWhite);
    }
  }
  Shelf(p, r.w * 0.42f, r.w * 0.58f, r.h * 0.28f, r.h * 0.022f);
  const Rgba jars[] = {accent, kCreamLight, Lighter(kTeal, 0.3f), kPink};
  for (int k = 0; k < 4; ++k)
    Jar(p, {r.w * (0.45f + 0.035f * static_cast<float>(k)), r.h * 0.28f}, r.h * 0.05f,
        r.h * (0.05f + 0.02f * (k % 2)), jars[k], kGoldLight);
}

void SolariumBg(Painter& p) {
  Room r = PaintRoom(p, 6, WallStyle::Stripes, FloorStyle::Tiles);
  Vec2 c{r.w * 0.5f, r.h * 0.2f};
  float rr = r.h * 0.085f;
  for (int k = 0; k < 12; ++k) {
    float a = Rad(30.0f * static_cast<float>(k));
    Polygon ray({c + Vec2(std::cos(a - 0.12f), std::sin(a - 0.12f)) * rr * 1.25f,
                 c + Vec2(std::cos(a), std::sin(a)) * rr * 1.9f,
                 c + Vec2(std::cos(a + 0.12f), std::sin(a + 0.12f)) * rr * 1.25f});
    p.FillOutlined(ray, kGold, Darker(kGoldDeep, 0.2f), 1.5f);
  }
  p.DropShadow(Circle(c, rr), 2, 3, kShadow);
  p.FillOutlined(Circle(c, rr),
                 Paint::Radial(c + Vec2(-rr * 0.3f, -rr * 0.3f), rr * 1.4f, kGoldLight, kGold),
                 Darker(kGoldDeep, 0.25f), kOutline);
  for (float x : {0.2f, 0.8f}) WallLamp(p, {r.w * x, r.h * 0.18f}, r.h * 0.07f, FloorAccent(6));
}

void YogaBg(Painter& p) {
  Room r = PaintRoom(p, 7, WallStyle::Plain, FloorStyle::Boards);
  Vec2 c{r.w * 0.5f, r.h * 0.22f};
  float rr = r.h * 0.15f;
  Circle window(c, rr);
  p.DropShadow(window, 2, 3, kShadow);
  p.FillOutlined(window, kWoodLight, Darker(kWood, 0.35f), kOutline);
  Circle glass(c, rr * 0.84f);
  p.Fill(glass, Paint::Vertical(c.y - rr, Hex(0xF9C9A8), c.y + rr, Hex(0xFCE9C8)));
  {
    Painter::ClipScope clip(p, glass);
    p.Fill(
        Polygon({c + Vec2(-rr, rr), c + Vec2(-rr * 0.3f, -rr * 0.1f),
                 c + Vec2(rr * 0.2f, rr * 0.4f), c + Vec2(rr * 0.6f, 0), c + Vec2(rr * 1.1f, rr)}),
        Mix(FloorAccent(7), kWhite, 0.3f));
    p.Fill(Circle(c + Vec2(rr * 0.35f, -rr * 0.35f), rr * 0.16f), kWhite);
  }
  p.Fill(Rect(c.x - 1.5f, c.y - rr * 0.84f, c.x + 1.5f, c.y + rr * 0.84f), kWoodLight);
  for (float x : {0.22f, 0.78f}) Mandala(p, {r.w * x, r.h * 0.2f}, r.h * 0.09f, FloorAccent(7));
  Bamboo(p, r.w * 0.06f, r.h * 0.08f, r.wallBottom, r.h * 0.03f);
  Bamboo(p, r.w * 0.94f, r.h * 0.1f, r.wallBottom, r.h * 0.03f);
}

void RestRoomBg(Painter& p) {
  Room r = PaintRoom(p, 8, WallStyle::Plain, FloorStyle::Boards);
  Rgba accent = FloorAccent(8);
  for (int i = 0; i < static_cast<int>(r.w / 40); ++i) {
    Vec2 c{static_cast<float>(i) * 40 + 20, r.h * (0.1f + 0.16f * static_cast<float>(i % 2))};
    motif::Leaf(p, c, r.h * 0.06f, r.h * 0.025f, Rad(-60 - 60.0f * static_cast<float>(i % 2)),
                WithAlpha(Lighter(accent, 0.3f), 0.6f), 0);
  }
  Picture(p, {r.w * 0.18f, r.h * 0.08f, r.w * 0.3f, r.h * 0.28f}, accent, 1);
  Picture(p, {r.w * 0.7f, r.h * 0.08f, r.w * 0.82f, r.h * 0.28f}, accent, 0);
  Shelf(p, r.w * 0.4f, r.w * 0.6f, r.h * 0.28f, r.h * 0.022f);
  for (int k = 0; k < 5; ++k) {
    float x = r.w * (0.42f + 0.022f * static_cast<float>(k));
    float bh = r.h * (0.09f + 0.02f * Jitter(k, 41));
    Rgba book = Mix(accent, k % 2 ? kRed : kTeal, 0.4f);
    p.FillOutlined(Rect(x, r.h * 0.28f - bh, x + r.w * 0.02f, r.h * 0.28f, 1.5f), book,
                   Darker(book, 0.35f), 1.2f);
  }
  motif::TeaCup(p, Frame{r.w * 0.53f, r.h * 0.28f - r.h * 0.1f, r.h * 0.1f});
}

void ShowerBg(Painter& p) {
  Room r = PaintRoom(p, 9, WallStyle::Tiles, FloorStyle::Tiles);
  float y = r.h * 0.14f;
  for (float x0 : {0.1f, 0.66f}) {
    float x1 = x0 + 0.24f;
    p.FillOutlined(Stroke({r.w * x0, y}, {r.w * x1, y}, r.h * 0.018f), kGreyLight,
                   Darker(kGrey, 0.3f), 1.5f);
    const Rgba towels[] = {kWhite, FloorAccent(9), kPink};
    for (int k = 0; k < 3; ++k) {
      float tx = r.w * (x0 + 0.02f + 0.075f * static_cast<float>(k));
      RoundRect towel = Rect(tx, y - 2, tx + r.w * 0.06f, y + r.h * 0.17f, 3);
      p.FillOutlined(towel,
                     Paint::Vertical(y, Lighter(towels[k], 0.2f), y + r.h * 0.17f, towels[k]),
                     Darker(towels[k], 0.3f), 1.5f);
      p.Fill(Rect(tx, y + r.h * 0.13f, tx + r.w * 0.06f, y + r.h * 0.145f),
             WithAlpha(Darker(towels[k], 0.15f), 0.8f));
    }
  }
  p.Fill(Rect(r.w * 0.48f, 0, r.w * 0.52f, r.wallBottom), WithAlpha(kGreyLight, 0.5f));
}

void BathhouseBg(Painter& p) {
  Room r = PaintRoom(p, 10, WallStyle::VPlanks, FloorStyle::Slats);
  for (float x : {0.2f, 0.5f, 0.8f})
    Lantern(p, {r.w * x, r.h * 0.22f}, r.h * 0.06f, FloorAccent(10));
  for (float x : {0.33f, 0.67f}) {
    float bw = r.h * 0.09f, by = r.h * 0.3f;
    RoundRect bucket = Rect(r.w * x - bw / 2, by - bw * 0.8f, r.w * x + bw / 2, by, 3);
    Shelf(p, r.w * x - bw, r.w * x + bw, by, r.h * 0.02f);
    p.FillOutlined(bucket,
                   Paint::Linear({r.w * x - bw / 2, 0}, kWoodLight, {r.w * x + bw / 2, 0}, kWood),
                   Darker(kWood, 0.35f), 1.5f);
    p.Fill(Rect(r.w * x - bw / 2, by - bw * 0.5f, r.w * x + bw / 2, by - bw * 0.42f), kGreyLight);
  }
}

void PoolBg(Painter& p) {
  Room r = PaintRoom(p, 11, WallStyle::Tiles, FloorStyle::Tiles);
  std::vector<Vec2> wave;
  float y = r.wallBottom - r.h * 0.19f;
  for (float x = -10; x <= r.w + 10; x += 6)
    wave.push_back({x, y + std::sin(x / 22) * r.h * 0.015f});
  p.Fill(Stroke(wave, r.h * 0.02f), FloorAccent(11));
  for (float x : {0.15f, 0.38f, 0.62f, 0.85f})
    Window(p, {r.w * x - r.h * 0.11f, r.h * 0.09f, r.w * x + r.h * 0.11f, r.h * 0.24f}, kWhite);
  LifeRing(p, {r.w * 0.5f, r.h * 0.18f}, r.h * 0.07f);
}

// --- Places -----------------------------------------------------------------------------------
// Each place paints all of itself, or with `front` only the pieces that stand before a visitor.

void PlaceShadow(Painter& p, float y, float halfWidth) {
  p.FillSoft(Ellipse({p.w() / 2, y}, halfWidth, p.h() * 0.05f), WithAlpha(kShadow, 0.3f),
             p.h() * 0.03f);
}

void Bubbles(Painter& p, Vec2 c, float rx, float ry, Rgba tint, int seed) {
  for (int k = 0; k < 6; ++k) {
    Vec2 at =
        c + Vec2((Jitter(seed, k) - 0.5f) * rx * 1.6f, (Jitter(seed, k + 9) - 0.5f) * ry * 1.2f);
    motif::Bubble(p, at, std::max(1.5f, ry * (0.12f + 0.12f * Jitter(seed, k + 20))), tint);
  }
}

// A round wooden tub (hot tubs) or a square one (bathhouse): rim ellipse, water, staves.
void WoodenTub(Painter& p, bool front, bool square, Rgba wood, Rgba water) {
  float w = p.w(), h = p.h();
  float top = h * 0.45f, rx = w * 0.45f, ry = h * 0.13f;
  Vec2 c{w / 2, top};
  float bottom = h * 0.95f;
  float radius = square ? w * 0.04f : w * 0.2f;
  RoundRect body(c.x - rx, top, 2 * rx, bottom - top, 0, 0, radius, radius);
  if (!front) {
    PlaceShadow(p, bottom, rx * 1.05f);
    Ellipse rim(c, rx, ry);
    p.FillOutlined(rim, Paint::Vertical(top - ry, Lighter(wood, 0.3f), top + ry, wood),
                   Darker(wood, 0.35f), kOutline);
    Ellipse surface(c + Vec2(0, ry * 0.08f), rx * 0.88f, ry * 0.7f);
    p.Fill(surface,
           Paint::Vertical(top - ry, Darker(water, 0.12f), top + ry, Lighter(water, 0.25f)));
    p.Fill(Shell(Ellipse(c + Vec2(-rx * 0.2f, -ry * 0.1f), rx * 0.4f, ry * 0.3f), 1.5f),
           WithAlpha(kWhite, 0.5f));
    Bubbles(p, c, rx * 0.7f, ry * 0.5f, Lighter(water, 0.4f), 3);
  }
  // The front: staves below the rim's near half, hoops, and the rim's near lip.
  Ellipse rimFront(c, rx, ry);
  Ellipse inner(c + Vec2(0, ry * 0.08f), rx * 0.88f, ry * 0.7f);
  RoundRect lowerHalf = Rect(0, top, w, h);
  Intersection nearRim(rimFront, lowerHalf);
  Union frontShape(body, nearRim);
  Difference wall(frontShape, inner);
  p.FillOutlined(
      wall,
      Paint::Linear({c.x - rx, 0}, Darker(wood, 0.08f), {c.x + rx, 0}, Darker(wood, 0.1f))
          .WithMiddle(Lighter(wood, 0.2f)),
      Darker(wood, 0.35f), kOutline);
  {
    Offset inside(wall, -kOutline);
    Painter::ClipScope clip(p, inside);
    int staves = square ? 7 : 9;
    for (int k = 1; k < staves; ++k) {
      float x = c.x - rx + 2 * rx * static_cast<float>(k) / static_cast<float>(staves);
      p.Fill(Rect(x - 0.7f, top + ry * 0.6f, x + 0.7f, h), WithAlpha(Darker(wood, 0.3f), 0.55f));
    }
    for (float f : {0.35f, 0.75f}) {
      float y = top + (bottom - top) * f;
      Rgba hoop = square ? Darker(wood, 0.25f) : Hex(0xC9A66B);
      p.Fill(Rect(0, y - h * 0.025f, w, y + h * 0.025f), hoop);
      p.Fill(Rect(0, y - h * 0.025f, w, y - h * 0.015f), WithAlpha(kWhite, 0.3f));
    }
  }
  p.Fill(Intersection(Shell(inner, 2.5f), lowerHalf), WithAlpha(Lighter(water, 0.5f), 0.9f));
}

void SaunaBench(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  Rgba wood = Mix(kWoodLight, FloorAccent(1), 0.12f);
  float seat = h * 0.76f;
  if (!front) {
    PlaceShadow(p, h * 0.96f, w * 0.45f);
    // Back rest of horizontal slats on two posts.
    for (float x : {w * 0.12f, w * 0.88f})
      p.FillOutlined(Rect(x - w * 0.03f, h * 0.18f, x + w * 0.03f, seat, 2), Darker(wood, 0.1f),
                     Darker(wood, 0.4f), kOutline);
    for (int k = 0; k < 3; ++k) {
      float y = h * (0.22f + 0.13f * static_cast<float>(k));
      RoundRect slat = Rect(w * 0.05f, y, w * 0.95f, y + h * 0.09f, 3);
      p.FillOutlined(slat, Paint::Vertical(y, Lighter(wood, 0.2f), y + h * 0.09f, wood),
                     Darker(wood, 0.38f), kOutline);
    }
    for (float x : {w * 0.1f, w * 0.9f})
      p.FillOutlined(Rect(x - w * 0.03f, seat, x + w * 0.03f, h * 0.96f, 2), Darker(wood, 0.12f),
                     Darker(wood, 0.4f), kOutline);
    RoundRect plank = Rect(w * 0.02f, seat - h * 0.02f, w * 0.98f, seat + h * 0.07f, 3);
    p.DropShadow(plank, 2, 2, kShadow);
    p.FillOutlined(plank, Paint::Vertical(seat, Lighter(wood, 0.3f), seat + h * 0.07f, wood),
                   Darker(wood, 0.38f), kOutline);
    RoundRect skirt = Rect(w * 0.06f, seat + h * 0.07f, w * 0.94f, seat + h * 0.14f, 2);
    p.FillOutlined(skirt, Darker(wood, 0.08f), Darker(wood, 0.38f), kOutline);
  }
  // The front: a wooden bucket and ladle at the corner.
  float bw = w * 0.2f, by = h * 0.97f;
  float bx = w * 0.14f;
  RoundRect shaped(bx - bw / 2, by - bw * 0.85f, bw, bw * 0.85f, 2, 2, bw * 0.18f, bw * 0.18f);
  p.DropShadow(shaped, 1.5f, 2, kShadow);
  p.Fill(Stroke({bx + bw * 0.1f, by - bw * 0.7f}, {bx + bw * 0.9f, by - bw * 1.5f},
                std::max(2.0f, bw * 0.1f)),
         Darker(kWood, 0.2f));
  p.FillOutlined(shaped, Paint::Linear({bx - bw / 2, 0}, kWoodLight, {bx + bw / 2, 0}, kWood),
                 Darker(kWood, 0.38f), kOutline);
  p.Fill(Rect(bx - bw / 2, by - bw * 0.55f, bx + bw / 2, by - bw * 0.45f), Hex(0xC9A66B));
  p.Fill(Ellipse({bx, by - bw * 0.85f}, bw * 0.42f, bw * 0.1f), Hex(0x79C6D6));
}

void MudBath(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  Rgba stone = kCreamLight;
  float top = h * 0.45f;
  float bottom = h * 0.95f;
  RoundRect basinTop = Rect(w * 0.04f, top - h * 0.12f, w * 0.96f, top + h * 0.12f, h * 0.12f);
  RoundRect mud = Rect(w * 0.1f, top - h * 0.07f, w * 0.9f, top + h * 0.08f, h * 0.07f);
  if (!front) {
    PlaceShadow(p, bottom, w * 0.46f);
    p.FillOutlined(basinTop, Paint::Vertical(top - h * 0.12f, kWhite, top + h * 0.12f, stone),
                   Darker(kStone, 0.3f), kOutline);
    p.Fill(mud, Paint::Vertical(top - h * 0.07f, Darker(kMud, 0.1f), top + h * 0.08f, kMudLight));
    Bubbles(p, {w / 2, top}, w * 0.3f, h * 0.05f, kMudLight, 7);
    for (int k = 0; k < 4; ++k)
      p.Fill(Ellipse({w * (0.2f + 0.2f * static_cast<float>(k)),
                      top + h * (0.01f * static_cast<float>(k % 2))},
                     w * 0.05f, h * 0.012f),
             WithAlpha(Lighter(kMudLight, 0.4f), 0.7f));
  }
  RoundRect wallRect(w * 0.04f, top, w * 0.92f, bottom - top, 0, 0, h * 0.08f, h * 0.08f);
  RoundRect lowerHalf = Rect(0, top, w, h);
  Intersection nearRim(basinTop, lowerHalf);
  Union frontShape(wallRect, nearRim);
  Difference wall(frontShape, mud);
  p.FillOutlined(wall, Paint::Vertical(top, kWhite, bottom, kStone), Darker(kStone, 0.32f),
                 kOutline);
  Offset inside(wall, -kOutline);
  Painter::ClipScope clip(p, inside);
  float tile = (bottom - top) * 0.3f;
  for (float x = w * 0.04f; x < w; x += tile * 1.1f)
    p.Fill(Rect(x + 2, top + (bottom - top) * 0.45f, x + tile * 1.1f - 2,
                top + (bottom - top) * 0.45f + tile, 2),
           Mix(kMudLight, kGreenLight, 0.4f));
}

void MassageTable(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  Rgba pad = FloorAccent(3);
  float seat = h * 0.76f;
  if (!front) {
    PlaceShadow(p, h * 0.96f, w * 0.44f);
    for (float x : {w * 0.14f, w * 0.86f})
      p.FillOutlined(Rect(x - w * 0.025f, seat, x + w * 0.025f, h * 0.96f, 2), kWoodLight,
                     Darker(kWood, 0.35f), kOutline);
    p.Fill(Stroke({w * 0.14f, h * 0.9f}, {w * 0.86f, h * 0.9f}, 2.5f), Darker(kWood, 0.2f));
    RoundRect frame = Rect(w * 0.04f, seat - h * 0.01f, w * 0.96f, seat + h * 0.06f, 3);
    p.FillOutlined(frame, Paint::Vertical(seat, kWoodLight, seat + h * 0.06f, kWood),
                   Darker(kWood, 0.35f), kOutline);
    RoundRect cushion = Rect(w * 0.03f, seat - h * 0.09f, w * 0.97f, seat + h * 0.005f, h * 0.04f);
    p.DropShadow(cushion, 1.5f, 2, kShadow);
    p.FillOutlined(cushion, Paint::Vertical(seat - h * 0.09f, Lighter(pad, 0.4f), seat, pad),
                   Darker(pad, 0.35f), kOutline);
    RoundRect pillow = Rect(w * 0.72f, seat - h * 0.16f, w * 0.95f, seat - h * 0.07f, h * 0.045f);
    p.FillOutlined(pillow, Paint::Vertical(seat - h * 0.16f, kWhite, seat - h * 0.07f, kCream),
                   Darker(kCream, 0.3f), kOutline);
    // Stones and oil on a low stool at the back.
    Vec2 s{w * 0.2f, seat - h * 0.1f};
    for (int k = 0; k < 3; ++k)
      p.FillOutlined(Ellipse(s + Vec2(0, -h * 0.05f * static_cast<float>(k)),
                             w * (0.07f - 0.015f * static_cast<float>(k)), h * 0.025f),
                     Mix(kInkSoft, kGrey, 0.4f + 0.2f * static_cast<float>(k)),
                     Darker(kInkSoft, 0.2f), 1.5f);
  }
  // The front: a folded towel hanging over the table's edge.
  RoundRect towel = Rect(w * 0.3f, seat - h * 0.03f, w * 0.62f, seat + h * 0.13f, 3);
  p.FillOutlined(towel, Paint::Vertical(seat, kWhite, seat + h * 0.13f, kCream),
                 Darker(kCream, 0.3f), kOutline);
  for (float f : {0.65f, 0.8f})
    p.Fill(Rect(w * 0.3f + 2, seat - h * 0.03f + h * 0.16f * f, w * 0.62f - 2,
                seat - h * 0.03f + h * 0.16f * f + 1.5f),
           Lighter(pad, 0.2f));
}

void Barrel(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  Rgba wood = kCedar;
  float top = h * 0.45f;
  float bottom = h * 0.96f;
  float rx = w * 0.4f;
  if (!front) {
    PlaceShadow(p, bottom, rx * 1.1f);
    // The open lid tilted back, and the barrel's back half.
    Polygon lid({{w * 0.14f, top - h * 0.04f},
                 {w * 0.86f, top - h * 0.04f},
                 {w * 0.8f, h * 0.06f},
                 {w * 0.2f, h * 0.06f}});
    p.FillOutlined(Offset(lid, 2),
                   Paint::Vertical(h * 0.06f, Lighter(wood, 0.2f), top, Darker(wood, 0.1f)),
                   Darker(wood, 0.38f), kOutline);
    for (float x = w * 0.27f; x < w * 0.8f; x += w * 0.1f)
      p.Fill(Stroke({x, top - h * 0.05f}, {x + (x - w / 2) * 0.15f, h * 0.08f}, 1.2f),
             WithAlpha(Darker(wood, 0.35f), 0.6f));
    Ellipse inside({w / 2, top}, rx * 0.9f, h * 0.07f);
    p.Fill(inside, Darker(wood, 0.45f));
    motif::SteamWisp(p, {w * 0.35f, top - h * 0.02f}, h * 0.3f, w * 0.08f, w * 0.03f, 0.7f);
    motif::SteamWisp(p, {w * 0.65f, top - h * 0.02f}, h * 0.26f, w * 0.07f, -w * 0.03f, 0.6f);
  }
  // The front: the barrel body with a neck opening and a towel collar.
  RoundRect body(w / 2 - rx, top, 2 * rx, bottom - top, rx * 0.3f, rx * 0.3f, rx * 0.35f,
                 rx * 0.35f);
  Ellipse neck({w / 2, top + h * 0.01f}, w * 0.13f, h * 0.05f);
  Difference shell(body, neck);
  p.FillOutlined(
      shell,
      Paint::Linear({w / 2 - rx, 0}, Darker(wood, 0.1f), {w / 2 + rx, 0}, Darker(wood, 0.12f))
          .WithMiddle(Lighter(wood, 0.22f)),
      Darker(wood, 0.38f), kOutline);
  {
    Offset inner(shell, -kOutline);
    Painter::ClipScope clip(p, inner);
    for (int k = 1; k < 7; ++k) {
      float x = w / 2 - rx + 2 * rx * static_cast<float>(k) / 7;
      p.Fill(Rect(x - 0.7f, top, x + 0.7f, h), WithAlpha(Darker(wood, 0.35f), 0.55f));
    }
    for (float f : {0.3f, 0.75f}) {
      float y = top + (bottom - top) * f;
      p.Fill(Rect(0, y - h * 0.022f, w, y + h * 0.022f), Hex(0xB9A27A));
      p.Fill(Rect(0, y - h * 0.022f, w, y - h * 0.012f), WithAlpha(kWhite, 0.35f));
    }
    p.Fill(Circle({w * 0.76f, top + (bottom - top) * 0.52f}, std::max(2.0f, w * 0.03f)), kGold);
  }
  Ellipse collar({w / 2, top + h * 0.02f}, w * 0.2f, h * 0.055f);
  p.FillOutlined(Difference(collar, neck),
                 Paint::Vertical(top - h * 0.04f, kWhite, top + h * 0.08f, kCream),
                 Darker(kCream, 0.3f), kOutline);
}

void MaskChair(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  Rgba cushion = Mix(kCreamLight, FloorAccent(5), 0.3f);
  float seat = h * 0.76f;
  if (!front) {
    PlaceShadow(p, h * 0.96f, w * 0.42f);
    for (float x : {w * 0.2f, w * 0.8f})
      p.FillOutlined(Rect(x - w * 0.02f, seat + h * 0.06f, x + w * 0.02f, h * 0.96f, 2), kGoldDeep,
                     Darker(kGoldDeep, 0.3f), kOutline);
    // A reclined back rest and a head cushion.
    Polygon back(
        {{w * 0.08f, seat}, {w * 0.34f, seat}, {w * 0.3f, h * 0.14f}, {w * 0.1f, h * 0.1f}});
    p.FillOutlined(Offset(back, w * 0.04f),
                   Paint::Linear({w * 0.05f, 0}, Lighter(cushion, 0.3f), {w * 0.36f, 0}, cushion),
                   Darker(cushion, 0.35f), kOutline);
    RoundRect pillow = Rect(w * 0.1f, h * 0.08f, w * 0.34f, h * 0.2f, h * 0.06f);
    p.FillOutlined(pillow, Paint::Vertical(h * 0.08f, kWhite, h * 0.2f, kCream),
                   Darker(kCream, 0.3f), kOutline);
    RoundRect seatPad = Rect(w * 0.06f, seat - h * 0.07f, w * 0.9f, seat + h * 0.07f, h * 0.05f);
    p.DropShadow(seatPad, 1.5f, 2, kShadow);
    p.FillOutlined(
        seatPad,
        Paint::Vertical(seat - h * 0.07f, Lighter(cushion, 0.35f), seat + h * 0.07f, cushion),
        Darker(cushion, 0.35f), kOutline);
    RoundRect footrest = Rect(w * 0.78f, seat - h * 0.04f, w * 0.98f, seat + h * 0.1f, h * 0.04f);
    p.FillOutlined(footrest, cushion, Darker(cushion, 0.35f), kOutline);
  }
  // The front: the armrest.
  RoundRect arm = Rect(w * 0.1f, seat - h * 0.2f, w * 0.5f, seat - h * 0.1f, h * 0.05f);
  p.DropShadow(arm, 1.5f, 2, kShadow);
  p.FillOutlined(arm,
                 Paint::Vertical(seat - h * 0.2f, Lighter(FloorAccent(5), 0.3f), seat - h * 0.1f,
                                 FloorAccent(5)),
                 Darker(FloorAccent(5), 0.35f), kOutline);
  p.FillOutlined(Rect(w * 0.42f, seat - h * 0.12f, w * 0.46f, seat + h * 0.02f, 1.5f), kGoldDeep,
                 Darker(kGoldDeep, 0.3f), 1.5f);
}

void SolariumBed(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  float bed = h * 0.6f;
  if (!front) {
    PlaceShadow(p, h * 0.95f, w * 0.46f);
    p.FillOutlined(Rect(w * 0.2f, bed + h * 0.12f, w * 0.8f, h * 0.95f, 3),
                   Paint::Vertical(bed, kGreyLight, h, kGrey), Darker(kGrey, 0.3f), kOutline);
    RoundRect glass = Rect(w * 0.04f, bed - h * 0.06f, w * 0.96f, bed + h * 0.02f, h * 0.04f);
    p.FillSoft(glass, WithAlpha(Hex(0xB9A6FF), 0.8f), h * 0.03f);
    p.Fill(glass, Paint::Vertical(bed - h * 0.06f, Hex(0xEDE7FF), bed, Hex(0xCFC3FF)));
  }
  // The front: the base's front rim.
  RoundRect base = Rect(w * 0.02f, bed, w * 0.98f, bed + h * 0.14f, h * 0.06f);
  p.DropShadow(base, 1.5f, 2, kShadow);
  p.FillOutlined(base, Paint::Vertical(bed, kWhite, bed + h * 0.14f, Hex(0xDCD6E8)),
                 Darker(Hex(0xDCD6E8), 0.3f), kOutline);
  p.Fill(Rect(w * 0.06f, bed + h * 0.06f, w * 0.94f, bed + h * 0.085f, 2), FloorAccent(6));
}

void YogaMat(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  Rgba mat = FloorAccent(7);
  if (!front) {
    PlaceShadow(p, h * 0.93f, w * 0.46f);
    Polygon top({{w * 0.12f, h * 0.8f},
                 {w * 0.9f, h * 0.8f},
                 {w * 0.97f, h * 0.92f},
                 {w * 0.03f, h * 0.92f}});
    p.FillOutlined(Offset(top, 2), Paint::Vertical(h * 0.8f, Lighter(mat, 0.35f), h * 0.92f, mat),
                   Darker(mat, 0.38f), kOutline);
    p.Fill(Stroke({w * 0.12f, h * 0.86f}, {w * 0.9f, h * 0.86f}, 1.2f),
           WithAlpha(Lighter(mat, 0.5f), 0.8f));
    Vec2 roll{w * 0.92f, h * 0.84f};
    p.FillOutlined(Circle(roll, h * 0.07f),
                   Paint::Vertical(roll.y - h * 0.07f, Lighter(mat, 0.3f), roll.y + h * 0.07f, mat),
                   Darker(mat, 0.38f), kOutline);
    p.Fill(Arc(roll, h * 0.035f, 0, 5, 1.5f), Darker(mat, 0.3f));
  }
  // The front: a block and a bottle by the mat.
  RoundRect block = Rect(w * 0.04f, h * 0.78f, w * 0.2f, h * 0.96f, 3);
  p.DropShadow(block, 1.5f, 2, kShadow);
  p.FillOutlined(block, Paint::Vertical(h * 0.78f, Lighter(kTeal, 0.4f), h * 0.96f, kTeal),
                 Darker(kTeal, 0.35f), kOutline);
  RoundRect bottle = Rect(w * 0.86f, h * 0.72f, w * 0.95f, h * 0.97f, w * 0.03f);
  p.FillOutlined(bottle,
                 Paint::Linear({w * 0.86f, 0}, WithAlpha(kWaterLight, 0.95f), {w * 0.95f, 0},
                               WithAlpha(kWater, 0.95f)),
                 Darker(kWater, 0.35f), kOutline);
  p.FillOutlined(Rect(w * 0.875f, h * 0.68f, w * 0.935f, h * 0.73f, 1.5f), kInkSoft, kInk, 1.5f);
}

void Lounger(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  Rgba cushion = Mix(kCreamLight, FloorAccent(8), 0.45f);
  float seat = h * 0.76f;
  if (!front) {
    PlaceShadow(p, h * 0.96f, w * 0.45f);
    for (float x : {w * 0.12f, w * 0.88f})
      p.FillOutlined(Rect(x - w * 0.025f, seat, x + w * 0.025f, h * 0.96f, 2), kWoodLight,
                     Darker(kWood, 0.35f), kOutline);
    Polygon back(
        {{w * 0.06f, seat}, {w * 0.3f, seat}, {w * 0.22f, h * 0.3f}, {w * 0.06f, h * 0.26f}});
    p.FillOutlined(Offset(back, w * 0.04f),
                   Paint::Linear({w * 0.04f, 0}, Lighter(cushion, 0.3f), {w * 0.3f, 0}, cushion),
                   Darker(cushion, 0.35f), kOutline);
    RoundRect frame = Rect(w * 0.03f, seat + h * 0.02f, w * 0.97f, seat + h * 0.07f, 2);
    p.FillOutlined(frame, kWood, Darker(kWood, 0.35f), kOutline);
    RoundRect pad = Rect(w * 0.04f, seat - h * 0.07f, w * 0.96f, seat + h * 0.03f, h * 0.05f);
    p.DropShadow(pad, 1.5f, 2, kShadow);
    p.FillOutlined(pad, Paint::Vertical(seat - h * 0.07f, Lighter(cushion, 0.35f), seat, cushion),
                   Darker(cushion, 0.35f), kOutline);
    for (float x = w * 0.2f; x < w * 0.9f; x += w * 0.18f)
      p.Fill(Circle({x, seat - h * 0.02f}, 1.6f), Darker(cushion, 0.3f));
  }
  // The front: a bolster at the foot end.
  Vec2 c{w * 0.88f, seat - h * 0.07f};
  RoundRect bolster =
      Rect(c.x - w * 0.09f, c.y - h * 0.06f, c.x + w * 0.09f, c.y + h * 0.06f, h * 0.06f);
  p.DropShadow(bolster, 1.5f, 2, kShadow);
  p.FillOutlined(bolster, Paint::Vertical(c.y - h * 0.06f, kWhite, c.y + h * 0.06f, FloorAccent(8)),
                 Darker(FloorAccent(8), 0.35f), kOutline);
}

void ShowerCabin(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  float tray = h * 0.9f;
  if (!front) {
    PlaceShadow(p, h * 0.97f, w * 0.42f);
    RoundRect back = Rect(w * 0.12f, h * 0.04f, w * 0.88f, tray, 6);
    p.FillOutlined(back, kCreamLight, Darker(kStone, 0.3f), kOutline);
    {
      Offset inside(back, -kOutline);
      Painter::ClipScope clip(p, inside);
      Tiles(p, {w * 0.12f, h * 0.04f, w * 0.88f, tray}, w * 0.12f,
            Mix(kWhite, FloorAccent(9), 0.2f), Mix(kStone, FloorAccent(9), 0.2f));
    }
    p.FillOutlined(Rect(w * 0.7f, h * 0.06f, w * 0.74f, h * 0.5f, 2), kGreyLight,
                   Darker(kGrey, 0.3f), 1.5f);
    p.FillOutlined(
        Stroke({{w * 0.72f, h * 0.08f}, {w * 0.55f, h * 0.08f}, {w * 0.5f, h * 0.12f}}, w * 0.035f),
        kGreyLight, Darker(kGrey, 0.3f), 1.5f);
    Ellipse head({w * 0.5f, h * 0.13f}, w * 0.1f, h * 0.03f);
    p.FillOutlined(head, kGreyLight, Darker(kGrey, 0.3f), kOutline);
    p.FillOutlined(Circle({w * 0.72f, h * 0.42f}, w * 0.035f), kRed, Darker(kRed, 0.35f), 1.5f);
    p.Fill(Ellipse({w / 2, tray - h * 0.02f}, w * 0.05f, h * 0.012f), Darker(kGrey, 0.3f));
  }
  // The front: the tray's lip and the glass screen.
  RoundRect lip = Rect(w * 0.08f, tray - h * 0.02f, w * 0.92f, tray + h * 0.07f, 3);
  p.FillOutlined(lip, Paint::Vertical(tray, kWhite, tray + h * 0.07f, kStone), Darker(kStone, 0.3f),
                 kOutline);
  RoundRect glass = Rect(w * 0.5f, h * 0.06f, w * 0.9f, tray - h * 0.02f, 4);
  p.Fill(glass, WithAlpha(Hex(0xCFF1F6), 0.35f));
  p.Fill(Shell(glass, 2), WithAlpha(kGreyLight, 0.9f));
  p.Fill(Stroke({w * 0.6f, h * 0.2f}, {w * 0.7f, h * 0.1f}, 2), WithAlpha(kWhite, 0.7f));
  p.Fill(Stroke({w * 0.6f, h * 0.32f}, {w * 0.8f, h * 0.12f}, 2), WithAlpha(kWhite, 0.5f));
  p.FillOutlined(Rect(w * 0.53f, h * 0.4f, w * 0.555f, h * 0.55f, 1.5f), kGreyLight,
                 Darker(kGrey, 0.3f), 1.2f);
}

void PoolLane(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  float surface = h * 0.45f;
  Rgba water = kWater;
  if (!front) {
    Tiles(p, {0, h * 0.2f, w, surface + 2}, (surface - h * 0.2f) / 2, kCreamLight, kStone);
    p.Fill(Rect(0, surface - h * 0.03f, w, surface), Darker(kStone, 0.15f));
    p.Fill(Rect(0, surface, w, h), Paint::Vertical(surface, Lighter(water, 0.15f), h, kWaterDeep));
    for (int k = 0; k < 5; ++k) {
      float y = surface + (h - surface) * (0.15f + 0.18f * static_cast<float>(k));
      std::vector<Vec2> wave;
      for (float x = 0; x <= w; x += 5)
        wave.push_back({x, y + std::sin(x / 9 + static_cast<float>(k)) * 1.5f});
      p.Fill(Stroke(wave, 1.3f), WithAlpha(kWaterLight, 0.5f));
    }
    p.Fill(Rect(w * 0.46f, surface + h * 0.08f, w * 0.54f, h, 2), WithAlpha(kWaterDeep, 0.6f));
    // The lane rope at the back.
    for (float x = 0; x < w; x += h * 0.07f) {
      int k = static_cast<int>(x / (h * 0.07f));
      p.FillOutlined(Ellipse({x + h * 0.035f, surface + h * 0.04f}, h * 0.033f, h * 0.025f),
                     k % 3 == 0 ? kRed : kWhite, Darker(k % 3 == 0 ? kRed : kGreyLight, 0.3f),
                     1.2f);
    }
  }
  // The front: the water in front of a swimmer and the lane rope there.
  p.Fill(Rect(0, h * 0.62f, w, h),
         Paint::Vertical(h * 0.62f, WithAlpha(water, 0.55f), h, WithAlpha(kWaterDeep, 0.9f)));
  std::vector<Vec2> wave;
  for (float x = 0; x <= w; x += 4) wave.push_back({x, h * 0.62f + std::sin(x / 8) * 1.6f});
  p.Fill(Stroke(wave, 2), WithAlpha(kWaterLight, 0.9f));
  for (float x = 0; x < w; x += h * 0.08f) {
    int k = static_cast<int>(x / (h * 0.08f));
    p.FillOutlined(Ellipse({x + h * 0.04f, h * 0.86f}, h * 0.038f, h * 0.03f),
                   k % 3 == 0 ? kRed : kWhite, Darker(k % 3 == 0 ? kRed : kGreyLight, 0.3f), 1.2f);
  }
}

using PlacePainter = void (*)(Painter&, bool);

void HotTub(Painter& p, bool front) { WoodenTub(p, front, false, kWood, kWater); }
void BathTub(Painter& p, bool front) {
  WoodenTub(p, front, true, Mix(kCedar, kWoodLight, 0.3f), Hex(0x6FD0DA));
}

constexpr PlacePainter kPlaces[kFloorKinds] = {HotTub,  SaunaBench,  MudBath,     MassageTable,
                                               Barrel,  MaskChair,   SolariumBed, YogaMat,
                                               Lounger, ShowerCabin, BathTub,     PoolLane};
constexpr void (*kBackgrounds[kFloorKinds])(Painter&) = {
    HotTubsBg,  SaunaBg, MudBathsBg, MassageBg, PhytoBarrelBg, SpaRoomBg,
    SolariumBg, YogaBg,  RestRoomBg, ShowerBg,  BathhouseBg,   PoolBg};

}  // namespace

std::string_view FloorKindName(int floor) {
  return kKindNames[(floor % kFloorKinds + kFloorKinds) % kFloorKinds];
}

void AddFloorSprites(std::vector<SpriteRecipe>& book) {
  for (int k = 0; k < kFloorKinds; ++k) {
    std::string base = std::string("floor/") + kKindNames[k];
    book.push_back({base + "/bg", kBackgrounds[k]});
    PlacePainter place = kPlaces[k];
    book.push_back({base + "/place", [place](Painter& p) { place(p, false); }});
    book.push_back({base + "/place_top", [place](Painter& p) { place(p, true); }});
  }
}

}  // namespace art
