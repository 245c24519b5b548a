#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

void RunFor(Scene& scene, double seconds) {
  for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames)
    scene.Tick(kFrame);
}

struct Figure {
  Scene scene;
  GameObject& object = scene.CreateObject("Visitor");
  SkeletonAnimation& skeleton = object.AddComponent<SkeletonAnimation>();
};

TEST(SkeletonAnimationTest, FamiliesComeFromTheNames) {
  struct Case {
    const char* name;
    ClipFamily family;
    bool loops;
  };
  const Case cases[] = {
      {"1_visitor_stay_sad", ClipFamily::Stay, true},
      {"12_employee_stay", ClipFamily::Stay, true},
      {"20_visitor_gait_sad", ClipFamily::Walk, true},
      {"3_star_gait_happy", ClipFamily::WalkHappy, true},
      {"satisfied", ClipFamily::WalkHappy, true},
      {"1_visitor_spa_swim", ClipFamily::Swim, true},
      {"1_visitor_spa_sit", ClipFamily::Sit, true},
      {"1_visitor_spa_sit_mask", ClipFamily::SitMask, true},
      {"1_star_spa_green_bath", ClipFamily::MudBath, true},
      {"1_visitor_spa_sleep", ClipFamily::Sleep, true},
      {"1_visitor_spa_yoga", ClipFamily::Yoga, true},
      {"1_visitor_spa_shower", ClipFamily::Shower, true},
      {"1_visitor_get_in", ClipFamily::GetIn, false},
      {"1_visitor_get_in_fast", ClipFamily::GetInFast, false},
      {"1_visitor_get_in_fast_2", ClipFamily::GetInFast2, false},
      {"4_star_get_in_fast_2_fast_2", ClipFamily::GetInFast2, false},
      {"1_visitor_get_out", ClipFamily::GetOut, false},
      {"1_visitor_get_out_fast", ClipFamily::GetOutFast, false},
      {"15_visitor_get_out_fast_2", ClipFamily::GetOutFast2, false},
      {"7_employee_greet", ClipFamily::Greet, false},
      {"bubble_green", ClipFamily::Bubble, false},
      {"hand_tap", ClipFamily::Tap, true},
      {"idle", ClipFamily::Idle, true},
      {"dance", ClipFamily::Unknown, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkeletonAnimation::ClipInfo info = SkeletonAnimation::InfoFor(c.name);
    EXPECT_EQ(SkeletonAnimation::FamilyName(info.family), SkeletonAnimation::FamilyName(c.family));
    EXPECT_EQ(info.loops, c.loops);
    EXPECT_GT(info.duration, 0);
  }
}

TEST(SkeletonAnimationTest, ClimbsAndGetOutsEndWithTheGamesWaits) {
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
    Figure f;
    f.skeleton.SetAnimation(c.clip, 1, c.timeScale);
    RunFor(f.scene, c.wait - 0.1);
    if (c.endsExactly) {
      EXPECT_FALSE(f.skeleton.IsComplete());
    }
    RunFor(f.scene, 0.1);
    EXPECT_TRUE(f.skeleton.IsComplete());
    EXPECT_EQ(f.skeleton.phase(), c.timeScale < 0 ? 0 : 1);  // held on its last pose
  }
}

