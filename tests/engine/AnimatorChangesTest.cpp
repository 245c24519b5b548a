/*
 * Runs a table of actions on two animators in one scene and compares each animator's change count
 * before and after. One animator is driven by a bool, the other by a trigger that a scene tick
 * consumes. The rows run in order and build on the state that earlier rows left.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The parameter change count moves on exactly when a value changes, so a caller that finds it
// standing still knows that setting again what it set last would change nothing.
TEST(AnimatorChangesTest, TheCountMovesWithEveryChangedValueAndOnlyThen) {
  Scene scene;
  auto& show = scene.CreateUIObject("Glow").AddComponent<Animator>();
  show.SetController(AnimatorController::Show("isShow"));
  auto& pulse = scene.CreateUIObject("Pulse").AddComponent<Animator>();
  pulse.SetController(AnimatorController::Pulse("Play"));
  LogCapture quiet;  // the undeclared and mistyped parameters are logged
  struct Case {
    const char* what;
    // A reference, so the act can change the animator although the table is const.
    Animator& animator;
    std::function<void(Animator&)> act;
    bool moves;
  };
  // Keep the order: the repeated bool stands still only because the row before set it, and the
  // trigger must be set before the tick that consumes it. Setting pad to 0 counts because it
  // creates the parameter, and -0.0f counts next even though it equals 0.0f under ==.
  const Case cases[] = {
      {"a bool set", show, [](Animator& a) { a.SetBool("isShow", true); }, true},
      {"the same bool again", show, [](Animator& a) { a.SetBool("isShow", true); }, false},
      {"the bool back", show, [](Animator& a) { a.SetBool("isShow", false); }, true},
      {"a frame with nothing consumed", show, [&](Animator&) { scene.Tick(1.0 / 60); }, false},
      {"a value of another type", show, [](Animator& a) { a.SetFloat("isShow", 1); }, false},
      {"an undeclared parameter", show, [](Animator& a) { a.SetFloat("pad", 0); }, true},
      {"zero's sign", show, [](Animator& a) { a.SetFloat("pad", -0.0f); }, true},
      {"the controller set again", show,
       [](Animator& a) { a.SetController(AnimatorController::Show("isShow")); }, true},
      {"a trigger set", pulse, [](Animator& a) { a.SetTrigger("Play"); }, true},
      {"the trigger consumed", pulse, [&](Animator&) { scene.Tick(1.0 / 60); }, true},
      {"a frame after it", pulse, [&](Animator&) { scene.Tick(1.0 / 60); }, false},
      {"a trigger reset that was not set", pulse, [](Animator& a) { a.ResetTrigger("Play"); },
       false},
  };
  for (const Case& c : cases) {
    uint64_t before = c.animator.parameterChanges();
    c.act(c.animator);
    // Only whether the count moved matters, so a row passes whatever the size of the step.
    EXPECT_EQ(c.animator.parameterChanges() != before, c.moves) << c.what;
  }
}

}  // namespace
