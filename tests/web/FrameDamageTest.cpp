/*
 * Compares lists of drawing operations from two frames and checks which canvas rectangles must be
 * repainted. The tests build small synthetic operations, pass a before and an after list to one
 * comparer, and turn its rectangles into a pixel map to judge coverage and area. That way they fix
 * what must be repainted and how much extra is tolerated, without depending on how the rectangles
 * are split.
 */
#include <vector>

#include <gtest/gtest.h>

#include "web/FrameDamage.h"

namespace {

using web::CanvasOp;
using web::FrameDamage;
using web::PixelRect;

constexpr int kWidth = 320, kHeight = 640;

// An op told apart from others by its image id, painting within `bounds`.
CanvasOp Op(int image, PixelRect bounds) {
  CanvasOp op;
  op.kind = CanvasOp::Kind::Image;
  op.image = image;
  // Scales by the width and height of the bounds and moves to their top-left corner, so the
  // transform and the bounds describe the same place.
  op.transform = {static_cast<float>(bounds.x1 - bounds.x0),
                  0,
                  0,
                  static_cast<float>(bounds.y1 - bounds.y0),
                  static_cast<float>(bounds.x0),
                  static_cast<float>(bounds.y0)};
  op.clip = {0, 0, kWidth, kHeight};
  op.bounds = bounds;
  // The hash mixes the id and the top-left corner but not the size, so two operations that differ
  // only in size share a hash.
  op.hash = static_cast<uint64_t>(image) * 2654435761u + bounds.x0 * 31u + bounds.y0;
  return op;
}

// Which pixels the rectangles cover.
std::vector<bool> Cover(const std::vector<PixelRect>& rects) {
  // One flag for each pixel means overlapping rectangles are counted once. Rectangles are
  // half-open and are cut to the canvas here.
  std::vector<bool> covered(kWidth * kHeight, false);
  for (const PixelRect& r : rects)
    for (int y = std::max(0, r.y0); y < std::min(kHeight, r.y1); ++y)
      for (int x = std::max(0, r.x0); x < std::min(kWidth, r.x1); ++x)
        covered[y * kWidth + x] = true;
  return covered;
}

int64_t Area(const std::vector<PixelRect>& rects) {
  auto c = Cover(rects);
  return std::count(c.begin(), c.end(), true);
}

// Unlike Cover, this does not clip, so the rectangle asked about must lie within the canvas. An
// empty one counts as covered.
bool Covers(const std::vector<PixelRect>& damage, PixelRect r) {
  auto c = Cover(damage);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x)
      if (!c[y * kWidth + x]) return false;
  return true;
}

const std::vector<CanvasOp> kScene = {
    Op(1, {0, 0, kWidth, kHeight}), Op(2, {0, 0, 320, 200}),     Op(3, {0, 200, 320, 400}),
    Op(4, {40, 50, 80, 120}),       Op(5, {200, 260, 240, 330}), Op(6, {100, 500, 160, 560}),
};

TEST(FrameDamageTest, AnUnchangedFrameHasNoDamage) {
  FrameDamage damage;
  EXPECT_TRUE(damage.Compare(kScene, kScene, kWidth, kHeight).empty());
  EXPECT_TRUE(damage.Compare({}, {}, kWidth, kHeight).empty());
}

