/*
 * Paints the empty room behind each kind of floor. Each public function first calls PaintRoom,
 * which lays down the wall, trim, floor, skirting and shadows in the colours of the given kind,
 * and then adds its own decorations over that using the measures returned. PaintRoom must come
 * first, since its fills cover the wall and floor. Places across the room are mainly fractions of
 * the width, while heights are fractions of the picture's height, so a wider picture spreads the
 * decorations out. The kind number passed to PaintRoom is also the one used for FloorAccent, and
 * the two must stay equal for the colours to match.
 */
#include "art/FloorRooms.h"

#include <algorithm>
#include <cmath>

#include "art/FloorDecor.h"
#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/Palette.h"

namespace art::floorkind {

using namespace geo;
using namespace palette;
using motif::Frame;

namespace {

// Plain, Stripes and Plaster use the look's wall colour and get a panelled lower band; planks and
// tiles are tinted with the accent and run down to the skirting.
enum class WallStyle { Plain, HPlanks, VPlanks, Tiles, Stripes, Plaster };
// Boards and Slats share one pattern and differ only in colour; Tiles and Stone share another and
// differ in colour and size.
enum class FloorStyle { Boards, Tiles, Stone, Slats };

// The room's measures in pixels. The gap between `wallBottom` and `floorTop` is where the skirting
// board goes.
struct Room {
  float w, h, wallBottom, floorTop;
};

// Paints from the back forward and returns the measures, so callers can place things without
// working out the wall and floor lines again.
Room PaintRoom(Painter& p, int kind, WallStyle wall, FloorStyle floor) {
  FloorLook look = LookOf(kind);
  // A picture 500 high has its wall end at 250 and its floor start at 270.
  Room r{p.w(), p.h(), p.h() * 0.5f, p.h() * 0.54f};
  Box wallBox{0, 0, r.w, r.wallBottom};
  switch (wall) {
    case WallStyle::Plain:
      p.Fill(Rect(0, 0, r.w, r.wallBottom),
             Paint::Vertical(0, Lighter(look.wall, 0.3f), r.wallBottom, look.wall));
      break;
    case WallStyle::HPlanks:
      // The minimum keeps planks readable in small pictures: 5.5 % of the height falls below 10
      // once the picture is less than about 182 high. The other wall patterns have similar limits.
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
      // The step is two stripes wide, so the plain wall colour shows between the painted ones.
      for (float x = 0; x < r.w; x += stripe * 2)
        p.Fill(Rect(x, 0, x + stripe, r.wallBottom), WithAlpha(Lighter(look.wall, 0.4f), 0.6f));
      break;
    }
    case WallStyle::Plaster: {
      p.Fill(Rect(0, 0, r.w, r.wallBottom),
             Paint::Vertical(0, Lighter(look.wall, 0.2f), r.wallBottom, look.wall));
      // One soft blotch for every 24 pixels of width, so 480 gives 20. Each measure uses its own
      // Jitter constant, so place and size vary separately.
      for (int i = 0; i < static_cast<int>(r.w / 24); ++i) {
        // With Jitter between 0 and 1, the factor 0.7 keeps centres above 35 % of the picture's
        // height, just over the lower band at 36 %. Whatever hangs lower is covered when the band
        // is painted.
        Vec2 c{Jitter(i, 21) * r.w, Jitter(i, 22) * r.wallBottom * 0.7f};
        p.FillSoft(Ellipse(c, 10 + Jitter(i, 23) * 14, 5 + Jitter(i, 24) * 6),
                   WithAlpha(Darker(look.wall, 0.1f), 0.35f), 4);
      }
      break;
    }
  }
  // Lower wall band with a trim in the accent colour.
  float band = r.wallBottom - r.h * 0.14f;
  // Only the panelling depends on the wall style; the accent trim below is painted for all of
  // them.
  if (wall != WallStyle::Tiles && wall != WallStyle::VPlanks && wall != WallStyle::HPlanks) {
    p.Fill(Rect(0, band, r.w, r.wallBottom),
           Paint::Vertical(band, look.wainscot, r.wallBottom, Darker(look.wainscot, 0.06f)));
    // At height 400 the panels repeat every 120, each 84 wide with 36 between them, the first
    // starting at 18. The loop stops before a panel that would not fit whole, so the right end may
    // keep a wider gap.
    float panel = std::max(r.h * 0.3f, 40.0f);
    for (float x = panel * 0.15f; x + panel * 0.7f < r.w; x += panel)
      p.Fill(Shell(Rect(x, band + r.h * 0.025f, x + panel * 0.7f, r.wallBottom - r.h * 0.02f, 3),
                   1.5f),
             WithAlpha(Darker(look.wainscot, 0.15f), 0.6f));
  }
  p.Fill(Rect(0, band - r.h * 0.012f, r.w, band + r.h * 0.012f), look.accent);
  // A highlight on the upper third of the trim: 0.8 % of the height out of 2.4 %.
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
      // A third of the floor's height per tile gives three full rows; the stone floor divides by
      // 2.5, giving two full rows and a half one at the front.
      Tiles(p, floorBox, (r.h - r.floorTop) / 3, Mix(kCreamLight, look.accent, 0.12f),
            Mix(kStone, look.accent, 0.12f), true);
      break;
    case FloorStyle::Stone:
      Tiles(p, floorBox, (r.h - r.floorTop) / 2.5f, Mix(kStone, look.accent, 0.1f),
            Darker(kStone, 0.12f), true);
      break;
  }
  // Darkens the finished floor at the back and fades to nothing at the front edge, so it must
  // follow the pattern.
  p.Fill(Rect(0, r.floorTop, r.w, r.h),
         Paint::Vertical(r.floorTop, WithAlpha(kInk, 0.14f), r.h, WithAlpha(kInk, 0.0f)));
  // Skirting board, the shadow under the slab above, and the shadow where wall meets floor.
  RoundRect skirting = Rect(-2, r.wallBottom, r.w + 2, r.floorTop, 0);
  p.FillOutlined(skirting, Paint::Vertical(r.wallBottom, kWoodLight, r.floorTop, kWood),
                 Darker(kWood, 0.3f), 1.5f);
  // Lies on the wall only; decorations added by the callers are painted later and are not darkened
  // by it.
  p.Fill(Rect(0, 0, r.w, r.h * 0.07f),
         Paint::Vertical(0, WithAlpha(kInk, 0.3f), r.h * 0.07f, WithAlpha(kInk, 0)));
  return r;
}

}  // namespace

