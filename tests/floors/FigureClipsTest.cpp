/*
 * Checks which animation clip a visitor or star plays when getting in, getting out and being
 * treated on a given floor, and how long the first two take. The first test compares whole clip
 * names from a table, covering the regular families and the exceptions to them; the second
 * compares the waits with and without a boost.
 */
#include <gtest/gtest.h>

#include "floors/FigureClips.h"

namespace {

// Stage and skin both count from 0, while clip names count skins from 1: skin 4 on stage 2 gives
// "5_visitor_get_in_fast".
struct ClipCase {
  bool star;
  int stage;
  int skin;  // index
  const char* getIn;
  const char* getOut;
  const char* action;
};

TEST(FigureClipsTest, FamiliesFollowTheFloorWithTheirTwoExceptions) {
  const ClipCase cases[] = {
      {false, 0, 0, "1_visitor_get_in", "1_visitor_get_out", "1_visitor_spa_swim"},
      {false, 2, 4, "5_visitor_get_in_fast", "5_visitor_get_out_fast", "5_visitor_spa_green_bath"},
      {false, 11, 19, "20_visitor_get_in_fast", "20_visitor_get_out_fast", "20_visitor_spa_swim"},
      {false, 5, 1, "2_visitor_get_in_fast_2", "2_visitor_get_out_fast_2",
       "2_visitor_spa_sit_mask"},
      // Skin 18 gets out with skin 15's quick clip on the floors of that family.
      {false, 3, 17, "18_visitor_get_in_fast_2", "15_visitor_get_out_fast_2", "18_visitor_spa_sit"},
      {false, 4, 17, "18_visitor_get_in", "18_visitor_get_out", "18_visitor_spa_swim"},
      {false, 9, 2, "3_visitor_get_in_fast_2", "3_visitor_get_out_fast_2", "3_visitor_spa_shower"},
      // Star skin 4 climbs in with its own long name.
      {true, 7, 3, "4_star_get_in_fast_2_fast_2", "4_star_get_out_fast_2", "4_star_spa_yoga"},
      {true, 0, 3, "4_star_get_in", "4_star_get_out", "4_star_spa_swim"},
      // Outside the twelve floors: the walking clip, and no treatment.
      {false, 12, 0, "1_visitor_gait_sad", "1_visitor_gait_sad", ""},
  };
  // The star flag selects the clip set, since the two sets differ in their names and their
  // exceptions.
  for (const ClipCase& c : cases) {
    const FigureClips& clips = c.star ? FigureClips::Star() : FigureClips::Visitor();
    EXPECT_EQ(clips.GetInAnim(c.stage, c.skin), c.getIn);
    EXPECT_EQ(clips.GetOutAnim(c.stage, c.skin), c.getOut);
    EXPECT_EQ(clips.ActionAnim(c.stage, c.skin), c.action);
  }
  EXPECT_EQ(FigureClips::Visitor().IdleAnims.size(), 20u);
  // Index 7 holds the eighth star's clip.
  EXPECT_EQ(FigureClips::Star().walkFromAnims.at(7), "8_star_gait_happy");
}

// The first wait, 0.725, is half of the 1.45 that the plain climb clip takes at normal speed. Wait
// and clip speed must change together, or the figure freezes or is cut off.
TEST(FigureClipsTest, WaitsHalveOnABoostedFloor) {
  EXPECT_FLOAT_EQ(FigureClips::ClimbWait(0, true), 0.725f);
  EXPECT_FLOAT_EQ(FigureClips::ClimbWait(1, false), 0.8f);
  EXPECT_FLOAT_EQ(FigureClips::ClimbWait(7, true), 0.25f);
  EXPECT_FLOAT_EQ(FigureClips::GetOutWait(4, false), 1.5f);
  EXPECT_FLOAT_EQ(FigureClips::GetOutWait(1, true), 0.5f);
  EXPECT_FLOAT_EQ(FigureClips::GetOutWait(9, true), 0.4f);
}

}  // namespace