// Each change damages where the ops it touches were and are, and little else.
TEST(FrameDamageTest, DamageCoversWhatChangedOnly) {
  struct Case {
    const char* name;
    std::vector<CanvasOp> after;
    std::vector<PixelRect> changed;
  };
  std::vector<CanvasOp> moved = kScene, inserted = kScene, removed = kScene, swapped = kScene;
  // An operation's index is its id less one, so index 4 is id 5. It must damage both the old place
  // and the new one.
  moved[4] = Op(5, {210, 300, 250, 370});
  inserted.insert(inserted.begin() + 3, Op(9, {150, 100, 190, 140}));
  removed.erase(removed.begin() + 5);
  std::swap(swapped[1], swapped[2]);  // overlapping neighbours change order
  std::vector<CanvasOp> twoApart = kScene;
  twoApart[3] = Op(4, {44, 50, 84, 120});
  twoApart[5] = Op(6, {104, 500, 164, 560});
  const Case cases[] = {
      {"moved", moved, {{200, 260, 240, 330}, {210, 300, 250, 370}}},
      {"inserted", inserted, {{150, 100, 190, 140}}},
      {"removed", removed, {{100, 500, 160, 560}}},
      {"two apart", twoApart, {{40, 50, 84, 120}, {100, 500, 164, 560}}},
  };
  FrameDamage damage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& rects = damage.Compare(kScene, c.after, kWidth, kHeight);
    ASSERT_FALSE(rects.empty());
    int64_t changed = 0;
    for (const PixelRect& r : c.changed) {
      EXPECT_TRUE(Covers(rects, r));
      changed += r.area();
    }
    // Whole tiles around the changes, not the ops left alone between them.
    int64_t slack =
        4 * FrameDamage::kTile * FrameDamage::kTile * static_cast<int64_t>(c.changed.size());
    EXPECT_LE(Area(rects), changed * 2 + slack);
  }
  // A swap of overlapping ops changes their whole overlap.
  EXPECT_TRUE(Covers(damage.Compare(kScene, swapped, kWidth, kHeight), {0, 0, 320, 200}));
}

TEST(FrameDamageTest, EqualHashesOfUnequalOpsStillDamage) {
  std::vector<CanvasOp> after = kScene;
  // Index 4 keeps its hash while its alpha changes, so a comparison by hash alone would miss it
  // and leave stale pixels.
  after[4].alpha = 0.5f;  // the hash left as it was
  FrameDamage damage;
  EXPECT_TRUE(Covers(damage.Compare(kScene, after, kWidth, kHeight), kScene[4].bounds));
}

TEST(FrameDamageTest, ScatteredChangesBecomeFewRectangles) {
  std::vector<CanvasOp> before, after;
  for (int i = 0; i < 60; ++i) {
    // Spreads sixty 6 x 6 squares over the canvas. The largest corner, (299, 619), still ends
    // inside it at (305, 625), as Covers requires.
    PixelRect r{(i * 53) % 300, (i * 97) % 620, (i * 53) % 300 + 6, (i * 97) % 620 + 6};
    before.push_back(Op(100 + i, r));
    after.push_back(Op(200 + i, r));
  }
  FrameDamage damage;
  const auto& rects = damage.Compare(before, after, kWidth, kHeight);
  // Keeping to the limit may join distant squares and repaint extra pixels, but no changed square
  // may be dropped.
  EXPECT_LE(rects.size(), FrameDamage::kMaxRects);
  for (const CanvasOp& op : after) EXPECT_TRUE(Covers(rects, op.bounds));
}

TEST(FrameDamageTest, MostOfTheCanvasOrListsTooLongDamageTheWhole) {
  const std::vector<PixelRect> whole = {{0, 0, kWidth, kHeight}};
  FrameDamage damage;
  std::vector<CanvasOp> after = kScene;
  // The new operation covers 500 of 640 rows, about 78 percent of the canvas, so one full repaint
  // is expected instead of separate pieces.
  after[2] = Op(7, {0, 0, kWidth, 500});
  EXPECT_EQ(damage.Compare(kScene, after, kWidth, kHeight), whole);

  std::vector<CanvasOp> many, others;
  // All these operations paint the same single pixel, so it is the length of the lists, not the
  // damaged area, that forces the full repaint.
  for (int i = 0; i < 1500; ++i) {
    many.push_back(Op(1000 + i, {0, 0, 1, 1}));
    others.push_back(Op(5000 + i, {0, 0, 1, 1}));
  }
  EXPECT_EQ(damage.Compare(many, others, kWidth, kHeight), whole);
  EXPECT_EQ(damage.Whole(kWidth, kHeight), whole);
  // A canvas without width has nothing to repaint, so the list is empty rather than holding an
  // empty rectangle.
  EXPECT_TRUE(damage.Whole(0, kHeight).empty());
}

}  // namespace
