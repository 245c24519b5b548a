/*
 * Paints the places a visitor sinks into, so here the front has to hide the lower body and leave
 * the upper part free. The tubs, the mud bath and the barrel do this with a wall shape from which
 * the opening is cut, so whatever was drawn before the front picture shows through the hole. The
 * pool has no wall and uses half-transparent water instead. The back pieces, painted only when
 * `front` is false, supply the shadow or tiles, the far rim and the contents. HotTub and BathTub
 * share one painter, and the bubbles are placed by a repeatable jitter.
 */
#include <algorithm>
#include <cmath>

#include "art/FloorDecor.h"
#include "art/FloorPlaces.h"
#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/Palette.h"

// The places a visitor gets into: the wooden tubs (round for hot tubs, square for the bath
// tub), the mud bath, the herbal barrel and the pool lane.
namespace art::floorkind {

using namespace geo;
using namespace palette;

namespace {

// Six bubbles scattered about `c` within rx × ry; `seed` picks the scatter.
void Bubbles(Painter& p, Vec2 c, float rx, float ry, Rgba tint, int seed) {
  // The index offsets 0, 9 and 20 keep the draws for x, y and size apart, since k stays below 6.
  for (int k = 0; k < 6; ++k) {
    // Centres stay within 0.8rx and 0.6ry of `c`. A corner of that box lies exactly on the ellipse
    // rx by ry (0.64 + 0.36 = 1), so no centre falls outside it.
    Vec2 at =
        c + Vec2((Jitter(seed, k) - 0.5f) * rx * 1.6f, (Jitter(seed, k + 9) - 0.5f) * ry * 1.2f);
    motif::Bubble(p, at, std::max(1.5f, ry * (0.12f + 0.12f * Jitter(seed, k + 20))), tint);
  }
}

// A round wooden tub (hot tubs) or a square one (bathhouse): rim ellipse, water, staves.
void WoodenTub(Painter& p, bool front, bool square, Rgba wood, Rgba water) {
  // The body starts at the rim's centre line, where the ellipse is widest, so the straight sides
  // meet the rim without a step.
  float w = p.w(), h = p.h();
  float top = h * 0.45f, rx = w * 0.45f, ry = h * 0.13f;
  Vec2 c{w / 2, top};
  float bottom = h * 0.95f;
  // `square` changes just this radius, the number of staves and the hoop colour; the opening is
  // the same ellipse for both tubs.
  float radius = square ? w * 0.04f : w * 0.2f;
  RoundRect body(c.x - rx, top, 2 * rx, bottom - top, 0, 0, radius, radius);
  if (!front) {
    PlaceShadow(p, bottom, rx * 1.05f);
    Ellipse rim(c, rx, ry);
    p.FillOutlined(rim, Paint::Vertical(top - ry, Lighter(wood, 0.3f), top + ry, wood),
                   Darker(wood, 0.35f), kOutline);
    // The water sits 0.08ry low in the rim, which leaves 0.38ry of wood at the far side and 0.22ry
    // at the near one.
    Ellipse surface(c + Vec2(0, ry * 0.08f), rx * 0.88f, ry * 0.7f);
    p.Fill(surface,
           Paint::Vertical(top - ry, Darker(water, 0.12f), top + ry, Lighter(water, 0.25f)));
    p.Fill(Shell(Ellipse(c + Vec2(-rx * 0.2f, -ry * 0.1f), rx * 0.4f, ry * 0.3f), 1.5f),
           WithAlpha(kWhite, 0.5f));
    Bubbles(p, c, rx * 0.7f, ry * 0.5f, Lighter(water, 0.4f), 3);
  }
  // The front: staves below the rim's near half, hoops, and the rim's near lip.
  Ellipse rimFront(c, rx, ry);
  // This must match `surface` above number for number, because it cuts the hole through which the
  // water is seen.
  Ellipse inner(c + Vec2(0, ry * 0.08f), rx * 0.88f, ry * 0.7f);
  RoundRect lowerHalf = Rect(0, top, w, h);
  Intersection nearRim(rimFront, lowerHalf);
  Union frontShape(body, nearRim);
  // Cutting the water out of the wall leaves the near lip standing in front of a bather while the
  // opening itself stays unpainted.
  Difference wall(frontShape, inner);
  p.FillOutlined(
      wall,
      Paint::Linear({c.x - rx, 0}, Darker(wood, 0.08f), {c.x + rx, 0}, Darker(wood, 0.1f))
          .WithMiddle(Lighter(wood, 0.2f)),
      Darker(wood, 0.35f), kOutline);
  {
    // The seams and hoops below are plain strips reaching past the tub. This clip trims them to
    // the wall and keeps them off its outline and out of the opening.
    Offset inside(wall, -kOutline);
    Painter::ClipScope clip(p, inside);
    // Counting from 1 skips the tub's own edges, so 9 staves need 8 seams. For the round tub they
    // fall every 0.1w, from 0.15w to 0.85w.
    int staves = square ? 7 : 9;
    for (int k = 1; k < staves; ++k) {
      float x = c.x - rx + 2 * rx * static_cast<float>(k) / static_cast<float>(staves);
      p.Fill(Rect(x - 0.7f, top + ry * 0.6f, x + 0.7f, h), WithAlpha(Darker(wood, 0.3f), 0.55f));
    }
    // The hoops are centred at 0.625h and 0.825h and come after the seams, which they cover. The
    // pale strip along each top edge is a highlight.
    for (float f : {0.35f, 0.75f}) {
      float y = top + (bottom - top) * f;
      Rgba hoop = square ? Darker(wood, 0.25f) : Hex(0xC9A66B);
      p.Fill(Rect(0, y - h * 0.025f, w, y + h * 0.025f), hoop);
      p.Fill(Rect(0, y - h * 0.025f, w, y - h * 0.015f), WithAlpha(kWhite, 0.3f));
    }
  }
  // Only the near half of the water's edge is traced; the far half would run across the bather in
  // the front picture.
  p.Fill(Intersection(Shell(inner, 2.5f), lowerHalf), WithAlpha(Lighter(water, 0.5f), 0.9f));
}

}  // namespace

void HotTub(Painter& p, bool front) { WoodenTub(p, front, false, kWood, kWater); }

void BathTub(Painter& p, bool front) {
  WoodenTub(p, front, true, Mix(kCedar, kWoodLight, 0.3f), Hex(0x6FD0DA));
}

// The basin follows the wooden tub's plan with rounded boxes in place of ellipses. `mud` serves
// twice, as the filling in the back part and as the hole in the front wall, so the two cannot
// drift apart.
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
    // With a half height of 0.05h the bubbles would have radii up to 0.012h, so below a height of
    // 125 they all take the minimum of 1.5.
    Bubbles(p, {w / 2, top}, w * 0.3f, h * 0.05f, kMudLight, 7);
    for (int k = 0; k < 4; ++k)
      p.Fill(Ellipse({w * (0.2f + 0.2f * static_cast<float>(k)),
                      top + h * (0.01f * static_cast<float>(k % 2))},
                     w * 0.05f, h * 0.012f),
             WithAlpha(Lighter(kMudLight, 0.4f), 0.7f));
  }
  // The wall has the same left and right edges as `basinTop` and starts at its middle line, where
  // its rounded ends are widest.
  RoundRect wallRect(w * 0.04f, top, w * 0.92f, bottom - top, 0, 0, h * 0.08f, h * 0.08f);
  RoundRect lowerHalf = Rect(0, top, w, h);
  Intersection nearRim(basinTop, lowerHalf);
  Union frontShape(wallRect, nearRim);
  Difference wall(frontShape, mud);
  p.FillOutlined(wall, Paint::Vertical(top, kWhite, bottom, kStone), Darker(kStone, 0.32f),
                 kOutline);
  // This clip lasts to the end of the function, so anything painted after the tiles would be cut
  // to the wall as well.
  Offset inside(wall, -kOutline);
  Painter::ClipScope clip(p, inside);
  // The tile size comes from the height: 0.15h, repeated every 0.165h with 2 units trimmed from
  // each side. The row may run past the wall, where the clip cuts it. The loop needs a height
  // above zero to advance.
  float tile = (bottom - top) * 0.3f;
  for (float x = w * 0.04f; x < w; x += tile * 1.1f)
    p.Fill(Rect(x + 2, top + (bottom - top) * 0.45f, x + tile * 1.1f - 2,
                top + (bottom - top) * 0.45f + tile, 2),
           Mix(kMudLight, kGreenLight, 0.4f));
}

