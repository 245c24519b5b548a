/*
 * Paints two places for a standing visitor, using the scheme of the seat places: the back pieces
 * only when `front` is false, the front pieces in both modes. The mat's front is just two props at
 * its sides, so the middle stays open, while the cabin's front is a lip and a see-through screen
 * across its right half. Positions are shares of the box, so both pictures of a place line up when
 * drawn in the same box.
 */
#include <algorithm>
#include <cmath>

#include "art/FloorDecor.h"
#include "art/FloorPlaces.h"
#include "art/Geometry.h"
#include "art/Palette.h"

// The places a visitor stands in: the yoga mat and the shower cabin.
namespace art::floorkind {

using namespace geo;
using namespace palette;

// The mat is a trapezoid, 0.78w wide at the far edge and 0.94w at the near one, which makes it
// seem to lie flat on the floor. The block and the bottle reach below its near edge at 0.92h, so
// they seem to stand closer to the viewer.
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
    // The crease runs halfway down the mat, where the mat spans 0.075w to 0.935w, so the line
    // stops short of both sides.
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
  // The cap shares the bottle's centre at 0.905w and overlaps its top by 0.01h, so it must be
  // painted after the bottle.
  p.FillOutlined(Rect(w * 0.875f, h * 0.68f, w * 0.935f, h * 0.73f, 1.5f), kInkSoft, kInk, 1.5f);
}

// `tray` is the line where the back wall ends and around which the lip is set, so moving it shifts
// the wall, the drain, the lip and the glass together.
void ShowerCabin(Painter& p, bool front) {
  float w = p.w(), h = p.h();
  float tray = h * 0.9f;
  if (!front) {
    PlaceShadow(p, h * 0.97f, w * 0.42f);
    RoundRect back = Rect(w * 0.12f, h * 0.04f, w * 0.88f, tray, 6);
    p.FillOutlined(back, kCreamLight, Darker(kStone, 0.3f), kOutline);
    {
      // The tiles are clipped to the wall shrunk by the outline's width, so they leave its border
      // and rounded corners intact. The braces end the clip before the fittings are painted.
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
    // The head comes after the pipe so that it covers the pipe's open end at 0.12h.
    Ellipse head({w * 0.5f, h * 0.13f}, w * 0.1f, h * 0.03f);
    p.FillOutlined(head, kGreyLight, Darker(kGrey, 0.3f), kOutline);
    p.FillOutlined(Circle({w * 0.72f, h * 0.42f}, w * 0.035f), kRed, Darker(kRed, 0.35f), 1.5f);
    // The drain spans 0.868h to 0.892h, and the lip painted later starts at 0.88h, so just its
    // upper half shows.
    p.Fill(Ellipse({w / 2, tray - h * 0.02f}, w * 0.05f, h * 0.012f), Darker(kGrey, 0.3f));
  }
  // The front: the tray's lip and the glass screen.
  RoundRect lip = Rect(w * 0.08f, tray - h * 0.02f, w * 0.92f, tray + h * 0.07f, 3);
  p.FillOutlined(lip, Paint::Vertical(tray, kWhite, tray + h * 0.07f, kStone), Darker(kStone, 0.3f),
                 kOutline);
  RoundRect glass = Rect(w * 0.5f, h * 0.06f, w * 0.9f, tray - h * 0.02f, 4);
  // The low opacity keeps a visitor visible behind the screen. The glass is in both pictures, so
  // its tint is laid down twice where one is drawn over the other.
  p.Fill(glass, WithAlpha(Hex(0xCFF1F6), 0.35f));
  p.Fill(Shell(glass, 2), WithAlpha(kGreyLight, 0.9f));
  p.Fill(Stroke({w * 0.6f, h * 0.2f}, {w * 0.7f, h * 0.1f}, 2), WithAlpha(kWhite, 0.7f));
  // Both streaks rise at the same slant, this one twice as long and fainter, so they read as one
  // reflection.
  p.Fill(Stroke({w * 0.6f, h * 0.32f}, {w * 0.8f, h * 0.12f}, 2), WithAlpha(kWhite, 0.5f));
  p.FillOutlined(Rect(w * 0.53f, h * 0.4f, w * 0.555f, h * 0.55f, 1.5f), kGreyLight,
                 Darker(kGrey, 0.3f), 1.2f);
}

}  // namespace art::floorkind
