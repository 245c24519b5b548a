/*
 * Paints five places to sit or lie on, with nearly every position taken as a share of the
 * picture's width or height, so a drawing follows its box. With `front` false a painter lays down
 * the back pieces and then the front ones; with `front` true it skips straight to the front ones.
 * Values both parts need are set before that test, which keeps the two pictures aligned. Pieces
 * are painted from back to front, so later ones hide the joints of earlier ones. The number given
 * to FloorAccent equals the place's index in kPlaces, so the two must be reordered together.
 */
#include <algorithm>
#include <cmath>

#include "art/FloorDecor.h"
#include "art/FloorPlaces.h"
#include "art/Geometry.h"
#include "art/Palette.h"

// The places a visitor sits or lies on: the sauna bench, the massage table, the mask chair,
// the lounger and the solarium bed.
namespace art::floorkind {

using namespace geo;
using namespace palette;

// The seat line at 0.76h ties the bench together: the posts end on it, the legs start on it, and
// the plank, painted after both, hides the joint by covering 0.74h to 0.83h. The slats and the
// bucket keep their own positions if `seat` moves.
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
    // The slats start at 0.22h, 0.35h and 0.48h and are 0.09h high, which leaves gaps of 0.04h
    // between them.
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
    // The skirt starts exactly where the plank ends, at seat + 0.07h, so a change to the plank's
    // depth has to be made here too.
    RoundRect skirt = Rect(w * 0.06f, seat + h * 0.07f, w * 0.94f, seat + h * 0.14f, 2);
    p.FillOutlined(skirt, Darker(wood, 0.08f), Darker(wood, 0.38f), kOutline);
  }
  // The front: a wooden bucket and ladle at the corner.
  float bw = w * 0.2f, by = h * 0.97f;
  // The bucket's size comes from the width alone, so it keeps its shape whatever the box's
  // proportions. With bw at 0.2w it spans 0.04w to 0.24w.
  float bx = w * 0.14f;
  // The constructor takes left, top, width and height, unlike the Rect helper, which takes two
  // corners. The last four numbers are separate corner radii.
  RoundRect shaped(bx - bw / 2, by - bw * 0.85f, bw, bw * 0.85f, 2, 2, bw * 0.18f, bw * 0.18f);
  p.DropShadow(shaped, 1.5f, 2, kShadow);
  // The ladle's handle has to come before the bucket: its lower end is 0.7bw above the bucket's
  // base, under the rim at 0.85bw, and the bucket hides that part. The minimum width of 2 keeps
  // the handle visible in a small picture.
  p.Fill(Stroke({bx + bw * 0.1f, by - bw * 0.7f}, {bx + bw * 0.9f, by - bw * 1.5f},
                std::max(2.0f, bw * 0.1f)),
         Darker(kWood, 0.2f));
  p.FillOutlined(shaped, Paint::Linear({bx - bw / 2, 0}, kWoodLight, {bx + bw / 2, 0}, kWood),
                 Darker(kWood, 0.38f), kOutline);
  p.Fill(Rect(bx - bw / 2, by - bw * 0.55f, bx + bw / 2, by - bw * 0.45f), Hex(0xC9A66B));
  // The water is centred on the rim and painted last, so it also covers the handle where it dips
  // in. Its half width of 0.42bw stays inside the bucket's 0.5bw.
  p.Fill(Ellipse({bx, by - bw * 0.85f}, bw * 0.42f, bw * 0.1f), Hex(0x79C6D6));
}

// The layers are stacked around `seat` and overlap so that no gap opens between them: the frame
// starts 0.01h above the line while the cushion reaches 0.005h below it, and the pillow sinks
// 0.02h into the cushion's top.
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
    // The stones go from the bottom up. Each centre is 0.05h above the last, twice the half height
    // of 0.025h, so neighbours just touch, while the half widths shrink from 0.07w to 0.055w and
    // 0.04w.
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
  // The stripes sit at fractions of the towel's height, and the 0.16h here is that height (0.03h
  // above the seat line plus 0.13h below), so it must follow any change to the towel. The first
  // lands at seat + 0.074h, just under the table frame's lower edge at seat + 0.06h.
  for (float f : {0.65f, 0.8f})
    p.Fill(Rect(w * 0.3f + 2, seat - h * 0.03f + h * 0.16f * f, w * 0.62f - 2,
                seat - h * 0.03f + h * 0.16f * f + 1.5f),
           Lighter(pad, 0.2f));
}