void HotTubsBg(Painter& p) {
  Room r = PaintRoom(p, 0, WallStyle::Plain, FloorStyle::Tiles);
  // Repeats the height of PaintRoom's trim, so the two must change together.
  float band = r.wallBottom - r.h * 0.14f;
  // Covers the panelling with small tiles. They start 1.5 % of the height below the trim's middle,
  // and the trim reaches 1.2 %, so it stays visible. The space holds about 3.6 rows, the last one
  // cut.
  Tiles(p, {0, band + r.h * 0.015f, r.w, r.wallBottom}, r.h * 0.035f,
        Mix(kWaterLight, kWhite, 0.3f), Mix(kWater, kStone, 0.5f));
  for (float x : {0.2f, 0.5f, 0.8f})
    Window(p, {r.w * x - r.h * 0.09f, r.h * 0.1f, r.w * x + r.h * 0.09f, r.h * 0.3f}, kWoodLight);
  // Each lamp hangs midway between two windows.
  for (float x : {0.35f, 0.65f}) WallLamp(p, {r.w * x, r.h * 0.2f}, r.h * 0.07f, FloorAccent(0));
}

void SaunaBg(Painter& p) {
  Room r = PaintRoom(p, 1, WallStyle::HPlanks, FloorStyle::Slats);
  for (float x : {0.22f, 0.78f}) WallLamp(p, {r.w * x, r.h * 0.18f}, r.h * 0.08f, kWood);
  // A thermometer and an hourglass, sauna style.
  Vec2 c{r.w * 0.5f, r.h * 0.2f};
  // One measure sizes the dial, the hourglass and the tube, so the three stay in proportion.
  float s = r.h * 0.09f;
  p.DropShadow(Circle(c, s), 2, 3, kShadow);
  p.FillOutlined(Circle(c, s), kWoodLight, Darker(kWood, 0.35f), kOutline);
  p.FillOutlined(Circle(c, s * 0.75f), kCreamLight, Darker(kCream, 0.3f), 1.5f);
  // With y growing downward, -40 degrees points up and to the right. The tip ends about 0.46 `s`
  // right of the centre and 0.39 `s` above it, and the hub then covers the hand's root.
  p.Fill(Stroke(c, c + Vec2(std::cos(Rad(-40)), std::sin(Rad(-40))) * s * 0.6f, 2), kRed);
  p.Fill(Circle(c, 2), kInk);
  Vec2 g{r.w * 0.36f, r.h * 0.2f};
  p.FillOutlined(Rect(g.x - s * 0.45f, g.y - s, g.x + s * 0.45f, g.y + s, 2),
                 WithAlpha(kWhite, 0.4f), Darker(kWood, 0.35f), 1.5f);
  // The two triangles share the point `g`, which forms the hourglass's neck; the lower one is
  // paler.
  p.Fill(Polygon({g + Vec2(-s * 0.35f, -s * 0.85f), g + Vec2(s * 0.35f, -s * 0.85f), g}),
         kGoldLight);
  p.Fill(Polygon({g, g + Vec2(s * 0.35f, s * 0.85f), g + Vec2(-s * 0.35f, s * 0.85f)}),
         WithAlpha(kGoldLight, 0.6f));
  Vec2 t{r.w * 0.64f, r.h * 0.2f};
  p.FillOutlined(Rect(t.x - s * 0.3f, t.y - s * 1.1f, t.x + s * 0.3f, t.y + s * 1.1f, s * 0.3f),
                 kCreamLight, Darker(kWood, 0.35f), 1.5f);
  // The column ends at the bulb's centre, so the two reds join without a gap.
  p.Fill(Rect(t.x - 1.5f, t.y - s * 0.2f, t.x + 1.5f, t.y + s * 0.8f), kRed);
  p.Fill(Circle({t.x, t.y + s * 0.8f}, s * 0.18f), kRed);
}

