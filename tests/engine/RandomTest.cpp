/*
 * Checks the seeded random generator: equal seeds repeat a sequence, the int range leaves out its
 * upper bound, and the float range stays within both ends.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    // One draw may match by chance, so a single difference in the hundred is enough.
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0.6f, 0.8f), b.Range(0.6f, 0.8f));
}

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndReachesEveryValue) {
  Random r(1);
  std::set<int> seen;
  // Only five values are possible, -2 to 2, so 2000 even draws practically cannot miss one.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4);  // empty range
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random r(3);
  // Both start beyond the opposite end, so the first draw replaces them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = r.Range(0.6f, 0.8f);
    ASSERT_GE(v, 0.6f);
    ASSERT_LE(v, 0.8f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.6001f);
  EXPECT_GT(hi, 0.7999f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  float swapped = r.Range(1.0f, 0.0f);
  EXPECT_GE(swapped, 0.0f);
  EXPECT_LE(swapped, 1.0f);
}
