/*
 * Runs the culler over small lists of canvas ops and counts the pixels it leaves to draw. Each
 * test builds ops in paint order, later ones on top, hands them to Run with the damage rects, then
 * checks Shown and the area that DrawnArea adds up from PiecesOf.
 */
#include <vector>

#include <gtest/gtest.h>

#include "web/OcclusionCuller.h"

namespace {

using web::CanvasOp;
using web::OcclusionCuller;
using web::PixelRect;

constexpr int kWidth = 320, kHeight = 640;
const std::vector<PixelRect> kWhole = {{0, 0, kWidth, kHeight}};

// Without a second argument the opaque rect is empty, so the op hides nothing beneath it. The clip
// is the full canvas, so it cuts no op here.
CanvasOp Op(PixelRect bounds, PixelRect opaque = {}) {
  CanvasOp op;
  op.clip = {0, 0, kWidth, kHeight};
  op.bounds = bounds;
  op.opaque = opaque;
  return op;
}

// The pixels of `r` that op `i` is drawn in.
int64_t DrawnArea(const OcclusionCuller& culler, const CanvasOp& op, size_t i,
                  const std::vector<PixelRect>& damage) {
  // Must come first: an empty piece list on a shown op means it is drawn unsplit, limited only by
  // the damage.
  if (!culler.Shown(i)) return 0;
  std::vector<bool> drawn(kWidth * kHeight, false);
  auto pieces = culler.PiecesOf(i);
  std::vector<PixelRect> parts(pieces.begin(), pieces.end());
  if (parts.empty())
    for (const PixelRect& d : damage) parts.push_back(op.bounds.Intersect(d));
  int64_t area = 0;
  for (const PixelRect& p : parts) {
    EXPECT_TRUE(op.bounds.Contains(p));
    for (int y = p.y0; y < p.y1; ++y)
      for (int x = p.x0; x < p.x1; ++x) {
        // Overlapping pieces would paint a pixel twice, which shows on a see-through op. The index
        // needs bounds inside the canvas.
        EXPECT_FALSE(drawn[y * kWidth + x]) << "pieces overlap at " << x << ", " << y;
        drawn[y * kWidth + x] = true;
        ++area;
      }
  }
  return area;
}

TEST(OcclusionCullerTest, WhatOpaqueOpsOnTopHideIsNotDrawn) {
  const PixelRect panel{0, 100, 320, 300};
  struct Case {
    const char* name;
    std::vector<CanvasOp> ops;
    int64_t firstDrawn;  // pixels of the first op still drawn
  };
  const Case cases[] = {
      {"covered whole", {Op({10, 120, 200, 280}), Op(panel, panel)}, 0},
      {"covered in part", {Op({0, 0, 320, 200}), Op(panel, panel)}, 320 * 100},
      {"on top of the panel", {Op(panel, panel), Op({10, 120, 200, 280})}, 320 * 200},
      {"under a see-through op", {Op({10, 120, 200, 280}), Op(panel)}, 190 * 160},
      {"under a small opaque op",
       {Op({10, 120, 60, 170}), Op({0, 110, 62, 172}, {0, 110, 62, 172})},
       50 * 50},
      {"under two panels",
       {Op({0, 0, 320, 640}), Op(panel, panel), Op({0, 300, 320, 640}, {0, 300, 320, 640})},
       320 * 100},
  };
  // One culler serves all cases, so Run must drop the previous results.
  OcclusionCuller culler;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    culler.Run(c.ops, kWhole);
    EXPECT_EQ(DrawnArea(culler, c.ops[0], 0, kWhole), c.firstDrawn);
    // The last op is never hidden.
    EXPECT_TRUE(culler.Shown(c.ops.size() - 1));
  }
}

TEST(OcclusionCullerTest, OnlyTheDamageIsDrawn) {
  const std::vector<PixelRect> damage = {{0, 0, 64, 64}, {128, 320, 192, 384}};
  const std::vector<CanvasOp> ops = {Op({0, 0, 320, 640}), Op({200, 0, 300, 100}),
                                     Op({150, 300, 320, 640}, {150, 350, 320, 640})};
  OcclusionCuller culler;
  culler.Run(ops, damage);
  // The first damage rect stays whole. In the second, the opaque part starts at x 150, y 350,
  // leaving 22 full-height columns plus 42 columns of 30 rows.
  EXPECT_EQ(DrawnArea(culler, ops[0], 0, damage), 64 * 64 + (150 - 128) * 64 + 42 * 30);
  EXPECT_FALSE(culler.Shown(1));  // outside the damage
  EXPECT_EQ(DrawnArea(culler, ops[2], 2, damage), 42 * 64);
}

}  // namespace