// Unlike the tubs, the barrel is closed on top apart from a neck hole. The dark ellipse behind it
// gives depth in the full picture, and in the front picture the hole leaves the visitor's neck
// uncovered.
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
  // The neck reaches above the body, so the cut is an open notch in the top edge, going down to
  // 0.51h.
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
    // The knob sits at about 0.715h, between the hoops at 0.603h and 0.833h.
    p.Fill(Circle({w * 0.76f, top + (bottom - top) * 0.52f}, std::max(2.0f, w * 0.03f)), kGold);
  }
  // The collar rises to 0.415h, above the body's top at 0.45h, so it has to be painted after the
  // clip has ended. The neck hole reaches slightly higher still, which leaves the collar open at
  // the top and 0.015h thick at the bottom.
  Ellipse collar({w / 2, top + h * 0.02f}, w * 0.2f, h * 0.055f);
  p.FillOutlined(Difference(collar, neck),
                 Paint::Vertical(top - h * 0.04f, kWhite, top + h * 0.08f, kCream),
                 Darker(kCream, 0.3f), kOutline);
}

// The lane fills the box from side to side and casts no shadow. The back part shows the far wall
// and the water from 0.45h down; the front adds a second layer of water from 0.62h, which veils a
// swimmer below that line.
void PoolLane(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  float surface = h * 0.45f;
  Rgba water = kWater;
  if (!front) {
    // Two rows of tiles fit above the water, each 0.125h high. The 2 extra units at the bottom go
    // under the water, so no seam shows.
    Tiles(p, {0, h * 0.2f, w, surface + 2}, (surface - h * 0.2f) / 2, kCreamLight, kStone);
    p.Fill(Rect(0, surface - h * 0.03f, w, surface), Darker(kStone, 0.15f));
    p.Fill(Rect(0, surface, w, h), Paint::Vertical(surface, Lighter(water, 0.15f), h, kWaterDeep));
    // Adding k to the sine's argument shifts each ripple sideways, so the five lines do not move
    // in step.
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
      // The floats are 0.066h wide at a step of 0.07h, so a thin gap stays between them. The front
      // rope uses larger floats at 0.86h, against 0.49h here, which makes it look nearer.
      int k = static_cast<int>(x / (h * 0.07f));
      p.FillOutlined(Ellipse({x + h * 0.035f, surface + h * 0.04f}, h * 0.033f, h * 0.025f),
                     k % 3 == 0 ? kRed : kWhite, Darker(k % 3 == 0 ? kRed : kGreyLight, 0.3f),
                     1.2f);
    }
  }
  // The front: the water in front of a swimmer and the lane rope there.
  p.Fill(Rect(0, h * 0.62f, w, h),
         Paint::Vertical(h * 0.62f, WithAlpha(water, 0.55f), h, WithAlpha(kWaterDeep, 0.9f)));
  // This crest follows the top of the front water and softens its straight edge at 0.62h.
  std::vector<Vec2> wave;
  for (float x = 0; x <= w; x += 4) wave.push_back({x, h * 0.62f + std::sin(x / 8) * 1.6f});
  p.Fill(Stroke(wave, 2), WithAlpha(kWaterLight, 0.9f));
  for (float x = 0; x < w; x += h * 0.08f) {
    int k = static_cast<int>(x / (h * 0.08f));
    p.FillOutlined(Ellipse({x + h * 0.04f, h * 0.86f}, h * 0.038f, h * 0.03f),
                   k % 3 == 0 ? kRed : kWhite, Darker(k % 3 == 0 ? kRed : kGreyLight, 0.3f), 1.2f);
  }
}

}  // namespace art::floorkind
