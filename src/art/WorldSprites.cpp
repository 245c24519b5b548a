/*
 * Paints the scenery, the floor overlays, the props and the small effects, and adds them to the
 * sprite list under "world/", "floor/", "prop/" and "fx/" ids. The painters are independent of one
 * another and hold no state: each takes its sizes from the Painter's box and layers shapes from
 * the farthest to the nearest. Scattered details come from Jitter called with loop indices, and
 * repeating patterns are run past the edges and cut by the box or a clip. Most measures are
 * fractions of the box with a pixel minimum, so details don't vanish in small pictures.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/SpriteBook.h"

// The world around the floors (sky, street, ground, roof, walls), the overlays of a floor, the
// props that stand on the floors and the small effects. World boxes come at about 100 pixels per
// world unit; details are laid out in fractions of the box and outlines stay 2 px.
namespace art {
namespace {

using namespace geo;

using namespace palette;
using motif::Frame;

// The point c is the middle of the top of the flat base, not the centre of the whole cloud. The
// shape reaches about 0.93 sizes to the left and 0.9 to the right.
void Cloud(Painter& p, Vec2 c, float size) {
  Circle a(c + Vec2(-size * 0.55f, size * 0.1f), size * 0.38f);
  Circle b(c + Vec2(0, -size * 0.12f), size * 0.52f);
  Circle d(c + Vec2(size * 0.55f, size * 0.12f), size * 0.34f);
  RoundRect base(c.x - size * 0.9f, c.y, size * 1.8f, size * 0.42f, size * 0.21f);
  Union u1(a, b), u2(u1, d), cloud(u2, base);
  // The bluish copy goes down first and slightly lower, so only its bottom rim shows beneath the
  // white cloud.
  p.FillSoft(Moved(cloud, {0, size * 0.08f}), WithAlpha(Hex(0x9FC6DA), 0.35f), size * 0.06f);
  p.FillSoft(cloud, Paint::Vertical(c.y - size * 0.6f, kWhite, c.y + size * 0.4f, Hex(0xEAF6FB)),
             std::max(1.0f, size * 0.03f));
}

void Sky(Painter& p) {
  p.Fill(Rect(0, 0, p.w(), p.h()),
         Paint::Vertical(0, Hex(0x86CDEE), p.h(), Hex(0xFFE6C8)).WithMiddle(Hex(0xC4EAF4)));
  Vec2 sun{p.w() * 0.8f, p.h() * 0.16f};
  float s = Shorter(p);
  p.FillSoft(Circle(sun, s * 0.2f), WithAlpha(Hex(0xFFF4C2), 0.45f), s * 0.14f);
  p.Fill(Circle(sun, s * 0.08f), Hex(0xFFF6D8));
  // Each row holds x and y as fractions of the box and a size as a fraction of its shorter side.
  const float clouds[][3] = {{0.18f, 0.2f, 0.13f},
                             {0.55f, 0.36f, 0.1f},
                             {0.86f, 0.52f, 0.12f},
                             {0.3f, 0.62f, 0.09f},
                             {0.7f, 0.8f, 0.11f}};
  // With a shorter side of 1000, the first row gives 0.13 * 1000 * 1.6 = 208, a cloud about 380 px
  // wide.
  for (const auto& c : clouds) Cloud(p, {p.w() * c[0], p.h() * c[1]}, s * c[2] * 1.6f);
}

void Street(Painter& p) {
  float w = p.w(), h = p.h();
  // Pavement, kerb and road are stacked from here down. At 100 px high the pavement ends at y =
  // 34, the kerb at 42, and the road fills the rest.
  float curb = h * 0.34f;
  p.Fill(Rect(0, 0, w, curb), Paint::Vertical(0, Hex(0xEBD9BC), curb, Hex(0xDCC6A3)));
  float tile = std::max(curb * 1.2f, 24.0f);
  for (float x = tile * 0.5f; x < w; x += tile)
    p.Fill(Rect(x, 0, x + 1.5f, curb), WithAlpha(Darker(kSand, 0.3f), 0.5f));
  p.Fill(Rect(0, curb * 0.5f, w, curb * 0.5f + 1.5f), WithAlpha(Darker(kSand, 0.3f), 0.35f));
  p.Fill(Rect(0, curb, w, curb + h * 0.08f),
         Paint::Vertical(curb, Hex(0xCFC6BA), curb + h * 0.08f, Hex(0xA9A196)));
  float road = curb + h * 0.08f;
  p.Fill(Rect(0, road, w, h), Paint::Vertical(road, Hex(0x8F8880), h, Hex(0x7A746E)));
  float mid = road + (h - road) * 0.5f;
  float dash = std::max(30.0f, h * 0.5f);
  // The step is 1.8 dash lengths, so the gaps are 0.8 of a dash. At 100 px high a dash is 50 px,
  // followed by a gap of 40.
  for (float x = dash * 0.25f; x < w; x += dash * 1.8f)
    p.Fill(Rect(x, mid - h * 0.025f, x + dash, mid + h * 0.025f, h * 0.025f), Hex(0xF4E7C8));
  for (int i = 0; i < static_cast<int>(w / 14); ++i) {
    // A different second argument for x, y and radius keeps the three from moving together. For
    // Jitter values from 0 to 1 the centres stay 3 px inside the road at top and bottom.
    Vec2 c{Jitter(i, 1) * w, road + 3 + Jitter(i, 2) * (h - road - 6)};
    p.Fill(Circle(c, 0.8f + Jitter(i, 3) * 1.2f), WithAlpha(Hex(0x6A655F), 0.5f));
  }
  // Painted after the specks so the shade under the kerb lies over them too.
  p.Fill(Rect(0, road, w, road + 2), WithAlpha(kInk, 0.18f));
}

void Ground(Painter& p) {
  float w = p.w(), h = p.h();
  float grass = h * 0.42f;
  // The soil begins well above the nominal grass line, so the uneven lower edge of the lawn always
  // has earth behind it. At 100 px high the soil starts at about y = 25 and the grass line is at
  // 42.
  p.Fill(Rect(0, grass * 0.6f, w, h),
         Paint::Vertical(grass * 0.6f, Hex(0xB98A5C), h, Hex(0x94673F)));
  // One pebble per 10 px of width. They are painted before the lawn, so the grass covers the top
  // of any pebble that touches its edge.
  for (int i = 0; i < static_cast<int>(w / 10); ++i) {
    Vec2 c{Jitter(i, 7) * w, grass + 4 + Jitter(i, 8) * (h - grass - 6)};
    float r = 1.2f + Jitter(i, 9) * 2.2f;
    p.Fill(Ellipse(c, r * 1.3f, r), WithAlpha(Hex(0xD8B48A), 0.8f));
  }
  std::vector<Vec2> edge{{0, 0}};
  float bump = std::max(10.0f, h * 0.16f);
  // The edge is sampled every half bump and carried past the right side, so the closing side of
  // the polygon falls at or beyond the picture's edge.
  for (float x = 0; x <= w + bump; x += bump * 0.5f) {
    int i = static_cast<int>(x);
    // Moves the edge from 0.105 bumps above the grass line to 0.245 below it for Jitter values
    // from 0 to 1. With a bump of 16 that is roughly 1.7 px up and 3.9 px down.
    edge.push_back({x, grass + (Jitter(i, 4) - 0.3f) * bump * 0.35f});
  }
  edge.push_back({w + bump, 0});
  Polygon lawn(edge);
  p.FillOutlined(lawn, Paint::Vertical(0, Hex(0x8ED66A), grass, Hex(0x62B54C)),
                 Darker(Hex(0x62B54C), 0.3f), kOutline);
  for (int i = 0; i < static_cast<int>(w / 22); ++i) {
    // Keeps the tufts between 35% and 80% of the grass height, above the wavy edge, for Jitter
    // values from 0 to 1.
    float x = Jitter(i, 5) * w, y = grass * (0.35f + Jitter(i, 6) * 0.45f);
    p.Fill(Stroke({{x - 3, y + 3}, {x, y - 3}, {x + 3, y + 3}}, 1.5f),
           WithAlpha(Hex(0xB5EC8C), 0.9f));
  }
}

void Roof(Painter& p) {
  float w = p.w(), h = p.h();
  Rgba tile = Hex(0xE37B4E);
  // The sloping tiles lie between these two heights: in a 200 px high box, from y = 32 to y = 160.
  float eave = h * 0.8f, top = h * 0.16f;
  Polygon slope({{w * 0.02f, eave}, {w * 0.14f, top}, {w * 0.86f, top}, {w * 0.98f, eave}});
  // A chimney that lets out steam: this is a spa.
  RoundRect chimney = Rect(w * 0.72f, h * 0.02f, w * 0.79f, h * 0.4f, 3);
  // Painted before the slope, which then hides the foot of the chimney. It runs down to 40% of the
  // height while the slope starts at 16%.
  p.FillOutlined(chimney,
                 Paint::Linear({w * 0.72f, 0}, Hex(0xE9D6BD), {w * 0.79f, 0}, Hex(0xCDB394)),
                 Darker(Hex(0xCDB394), 0.3f), kOutline);
  p.FillOutlined(Rect(w * 0.71f, h * 0.0f, w * 0.8f, h * 0.07f, 2), Hex(0xBFA27F),
                 Darker(Hex(0xBFA27F), 0.3f), kOutline);
  p.DropShadow(slope, 3, 4, kShadow);
  p.FillOutlined(slope, Paint::Vertical(top, Lighter(tile, 0.15f), eave, tile), Darker(tile, 0.32f),
                 kOutline);
  {
    // Rows and arcs are laid out as a plain rectangle; the clip trims them to the slanted sides
    // and leaves the outline clear. The braces end it before the ridge and fascia, which reach
    // outside the slope.
    Offset inside(slope, -kOutline);
    Painter::ClipScope clip(p, inside);
    float row = std::max(10.0f, (eave - top) / 5);
    // Eight rows are more than the slope needs, since each is at least a fifth of its height;
    // those below the eave are clipped away.
    for (int r = 0; r < 8; ++r) {
      float y = top + row * (static_cast<float>(r) + 1);
      float step = row * 1.4f;
      // Odd rows move by half a tile so the joints alternate, and starting one step left of the
      // box keeps the left edge covered.
      float shift = r % 2 ? step / 2 : 0;
      for (float x = -step + shift; x < w + step; x += step)
        p.Fill(Arc({x + step / 2, y - row * 0.5f}, step / 2, Rad(20), Rad(140), 1.6f),
               WithAlpha(Darker(tile, 0.3f), 0.7f));
      p.Fill(Rect(0, y - row * 0.5f, w, y - row * 0.5f + row * 0.18f), WithAlpha(kWhite, 0.08f));
    }
  }
  // Overhangs the top of the slope by 2% of the width on each side and covers its upper outline.
  RoundRect ridge = Rect(w * 0.12f, top - h * 0.05f, w * 0.88f, top + h * 0.04f, h * 0.04f);
  p.FillOutlined(
      ridge,
      Paint::Vertical(top - h * 0.05f, Lighter(tile, 0.25f), top + h * 0.04f, Darker(tile, 0.1f)),
      Darker(tile, 0.35f), kOutline);
  // Starts 1 px above the eave so that no gap shows between the boards and the tiles.
  RoundRect fascia = Rect(0, eave - 1, w, h - 2, 3);
  p.DropShadow(fascia, 2, 3, kShadow);
  p.FillOutlined(fascia, Paint::Vertical(eave, kWoodLight, h, kWood), Darker(kWood, 0.3f),
                 kOutline);
  for (float x = w * 0.05f; x < w; x += w * 0.1f)
    p.Fill(Circle({x, (eave + h) / 2}, std::max(1.5f, h * 0.015f)), Darker(kWood, 0.25f));
  // The x of 0.755 is the middle of the chimney, which spans 0.72 to 0.79. If the chimney moves,
  // this must follow.
  motif::SteamWisp(p, {w * 0.755f, h * 0.02f}, h * 0.3f, w * 0.03f, w * 0.02f, 0.7f);
}

void HouseWall(Painter& p) {
  float w = p.w(), h = p.h();
  p.Fill(Rect(0, 0, w, h), Paint::Linear({0, 0}, Hex(0xF2DDB8), {w, 0}, Hex(0xE8CDA2)));
  // Aims at 14 courses, but keeps each between 10 and 22 px. A 280 px wall gets 20 px courses and
  // 48 px bricks; a taller or shorter one may get a different number of rows.
  float course = std::clamp(h / 14, 10.0f, 22.0f);
  float brick = course * 2.4f;
  for (int r = 0; r * course < h; ++r) {
    float y = static_cast<float>(r) * course;
    float shift = r % 2 ? brick / 2 : 0;
    // Starting at -1 fills the left edge in the shifted rows, where that brick begins half a brick
    // outside the wall.
    for (int c = -1; c * brick < w + brick; ++c) {
      float x = static_cast<float>(c) * brick + shift;
      // Multiplied by 6 below, this gives a mix of at most 0.48 for Jitter values up to 1, so a
      // brick goes no more than about halfway to the darker colour.
      float tone = Jitter(r, c) * 0.08f;
      // Insetting each brick by 1.2 px on every side leaves 2.4 px joints through which the base
      // wall shows.
      p.Fill(Rect(x + 1.2f, y + 1.2f, x + brick - 1.2f, y + course - 1.2f, 2.5f),
             WithAlpha(Mix(Hex(0xF6E4C3), Hex(0xDDBE8F), tone * 6), 0.75f));
    }
  }
  // The pillars come after the bricks and cover their cut ends. Their width stops growing at 24
  // px, reached when the wall is 300 px wide. Both gradients are lightest on the inner side.
  float pillar = std::min(w * 0.08f, 24.0f);
  p.Fill(Rect(0, 0, pillar, h), Paint::Linear({0, 0}, Hex(0xD9BA8B), {pillar, 0}, Hex(0xE9D2AC)));
  p.Fill(Rect(w - pillar, 0, w, h),
         Paint::Linear({w - pillar, 0}, Hex(0xE9D2AC), {w, 0}, Hex(0xD2B080)));
}

void FloorLine(Painter& p) {
  float w = p.w(), h = p.h();
  p.Fill(Rect(0, 0, w, h), Paint::Vertical(0, Hex(0xF3E6D0), h, Hex(0xD4C1A2)));
  p.Fill(Rect(0, 0, w, std::max(1.5f, h * 0.12f)), WithAlpha(kWhite, 0.6f));
  // Marks are half a block long with equal gaps. A 20 px high strip has a 24 px block, so 12 px
  // marks and 12 px gaps.
  float block = std::max(h * 1.2f, 14.0f);
  for (float x = block * 0.5f; x < w; x += block)
    p.Fill(Rect(x, h * 0.55f, x + block * 0.5f, h * 0.85f, 1.5f),
           WithAlpha(Darker(kSand, 0.2f), 0.6f));
  p.Fill(Rect(0, h - std::max(2.0f, h * 0.14f), w, h), WithAlpha(Darker(kSandDark, 0.35f), 0.9f));
}

void Sign(Painter& p) {
  float w = p.w(), h = p.h();
  float ow = motif::OutlineFor(Shorter(p));
  // The board stops 4 px above the bottom of the box to leave room for its shadow.
  RoundRect board = Rect(1, 1, w - 1, h - 4, std::min(14.0f, h * 0.3f));
  p.DropShadow(board, 2, 3, kShadow);
  p.FillOutlined(board, Paint::Vertical(0, kWoodLight, h, kWood), Darker(kWood, 0.35f), ow);
  float inset = std::max(5.0f, h * 0.12f);
  RoundRect face = Rect(inset, inset, w - inset, h - 4 - inset, std::min(10.0f, h * 0.2f));
  p.FillOutlined(face, Paint::Vertical(inset, kCreamLight, h - inset, kCream), Darker(kWood, 0.2f),
                 std::max(1.0f, ow * 0.75f));
  // The nail centres lie just over halfway across the border between the box side and the cream
  // face: with an inset of 12 they are 6.6 px in.
  for (float x : {inset * 0.55f, w - inset * 0.55f})
    p.Fill(Circle({x, h * 0.45f}, std::max(1.5f, h * 0.04f)), Darker(kWood, 0.4f));
}

void PlusButton(Painter& p) {
  Frame f = motif::SquareFrame(p);
  Vec2 c = f.P(0.5f, 0.5f);
  // Slightly larger than the button, 0.44 against 0.4 of the frame, so a pale rim remains visible
  // around it.
  p.FillSoft(Circle(c, f.L(0.44f)), WithAlpha(kWhite, 0.45f), f.L(0.06f));
  motif::RoundButton(p, c, f.L(0.4f), kGreen);
  motif::PlusSign(p, c + Vec2(0, -f.L(0.03f)), f.L(0.38f), f.L(0.12f), kWhite, Darker(kGreen, 0.4f),
                  motif::OutlineFor(f.s));
}

// A translucent dark cover meant to lie over a floor, with faint stripes and a padlock on top. The
// floor beneath still shows through.
void FloorLock(Painter& p) {
  float w = p.w(), h = p.h();
  p.Fill(Rect(0, 0, w, h), WithAlpha(Hex(0x3B2B22), 0.62f));
  {
    RoundRect whole = Rect(0, 0, w, h);
    Painter::ClipScope clip(p, whole);
    float step = std::max(h * 0.22f, 18.0f);
    // Each stripe rises h + 8 over a run of h + 8, so it stands at exactly 45 degrees. Starting at
    // x = -h is what covers the upper left corner, and the 4 px overshoot puts the stroke ends
    // outside the clip.
    for (float x = -h; x < w + h; x += step)
      p.Fill(Stroke({x, h + 4}, {x + h + 8, -4}, step * 0.35f), WithAlpha(kWhite, 0.04f));
  }
  p.FillSoft(Rect(0, 0, w, h * 0.08f), WithAlpha(Hex(0x2A1D16), 0.35f), h * 0.04f);
  float s = std::min(h * 0.42f, w * 0.3f);
  // Centred across the width and at 40% of the height. In a 600 by 200 box the side is min(84,
  // 180) = 84, so the frame starts at (258, 38).
  Frame f{(w - s) / 2, h * 0.4f - s / 2, s};
  p.FillSoft(Circle(f.P(0.5f, 0.6f), s * 0.55f), WithAlpha(kGoldLight, 0.18f), s * 0.2f);
  motif::Padlock(p, f, kGold);
}

void FloorShadow(Painter& p) {
  float w = p.w(), h = p.h();
  // The radii are reduced by this amount to leave room for the soft edge inside the box. A 200 by
  // 40 box gives a softness of 8 and radii of 92 and 12.
  float soft = std::max(1.0f, std::min(w, h) * 0.2f);
  p.FillSoft(Ellipse({w / 2, h / 2}, w / 2 - soft, h / 2 - soft), WithAlpha(Hex(0x3E2A1C), 0.32f),
             soft);
}

// --- Props ------------------------------------------------------------------------------------

void SolariumLid(Painter& p) {
  float w = p.w(), h = p.h();
  float ow = motif::OutlineFor(Shorter(p));
  // The centre is near the bottom of the box, so only the upper part of the ellipse is used;
  // cutting it at 90% of the height gives the lid a flat lower edge.
  Ellipse dome({w / 2, h * 0.96f}, w * 0.48f, h * 0.9f);
  RoundRect above = Rect(0, 0, w, h * 0.9f);
  Intersection shell(dome, above);
  p.DropShadow(shell, 2, 3, kShadow);
  p.FillOutlined(shell, Paint::Vertical(0, kWhite, h, Hex(0xDCD6E8)), Darker(Hex(0xDCD6E8), 0.3f),
                 ow);
  Rgba accent = FloorAccent(6);
  Ellipse band({w / 2, h * 0.96f}, w * 0.4f, h * 0.72f);
  // Cut by the same rectangle as the lid, so the coloured arch ends level with it.
  p.Fill(Intersection(Shell(band, std::max(3.0f, h * 0.06f)), above), accent);
  // Painted over the lower edge of the lid, from 80% to 92% of the height, so the light seems to
  // spill out from under it.
  RoundRect glow = Rect(w * 0.08f, h * 0.8f, w * 0.92f, h * 0.92f, h * 0.05f);
  p.FillSoft(glow, WithAlpha(Hex(0xB9A6FF), 0.9f), h * 0.04f);
  for (int i = 0; i < 3; ++i) {
    float x = w * (0.38f + 0.12f * static_cast<float>(i));
    p.Fill(Stroke({x, h * 0.2f}, {x + w * 0.05f, h * 0.2f}, std::max(2.0f, h * 0.04f)),
           Darker(Hex(0xDCD6E8), 0.25f));
  }
  p.Fill(Arc({w / 2, h * 0.96f}, w * 0.43f, Rad(200), Rad(50), std::max(2.0f, h * 0.04f)),
         WithAlpha(kWhite, 0.8f));
}

void SolariumLamp(Painter& p) {
  float w = p.w(), h = p.h();
  Rgba glow = Hex(0xC4B2FF);
  p.FillSoft(Rect(w * 0.06f, h * 0.1f, w * 0.94f, h * 0.9f, h * 0.3f), WithAlpha(glow, 0.55f),
             h * 0.12f);
  // One tube per 10 px of height, kept between 2 and 6. A 35 px lamp gets 3.
  int tubes = std::clamp(static_cast<int>(h / 10), 2, 6);
  for (int i = 0; i < tubes; ++i) {
    // Spreads the tubes evenly from 20% to 80% of the height: three of them land at 0.2, 0.5 and
    // 0.8.
    float y =
        h * (0.2f + 0.6f * static_cast<float>(i) / static_cast<float>(std::max(tubes - 1, 1)));
    Stroke tube({w * 0.12f, y}, {w * 0.88f, y}, std::max(2.0f, h * 0.09f));
    p.FillSoft(tube, WithAlpha(Hex(0xE7DEFF), 0.9f), 1.5f);
    p.Fill(
        Stroke({w * 0.15f, y - h * 0.01f}, {w * 0.85f, y - h * 0.01f}, std::max(1.0f, h * 0.03f)),
        kWhite);
    // The end caps are painted after the tube and its bright core, so they sit on top of the glow.
    for (float x : {w * 0.1f, w * 0.9f})
      p.FillOutlined(Circle({x, y}, std::max(2.0f, h * 0.06f)), kGreyLight, Darker(kGrey, 0.3f),
                     1.5f);
  }
}

void TeaCupProp(Painter& p) { motif::TeaCup(p, motif::SquareFrame(p)); }

void ShowerWater(Painter& p) {
  float w = p.w(), h = p.h();
  // One stream per 9 px of width, kept between 3 and 9.
  const int streams = std::clamp(static_cast<int>(w / 9), 3, 9);
  for (int i = 0; i < streams; ++i) {
    float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(streams);
    // The streams start within the middle 40% of the width and end across 90% of it, which makes
    // the fan. With five streams the first has u = 0.1 and runs from 0.34 w to 0.14 w.
    float x0 = w * (0.3f + 0.4f * u), x1 = w * (0.05f + 0.9f * u);
    std::vector<Vec2> line;
    for (int k = 0; k <= 8; ++k) {
      float t = static_cast<float>(k) / 8;
      // Adds a small sideways sway to the straight path; the stream index shifts its phase so
      // neighbours don't bend alike.
      line.push_back({x0 + (x1 - x0) * t + std::sin(t * 9 + static_cast<float>(i)) * w * 0.01f,
                      h * t * 0.92f});
    }
    p.Fill(Stroke(line, std::max(1.5f, w * 0.025f)),
           Paint::Vertical(0, WithAlpha(kWaterLight, 0.85f), h, WithAlpha(kWaterLight, 0.15f)));
    for (int d = 0; d < 3; ++d) {
      // Places three drops along the straight path of the stream, near 0.3, 0.55 and 0.8 of the
      // way down. They fade as they fall: at t = 0.5 the alpha is 0.49.
      float t = 0.3f + 0.25f * static_cast<float>(d) + Jitter(i, d) * 0.1f;
      p.Fill(Ellipse({x0 + (x1 - x0) * t, h * t * 0.92f}, std::max(1.2f, w * 0.02f),
                     std::max(2.0f, w * 0.035f)),
             WithAlpha(kWhite, 0.7f * (1 - t * 0.6f)));
    }
  }
  p.FillSoft(Ellipse({w / 2, h * 0.95f}, w * 0.42f, h * 0.04f), WithAlpha(kWaterLight, 0.5f), 2);
}

void BubblesProp(Painter& p) {
  float w = p.w(), h = p.h(), s = Shorter(p);
  // Each row is x and y as fractions of the box, then the radius as a fraction of the shorter
  // side, which keeps the bubbles round in any box.
  const float bubbles[][3] = {{0.3f, 0.72f, 0.16f},  {0.62f, 0.62f, 0.2f}, {0.45f, 0.38f, 0.12f},
                              {0.72f, 0.28f, 0.09f}, {0.24f, 0.3f, 0.08f}, {0.5f, 0.12f, 0.06f},
                              {0.82f, 0.78f, 0.1f}};
  for (const auto& b : bubbles) motif::Bubble(p, {w * b[0], h * b[1]}, s * b[2], kWaterLight);
}

void SteamProp(Painter& p) {
  float w = p.w(), h = p.h();
  motif::SteamWisp(p, {w * 0.3f, h * 0.92f}, h * 0.7f, w * 0.22f, w * 0.08f, 0.9f);
  motif::SteamWisp(p, {w * 0.62f, h * 0.96f}, h * 0.82f, w * 0.26f, -w * 0.1f, 0.85f);
  motif::SteamWisp(p, {w * 0.48f, h * 0.8f}, h * 0.6f, w * 0.18f, w * 0.06f, 0.7f);
}

void Desk(Painter& p) {
  float w = p.w(), h = p.h();
  float ow = motif::OutlineFor(Shorter(p));
  float topH = h * 0.18f;
  // The front begins at 70% of the worktop's height, and the worktop is painted later, so the
  // overlap hides the joint.
  RoundRect front = Rect(w * 0.05f, topH * 0.7f, w * 0.95f, h - 3, 4);
  p.DropShadow(front, 2, 3, kShadow);
  p.FillOutlined(front, Paint::Vertical(topH, kWoodLight, h, kWood), Darker(kWood, 0.35f), ow);
  {
    // Lets the plank lines and the teal band be drawn past the front and still stop at its
    // outline; the band is as wide as the whole box.
    Offset inside(front, -ow);
    Painter::ClipScope clip(p, inside);
    for (float x = w * 0.05f + w * 0.09f; x < w * 0.95f; x += w * 0.09f)
      p.Fill(Rect(x, topH, x + 1.5f, h), WithAlpha(Darker(kWood, 0.25f), 0.6f));
    p.Fill(Rect(0, h * 0.62f, w, h * 0.7f), kTeal);
  }
  RoundRect top = Rect(0, 1, w, topH, topH * 0.4f);
  p.FillOutlined(top, Paint::Vertical(0, kCreamLight, topH, kStone), Darker(kStone, 0.3f), ow);
  // The emblem is sized by the tighter of height and width: a 200 by 100 desk gives min(38, 60) =
  // 38.
  float s = std::min(h * 0.38f, w * 0.3f);
  Frame lotus{(w - s) / 2, h * 0.24f, s};
  p.FillOutlined(Circle(lotus.P(0.5f, 0.55f), s * 0.5f), kCreamLight, Darker(kWood, 0.3f), ow);
  // The flower gets 80% of the emblem's frame, centred across it, so the disc stays visible around
  // it.
  motif::Lotus(p, Frame{lotus.x + s * 0.1f, lotus.y + s * 0.08f, s * 0.8f}, kPink);
}

void PlantProp(Painter& p) { motif::PottedPlant(p, {1, 1, p.w() - 1, p.h() - 1}); }

void QueueMat(Painter& p) {
  float w = p.w(), h = p.h();
  float ow = motif::OutlineFor(Shorter(p) * 2);
  RoundRect mat = Rect(w * 0.03f, h * 0.12f, w * 0.97f, h * 0.86f, h * 0.2f);
  p.DropShadow(mat, 2, 3, kShadow);
  p.FillOutlined(mat, kTeal, Darker(kTeal, 0.35f), ow);
  Offset inner(mat, -std::max(3.0f, h * 0.1f));
  p.Fill(inner, Paint::Vertical(h * 0.12f, Lighter(kTeal, 0.35f), h * 0.86f, kTeal));
  {
    // The stripes span the full box height and rely on this clip to follow the rounded inner
    // field.
    Painter::ClipScope clip(p, inner);
    for (float x = w * 0.08f; x < w; x += w * 0.09f)
      p.Fill(Rect(x, 0, x + w * 0.03f, h), WithAlpha(kCreamLight, 0.45f));
  }
  p.Fill(Shell(inner, 1.5f), WithAlpha(kCreamLight, 0.9f));
  // Fringe threads on both short sides. They run from 0.5% to 3.5% of the width, and the mat
  // starts at 3%, so each thread overlaps its edge.
  for (float x : {w * 0.02f, w * 0.98f})
    for (float y = h * 0.22f; y < h * 0.8f; y += std::max(3.0f, h * 0.1f))
      p.Fill(Stroke({x - w * 0.015f, y}, {x + w * 0.015f, y}, 1.4f), kCreamLight);
}

void ExitDoor(Painter& p) {
  float w = p.w(), h = p.h();
  float ow = motif::OutlineFor(Shorter(p));
  float signH = h * 0.17f;
  RoundRect sign = Rect(w * 0.18f, 1, w * 0.82f, signH, signH * 0.25f);
  p.DropShadow(sign, 1.5f, 2, kShadow);
  p.FillOutlined(sign, Paint::Vertical(0, kGreenLight, signH, kGreen), Darker(kGreen, 0.4f), ow);
  Vec2 c{w / 2, signH / 2 + 0.5f};
  float a = signH * 0.3f;
  p.Fill(Stroke({{c.x - a * 1.2f, c.y}, {c.x + a * 1.1f, c.y}}, std::max(1.5f, signH * 0.14f)),
         kWhite);
  p.Fill(Stroke({{c.x + a * 0.4f, c.y - a * 0.65f},
                 {c.x + a * 1.15f, c.y},
                 {c.x + a * 0.4f, c.y + a * 0.65f}},
                std::max(1.5f, signH * 0.14f)),
         kWhite);
  float top = signH + h * 0.05f;
  // The last four values are corner radii, large at the top and small at the bottom. At 0.44 w
  // they are half of the 0.88 w width, so the top becomes a full semicircle.
  RoundRect frame = RoundRect(w * 0.06f, top, w * 0.88f, h - top - 1, w * 0.44f, w * 0.44f, 2, 2);
  p.DropShadow(frame, 2, 3, kShadow);
  p.FillOutlined(frame, Paint::Vertical(top, kWoodLight, h, kWood), Darker(kWood, 0.35f), ow);
  float inset = w * 0.1f;
  // Repeats the arch inside the frame: the width is 0.68 w and the top radius half of that.
  // Changing the inset means changing the 0.34 as well.
  RoundRect opening(w * 0.06f + inset, top + inset, w * 0.88f - 2 * inset, h - top - inset - 1,
                    w * 0.34f, w * 0.34f, 0, 0);
  p.Fill(opening, Paint::Vertical(top, Hex(0xFFF4D6), h, Hex(0xF8DDAF)));
  // The door stands ajar: its leaf swung in, seen edge-first.
  Polygon leaf({{w * 0.16f + inset * 0.1f, top + inset + w * 0.12f},
                {w * 0.42f, top + inset + w * 0.22f},
                {w * 0.42f, h - 1},
                {w * 0.16f + inset * 0.1f, h - 1}});
  // Covers the left part of the opening, up to 0.42 w. Its top edge falls by 0.1 w towards the
  // free side, which gives the swung-in look.
  p.FillOutlined(leaf,
                 Paint::Linear({w * 0.16f, 0}, Mix(kTeal, kWood, 0.3f), {w * 0.42f, 0}, kTealDeep),
                 Darker(kTealDeep, 0.3f), ow);
  // The knob sits close to the free edge of the leaf, at 0.37 w against 0.42 w.
  p.Fill(Circle({w * 0.37f, h * 0.64f}, std::max(1.5f, w * 0.03f)), kGold);
}

void UpgradeArrow(Painter& p) {
  Frame f = motif::SquareFrame(p);
  p.FillSoft(Circle(f.P(0.5f, 0.5f), f.L(0.42f)), WithAlpha(kWhite, 0.35f), f.L(0.08f));
  motif::UpArrow(p, f, kGreen);
}

// --- Effects ----------------------------------------------------------------------------------

void BubbleFx(Painter& p) {
  Frame f = motif::SquareFrame(p);
  motif::Bubble(p, f.P(0.5f, 0.5f), f.L(0.46f), kWaterLight);
}

void SparkleFx(Painter& p) {
  Frame f = motif::SquareFrame(p);
  motif::Sparkle(p, f.P(0.5f, 0.5f), f.L(0.48f), kGoldLight);
  motif::Sparkle(p, f.P(0.8f, 0.22f), f.L(0.14f), kWhite);
}

void CoinPop(Painter& p) {
  Frame f = motif::SquareFrame(p);
  Vec2 c = f.P(0.5f, 0.52f);
  // The glow reaches a little beyond the coin, 0.36 against 0.34 of the frame, before its soft
  // edge, so a halo is left around it.
  p.FillSoft(Circle(c, f.L(0.36f)), WithAlpha(kGoldLight, 0.6f), f.L(0.12f));
  motif::Coin(p, c, f.L(0.34f));
  motif::Sparkle(p, f.P(0.16f, 0.2f), f.L(0.13f), kGoldLight);
  motif::Sparkle(p, f.P(0.86f, 0.3f), f.L(0.1f), kWhite);
  motif::Sparkle(p, f.P(0.8f, 0.86f), f.L(0.08f), kGoldLight);
}

void ShineFx(Painter& p) {
  Frame f = motif::SquareFrame(p);
  Vec2 c = f.P(0.5f, 0.5f);
  float reach = f.L(0.5f);
  // Fading to zero alpha at the ray length hides the flat ends of the triangles.
  Paint light = Paint::Radial(c, reach, WithAlpha(kWhite, 0.8f), WithAlpha(kGoldLight, 0));
  for (int i = 0; i < 8; ++i) {
    float a = Rad(45.0f * static_cast<float>(i));
    // Half of a ray's opening: eight rays, 45 degrees apart, are each 14 degrees wide.
    float half = Rad(7);
    p.Fill(Polygon({c, c + Vec2(std::cos(a - half), std::sin(a - half)) * reach,
                    c + Vec2(std::cos(a + half), std::sin(a + half)) * reach}),
           light);
  }
  p.FillSoft(Circle(c, f.L(0.16f)), WithAlpha(kWhite, 0.85f), f.L(0.12f));
}

}  // namespace

// Runs after the interface and icon sections, so an id already used there would keep pointing to
// the earlier recipe. The part before the slash is simply text in the id; lookups compare the
// whole string.
void AddWorldSprites(std::vector<SpriteRecipe>& book) {
  book.push_back({"world/sky", Sky});
  book.push_back({"world/street", Street});
  book.push_back({"world/ground", Ground});
  book.push_back({"world/roof", Roof});
  book.push_back({"world/house_wall", HouseWall});
  book.push_back({"world/floor_line", FloorLine});
  book.push_back({"world/sign", Sign});
  book.push_back({"world/plus_button", PlusButton});
  book.push_back({"floor/lock", FloorLock});
  book.push_back({"floor/shadow", FloorShadow});
  book.push_back({"prop/solarium_lid", SolariumLid});
  book.push_back({"prop/solarium_lamp", SolariumLamp});
  book.push_back({"prop/tea_cup", TeaCupProp});
  book.push_back({"prop/shower_water", ShowerWater});
  book.push_back({"prop/bubbles", BubblesProp});
  book.push_back({"prop/steam", SteamProp});
  book.push_back({"prop/desk", Desk});
  book.push_back({"prop/plant", PlantProp});
  book.push_back({"prop/queue_mat", QueueMat});
  book.push_back({"prop/exit_door", ExitDoor});
  book.push_back({"prop/upgrade_arrow", UpgradeArrow});
  book.push_back({"fx/bubble", BubbleFx});
  book.push_back({"fx/sparkle", SparkleFx});
  book.push_back({"fx/coin_pop", CoinPop});
  book.push_back({"fx/shine", ShineFx});
}

}  // namespace art
