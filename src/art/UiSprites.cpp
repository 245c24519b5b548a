/*
 * Draws the interface widgets and lists each under a "ui/" id. Every painter takes only a Painter
 * and works out its geometry from the box size it reports, so one recipe serves any picture size
 * and nothing is remembered between calls. Layers go down from back to front: drop shadow,
 * outlined body, then translucent highlights, so the order of the calls inside a painter is part
 * of the picture. Shapes that fill the box use its full width and height, while round ones work in
 * a square frame. AddUiSprites only stores the functions; painting happens when a recipe's paint
 * is called.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Geometry.h"
#include "art/Motifs.h"
#include "art/SpriteBook.h"

// The interface pieces: panels, bands, buttons, bars, plates and the small widgets. Rounded
// shapes keep the palette's fixed radius and outline in pixels whatever the box, so a wide button
// and a tall panel have the same corners.
namespace art {
namespace {

using namespace geo;

using namespace palette;
using motif::Frame;

Box Whole(const Painter& p) { return {0, 0, p.w(), p.h()}; }

void PanelSprite(Painter& p) { motif::RaisedPanel(p, Whole(p), kCream, kPanelRadius); }

// The gradient runs from the darker sand at the top to the plain sand at the bottom, the reverse
// of a raised surface.
void PanelDark(Painter& p) {
  float ow = motif::OutlineFor(Shorter(p));
  // Capping at half the shorter side keeps the corner arcs from overlapping in a small box.
  float radius = std::min(kPanelRadius * 0.7f, Shorter(p) / 2);
  RoundRect well(0.5f, 0.5f, p.w() - 1, p.h() - 1, radius);
  p.FillOutlined(well, Paint::Vertical(0, Darker(kSand, 0.12f), p.h(), kSand), Darker(kSand, 0.3f),
                 ow);
  // An inner shadow along the top edge makes it read as set into the panel.
  RoundRect inner(0.5f + ow, 0.5f + ow, p.w() - 1 - 2 * ow, p.h() - 1 - 2 * ow, radius - ow);
  // The same shape pushed down and subtracted from itself leaves only a strip under the top edge.
  // A 50 px high box shifts it by 3 px; at 200 px the 12 px result is clamped to 6.
  Moved lower(inner, {0, std::clamp(p.h() * 0.06f, 2.0f, 6.0f)});
  p.Fill(Difference(inner, lower), WithAlpha(kInk, 0.14f));
}

// A dark body is painted first and a lighter face, shorter by the lip, goes over it, so the
// uncovered strip at the bottom reads as thickness. At 40 px high the lip is 4 px.
void TitleBand(Painter& p) {
  float shorter = Shorter(p);
  float ow = motif::OutlineFor(shorter);
  float radius = std::min(16.0f, shorter / 2);
  float lip = std::clamp(p.h() * 0.1f, 2.0f, 6.0f);
  RoundRect band(0.5f, 0.5f, p.w() - 1, p.h() - 1, radius);
  p.FillOutlined(band, Darker(kTeal, 0.18f), Darker(kTeal, 0.36f), ow);
  RoundRect face(0.5f + ow, 0.5f + ow, p.w() - 1 - 2 * ow, p.h() - 1 - 2 * ow - lip, radius - ow);
  p.Fill(face, Paint::Vertical(0, Lighter(kTeal, 0.28f), p.h() - lip, kTeal));
  // Lower bands skip the highlight, whose insets are fixed in pixels and would take up too much of
  // them.
  if (p.h() >= 20) {
    RoundRect gloss(ow + 6, ow + 3, p.w() - 2 * ow - 12, (p.h() - lip) * 0.34f,
                    std::max(radius - 6, 2.0f));
    p.Fill(gloss, WithAlpha(kWhite, 0.22f));
  }
}

void TopBar(Painter& p) {
  float radius = std::min(kPanelRadius, Shorter(p) / 2);
  float drop = std::clamp(p.h() * 0.05f, 2.0f, 6.0f);
  // Holds back 1.6 times the drop at the bottom for the shadow. A 100 px box gives a drop of 5 and
  // a bar 92 px high.
  float h = p.h() - drop * 1.6f;
  // The shape starts one radius above the box, so its upper corners and top outline fall outside
  // the picture and only the lower corners look rounded. The bottom edge still lands exactly at h.
  RoundRect shape(0, -radius, p.w(), h + radius, radius);
  p.DropShadow(shape, drop * 0.7f, drop, kShadow);
  p.FillOutlined(shape, Paint::Vertical(0, Lighter(kTeal, 0.2f), h, Darker(kTeal, 0.06f)),
                 Darker(kTeal, 0.34f), kOutline);
  // Soft waves across the band, like water.
  Offset inside(shape, -kOutline);
  // Keeps the waves off the outline. The clip lasts until the function returns, so it also trims
  // the light line drawn at the end.
  Painter::ClipScope clip(p, inside);
  for (int i = 0; i < 2; ++i) {
    std::vector<Vec2> wave;
    float y = h * (0.55f + 0.22f * static_cast<float>(i));
    // Sampling starts and stops 20 px outside the box so that the ends of the stroke are not seen;
    // the term in i shifts the second wave so the two don't run parallel.
    for (float x = -20; x <= p.w() + 20; x += 8)
      wave.push_back({x, y + std::sin(x / 38.0f + static_cast<float>(i) * 1.7f) * h * 0.05f});
    p.Fill(Stroke(wave, std::max(2.0f, h * 0.06f)),
           WithAlpha(kWhite, 0.1f - 0.03f * static_cast<float>(i)));
  }
  p.Fill(RoundRect(0, h - kOutline - 3, p.w(), 2, 0), WithAlpha(kWhite, 0.25f));
}

void Button(Painter& p, Rgba base) {
  motif::GlossyButton(p, Whole(p), base, std::min(kButtonRadius, Shorter(p) / 2));
}

// Paints the common button first and lays the triangle over it.
void OrangeButton(Painter& p) {
  Button(p, kOrange);
  // The icon is placed against the upper 88% of the height, which lifts it above the true middle.
  // At 100 px high the face is 88, the centre lies at y = 41.4 and the size is 31.7.
  float face = p.h() * 0.88f;
  float size = std::clamp(face * 0.36f, 4.0f, 40.0f);
  // The smaller of the two distances wins: a narrow button uses a fifth of its width, while on a
  // wide one the triangle stays by the left end instead of drifting inward.
  Vec2 c{std::min(p.w() * 0.2f, face * 0.5f + kButtonRadius * 0.3f), face * 0.47f};
  motif::PlayTriangle(p, c, size, kWhite, Darker(kOrange, 0.4f), motif::OutlineFor(size * 2));
}

void RoundIconButton(Painter& p) {
  Frame f = motif::SquareFrame(p);
  motif::RoundButton(p, f.P(0.5f, 0.5f), f.s / 2, kCream);
}

void CloseButton(Painter& p) {
  Frame f = motif::SquareFrame(p);
  motif::RoundButton(p, f.P(0.5f, 0.5f), f.s / 2, kRed);
  float w = std::max(2.0f, f.L(0.14f));
  Vec2 c = f.P(0.5f, 0.46f);
  float r = f.L(0.17f);
  Stroke a(c + Vec2(-r, -r), c + Vec2(r, r), w);
  Stroke b(c + Vec2(r, -r), c + Vec2(-r, r), w);
  // Joining the strokes before outlining gives the cross one contour; outlined one by one, the
  // second bar's edge would cut across the first.
  Union x(a, b);
  p.FillOutlined(x, kWhite, Darker(kRed, 0.4f), motif::OutlineFor(f.s));
}

void BarBg(Painter& p) {
  // BarFill uses the same inset formula, so the fill lines up with this groove in a box of the
  // same size. Change both together. The inset is 1 px from 8 px high upward and shrinks below
  // that, to 0.5 px at 4 px.
  float inset = std::min(1.0f, p.h() / 8);
  motif::Groove(p, {inset, inset, p.w() - inset, p.h() - inset}, Darker(kSand, 0.35f));
}

// Paints the bar at its full length; no progress value enters here. The radius of half the height
// makes both ends semicircles.
void BarFill(Painter& p, Rgba base) {
  float inset = std::min(1.0f, p.h() / 8);
  float h = p.h() - 2 * inset;
  float ow = motif::OutlineFor(h * 2);
  RoundRect bar(inset, inset, p.w() - 2 * inset, h, h / 2);
  p.FillOutlined(bar, Paint::Vertical(inset, Lighter(base, 0.35f), inset + h, Darker(base, 0.08f)),
                 Darker(base, 0.36f), ow);
  // At the limit of 8 px the highlight is only about 2 px high, so thinner bars go without it.
  if (h >= 8) {
    RoundRect gloss(inset + h * 0.3f, inset + h * 0.16f, p.w() - 2 * inset - h * 0.6f, h * 0.26f,
                    h * 0.13f);
    p.Fill(gloss, WithAlpha(kWhite, 0.4f));
  }
}

void SolidSquare(Painter& p, Rgba colour) { p.Fill(RoundRect(0, 0, p.w(), p.h(), 0), colour); }

void Plate(Painter& p, Rgba base, float alpha) {
  float h = p.h() - 1;
  float ow = motif::OutlineFor(h * 2);
  RoundRect pill(0.5f, 0.5f, p.w() - 1, h, h / 2);
  // The alpha applies to both gradient ends, and the outline is made 0.1 more opaque, limited to
  // 1. The two uses give 0.9 to 1.0 and 0.8 to 0.9.
  p.FillOutlined(
      pill,
      Paint::Vertical(0, WithAlpha(Darker(base, 0.15f), alpha), p.h(), WithAlpha(base, alpha)),
      WithAlpha(Darker(base, 0.4f), std::min(1.0f, alpha + 0.1f)), ow);
  if (h >= 14) {
    RoundRect glint(h * 0.4f, ow + 1.5f, p.w() - h * 0.8f, 1.5f, 0.75f);
    p.Fill(glint, WithAlpha(kWhite, 0.18f));
  }
}

void Badge(Painter& p) {
  Frame f = motif::SquareFrame(p);
  Circle disc(f.P(0.5f, 0.5f), f.s / 2 - 0.5f);
  p.FillOutlined(disc, Paint::Vertical(f.y, kRedLight, f.y + f.s, kRed), Darker(kRed, 0.35f),
                 motif::OutlineFor(f.s));
  Ellipse gloss(f.P(0.5f, 0.3f), f.L(0.28f), f.L(0.14f));
  p.Fill(gloss, WithAlpha(kWhite, 0.35f));
}

// Built from back to front: tails, then the dark folds, then the front band over the inner ends of
// both.
void Ribbon(Painter& p) {
  float w = p.w(), h = p.h();
  float ow = motif::OutlineFor(std::min(w, h));
  Rgba band = kRed, tail = Darker(kRed, 0.14f), fold = Darker(kRed, 0.38f);
  // For a 400 by 100 box this is min(64, 90) = 64, so the front band runs from x = 64 to 336.
  float tailW = std::min(w * 0.16f, h * 0.9f);
  float bandTop = h * 0.06f, bandBottom = h * 0.72f;
  float tailTop = h * 0.28f, tailBottom = h * 0.96f;
  float notch = tailW * 0.4f;
  // The tail continues to 1.6 tail widths, 102.4 in that example, so its inner end is tucked under
  // the front band. The last point, pulled inward by the notch, cuts the swallowtail.
  Polygon left({{0, tailTop},
                {tailW * 1.6f, tailTop},
                {tailW * 1.6f, tailBottom},
                {0, tailBottom},
                {notch, (tailTop + tailBottom) / 2}});
  Polygon right({{w, tailTop},
                 {w - tailW * 1.6f, tailTop},
                 {w - tailW * 1.6f, tailBottom},
                 {w, tailBottom},
                 {w - notch, (tailTop + tailBottom) / 2}});
  // One shadow for both tails, laid before either is filled, so it can't darken them.
  p.DropShadow(Union(left, right), 2, 2, kShadow);
  p.FillOutlined(left, tail, Darker(kRed, 0.4f), ow);
  p.FillOutlined(right, tail, Darker(kRed, 0.4f), ow);
  // Each fold is a triangle hanging from the bottom edge of the front band down to the bottom of
  // the tail, which makes the ribbon seem to turn behind itself.
  Polygon foldL({{tailW, bandBottom}, {tailW * 1.6f, bandBottom}, {tailW * 1.6f, tailBottom}});
  Polygon foldR(
      {{w - tailW, bandBottom}, {w - tailW * 1.6f, bandBottom}, {w - tailW * 1.6f, tailBottom}});
  p.FillOutlined(foldL, fold, Darker(kRed, 0.45f), ow);
  p.FillOutlined(foldR, fold, Darker(kRed, 0.45f), ow);
  RoundRect front(tailW, bandTop, w - 2 * tailW, bandBottom - bandTop, std::min(6.0f, h * 0.1f));
  p.DropShadow(front, 2, 2, kShadow);
  p.FillOutlined(front, Paint::Vertical(bandTop, kRedLight, bandBottom, band), Darker(kRed, 0.4f),
                 ow);
  float inset = std::max(3.0f, h * 0.08f);
  p.Fill(Shell(RoundRect(tailW + inset, bandTop + inset, w - 2 * (tailW + inset),
                         bandBottom - bandTop - 2 * inset, 3),
               1.2f),
         WithAlpha(kWhite, 0.35f));
}

void Rays(Painter& p) {
  Vec2 c{p.w() / 2, p.h() / 2};
  // Half the diagonal is the distance from the centre to a corner, so the rays span the whole box.
  float reach = std::hypot(p.w(), p.h()) / 2;
  constexpr int kRays = 14;
  // The alpha falls to zero at that same distance, which hides the flat outer ends of the
  // triangles.
  Paint light = Paint::Radial(c, reach, WithAlpha(kGoldLight, 0.75f), WithAlpha(kGoldLight, 0));
  for (int i = 0; i < kRays; ++i) {
    float a = Rad(360.0f / kRays * static_cast<float>(i) - 90);
    // Half the opening of a ray: 14 rays lie 25.7 degrees apart and each covers 54% of its share,
    // about 13.9 degrees, leaving gaps slightly narrower than the rays.
    float half = Rad(360.0f / kRays * 0.27f);
    Polygon ray({c, c + Vec2(std::cos(a - half), std::sin(a - half)) * reach,
                 c + Vec2(std::cos(a + half), std::sin(a + half)) * reach});
    p.Fill(ray, light);
  }
  p.FillSoft(Circle(c, reach * 0.22f), WithAlpha(kWhite, 0.5f), reach * 0.14f);
}

void ShineSprite(Painter& p) {
  Frame f = motif::SquareFrame(p);
  Vec2 c = f.P(0.5f, 0.5f);
  p.FillSoft(Circle(c, f.L(0.22f)), WithAlpha(kGoldLight, 0.5f), f.L(0.2f));
  motif::Sparkle(p, c, f.L(0.48f), kGoldLight);
  Polygon small(motif::StarPoints(c, f.L(0.3f), f.L(0.05f), 4, Rad(45)));
  p.Fill(small, WithAlpha(kWhite, 0.8f));
}

void Toggle(Painter& p, bool on) {
  // The height is held to 0.6 of the width, and y0 centres the result. A 100 by 100 box gives a 60
  // px switch starting at y = 20, with a track 58 px high.
  float h = std::min(p.h(), p.w() * 0.6f);
  float y0 = (p.h() - h) / 2;
  Box track{1, y0 + 1, p.w() - 1, y0 + h - 1};
  float th = track.y1 - track.y0;
  float ow = motif::OutlineFor(th * 2);
  Rgba base = on ? kGreen : kGrey;
  RoundRect groove(track.x0, track.y0, track.x1 - track.x0, th, th / 2);
  p.FillOutlined(groove,
                 Paint::Vertical(track.y0, Darker(base, 0.12f), track.y1, Lighter(base, 0.1f)),
                 Darker(base, 0.36f), ow);
  float r = th / 2 - std::max(2.0f, th * 0.08f);
  // The knob's centre sits half a track height from the chosen end, concentric with the round end
  // of the track. With the track from x = 1 to 99 that is 70 when on and 30 when off.
  Vec2 knob{on ? track.x1 - th / 2 : track.x0 + th / 2, track.y0 + th / 2};
  Circle disc(knob, r);
  p.DropShadow(disc, std::max(1.0f, r * 0.1f), std::max(1.0f, r * 0.12f), kShadow);
  p.FillOutlined(disc, Paint::Vertical(knob.y - r, kWhite, knob.y + r, kCream),
                 Darker(kCream, 0.3f), ow);
  if (on && th >= 16) {
    // A tick on the free side reads as "on" without words.
    float s = th * 0.32f;
    Vec2 c{track.x0 + th * 0.6f, knob.y};
    p.Fill(Stroke({c + Vec2(-s * 0.5f, 0), c + Vec2(-s * 0.1f, s * 0.4f),
                   c + Vec2(s * 0.6f, -s * 0.45f)},
                  std::max(2.0f, th * 0.1f)),
           WithAlpha(kWhite, 0.9f));
  } else if (!on && th >= 16) {
    // The off state mirrors the tick with a ring on the right, so the two states differ in shape
    // as well as colour.
    Vec2 c{track.x1 - th * 0.6f, knob.y};
    p.Fill(Shell(Circle(c, th * 0.16f), std::max(2.0f, th * 0.08f)), WithAlpha(kWhite, 0.85f));
  }
}

void Dropdown(Painter& p) {
  float ow = motif::OutlineFor(Shorter(p));
  float notch = std::clamp(p.h() * 0.06f, 6.0f, 16.0f);
  float radius = std::min(kPanelRadius * 0.8f, Shorter(p) / 3);
  float drop = 3;
  RoundRect card(2, notch, p.w() - 4, p.h() - notch - drop - 2, radius);
  // Measured from the right side. Staying at least a radius plus 1.5 notches away keeps the base
  // of the tip on the straight part of the card's top edge, clear of the rounded corner.
  float nx = p.w() - std::max(radius + notch * 1.5f, p.w() * 0.15f);
  // The base reaches past the outline width into the card, so the union has no gap or seam between
  // the two.
  Polygon tip({{nx - notch, notch + ow + 1}, {nx, 1}, {nx + notch, notch + ow + 1}});
  Union body(card, tip);
  p.DropShadow(body, drop, drop + 1, kShadow);
  p.FillOutlined(body, Paint::Vertical(0, kCreamLight, p.h(), kCream), Darker(kCream, 0.26f), ow);
  // Follows the card alone, not the union, so the light line runs straight beneath the tip.
  p.Fill(Shell(Offset(card, -(ow + 3)), 1.2f), WithAlpha(kWhite, 0.6f));
}

void RouletteWheel(Painter& p) { motif::Wheel(p, motif::SquareFrame(p)); }

void RouletteArrow(Painter& p) {
  float ow = motif::OutlineFor(Shorter(p));
  float hy = p.h();
  Vec2 head{p.w() / 2, hy * 0.3f};
  // A pointer is taller than wide: its head fits the width and the top of the box.
  float r = std::min(p.w() * 0.45f, hy * 0.28f);
  Circle top(head, r);
  // The upper corners lie about 0.98 r from the head's centre, just inside the circle, so the
  // outline passes from disc to point without a step.
  Polygon tip({head + Vec2(-r * 0.92f, r * 0.35f),
               head + Vec2(r * 0.92f, r * 0.35f),
               {p.w() / 2, hy * 0.96f}});
  Union pin(top, tip);
  p.DropShadow(pin, std::max(1.0f, r * 0.06f), std::max(1.0f, r * 0.08f), kShadow);
  p.FillOutlined(pin, Paint::Vertical(0, kRedLight, hy, Darker(kRed, 0.1f)), Darker(kRed, 0.4f),
                 ow);
  Circle jewel(head, r * 0.45f);
  p.FillOutlined(jewel,
                 Paint::Vertical(head.y - r * 0.45f, kGoldLight, head.y + r * 0.45f, kGoldDeep),
                 Darker(kGoldDeep, 0.25f), std::max(1.0f, ow * 0.75f));
  p.Fill(Ellipse(head + Vec2(-r * 0.12f, -r * 0.16f), r * 0.18f, r * 0.1f),
         WithAlpha(kWhite, 0.7f));
}

void Tooltip(Painter& p) {
  float ow = motif::OutlineFor(Shorter(p));
  float tail = std::clamp(p.h() * 0.16f, 5.0f, 18.0f);
  float radius = std::min(14.0f, (p.h() - tail) / 2);
  RoundRect body(1, 1, p.w() - 2, p.h() - tail - 2, radius);
  float cx = p.w() / 2;
  // The base lies 2 px plus the outline width above the bubble's lower edge, so the parts merge.
  // At 100 px high the tail is 16, the bubble ends at y = 83 and the point at 99.
  Polygon point({{cx - tail, p.h() - tail - 2 - ow - 1},
                 {cx + tail, p.h() - tail - 2 - ow - 1},
                 {cx, p.h() - 1}});
  Union bubble(body, point);
  p.DropShadow(bubble, 2, 2, kShadow);
  p.FillOutlined(bubble, Paint::Vertical(0, kCreamLight, p.h(), kCream), Darker(kCream, 0.3f), ow);
}

void Card(Painter& p) {
  Box all = Whole(p);
  float radius = std::min(kPanelRadius * 0.8f, Shorter(p) / 3);
  motif::RaisedPanel(p, all, kCreamLight, radius);
  float shorter = Shorter(p);
  float inset = std::max(6.0f, shorter * 0.06f);
  // The picture window ends at 72% of the height, leaving the strip below it plain: in a 200 px
  // high card it stops at y = 144.
  float bottom = p.h() * 0.72f;
  RoundRect window(inset, inset, p.w() - 2 * inset, bottom - inset,
                   std::max(radius - inset / 2, 3.0f));
  p.Fill(window, Paint::Radial({p.w() / 2, bottom * 0.5f}, std::max(p.w(), bottom) * 0.6f,
                               Lighter(kGoldLight, 0.5f), Mix(kSand, kGoldLight, 0.4f)));
  p.Fill(Shell(window, 1.5f), WithAlpha(Darker(kSand, 0.2f), 0.8f));
}

void Check(Painter& p) {
  Frame f = motif::SquareFrame(p);
  float ow = motif::OutlineFor(f.s);
  Stroke tick({f.P(0.18f, 0.52f), f.P(0.42f, 0.75f), f.P(0.84f, 0.26f)}, f.L(0.18f));
  p.DropShadow(tick, f.L(0.03f), f.L(0.03f), kShadow);
  p.FillOutlined(tick, Paint::Vertical(f.y, kGreenLight, f.y + f.s, kGreen), Darker(kGreen, 0.4f),
                 ow);
}

}  // namespace

// Must run before SpriteBook builds its index, because the index keeps views into the id strings
// stored in this vector. Ids need to be unique: the index keeps the first recipe for an id, so a
// later duplicate would be listed in ids() but not returned by Find.
void AddUiSprites(std::vector<SpriteRecipe>& book) {
  book.push_back({"ui/panel", PanelSprite});
  book.push_back({"ui/panel_dark", PanelDark});
  book.push_back({"ui/title_band", TitleBand});
  book.push_back({"ui/top_bar", TopBar});
  // A recipe can take only a Painter, so a lambda fixes the colour for painters that need one.
  book.push_back({"ui/button_green", [](Painter& p) { Button(p, kGreen); }});
  book.push_back({"ui/button_orange", OrangeButton});
  book.push_back({"ui/button_blue", [](Painter& p) { Button(p, kBlue); }});
  book.push_back({"ui/button_grey", [](Painter& p) { Button(p, kGrey); }});
  book.push_back({"ui/button_red", [](Painter& p) { Button(p, kRed); }});
  book.push_back({"ui/button_round", RoundIconButton});
  book.push_back({"ui/close", CloseButton});
  book.push_back({"ui/bar_bg", BarBg});
  book.push_back({"ui/bar_fill", [](Painter& p) { BarFill(p, kGreen); }});
  book.push_back({"ui/bar_fill_gold", [](Painter& p) { BarFill(p, kGold); }});
  // The dimming overlay is black on purpose: its darkness comes from the Image colour's alpha.
  book.push_back({"ui/overlay", [](Painter& p) { SolidSquare(p, {0, 0, 0, 1}); }});
  book.push_back({"ui/white", [](Painter& p) { SolidSquare(p, kWhite); }});
  book.push_back({"ui/plate", [](Painter& p) { Plate(p, Darker(kTealDeep, 0.3f), 0.9f); }});
  book.push_back({"ui/timer_plate", [](Painter& p) { Plate(p, kInk, 0.8f); }});
  book.push_back({"ui/badge", Badge});
  book.push_back({"ui/ribbon", Ribbon});
  book.push_back({"ui/rays", Rays});
  book.push_back({"ui/shine", ShineSprite});
  book.push_back({"ui/toggle_on", [](Painter& p) { Toggle(p, true); }});
  book.push_back({"ui/toggle_off", [](Painter& p) { Toggle(p, false); }});
  book.push_back({"ui/dropdown", Dropdown});
  book.push_back({"ui/roulette_wheel", RouletteWheel});
  book.push_back({"ui/roulette_arrow", RouletteArrow});
  book.push_back({"ui/tooltip", Tooltip});
  book.push_back({"ui/card", Card});
  book.push_back({"ui/check", Check});
}

}  // namespace art
