#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "rewards/SteppedActions.h"

namespace {

// A scene with its one SteppedActions object, ticked at 10 frames a second.
struct Stepped {
  Stepped() { scene.CreateObject("SteppedActions").AddComponent<SteppedActions>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.TickMicros(100000, 100000);
  }
  engine::Scene scene;
};

TEST(SteppedActionsTest, ConditionsAreTestedInsideTheStartCallAndThenAfterEveryFrame) {
  Stepped s;
  int runs = 0;
  // Already true: the action has run once when the call returns, and the task is over.
  engine::TaskHandle done =
      SteppedActions::WaitForConditionAndDoAction([] { return true; }, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(done);
  s.Frames(3);
  EXPECT_EQ(runs, 1);

  bool ready = false;
  SteppedActions::WaitForConditionAndDoAction([&] { return ready; }, [&] { runs += 10; });
  s.Frames(2);
  EXPECT_EQ(runs, 1);
  ready = true;
  s.Frames(1);
  EXPECT_EQ(runs, 11);
  s.Frames(3);
  EXPECT_EQ(runs, 11);

  // While true, once a frame; false at the start: no action, the end action during the call.
  int each = 0, ends = 0;
  SteppedActions::DoActionUntilConditionIsTrue([] { return false; }, [&] { ++each; },
                                               [&] { ++ends; });
  EXPECT_EQ(each, 0);
  EXPECT_EQ(ends, 1);
  int left = 3;
  SteppedActions::DoActionUntilConditionIsTrue([&] { return left > 0; }, [&] { --left; },
                                               [&] { ++ends; });
  EXPECT_EQ(left, 2);
  s.Frames(5);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(ends, 2);

  // Endless, and stopped by its handle; an empty handle is ignored.
  int ticks = 0;
  engine::TaskHandle endless =
      SteppedActions::OnValueChangeEndless([] { return true; }, [&] { ++ticks; });
  s.Frames(4);
  EXPECT_EQ(ticks, 5);
  SteppedActions::Stop(endless);
  SteppedActions::Stop({});
  s.Frames(4);
  EXPECT_EQ(ticks, 5);
}

TEST(SteppedActionsTest, DelaysAndTimedValues) {
  Stepped s;
  int fired = 0;
  SteppedActions::ExecuteAction(0.25f, [&] { ++fired; });
  s.Frames(2);
  EXPECT_EQ(fired, 0);
  s.Frames(1);
  EXPECT_EQ(fired, 1);

  // No value until the delay has passed; then `from`, steps with the time, and exactly `to`.
  std::vector<float> values;
  SteppedActions::ChangeFloat([&](float v) { values.push_back(v); }, 10, 20, 0.2f, 0.4f, false);
  EXPECT_TRUE(values.empty());
  s.Frames(1);
  EXPECT_TRUE(values.empty());
  s.Frames(8);
  ASSERT_EQ(values.size(), 5u);
  EXPECT_FLOAT_EQ(values[0], 10);
  EXPECT_FLOAT_EQ(values[1], 12.5f);
  EXPECT_FLOAT_EQ(values[2], 15);
  EXPECT_FLOAT_EQ(values[3], 17.5f);
  EXPECT_FLOAT_EQ(values.back(), 20);

  // Set at once as well, and a time of zero passes `to` right after the delay.
  values.clear();
  SteppedActions::ChangeFloat([&](float v) { values.push_back(v); }, 1, 2, 0.1f, 0, true);
  EXPECT_EQ(values, std::vector<float>{1});
  s.Frames(2);
  EXPECT_EQ(values, (std::vector<float>{1, 2}));
}

TEST(SteppedActionsTest, TasksEndWithTheirObject) {
  Stepped s;
  int runs = 0;
  SteppedActions::OnValueChangeEndless([] { return true; }, [&] { ++runs; });
  s.Frames(1);
  int before = runs;
  SteppedActions::Instance()->gameObject().SetActive(false);
  s.Frames(3);
  EXPECT_EQ(runs, before);
}

}  // namespace