void MudBathsBg(Painter& p) {
  Room r = PaintRoom(p, 2, WallStyle::Plaster, FloorStyle::Stone);
  float shelfY = r.h * 0.27f;
  for (float x0 : {0.12f, 0.62f}) {
    Shelf(p, r.w * x0, r.w * (x0 + 0.26f), shelfY, r.h * 0.025f);
    // The Jitter arguments use only `k`, not the shelf, so both shelves ask for the same four
    // vases. On the left shelf they stand at 15.5, 22, 28.5 and 35 % of the width.
    for (int k = 0; k < 4; ++k) {
      float x = r.w * (x0 + 0.035f + 0.065f * static_cast<float>(k));
      Rgba clay = Mix(Hex(0xC8764A), Hex(0xA96B3E), Jitter(k, 31));
      float jh = r.h * (0.08f + 0.04f * Jitter(k, 32));
      // The vase's bottom is the shelf's top edge, and its width is 70 % of its height.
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
    // The second drape starts at 93 % of the width, so it ends exactly at the right edge.
    float x0 = side == 0 ? 0 : r.w - r.w * 0.07f;
    RoundRect drape = Rect(x0, 0, x0 + r.w * 0.07f, r.wallBottom, 0);
    p.Fill(drape, Paint::Linear({x0, 0}, Lighter(FloorAccent(3), 0.2f), {x0 + r.w * 0.07f, 0},
                                Darker(FloorAccent(3), 0.1f)));
    // Quarter steps are exact in floating point, so this gives exactly three folds, at 25, 50 and
    // 75 % of the drape.
    for (float f = 0.25f; f < 1; f += 0.25f)
      p.Fill(Rect(x0 + r.w * 0.07f * f, 0, x0 + r.w * 0.07f * f + 1.5f, r.wallBottom),
             WithAlpha(Darker(FloorAccent(3), 0.3f), 0.5f));
  }
  Picture(p, {r.w * 0.3f, r.h * 0.08f, r.w * 0.42f, r.h * 0.3f}, FloorAccent(3), 0);
  Picture(p, {r.w * 0.58f, r.h * 0.08f, r.w * 0.7f, r.h * 0.3f}, FloorAccent(3), 1);
  Shelf(p, r.w * 0.44f, r.w * 0.56f, r.h * 0.3f, r.h * 0.022f);
  // The candles stand on the shelf's top edge at 30 % of the height. The middle one is taller, 6.5
  // % of the height against 5 %.
  for (int k = 0; k < 3; ++k)
    Candle(p, {r.w * (0.465f + 0.035f * static_cast<float>(k)), r.h * 0.3f},
           r.h * (0.05f + 0.015f * static_cast<float>(k % 2)));
}

void PhytoBarrelBg(Painter& p) {
  Room r = PaintRoom(p, 4, WallStyle::HPlanks, FloorStyle::Boards);
  RoundRect beam = Rect(0, r.h * 0.06f, r.w, r.h * 0.1f, 0);
  p.FillOutlined(beam, Paint::Vertical(r.h * 0.06f, kWood, r.h * 0.1f, kWoodDark),
                 Darker(kWoodDark, 0.3f), 1.5f);
  // Seven bundles run from 8 to 92 % of the width, evenly and symmetrically, and hang from the
  // beam's lower edge at 10 % of the height.
  for (int k = 0; k < 7; ++k)
    HerbBundle(p, {r.w * (0.08f + 0.14f * static_cast<float>(k)), r.h * 0.1f}, r.h * 0.2f);
}

void SpaRoomBg(Painter& p) {
  Room r = PaintRoom(p, 5, WallStyle::Plain, FloorStyle::Boards);
  Rgba accent = FloorAccent(5);
  // The dots keep a fixed 30 pixel pitch, so a wider room gets more of them. Odd rows shift by
  // half a pitch: the first dot is at 15 in even rows and at 30 in odd ones.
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
    // The glass is smaller than the gold disc below it, and the uncovered edge becomes the frame.
    p.Fill(Circle(c, rr * 0.82f),
           Paint::Linear(c + Vec2(-rr, -rr), Hex(0xE8F7FA), c + Vec2(rr, rr), Hex(0xB8DDE6)));
    p.Fill(Polygon({c + Vec2(-rr * 0.5f, -rr * 0.3f), c + Vec2(-rr * 0.2f, -rr * 0.6f),
                    c + Vec2(rr * 0.3f, rr * 0.2f), c + Vec2(0, rr * 0.5f)}),
           WithAlpha(kWhite, 0.5f));
    for (int k = 0; k < 8; ++k) {
      float a = Rad(45.0f * static_cast<float>(k));
      // The bulbs sit just outside the frame, at 1.12 times its radius, one every 45 degrees.
      Vec2 bulb = c + Vec2(std::cos(a), std::sin(a)) * rr * 1.12f;
      p.FillSoft(Circle(bulb, rr * 0.2f), WithAlpha(Hex(0xFFF0B5), 0.6f), rr * 0.1f);
      p.Fill(Circle(bulb, rr * 0.09f), kWhite);
    }
  }
  Shelf(p, r.w * 0.42f, r.w * 0.58f, r.h * 0.28f, r.h * 0.022f);
  // The loop below reads one colour per jar, so its count must not exceed this list.
  const Rgba jars[] = {accent, kCreamLight, Lighter(kTeal, 0.3f), kPink};
  // Jars are 3.5 % of the width apart but 5 % of the height wide, so their bodies stay clear of
  // each other only while the picture is wider than about 1.43 times its height.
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
    // Each ray is a thin triangle from 1.25 to 1.9 times the disc's radius, which leaves a ring of
    // wall between disc and rays.
    Polygon ray({c + Vec2(std::cos(a - 0.12f), std::sin(a - 0.12f)) * rr * 1.25f,
                 c + Vec2(std::cos(a), std::sin(a)) * rr * 1.9f,
                 c + Vec2(std::cos(a + 0.12f), std::sin(a + 0.12f)) * rr * 1.25f});
    p.FillOutlined(ray, kGold, Darker(kGoldDeep, 0.2f), 1.5f);
  }
  p.DropShadow(Circle(c, rr), 2, 3, kShadow);
  // The gradient's centre is moved up and to the left, so the disc looks like a lit ball.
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
    // The hills reach past the glass on both sides and below, so they are clipped to it; the bar
    // after the block is painted unclipped.
    Painter::ClipScope clip(p, glass);
    p.Fill(
        Polygon({c + Vec2(-rr, rr), c + Vec2(-rr * 0.3f, -rr * 0.1f),
                 c + Vec2(rr * 0.2f, rr * 0.4f), c + Vec2(rr * 0.6f, 0), c + Vec2(rr * 1.1f, rr)}),
        Mix(FloorAccent(7), kWhite, 0.3f));
    p.Fill(Circle(c + Vec2(rr * 0.35f, -rr * 0.35f), rr * 0.16f), kWhite);
  }
  p.Fill(Rect(c.x - 1.5f, c.y - rr * 0.84f, c.x + 1.5f, c.y + rr * 0.84f), kWoodLight);
  for (float x : {0.22f, 0.78f}) Mandala(p, {r.w * x, r.h * 0.2f}, r.h * 0.09f, FloorAccent(7));
  // The stalks stand on the skirting's top edge in front of the panelling, and the right one
  // starts slightly lower.
  Bamboo(p, r.w * 0.06f, r.h * 0.08f, r.wallBottom, r.h * 0.03f);
  Bamboo(p, r.w * 0.94f, r.h * 0.1f, r.wallBottom, r.h * 0.03f);
}

