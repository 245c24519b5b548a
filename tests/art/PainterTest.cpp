#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "art/Painter.h"
#include "art/Palette.h"

namespace {

using art::Circle;
using art::Hex;
using art::Paint;
using art::Painter;
using art::RoundRect;

struct Argb {
  int a, r, g, b;
};

Argb At(const art::Pixels& px, int x, int y) {
  uint32_t c =
      px.argb[static_cast<size_t>(y) * static_cast<size_t>(px.width) + static_cast<size_t>(x)];
  return {static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 0xff),
          static_cast<int>((c >> 8) & 0xff), static_cast<int>(c & 0xff)};
}

double AlphaSum(const art::Pixels& px) {
  double sum = 0;
  for (uint32_t c : px.argb) sum += static_cast<double>(c >> 24) / 255.0;
  return sum;
}

// Anti-aliasing stays within one pixel of the edge, the inside is solid, and the edge pixels
// carry the shape's exact share of coverage (so area comes out right).
TEST(Painter, EdgesAreAntiAliasedWithinTheirPixel) {
  Painter p(60, 40);
  p.Fill(RoundRect(10.0f, 10.0f, 40.0f, 20.0f, 6.0f), Hex(0x336699));
  art::Pixels px = p.Finish();
  int partial = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      Argb c = At(px, x, y);
      bool outside = x < 10 || x >= 50 || y < 10 || y >= 30;
      if (outside) {
        EXPECT_EQ(c.a, 0) << x << "," << y;
      }
      if (c.a > 0 && c.a < 255) ++partial;
      if (c.a > 0) {  // straight alpha: an edge pixel keeps the fill's colour, only fainter
        EXPECT_NEAR(c.r, 0x33, 1);
        EXPECT_NEAR(c.b, 0x99, 1);
      }
    }
  EXPECT_EQ(At(px, 30, 20).a, 255);
  EXPECT_EQ(At(px, 10, 20).a, 255);  // a straight edge on a pixel boundary is crisp
  EXPECT_GT(partial, 8);             // the corners are not
  const double area = 40.0 * 20.0 - (4 - std::numbers::pi) * 36.0;
  EXPECT_NEAR(AlphaSum(px), area, area * 0.01);

  Painter q(40, 40);
  q.Fill(Circle({20, 20}, 12.3f), art::palette::kTeal);
  EXPECT_NEAR(AlphaSum(q.Finish()), std::numbers::pi * 12.3 * 12.3, 3.0);
}