// The seat pad joins the chair's parts: painted after the legs and the back rest, it covers the
// top 0.01h of the legs and the foot of the back rest.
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
    // The outline is grown by 0.04w beyond the four points, so the back rest is larger than the
    // polygon's numbers suggest, and the gradient runs a little past the points as well.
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
    // The footrest overlaps the seat pad from 0.78w to 0.9w and has to follow it, so that its own
    // outline stays whole.
    RoundRect footrest = Rect(w * 0.78f, seat - h * 0.04f, w * 0.98f, seat + h * 0.1f, h * 0.04f);
    p.FillOutlined(footrest, cushion, Darker(cushion, 0.35f), kOutline);
  }
  // The front: the armrest.
  RoundRect arm = Rect(w * 0.1f, seat - h * 0.2f, w * 0.5f, seat - h * 0.1f, h * 0.05f);
  // The armrest spans 0.56h to 0.66h, clear above the seat pad's top at 0.69h, so in the front
  // picture it crosses a sitter's body and leaves the pad uncovered.
  p.DropShadow(arm, 1.5f, 2, kShadow);
  p.FillOutlined(arm,
                 Paint::Vertical(seat - h * 0.2f, Lighter(FloorAccent(5), 0.3f), seat - h * 0.1f,
                                 FloorAccent(5)),
                 Darker(FloorAccent(5), 0.35f), kOutline);
  // The support bridges the gap between armrest and pad. It is painted over the arm, overlapping
  // its lower 0.02h, and ends 0.02h below the seat line, on the pad.
  p.FillOutlined(Rect(w * 0.42f, seat - h * 0.12f, w * 0.46f, seat + h * 0.02f, 1.5f), kGoldDeep,
                 Darker(kGoldDeep, 0.3f), 1.5f);
}

// The pad is painted after the back rest and the frame, hiding the foot of the one and the top
// 0.01h of the other. Only the bolster belongs to the front, so a visitor is covered at the foot
// end alone.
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
    // Four buttons result, at 0.2w, 0.38w, 0.56w and 0.74w; the next would be at 0.92w, past the
    // limit.
    for (float x = w * 0.2f; x < w * 0.9f; x += w * 0.18f)
      p.Fill(Circle({x, seat - h * 0.02f}, 1.6f), Darker(cushion, 0.3f));
  }
  // The front: a bolster at the foot end.
  Vec2 c{w * 0.88f, seat - h * 0.07f};
  // The corner radius equals half the bolster's height, which rounds its ends fully. Change both
  // 0.06h values together to keep that shape.
  RoundRect bolster =
      Rect(c.x - w * 0.09f, c.y - h * 0.06f, c.x + w * 0.09f, c.y + h * 0.06f, h * 0.06f);
  p.DropShadow(bolster, 1.5f, 2, kShadow);
  p.FillOutlined(bolster, Paint::Vertical(c.y - h * 0.06f, kWhite, c.y + h * 0.06f, FloorAccent(8)),
                 Darker(FloorAccent(8), 0.35f), kOutline);
}

// This bed measures from its own line at 0.6h, not the 0.76h the other places here use. The base
// hides the pedestal's top 0.02h and the glass's bottom 0.02h, so all three read as one body.
void SolariumBed(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  float bed = h * 0.6f;
  if (!front) {
    PlaceShadow(p, h * 0.95f, w * 0.46f);
    p.FillOutlined(Rect(w * 0.2f, bed + h * 0.12f, w * 0.8f, h * 0.95f, 3),
                   Paint::Vertical(bed, kGreyLight, h, kGrey), Darker(kGrey, 0.3f), kOutline);
    RoundRect glass = Rect(w * 0.04f, bed - h * 0.06f, w * 0.96f, bed + h * 0.02f, h * 0.04f);
    // The soft violet glow goes under the crisp glass of the same shape, so what remains of it is
    // the haze around the edges.
    p.FillSoft(glass, WithAlpha(Hex(0xB9A6FF), 0.8f), h * 0.03f);
    p.Fill(glass, Paint::Vertical(bed - h * 0.06f, Hex(0xEDE7FF), bed, Hex(0xCFC3FF)));
  }
  // The front: the base's front rim.
  RoundRect base = Rect(w * 0.02f, bed, w * 0.98f, bed + h * 0.14f, h * 0.06f);
  p.DropShadow(base, 1.5f, 2, kShadow);
  p.FillOutlined(base, Paint::Vertical(bed, kWhite, bed + h * 0.14f, Hex(0xDCD6E8)),
                 Darker(Hex(0xDCD6E8), 0.3f), kOutline);
  // The accent strip lies within the base's 0.14h depth, and since it is a front piece it appears
  // in both pictures.
  p.Fill(Rect(w * 0.06f, bed + h * 0.06f, w * 0.94f, bed + h * 0.085f, 2), FloorAccent(6));
}

}  // namespace art::floorkind
