/*
 * Tests the painted people, bubble and tapping hand by measuring pixels instead of comparing
 * stored pictures. Paint builds a figure from kind, skin, clip, phase and floor, and the helpers
 * reduce the result to a bounding box, a count of one colour or a share of changed pixels. The
 * tests then state what must hold for those numbers: where a figure stands, how skins and floors
 * tell apart, how a pose moves with its phase, and what odd input gives. Thresholds leave room for
 * changes in the drawing, so they bound a look without fixing it.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/ArtKit.h"
#include "art/Palette.h"

namespace {

using art::ClipFamily;
using art::Figure;

// The usual upright box, half as wide as it is high, which is the 0.5 that FigureAspect gives for
// a walk.
constexpr int kW = 64, kH = 128;

struct Size {
  int w, h;
};

art::Pixels Paint(Figure::Kind kind, int skin, ClipFamily family, float phase = 0, int floor = 0,
                  int w = kW, int h = kH) {
  return art::PaintFigure(Figure{kind, skin, family, phase, floor}, w, h);
}

// Does no range check: x and y have to lie inside the picture.
int Alpha(const art::Pixels& px, int x, int y) {
  return static_cast<int>(
      px.argb[static_cast<size_t>(y) * static_cast<size_t>(px.width) + static_cast<size_t>(x)] >>
      24);
}

// The box around the clearly opaque pixels (soft shadows and glows left out).
struct Extent {
  // Starts inside out, so the first solid pixel sets all four sides. With no such pixel width()
  // and height() stay negative, and the checks for a minimum size fail as they should.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  // Both ends are included, hence the + 1: a single column has x0 == x1 and width 1.
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};
Extent Solid(const art::Pixels& px) {
  Extent e;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (Alpha(px, x, y) > 200) {
        e.x0 = std::min(e.x0, x);
        e.y0 = std::min(e.y0, y);
        e.x1 = std::max(e.x1, x);
        e.y1 = std::max(e.y1, y);
      }
  return e;
}

// Both pictures must have the same size and at least one pixel, as the loop takes its length from
// a and the result is divided by it.
double DifferentShare(const art::Pixels& a, const art::Pixels& b) {
  size_t differ = 0;
  for (size_t i = 0; i < a.argb.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(static_cast<int>((a.argb[i] >> shift) & 0xff) -
                   static_cast<int>((b.argb[i] >> shift) & 0xff)) > 8) {
        ++differ;
        break;
      }
  return static_cast<double>(differ) / static_cast<double>(a.argb.size());
}

// Pixels within `tolerance` (per channel, 0..255) of a colour.
int CountNear(const art::Pixels& px, art::Rgba colour, int tolerance) {
  // Adding 0.5 before the cast rounds to the nearest step: a channel of 0.5 gives 127.5 + 0.5 =
  // 128.
  int r = static_cast<int>(colour.r * 255 + 0.5f), g = static_cast<int>(colour.g * 255 + 0.5f),
      b = static_cast<int>(colour.b * 255 + 0.5f);
  int n = 0;
  for (uint32_t c : px.argb) {
    // Faint pixels are skipped, so soft edges and glows of a similar hue don't add to the count.
    if ((c >> 24) < 200) continue;
    if (std::abs(static_cast<int>((c >> 16) & 0xff) - r) <= tolerance &&
        std::abs(static_cast<int>((c >> 8) & 0xff) - g) <= tolerance &&
        std::abs(static_cast<int>(c & 0xff) - b) <= tolerance)
      ++n;
  }
  return n;
}

TEST(Figure, StandsOnTheBottomCentreAtMostOfTheBoxHeight) {
  for (Figure::Kind kind : {Figure::Kind::Visitor, Figure::Kind::Star, Figure::Kind::Employee}) {
    for (ClipFamily family : {ClipFamily::Idle, ClipFamily::Stay, ClipFamily::Walk}) {
      Extent e = Solid(Paint(kind, 3, family, 0.3f));
      SCOPED_TRACE(std::string(art::FamilyName(family)));
      // 128 * 94 / 100 is 120, so the lowest solid row must be among the last eight, 120 to 127.
      EXPECT_GE(e.y1, kH * 94 / 100) << "feet on the bottom";
      // Allows about 102.4 to 115.2 rows, which leaves headroom above the figure.
      EXPECT_NEAR(e.height(), kH * 0.85, kH * 0.05);
      EXPECT_NEAR((e.x0 + e.x1) / 2.0, kW / 2.0, kW * 0.12);
      // At least one column on either side must be free of solid pixels; a limb cut off by the box
      // would touch it.
      EXPECT_GT(e.x0, 0);
      EXPECT_LT(e.x1, kW - 1);
    }
  }
}

TEST(Figure, EverySkinLooksDifferent) {
  struct Set {
    Figure::Kind kind;
    int count;
  };
  for (Set set : {Set{Figure::Kind::Visitor, 20}, Set{Figure::Kind::Star, 8},
                  Set{Figure::Kind::Employee, 12}}) {
    std::vector<art::Pixels> looks;
    for (int skin = 0; skin < set.count; ++skin)
      looks.push_back(Paint(set.kind, skin, ClipFamily::Idle, 0, 4));
    // Starting b at a + 1 compares each pair once and never a skin with itself: 20 visitor skins
    // make 190 pairs.
    for (int a = 0; a < set.count; ++a)
      for (int b = a + 1; b < set.count; ++b)
        EXPECT_GT(DifferentShare(looks[a], looks[b]), 0.02)
            << "skins " << a << " and " << b << " of kind " << static_cast<int>(set.kind);
  }
  // Out-of-range skins wrap instead of reading past the tables.
  EXPECT_EQ(Paint(Figure::Kind::Visitor, 21, ClipFamily::Idle).argb,
            Paint(Figure::Kind::Visitor, 1, ClipFamily::Idle).argb);
  // In C++ -1 % 8 is -1, so a bare remainder would not do; a negative skin has to come round to 7,
  // the last of the eight.
  EXPECT_EQ(Paint(Figure::Kind::Star, -1, ClipFamily::Idle).argb,
            Paint(Figure::Kind::Star, 7, ClipFamily::Idle).argb);
}

TEST(Figure, StarsWearGoldAndEmployeesTheirFloorsColour) {
  using art::palette::kGoldDeep;
  int visitorGold = CountNear(Paint(Figure::Kind::Visitor, 3, ClipFamily::Idle), kGoldDeep, 12);
  int starGold = CountNear(Paint(Figure::Kind::Star, 3, ClipFamily::Idle), kGoldDeep, 12);
  EXPECT_GT(starGold, 150);
  // The bar rises with the gold an ordinary visitor already shows: with 20 such pixels the star
  // needs more than 5 * 20 + 50 = 150.
  EXPECT_GT(starGold, 5 * visitorGold + 50);

  for (int floor : {0, 2, 5, 11}) {
    art::Rgba accent = art::palette::FloorAccent(floor);
    int own = CountNear(Paint(Figure::Kind::Employee, 1, ClipFamily::Stay, 0, floor), accent, 14);
    // Paints the same employee for a floor half the cycle away and looks for the first floor's
    // accent: 0 is set against 6, and 11 against 5. This shows that the colour follows the floor
    // and is not part of the skin.
    int other = CountNear(Paint(Figure::Kind::Employee, 1, ClipFamily::Stay, 0, (floor + 6) % 12),
                          accent, 14);
    EXPECT_GT(own, 200) << "floor " << floor;
    EXPECT_GT(own, 4 * other + 50) << "floor " << floor;
  }
}

// In the tubs and the pool only the head and the shoulders show above the water line.
TEST(Figure, InWaterNothingShowsBelowTheWaterLine) {
  // kWaterLine is a share measured from the bottom while rows count from the top, hence the 1 - x.
  const int line = static_cast<int>(kH * (1 - art::kWaterLine));
  for (ClipFamily family : {ClipFamily::Swim, ClipFamily::MudBath}) {
    for (Figure::Kind kind : {Figure::Kind::Visitor, Figure::Kind::Star}) {
      art::Pixels px = Paint(kind, 5, family, 0.4f);
      // A row counts as below only when it is more than kH / 16 = 8 rows past the line. The rows
      // in between go to above, which leaves a margin for the waterline itself.
      int below = 0, above = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          if (Alpha(px, x, y) < 200) continue;
          (y > line + kH / 16 ? below : above) += 1;
        }
      EXPECT_EQ(below, 0);
      EXPECT_GT(above, 600);
      Extent e = Solid(px);
      // The topmost solid row must lie under row 32, whereas a standing figure begins much higher.
      EXPECT_GT(e.y0, kH / 4) << "the body has sunk";
    }
  }
}

TEST(Figure, PosesFollowTheirClipAndPhase) {
  auto visitor = [](ClipFamily f, float phase, int floor = 0, int w = kW, int h = kH) {
    return Paint(Figure::Kind::Visitor, 7, f, phase, floor, w, h);
  };
  // Moving clips change over the phase; a loop's ends meet.
  EXPECT_GT(DifferentShare(visitor(ClipFamily::Walk, 0), visitor(ClipFamily::Walk, 0.25f)), 0.03);
  // Phase 1 has to look like phase 0, or the walk would jump each time it repeats.
  EXPECT_LT(DifferentShare(visitor(ClipFamily::Walk, 0), visitor(ClipFamily::Walk, 1)), 0.005);
  EXPECT_GT(DifferentShare(visitor(ClipFamily::Yoga, 0), visitor(ClipFamily::Yoga, 0.5f)), 0.03);
  EXPECT_GT(DifferentShare(visitor(ClipFamily::Greet, 0), visitor(ClipFamily::Greet, 0.5f)), 0.03);
  // Breathing room for a calm clip: any pixel that changes is enough here.
  EXPECT_GT(DifferentShare(visitor(ClipFamily::Idle, 0), visitor(ClipFamily::Idle, 0.25f)), 0.0);
  // The happy walk bounces higher than the sad one.
  int happyTop = kH, sadTop = kH;
  // Rows count downward, so the minimum of y0 over the four phases is the highest point the head
  // reaches.
  for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
    happyTop = std::min(happyTop, Solid(visitor(ClipFamily::WalkHappy, phase)).y0);
    sadTop = std::min(sadTop, Solid(visitor(ClipFamily::Walk, phase)).y0);
  }
  // The happy walk must reach at least 3 rows higher, as a lead of 2 still fails.
  EXPECT_LT(happyTop, sadTop - 2);
  // Climbs run from standing to the floor's treatment pose, get-outs back again.
  struct Transition {
    ClipFamily climb, settled;
    int floor;
    int w, h;
  };
  // Each row pairs a climb with the pose it joins on that floor. The same GetInFast2 ends in Sit
  // on floor 1 but in Sleep on floor 6, where the box is 128 x 64 because the figure lies down.
  const Transition transitions[] = {{ClipFamily::GetIn, ClipFamily::Swim, 0, kW, kH},
                                    {ClipFamily::GetInFast, ClipFamily::MudBath, 2, kW, kH},
                                    {ClipFamily::GetInFast2, ClipFamily::Sit, 1, kW, kH},
                                    {ClipFamily::GetInFast2, ClipFamily::Sleep, 6, 128, 64},
                                    {ClipFamily::GetOut, ClipFamily::Swim, 4, kW, kH},
                                    {ClipFamily::GetOutFast2, ClipFamily::SitMask, 5, kW, kH}};
  for (const Transition& t : transitions) {
    SCOPED_TRACE(std::string(art::FamilyName(t.climb)) + " on floor " + std::to_string(t.floor));
    // Tells which end of the clip touches the treatment pose: phase 1 when getting in, phase 0
    // when getting out.
    bool in = t.climb == ClipFamily::GetIn || t.climb == ClipFamily::GetInFast ||
              t.climb == ClipFamily::GetInFast2;
    art::Pixels settled = visitor(t.settled, 0, t.floor, t.w, t.h);
    art::Pixels standing = visitor(ClipFamily::Idle, 0, t.floor, t.w, t.h);
    art::Pixels start = visitor(t.climb, 0, t.floor, t.w, t.h);
    art::Pixels end = visitor(t.climb, 1, t.floor, t.w, t.h);
    art::Pixels middle = visitor(t.climb, 0.5f, t.floor, t.w, t.h);
    EXPECT_LT(DifferentShare(in ? end : start, settled), 0.01);
    EXPECT_GT(DifferentShare(in ? start : end, settled), 0.05);
    // Halfway the figure may match neither end, which rules out a clip that merely switches from
    // one pose to the other.
    EXPECT_GT(DifferentShare(middle, settled), 0.01);
    EXPECT_GT(DifferentShare(middle, standing), 0.01);
  }
}

TEST(Figure, LyingFiguresLieAlongTheirBox) {
  // The aspect is width over height and depends on the floor as well as the clip. Both 2 and 0.5
  // are exact in binary, so plain equality works.
  EXPECT_EQ(art::FigureAspect(ClipFamily::Sleep, 6), 2.0f);
  EXPECT_EQ(art::FigureAspect(ClipFamily::GetInFast2, 10), 2.0f);
  EXPECT_EQ(art::FigureAspect(ClipFamily::GetInFast2, 1), 0.5f);
  EXPECT_EQ(art::FigureAspect(ClipFamily::Walk, 0), 0.5f);
  Extent e = Solid(Paint(Figure::Kind::Visitor, 2, ClipFamily::Sleep, 0.2f, 6, 128, 64));
  EXPECT_GT(e.width(), 100);
  EXPECT_LT(e.height(), 56);
  EXPECT_GT(e.width(), 2 * e.height());
}

TEST(Figure, BubbleRisesAndTheHandTapsTheBottomCentre) {
  // Only the phase differs between the two, and the later bubble must start more than 10 rows
  // higher.
  Extent low = Solid(Paint(Figure::Kind::Visitor, 0, ClipFamily::Bubble, 0.1f, 0, 80, 80));
  Extent high = Solid(Paint(Figure::Kind::Visitor, 0, ClipFamily::Bubble, 0.7f, 0, 80, 80));
  EXPECT_LT(high.y0, low.y0 - 10);
  EXPECT_GT(DifferentShare(Paint(Figure::Kind::Visitor, 0, ClipFamily::Bubble, 0.5f, 2, 80, 80),
                           Paint(Figure::Kind::Visitor, 0, ClipFamily::Bubble, 0.5f, 0, 80, 80)),
            0.01)
      << "green in the mud baths";

  art::Pixels pressed = Paint(Figure::Kind::Visitor, 0, ClipFamily::Tap, 0.4f, 0, 80, 80);
  Extent hand = Solid(pressed);
  // 80 * 88 / 100 is 70, so the finger has to reach row 70 or lower in the pressed phase.
  EXPECT_GE(hand.y1, 80 * 88 / 100) << "the fingertip reaches the bottom";
  Extent lifted = Solid(Paint(Figure::Kind::Visitor, 0, ClipFamily::Tap, 0.0f, 0, 80, 80));
  EXPECT_LT(lifted.y1, hand.y1 - 3);
}

TEST(Figure, OddInputsAreSafeAndDeterministic) {
  // Walks the families by their numeric value and stops at Idle; one added after Idle in the enum
  // would not be visited.
  for (int f = 0; f <= static_cast<int>(ClipFamily::Idle); ++f) {
    ClipFamily family = static_cast<ClipFamily>(f);
    for (Figure::Kind kind : {Figure::Kind::Visitor, Figure::Kind::Star, Figure::Kind::Employee}) {
      for (Size size : {Size{0, 0}, Size{1, 1}, Size{3, 200}, Size{200, 3}}) {
        art::Pixels px = art::PaintFigure(Figure{kind, 1, family, 0.5f, 3}, size.w, size.h);
        // Even a 0 x 0 box is a valid request and must give an empty buffer.
        EXPECT_EQ(px.argb.size(), static_cast<size_t>(size.w) * static_cast<size_t>(size.h));
      }
      // Skin, phase and floor are all out of range at once. A NaN phase has no right picture, so
      // the test asks only that two paintings agree.
      Figure odd{kind, 100000, family, std::nanf(""), -7};
      EXPECT_EQ(art::PaintFigure(odd, kW, kH).argb, art::PaintFigure(odd, kW, kH).argb);
      // A phase past the end is held at 1 instead of wrapping: 7.5 must equal 1.0, not 0.5, and
      // this applies to looping clips too.
      Figure late{kind, 2, family, 7.5f, 40};
      Figure last{kind, 2, family, 1.0f, 40};
      EXPECT_EQ(art::PaintFigure(late, kW, kH).argb, art::PaintFigure(last, kW, kH).argb);
    }
  }
}

}  // namespace