void RestRoomBg(Painter& p) {
  Room r = PaintRoom(p, 8, WallStyle::Plain, FloorStyle::Boards);
  Rgba accent = FloorAccent(8);
  // One leaf for every 40 pixels, alternating between 10 and 26 % of the height and between two
  // angles. They come first, so that the pictures and the shelf cover those behind them.
  for (int i = 0; i < static_cast<int>(r.w / 40); ++i) {
    Vec2 c{static_cast<float>(i) * 40 + 20, r.h * (0.1f + 0.16f * static_cast<float>(i % 2))};
    motif::Leaf(p, c, r.h * 0.06f, r.h * 0.025f, Rad(-60 - 60.0f * static_cast<float>(i % 2)),
                WithAlpha(Lighter(accent, 0.3f), 0.6f), 0);
  }
  Picture(p, {r.w * 0.18f, r.h * 0.08f, r.w * 0.3f, r.h * 0.28f}, accent, 1);
  Picture(p, {r.w * 0.7f, r.h * 0.08f, r.w * 0.82f, r.h * 0.28f}, accent, 0);
  Shelf(p, r.w * 0.4f, r.w * 0.6f, r.h * 0.28f, r.h * 0.022f);
  for (int k = 0; k < 5; ++k) {
    // Books are 2 % of the width thick and placed every 2.2 %, leaving a thin gap. The last ends
    // at 52.8 %, just before the cup at 53 %.
    float x = r.w * (0.42f + 0.022f * static_cast<float>(k));
    float bh = r.h * (0.09f + 0.02f * Jitter(k, 41));
    Rgba book = Mix(accent, k % 2 ? kRed : kTeal, 0.4f);
    p.FillOutlined(Rect(x, r.h * 0.28f - bh, x + r.w * 0.02f, r.h * 0.28f, 1.5f), book,
                   Darker(book, 0.35f), 1.2f);
  }
  // The frame's top is its own size above the shelf, so its lower edge rests on the board.
  motif::TeaCup(p, Frame{r.w * 0.53f, r.h * 0.28f - r.h * 0.1f, r.h * 0.1f});
}