TEST(Painter, OutlineIsABandOfItsWidthInTheOutlineColour) {
  const art::Rgba fill = art::palette::kGreen;
  const art::Rgba line = art::Darker(fill);
  Painter p(50, 50);
  p.FillOutlined(Circle({25, 25}, 20), fill, line, 2);
  art::Pixels px = p.Finish();
  auto rgb = [](art::Rgba c) {
    return Argb{255, static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
  };
  Argb band = At(px, 25, 6);    // 1 px inside the edge at the top: outline
  Argb inside = At(px, 25, 9);  // 3.5 px inside: fill
  Argb centre = At(px, 25, 25);
  EXPECT_NEAR(band.g, rgb(line).g, 2);
  EXPECT_NEAR(inside.g, rgb(fill).g, 2);
  EXPECT_NEAR(centre.r, rgb(fill).r, 1);
  EXPECT_EQ(band.a, 255);
  EXPECT_EQ(At(px, 25, 4).a, 0);  // and nothing outside the edge
}

TEST(Painter, DarkerShadesAreDarkerAndNeverBlack) {
  using namespace art::palette;
  for (art::Rgba c : {kCream, kSand, kTeal, kWater, kWood, kGold, kGreen, kOrange, kBlue, kRed,
                      kGrey, kPink, kPurple, kInk, kWhite, art::Rgba{0, 0, 0, 1}}) {
    art::Rgba d = art::Darker(c);
    EXPECT_LT(art::Luma(d), art::Luma(c) + 0.02f);
    if (art::Luma(c) > 0.05f) {
      EXPECT_LT(art::Luma(d), art::Luma(c));
    }
    EXPECT_GT(d.r + d.g + d.b, 0.0f) << "no pure black";
  }
}

// Straight-alpha "over": half-transparent red over opaque blue gives an even mix, opaque; over
// nothing it stays pure red at half alpha (not darkened toward black).
TEST(Painter, HalfTransparentShapeComposesOverAnOpaqueOne) {
  Painter p(20, 10);
  p.Fill(RoundRect(0, 0, 20, 10, 0), art::Rgba{0, 0, 1, 1});
  p.Fill(RoundRect(0, 0, 10, 10, 0), art::Rgba{1, 0, 0, 0.5f});
  p.Fill(RoundRect(10, 0, 10, 10, 0), art::Rgba{0, 0, 1, 0});  // fully transparent: no change
  art::Pixels over = p.Finish();
  Argb mixed = At(over, 5, 5);
  EXPECT_EQ(mixed.a, 255);
  EXPECT_NEAR(mixed.r, 128, 1);
  EXPECT_NEAR(mixed.b, 128, 1);
  EXPECT_EQ(mixed.g, 0);
  Argb blue = At(over, 15, 5);
  EXPECT_EQ(blue.b, 255);
  EXPECT_EQ(blue.r, 0);

  Painter q(10, 10);
  q.Fill(RoundRect(0, 0, 10, 10, 0), art::Rgba{1, 0, 0, 0.5f});
  q.Fill(RoundRect(0, 0, 10, 10, 0), art::Rgba{1, 0, 0, 0.5f});
  Argb twice = At(q.Finish(), 5, 5);
  EXPECT_NEAR(twice.a, 191, 1);  // 1 - 0.5 × 0.5
  EXPECT_EQ(twice.r, 255);
}

TEST(Painter, GradientsReachTheirEndsAndFadeWithoutDarkening) {
  Painter p(101, 4);
  p.Fill(RoundRect(0, 0, 101, 4, 0),
         Paint::Linear({0.5f, 0}, art::Rgba{1, 0, 0, 1}, {100.5f, 0}, art::Rgba{0, 0, 1, 1}));
  art::Pixels px = p.Finish();
  EXPECT_EQ(At(px, 0, 1).r, 255);
  EXPECT_EQ(At(px, 100, 1).b, 255);
  EXPECT_NEAR(At(px, 50, 1).r, 128, 1);
  EXPECT_NEAR(At(px, 50, 1).b, 128, 1);

  Painter q(101, 4);
  q.Fill(RoundRect(0, 0, 101, 4, 0),
         Paint::Linear({0.5f, 0}, art::Rgba{1, 1, 1, 1}, {100.5f, 0}, art::Rgba{0, 0, 0, 0}));
  Argb half = At(q.Finish(), 50, 1);
  EXPECT_NEAR(half.a, 128, 1);
  EXPECT_GE(half.r, 254);  // a fade to "transparent black" stays white on the way

  Painter r(41, 41);
  r.Fill(RoundRect(0, 0, 41, 41, 0),
         Paint::Radial({20.5f, 20.5f}, 20, art::Rgba{1, 1, 1, 1}, art::Rgba{0, 0, 0, 1}));
  art::Pixels radial = r.Finish();
  EXPECT_EQ(At(radial, 20, 20).r, 255);
  EXPECT_EQ(At(radial, 0, 20).r, 0);
  EXPECT_NEAR(At(radial, 30, 20).r, 128, 2);
}

TEST(Painter, ClipsLimitFillsAndNest) {
  Painter p(20, 20);
  RoundRect left(0, 0, 10, 20, 0), top(0, 0, 20, 10, 0);
  {
    Painter::ClipScope a(p, left);
    Painter::ClipScope b(p, top);
    p.Fill(RoundRect(0, 0, 20, 20, 0), art::palette::kRed);
  }
  p.Fill(Circle({15, 15}, 2), art::palette::kBlue);  // the clips end with their scopes
  art::Pixels px = p.Finish();
  EXPECT_EQ(At(px, 5, 5).a, 255);
  EXPECT_EQ(At(px, 15, 5).a, 0);
  EXPECT_EQ(At(px, 5, 15).a, 0);
  EXPECT_EQ(At(px, 15, 15).a, 255);
}

TEST(Painter, SoftEdgesFadeOutwardAndDegenerateShapesPaintNothing) {
  Painter p(60, 20);
  p.FillSoft(RoundRect(20, 0, 20, 20, 0), art::palette::kInk, 6);
  art::Pixels px = p.Finish();
  int last = 256;
  for (int x = 30; x < 60; ++x) {
    int a = At(px, x, 10).a;
    EXPECT_LE(a, last);
    last = a;
  }
  EXPECT_EQ(At(px, 30, 10).a, 255);
  EXPECT_GT(At(px, 41, 10).a, 0);
  EXPECT_EQ(At(px, 50, 10).a, 0);

  Painter q(10, 10);
  q.Fill(Circle({5, 5}, std::nanf("")), art::palette::kRed);
  q.Fill(RoundRect(1e30f, -1e30f, 1e30f, 1e30f, 3), art::palette::kRed);
  q.FillSoft(Circle({5, 5}, 3), art::palette::kRed, std::nanf(""));
  q.Fill(art::Polygon({}), art::palette::kRed);
  q.Fill(art::Stroke(std::vector<art::Vec2>{}, 3), art::palette::kRed);
  EXPECT_EQ(AlphaSum(q.Finish()), 0.0);
}

}  // namespace

