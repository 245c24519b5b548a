/*
 * Checks time keeping from the bottom up: splitting one frame into fixed steps, pacing
 * whole-microsecond frames without drift, and a ticking scene whose clock shows components a
 * different view during fixed steps.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Time.h"

using namespace engine;

TEST(TimeTest, AdvanceFrameCapsScalesAndCountsSteps) {
  // Times are in microseconds. With steps of 20000, 16000 carried plus 16000 gives one step and
  // leaves 12000; a 500000 frame is cut to 333300, so 16 steps leave 13300.
  struct Case {
    int64_t acc, frame;
    float scale;
    int64_t game;
    int steps;
    int64_t left;
  } cases[] = {
      {0, 16000, 1, 16000, 0, 16000},
      {16000, 16000, 1, 16000, 1, 12000},
      {0, 500000, 1, 333300, 16, 13300},
      {0, 100000, 0.5f, 50000, 2, 10000},
      {0, 100000, 0, 0, 0, 0},
      {19999, 1, 1, 1, 1, 0},
      {0, -5, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    FrameAdvance a = AdvanceFrame(c.acc, c.frame, c.scale);
    EXPECT_EQ(a.gameDeltaMicros, c.game) << c.acc << " + " << c.frame;
    EXPECT_EQ(a.fixedSteps, c.steps) << c.acc << " + " << c.frame;
    EXPECT_EQ(a.accumulatorMicros, c.left) << c.acc << " + " << c.frame;
  }
}

TEST(TimeTest, PacerAddsUpExactly) {
  FixedFramePacer p(60);
  int64_t first = p.Next();
  EXPECT_TRUE(first == 16667 || first == 16666);
  // Starts at 1 because `first` took a frame. A constant 16667 would end the hour 72000 too long,
  // so lengths must vary.
  for (int i = 1; i < 60 * 3600; ++i) p.Next();
  EXPECT_EQ(p.elapsedMicros(), int64_t{3600} * 1000000);
}

TEST(TimeTest, SceneClocksAndFixedStepView) {
  Scene scene;
  struct Probe : Component {
    float fixedDelta = 0, fixedTime = 0;
    bool inFixed = false;
    // Each step overwrites the last, so the fields outlive the tick with its final step's view.
    void FixedUpdate() override {
      fixedDelta = time().deltaTime;
      fixedTime = time().time;
      inFixed = time().inFixedStep;
    }
  };
  auto& p = scene.CreateObject("p").AddComponent<Probe>();
  scene.Tick(0.05);
  EXPECT_FLOAT_EQ(p.fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(p.fixedTime, 0.04f);  // the second step of the frame
  EXPECT_TRUE(p.inFixed);
  EXPECT_FLOAT_EQ(scene.time().deltaTime, 0.05f);
  EXPECT_FALSE(scene.time().inFixedStep);
  scene.Tick(2.0);  // capped
  EXPECT_EQ(scene.time().timeMicros, 50000 + 333300);
  // The cap holds back game time only.
  EXPECT_EQ(scene.time().realtimeMicros, 2050000);
  EXPECT_EQ(scene.time().frameCount, 2);
}