TEST(SkeletonAnimationTest, RepeatCountsAndRestarts) {
  Figure f;
  f.skeleton.SetAnimation("1_visitor_gait_sad", -1, 1.5f);  // the clip's own setting: loops
  EXPECT_TRUE(f.skeleton.looping());
  RunFor(f.scene, 10);
  EXPECT_FALSE(f.skeleton.IsComplete());
  EXPECT_NEAR(f.skeleton.elapsed(), 15, 0.01);
  EXPECT_LT(f.skeleton.phase(), 1);

  f.skeleton.SetAnimation("bubble_blue", 2);  // 1.5 s, twice
  RunFor(f.scene, 2);
  EXPECT_FALSE(f.skeleton.IsComplete());
  EXPECT_NEAR(f.skeleton.phase(), 2.0 / 1.5 - 1, 0.02);
  RunFor(f.scene, 1.1);
  EXPECT_TRUE(f.skeleton.IsComplete());
  f.skeleton.SetAnimation("bubble_blue", 1);  // the same clip again starts over
  EXPECT_FALSE(f.skeleton.IsComplete());
  EXPECT_EQ(f.skeleton.elapsed(), 0);
  EXPECT_EQ(f.skeleton.currentAnimation(), "bubble_blue");

  f.skeleton.SetAnimation("1_visitor_get_in", 0);  // 0 loops even a one-shot clip
  RunFor(f.scene, 10);
  EXPECT_FALSE(f.skeleton.IsComplete());
  f.skeleton.ClearAnimation();
  EXPECT_TRUE(f.skeleton.IsComplete());
  EXPECT_EQ(f.skeleton.family(), ClipFamily::Unknown);

  // A negative time scale runs the pose backwards.
  f.skeleton.SetAnimation("3_employee_greet", 1, -2);
  RunFor(f.scene, 0.25);
  EXPECT_NEAR(f.skeleton.phase(), 0.75, 0.02);
}

TEST(SkeletonAnimationTest, StandsStillWhileDisabledOrInactive) {
  Figure f;
  f.skeleton.SetAnimation("1_visitor_stay_sad");
  RunFor(f.scene, 0.5);
  f.skeleton.SetEnabled(false);
  RunFor(f.scene, 1);
  f.skeleton.SetEnabled(true);
  f.object.SetActive(false);
  RunFor(f.scene, 1);
  EXPECT_NEAR(f.skeleton.elapsed(), 0.5, 0.01);
  f.object.SetActive(true);
  f.skeleton.SetTimeScale(3);
  RunFor(f.scene, 0.5);
  EXPECT_NEAR(f.skeleton.elapsed(), 2, 0.01);

  LogCapture log;
  f.skeleton.SetAnimation("3_visitor_dance");
  f.skeleton.SetAnimation("3_visitor_dance");
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(f.skeleton.duration(), 1);
  EXPECT_TRUE(f.skeleton.looping());
}

TEST(ParticleSystemTest, OneShotEmitsThenPlaysOutItsParticles) {
  Scene scene;
  GameObject& o = scene.CreateObject("Shine");
  auto& shine = o.AddComponent<ParticleSystem>();
  shine.duration = 0.5f;
  shine.emissionRate = 10;
  shine.startLifetime = 1;
  EXPECT_FALSE(shine.isPlaying());
  shine.Play();
  RunFor(scene, 0.3);
  EXPECT_TRUE(shine.isEmitting());
  EXPECT_EQ(shine.EmittedCount(), 3);
  shine.Play();  // already emitting: carries on
  RunFor(scene, 0.3);
  EXPECT_FALSE(shine.isEmitting());
  EXPECT_TRUE(shine.isPlaying());
  EXPECT_EQ(shine.EmittedCount(), 5);
  EXPECT_EQ(shine.AliveCount(), 5);
  RunFor(scene, 0.8);
  EXPECT_EQ(shine.AliveCount(), 1);  // the last one, born at 0.5 s, lives until 1.5 s
  RunFor(scene, 0.2);
  EXPECT_FALSE(shine.isPlaying());
  EXPECT_EQ(shine.AliveCount(), 0);

  shine.loop = true;
  shine.Play();
  RunFor(scene, 3);
  EXPECT_TRUE(shine.isEmitting());
  shine.Stop();
  EXPECT_TRUE(shine.isPlaying());  // its particles fly on
  EXPECT_FALSE(shine.isEmitting());
  RunFor(scene, 1.1);
  EXPECT_FALSE(shine.isPlaying());

  shine.Play();
  RunFor(scene, 0.5);
  o.SetActive(false);
  EXPECT_FALSE(shine.isPlaying());
  EXPECT_EQ(shine.AliveCount(), 0);

  GameObject& other = scene.CreateObject("Steam");
  other.SetActive(false);
  auto& steam = other.AddComponent<ParticleSystem>();
  steam.playOnAwake = true;
  other.SetActive(true);
  EXPECT_TRUE(steam.isPlaying());
  steam.Stop(true);
  EXPECT_FALSE(steam.isPlaying());
}

}  // namespace