void ShowerBg(Painter& p) {
  Room r = PaintRoom(p, 9, WallStyle::Tiles, FloorStyle::Tiles);
  float y = r.h * 0.14f;
  // The rails run from 10 to 34 % and from 66 to 90 % of the width, mirrored about the middle.
  for (float x0 : {0.1f, 0.66f}) {
    float x1 = x0 + 0.24f;
    p.FillOutlined(Stroke({r.w * x0, y}, {r.w * x1, y}, r.h * 0.018f), kGreyLight,
                   Darker(kGrey, 0.3f), 1.5f);
    const Rgba towels[] = {kWhite, FloorAccent(9), kPink};
    for (int k = 0; k < 3; ++k) {
      // On the left rail the towels cover 12 to 18, 19.5 to 25.5 and 27 to 33 % of the width, so
      // all three fit within the rail.
      float tx = r.w * (x0 + 0.02f + 0.075f * static_cast<float>(k));
      // Starts two pixels above the rail's centre line and is painted after it, so the towel hangs
      // over the rail.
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
  // The cords start at about 8.8 % of the height, 2.2 radii above the lantern's centre.
  for (float x : {0.2f, 0.5f, 0.8f})
    Lantern(p, {r.w * x, r.h * 0.22f}, r.h * 0.06f, FloorAccent(10));
  for (float x : {0.33f, 0.67f}) {
    float bw = r.h * 0.09f, by = r.h * 0.3f;
    // The bucket is only described here and painted after the shelf, so it stands in front of the
    // board's shadow; `by` is both its bottom and the shelf's top.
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
  // The wave's middle is at 31 % of the height. With its swing and half its thickness it reaches
  // down to 33.5 %, so it stays above the trim.
  float y = r.wallBottom - r.h * 0.19f;
  // Points run from 10 pixels before the left edge to about 10 past the right, so the line's ends
  // stay out of sight. One wave is about 138 pixels long at any picture size, while its swing
  // grows with the height.
  for (float x = -10; x <= r.w + 10; x += 6)
    wave.push_back({x, y + std::sin(x / 22) * r.h * 0.015f});
  p.Fill(Stroke(wave, r.h * 0.02f), FloorAccent(11));
  for (float x : {0.15f, 0.38f, 0.62f, 0.85f})
    Window(p, {r.w * x - r.h * 0.11f, r.h * 0.09f, r.w * x + r.h * 0.11f, r.h * 0.24f}, kWhite);
  // Hangs in the middle gap, between the windows at 38 and 62 % of the width.
  LifeRing(p, {r.w * 0.5f, r.h * 0.18f}, r.h * 0.07f);
}

}  // namespace art::floorkind
