/*
 * Checks how clip names turn into a pose, a duration, a loop flag and a skin, and how a skeleton
 * plays the result. Find is tested as a plain lookup; Play is tested on a skeleton in a small
 * scene that is stepped at 60 frames a second. The tests also tie clip lengths to the waits used
 * in the game, and check that a memo kept between calls never answers for a different name.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/NameTable.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "floors/SkeletonClips.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Adding 0.5 rounds to the nearest frame, because a quotient such as 0.1 / kFrame may land just
// under 6 and would lose a frame when cut. For example, 1.35 seconds gives 81 frames.
void RunFor(engine::Scene& scene, double seconds) {
  for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames)
    scene.Tick(kFrame);
}

// A clip stores its pose as an id in a name table; turning it back into text lets a failed check
// show a readable pose.
std::string PoseOf(const engine::SkeletonClip& clip) {
  return std::string(engine::NameTable::Poses().Name(clip.pose));
}

// The number in front of a name gives the skin counted from 1, so "12_employee_stay" yields 11.
// The rest of the name decides the pose and whether it loops.
TEST(SkeletonClipsTest, PosesTimingsAndSkinsComeFromTheNames) {
  struct Case {
    const char* name;
    const char* pose;
    bool loops;
    int skin;  // -1: the skeleton's own
  };
  const Case cases[] = {
      {"1_visitor_stay_sad", "Stay", true, 0},
      {"12_employee_stay", "Stay", true, 11},
      {"20_visitor_gait_sad", "Walk", true, 19},
      {"3_star_gait_happy", "WalkHappy", true, 2},
      {"satisfied", "WalkHappy", true, -1},
      {"1_visitor_spa_swim", "Swim", true, 0},
      {"2_star_spa_swim", "Swim", true, 1},
      {"1_visitor_spa_sit", "Sit", true, 0},
      {"1_visitor_spa_sit_mask", "SitMask", true, 0},
      {"1_star_spa_green_bath", "MudBath", true, 0},
      {"1_visitor_spa_sleep", "Sleep", true, 0},
      {"1_visitor_spa_yoga", "Yoga", true, 0},
      {"1_visitor_spa_shower", "Shower", true, 0},
      {"1_visitor_get_in", "GetIn", false, 0},
      {"1_visitor_get_in_fast", "GetInFast", false, 0},
      {"1_visitor_get_in_fast_2", "GetInFast2", false, 0},
      {"4_star_get_in_fast_2_fast_2", "GetInFast2", false, 3},
      {"1_visitor_get_out", "GetOut", false, 0},
      {"1_visitor_get_out_fast", "GetOutFast", false, 0},
      // Skin 18's quick get-out is skin 15's clip, and draws skin 15 while it plays.
      {"15_visitor_get_out_fast_2", "GetOutFast2", false, 14},
      {"7_employee_greet", "Greet", false, 6},
      {"bubble_green", "Bubble", false, -1},
      {"hand_tap", "Tap", true, -1},
      {"walk", "Walk", true, -1},
      {"idle", "Idle", true, -1},
      // A number counts as the skin only before a figure's word.
      {"3_dancer_stay", "Stay", true, -1},
      {"0_visitor_stay", "Stay", true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = SkeletonClips::Find(c.name);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(PoseOf(*clip), c.pose);
    EXPECT_EQ(clip->loops, c.loops);
    EXPECT_EQ(clip->skin, c.skin);
    EXPECT_GT(clip->duration, 0);
  }
  // Unknown and empty names give no clip at all, not a default one, so callers have to check the
  // result.
  EXPECT_FALSE(SkeletonClips::Find("dance").has_value());
  EXPECT_FALSE(SkeletonClips::Find("").has_value());
}

// These clips carry a sprite with its own movement values. A figure's clip leaves the sprite name
// empty, which is how the two sorts can be told apart.
TEST(SkeletonClipsTest, BubblesAndTheTapHandMoveAPictureInsteadOfAFigure) {
  auto bubble = SkeletonClips::Find("bubble_blue");
  ASSERT_TRUE(bubble.has_value());
  EXPECT_EQ(bubble->sprite.sprite, "fx/bubble");
  EXPECT_FLOAT_EQ(bubble->duration, 1.5f);
  EXPECT_FLOAT_EQ(bubble->sprite.rise, 0.6f);
  EXPECT_FLOAT_EQ(bubble->sprite.fadeStart, 0.8f);
  auto hand = SkeletonClips::Find("tap");
  ASSERT_TRUE(hand.has_value());
  EXPECT_EQ(hand->sprite.sprite, "icon/hand");
  EXPECT_FLOAT_EQ(hand->sprite.bob, -0.12f);
  EXPECT_TRUE(SkeletonClips::Find("1_visitor_gait_sad")->sprite.sprite.empty());
}

// The time on screen is the clip's length divided by the size of the time scale. A plain climb
// lasts about 2.9 seconds, so it takes 1.45 at scale 2 and 0.725 at scale 4. Changing a duration
// without its wait breaks a row here.
TEST(SkeletonClipsTest, ClimbsAndGetOutsEndWithTheGamesWaits) {
  struct Case {
    const char* clip;
    float timeScale;
    double wait;
    bool endsExactly;  // false: the clip ends early and holds its last pose until the wait ends
  };
  const Case cases[] = {
      {"1_visitor_get_in", 2, 1.45, true},
      {"1_visitor_get_in", 4, 0.725, true},
      {"2_visitor_get_in_fast", 2, 0.5, true},
      {"2_visitor_get_in_fast", 4, 0.25, true},
      {"3_visitor_get_in_fast_2", 2, 0.5, true},
      {"3_visitor_get_in_fast_2", 2, 0.8, false},
      {"4_star_get_in_fast_2_fast_2", 4, 0.25, true},
      {"1_visitor_get_out", 2, 1.5, true},
      {"1_visitor_get_out", 4, 0.75, true},
      {"5_visitor_get_out_fast", 2, 0.8, true},
      {"5_visitor_get_out_fast", 2, 1.0, false},
      {"6_star_get_out_fast_2", 4, 0.4, true},
      {"6_star_get_out_fast_2", 2, 1.0, false},
      {"3_employee_greet", -2, 1.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip << " at " << c.timeScale);
    engine::Scene scene;
    auto& skeleton = scene.CreateObject("Figure").AddComponent<engine::SkeletonAnimation>();
    // The repeat argument of 1 plays the clip once; a looping clip would not come to rest on a
    // last pose.
    SkeletonClips::Play(skeleton, c.clip, 1, c.timeScale);
    // Stopping 0.1 seconds short brackets the end: an exact row must still be running here and be
    // complete six frames later. Rows that end early skip the first check, since they may already
    // be holding their pose.
    RunFor(scene, c.wait - 0.1);
    if (c.endsExactly) {
      EXPECT_FALSE(skeleton.IsComplete());
    }
    RunFor(scene, 0.1);
    EXPECT_TRUE(skeleton.IsComplete());
    // A negative scale runs the clip backwards, so its last pose is at phase 0 instead of 1.
    EXPECT_EQ(skeleton.phase(), c.timeScale < 0 ? 0 : 1);  // held on its last pose
  }
}

TEST(SkeletonClipsTest, PlayHandsTheSkeletonTheClipAndAnUnknownNameIsLoggedOnce) {
  engine::Scene scene;
  auto& skeleton = scene.CreateObject("Visitor").AddComponent<engine::SkeletonAnimation>();
  // The figure's own skin is 17, and the clip's number only overrides what is drawn. Playing skin
  // 15's clip draws 14, and the next clip, numbered 18, draws 17 again.
  skeleton.skin = 17;
  SkeletonClips::Play(skeleton, "15_visitor_get_out_fast_2", 1, 2);
  EXPECT_EQ(skeleton.currentAnimation(), "15_visitor_get_out_fast_2");
  EXPECT_EQ(PoseOf(skeleton.clip()), "GetOutFast2");
  EXPECT_EQ(skeleton.drawnSkin(), 14);
  EXPECT_FALSE(skeleton.looping());
  EXPECT_FLOAT_EQ(skeleton.timeScale(), 2);
  SkeletonClips::Play(skeleton, "18_visitor_gait_happy");
  EXPECT_EQ(skeleton.drawnSkin(), 17);
  EXPECT_TRUE(skeleton.looping());

  engine::LogCapture log;
  // The same unknown name is played twice to show that the second time adds no log line. The
  // skeleton is left with no pose but a duration of 1, not 0.
  SkeletonClips::Play(skeleton, "18_visitor_dance");
  SkeletonClips::Play(skeleton, "18_visitor_dance");
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(skeleton.pose(), engine::NameTable::kNone);
  EXPECT_EQ(skeleton.duration(), 1);
  // An empty name is a request to stop, not a mistake, so the log stays at one line.
  SkeletonClips::Play(skeleton, "");
  EXPECT_TRUE(skeleton.IsComplete()) << "an empty name stops the skeleton";
  EXPECT_EQ(log.lines().size(), 1u);
}

// A figure keeps the table's answer for a name it plays again; a changed name (the same memo,
// another clip, a name the table does not know) must not play the old answer.
TEST(SkeletonClipsTest, AKeptAnswerFollowsTheName) {
  engine::Scene scene;
  auto& skeleton = scene.CreateObject("Visitor").AddComponent<engine::SkeletonAnimation>();
  skeleton.skin = 9;
  SkeletonClips::Memo memo;
  std::string name = "3_visitor_spa_swim";
  // A repeat of -1 loops the clip. The next call passes 1 and must stop looping even though the
  // memo already holds the answer: repeat and scale belong to the call, not to the memo.
  SkeletonClips::Play(skeleton, name, memo, -1, 4);
  EXPECT_EQ(PoseOf(skeleton.clip()), "Swim");
  EXPECT_FLOAT_EQ(skeleton.timeScale(), 4);
  SkeletonClips::Play(skeleton, name, memo, 1, 2);  // kept: same clip, the new repeat and scale
  EXPECT_EQ(PoseOf(skeleton.clip()), "Swim");
  EXPECT_FALSE(skeleton.looping());
  EXPECT_FLOAT_EQ(skeleton.timeScale(), 2);
  EXPECT_EQ(skeleton.drawnSkin(), 2);

  // The same string object is given new contents, so the memo has to compare the text itself, not
  // where it is stored.
  name = "5_visitor_get_in";  // same length class, another clip
  SkeletonClips::Play(skeleton, name, memo, 1, 2);
  EXPECT_EQ(skeleton.currentAnimation(), "5_visitor_get_in");
  EXPECT_EQ(PoseOf(skeleton.clip()), "GetIn");
  EXPECT_EQ(skeleton.drawnSkin(), 4);
  EXPECT_FLOAT_EQ(skeleton.duration(), SkeletonClips::Find(name)->duration);

  engine::LogCapture log;
  // An unknown name must also replace the kept answer. Otherwise the climb would go on playing,
  // and skin 4 would be drawn instead of the figure's own 9.
  name = "5_visitor_dance";
  SkeletonClips::Play(skeleton, name, memo);
  EXPECT_EQ(skeleton.pose(), engine::NameTable::kNone);
  EXPECT_EQ(skeleton.drawnSkin(), 9);
  EXPECT_EQ(log.lines().size(), 1u);
  // Going back to a known name has to work after a failed lookup, so the miss must not stick.
  name = "3_visitor_spa_swim";
  SkeletonClips::Play(skeleton, name, memo);
  EXPECT_EQ(PoseOf(skeleton.clip()), "Swim");
}

}  // namespace
