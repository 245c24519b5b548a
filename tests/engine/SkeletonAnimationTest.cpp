/*
 * Drives skeleton animation and particle playback by ticking a Scene by hand and checking the
 * state they report afterwards. Nothing here waits on a real clock: time moves only when a test
 * calls Tick, directly or through RunFor. The animation tests share a small fixture that pairs a
 * scene with one animated object, while the particle test builds its own objects. Most checks
 * follow a sequence on one component, so later expectations depend on the time already run.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/NameTable.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Converts seconds to a whole number of frames, rounding to nearest: 0.3 s gives 18 ticks. Plain
// truncation could lose a frame when the quotient lands just below a whole number.
void RunFor(Scene& scene, double seconds) {
  for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames)
    scene.Tick(kFrame);
}

// Members initialize in declaration order, so the scene must stay first: the object is created
// from it and the component from the object.
struct Figure {
  Scene scene;
  GameObject& object = scene.CreateObject("Figure");
  SkeletonAnimation& skeleton = object.AddComponent<SkeletonAnimation>();
};

SkeletonClip Clip(float duration, bool loops) {
  SkeletonClip clip;
  clip.duration = duration;
  clip.loops = loops;
  return clip;
}

TEST(SkeletonAnimationTest, RepeatCountsAndRestarts) {
  Figure f;
  f.skeleton.SetAnimation("walk", Clip(1, true), -1, 1.5f);  // the clip's own setting: loops
  EXPECT_TRUE(f.skeleton.looping());
  RunFor(f.scene, 10);
  EXPECT_FALSE(f.skeleton.IsComplete());
  EXPECT_NEAR(f.skeleton.elapsed(), 15, 0.01);
  EXPECT_LT(f.skeleton.phase(), 1);

  f.skeleton.SetAnimation("rise", Clip(1.5f, false), 2);  // 1.5 s, twice
  // Two plays last 3 s, so 2 s is a third of the way into the second, and the 1.1 s that follow
  // pass the end.
  RunFor(f.scene, 2);
  EXPECT_FALSE(f.skeleton.IsComplete());
  EXPECT_NEAR(f.skeleton.phase(), 2.0 / 1.5 - 1, 0.02);
  RunFor(f.scene, 1.1);
  EXPECT_TRUE(f.skeleton.IsComplete());
  EXPECT_EQ(f.skeleton.phase(), 1);                       // held on its last pose
  f.skeleton.SetAnimation("rise", Clip(1.5f, false), 1);  // the same clip again starts over
  EXPECT_FALSE(f.skeleton.IsComplete());
  EXPECT_EQ(f.skeleton.elapsed(), 0);
  EXPECT_EQ(f.skeleton.currentAnimation(), "rise");

  f.skeleton.SetAnimation("climb", Clip(2.9f, false), 0);  // 0 loops even a one-shot clip
  RunFor(f.scene, 10);
  EXPECT_FALSE(f.skeleton.IsComplete());
  f.skeleton.ClearAnimation();
  EXPECT_TRUE(f.skeleton.IsComplete());
  EXPECT_EQ(f.skeleton.pose(), NameTable::kNone);

  // A negative time scale runs the pose backwards.
  f.skeleton.SetAnimation("bow", Clip(2, false), 1, -2);
  // At scale -2, 0.25 s covers 0.5 s of a 2 s clip, a quarter of it, so the phase falls from 1 to
  // 0.75. Another second passes the end, which for a backward run is phase 0.
  RunFor(f.scene, 0.25);
  EXPECT_NEAR(f.skeleton.phase(), 0.75, 0.02);
  RunFor(f.scene, 1);
  EXPECT_TRUE(f.skeleton.IsComplete());
  EXPECT_EQ(f.skeleton.phase(), 0);
}

TEST(SkeletonAnimationTest, StandsStillWhileDisabledOrInactive) {
  Figure f;
  f.skeleton.SetAnimation("stay", Clip(2, true));
  RunFor(f.scene, 0.5);
  f.skeleton.SetEnabled(false);
  RunFor(f.scene, 1);
  f.skeleton.SetEnabled(true);
  f.object.SetActive(false);
  RunFor(f.scene, 1);
  EXPECT_NEAR(f.skeleton.elapsed(), 0.5, 0.01);
  f.object.SetActive(true);
  // The 0.5 s already counted stay as they are; only later time is scaled, giving 0.5 + 0.5 * 3 =
  // 2.
  f.skeleton.SetTimeScale(3);
  RunFor(f.scene, 0.5);
  EXPECT_NEAR(f.skeleton.elapsed(), 2, 0.01);
}

// Where a looping clip is, read at any frame and after any number of plays, is what the remainder
// of the clock over the clip's length gives.
TEST(SkeletonAnimationTest, ALoopsPhaseAcrossWrapsIsTheRemainderOfItsClock) {
  struct Case {
    float duration, timeScale;
    double frame;
    // With readEvery above 1 the phase goes unread for several frames, so one read may have to
    // account for several wraps.
    int frames, readEvery;
  };
  // The rows include several plays within a frame (0.1 s at 37.3 is about 6.2 per frame), reversed
  // play, and 0.25 s frames that land exactly on the wrap.
  const Case cases[] = {
      {0.7f, 1, 1.0 / 60, 3000, 1},
      {0.1f, 37.3f, 1.0 / 60, 3000, 1},
      {1.0f / 3, -2.5f, 1.0 / 30, 2000, 7},
      {2.9f, 1, 1.0 / 60, 3000, 500},
      {1, 1, 0.25, 400, 1},
      {1, 1, 0.25, 400, 3},
      {1e-6f, 1e5f, 1.0 / 60, 100, 1},
      {0.45f, 0.8f, 0.3, 500, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("duration " + std::to_string(k.duration) + ", scale " +
                 std::to_string(k.timeScale));
    Figure f;
    f.scene.Tick(kFrame);  // started: from here every frame advances it
    f.skeleton.SetAnimation("swim", Clip(k.duration, true), 0, k.timeScale);
    double clock = 0;
    const double speed = std::fabs(k.timeScale);
    const double d = k.duration;
    for (int i = 1; i <= k.frames; ++i) {
      f.scene.Tick(k.frame);
      // Adds the delta the scene reports rather than k.frame, so any adjustment made by the scene
      // enters both sides of the exact comparisons below.
      clock += static_cast<double>(f.skeleton.time().deltaTime) * speed;
      if (i % k.readEvery != 0) continue;
      auto p = static_cast<float>(std::fmod(clock, d) / d);
      // The subtraction comes after the narrowing to float, and the comparison is exact, so
      // reordering the two could change the last bit.
      float expected = k.timeScale < 0 ? 1 - p : p;
      ASSERT_EQ(f.skeleton.phase(), expected) << "frame " << i;
      ASSERT_EQ(f.skeleton.phase(), expected) << "read again, frame " << i;
      ASSERT_EQ(f.skeleton.elapsed(), static_cast<float>(clock));
    }
  }

  // A new clip read at the clock the old one was read at is placed by its own length.
  Figure f;
  f.scene.Tick(kFrame);
  f.skeleton.SetAnimation("swim", Clip(1, true));
  f.scene.Tick(0.25);
  f.scene.Tick(0.25);
  EXPECT_EQ(f.skeleton.phase(), 0.5f);
  f.skeleton.SetAnimation("dive", Clip(2, true));
  f.scene.Tick(0.25);
  // Both clips are read at 0.5 s, but that is half of the first and a quarter of the second.
  f.scene.Tick(0.25);
  EXPECT_EQ(f.skeleton.elapsed(), 0.5f);
  EXPECT_EQ(f.skeleton.phase(), 0.25f);
}

TEST(SkeletonAnimationTest, AClipNobodyDescribedIsALoggedOneSecondLoopAtRest) {
  Figure f;
  f.skeleton.skin = 5;
  LogCapture log;
  f.skeleton.SetAnimation("dance");
  f.skeleton.SetAnimation("dance");
  // The second request for the same unknown clip adds no further log line.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(f.skeleton.duration(), 1);
  EXPECT_TRUE(f.skeleton.looping());
  EXPECT_EQ(f.skeleton.pose(), NameTable::kNone);
  EXPECT_EQ(f.skeleton.drawnSkin(), 5);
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
  // Reaches 0.6 s, past the 0.5 s duration. Had the second Play restarted the system, it would
  // still be emitting here.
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
  // Outlasts the 1 s lifetime, so even a particle born just before Stop is gone.
  RunFor(scene, 1.1);
  EXPECT_FALSE(shine.isPlaying());

  shine.Play();
  RunFor(scene, 0.5);
  // Unlike a plain Stop, deactivation drops the living particles at once.
  o.SetActive(false);
  EXPECT_FALSE(shine.isPlaying());
  EXPECT_EQ(shine.AliveCount(), 0);

  GameObject& other = scene.CreateObject("Steam");
  // Deactivated before the component is added, so playOnAwake is already set when activation
  // starts the system.
  other.SetActive(false);
  auto& steam = other.AddComponent<ParticleSystem>();
  steam.playOnAwake = true;
  other.SetActive(true);
  EXPECT_TRUE(steam.isPlaying());
  steam.Stop(true);
  EXPECT_FALSE(steam.isPlaying());
}

}  // namespace