// A big picture is painted a band of rows or a tile at a time; every pixel must come out as
// painting the whole picture at once gives it (bands of one row, bands and tiles that split soft
// edges, gradients and clips, and last ones smaller than the others).
TEST(Painter, BandsPaintTheSamePixelsAsTheWholePicture) {
  auto paint = [](Painter& p) {
    p.Fill(RoundRect(0, 0, p.w(), p.h(), 8),
           Paint::Vertical(0, Hex(0x86CDEE), p.h(), Hex(0xFFE6C8)).WithMiddle(Hex(0xC4EAF4)));
    p.FillSoft(Circle({p.w() * 0.7f, p.h() * 0.3f}, 9), art::WithAlpha(Hex(0xFFF4C2), 0.5f), 6);
    const RoundRect clip(4, 10, p.w() - 8, p.h() - 20, 5);
    Painter::ClipScope scope(p, clip);
    p.FillOutlined(Circle({p.w() * 0.4f, p.h() * 0.6f}, p.h() * 0.3f), Hex(0x5FB3A8), Hex(0x3C7F77),
                   2);
  };
  const int w = 37, h = 61;
  Painter whole(w, h);
  paint(whole);
  art::Pixels expected = whole.Finish();
  for (int rows : {1, 7, 16, 60}) {
    art::Pixels banded{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xdeadbeefu)};
    for (int row = 0; row < h; row += rows) {
      Painter band(w, h, row, rows);
      paint(band);
      band.FinishInto(banded, 0, row);
    }
    EXPECT_EQ(banded.argb, expected.argb) << "bands of " << rows << " rows";
  }
  // Tiles of a big picture, windows of both columns and rows.
  for (int side : {5, 16, 40}) {
    art::Pixels tiled{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xdeadbeefu)};
    for (int row = 0; row < h; row += side)
      for (int column = 0; column < w; column += side) {
        Painter tile(w, h, column, row, side, side);
        paint(tile);
        tile.FinishInto(tiled, column, row);
      }
    EXPECT_EQ(tiled.argb, expected.argb) << "tiles of " << side << " pixels";
  }
}
