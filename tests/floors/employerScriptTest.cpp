/*
 * Drives an employee's figure and a bubble's figure in bare scenes, ticked by hand at 60 frames a
 * second. The script is attached beside its figure and given its fields before the first tick.
 * What it did is then read from the figure's current clip or the object's position.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Transform.h"
#include "floors/bubleScript.h"
#include "floors/employerScript.h"

namespace {

// Counts the greetings an employee starts over `frames` frames; `during` runs at frame `at`.
int Greetings(engine::Scene& scene, const engine::SkeletonAnimation& figure, int frames,
              int at = -1, const std::function<void()>& during = {}) {
  // Counts changes into the greeting clip, so a clip already playing at the start, or one that
  // simply goes on, adds nothing.
  int greetings = 0;
  bool greeting = figure.currentAnimation() == "4_employee_greet";
  for (int i = 0; i < frames; ++i) {
    // Runs before the tick, so that frame already sees the change; the default of -1 matches no
    // frame.
    if (i == at && during) during();
    scene.Tick(1.0 / 60);
    bool now = figure.currentAnimation() == "4_employee_greet";
    if (now && !greeting) ++greetings;
    greeting = now;
  }
  return greetings;
}

TEST(employerScriptTest, TwoVisitorsSentWithinASecondMakeOneGreeting) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("Employee");
  auto& figure = o.AddComponent<engine::SkeletonAnimation>();
  auto& staff = o.AddComponent<employerScript>();
  staff.employee = &figure;
  staff.stage = 3;
  scene.Tick(1.0 / 60);
  EXPECT_EQ(figure.currentAnimation(), "4_employee_stay");
  staff.state = StateAnim::GREET;
  // A second visitor sent half a second into the greeting: its greeting is lost.
  EXPECT_EQ(Greetings(scene, figure, 90, 30,
                      [&] {
                        EXPECT_FLOAT_EQ(figure.timeScale(), -2);
                        staff.state = StateAnim::GREET;
                      }),
            1);
  EXPECT_EQ(figure.currentAnimation(), "4_employee_stay");
  // The figure is back in its idle clip, so this request shows as a new change and counts.
  staff.state = StateAnim::GREET;
  EXPECT_EQ(Greetings(scene, figure, 90), 1);
}

TEST(bubleScriptTest, ABubbleMovesOnlyOnceItsClipHasPlayed) {
  engine::Scene scene(3);
  engine::GameObject& o = scene.CreateObject("Bubble");
  auto& figure = o.AddComponent<engine::SkeletonAnimation>();
  auto& bubble = o.AddComponent<bubleScript>();
  bubble.buble = &figure;
  bubble.stage = 2;
  bubble.xMin = -0.3f;
  bubble.xMax = 0.3f;
  bubble.yMin = 0.1f;
  bubble.yMax = 0.2f;
  // Outside the target box, so a move can't be missed.
  o.transform().SetLocalPosition({5, 5, 0});
  scene.Tick(1.0 / 60);
  EXPECT_EQ(figure.currentAnimation(), "bubble_green");
  float clip = figure.duration();
  // Stops just short of the end: a clip of 1 s gets about 57 ticks here plus the one above.
  for (int i = 0; i * (1.0f / 60) < clip - 0.05f; ++i) scene.Tick(1.0 / 60);
  EXPECT_EQ(o.transform().localPosition(), (engine::Vector3{5, 5, 0}));  // still playing
  for (int i = 0; i < 60; ++i) scene.Tick(1.0 / 60);
  engine::Vector3 p = o.transform().localPosition();
  EXPECT_GE(p.x, -0.3f);
  EXPECT_LE(p.x, 0.3f);
  EXPECT_GE(p.y, 0.1f);
  EXPECT_LE(p.y, 0.2f);
}

}  // namespace
