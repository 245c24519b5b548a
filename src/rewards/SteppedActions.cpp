/*
 * Runs delayed, conditional and repeated callbacks as coroutines on one scene component. The
 * static calls build a task and pass it to Run, which finds the component through Instance and
 * returns the handle that Stop takes. Nothing here ties a task to the objects its callbacks
 * capture, so the callbacks must check those themselves.
 */
#include "rewards/SteppedActions.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

engine::Task Delayed(float delay, SteppedActions::Action action) {
  co_await engine::Seconds(delay);
  if (action) action();
}

// The condition is tested before the first wait, so one that already holds adds no frame.
engine::Task WaitThenAct(SteppedActions::Condition condition, SteppedActions::Action action) {
  while (!condition()) co_await engine::EndOfFrame();
  if (action) action();
}

engine::Task WhileTrue(SteppedActions::Condition condition, SteppedActions::Action action,
                       SteppedActions::Action endAction) {
  while (condition()) {
    if (action) action();
    co_await engine::EndOfFrame();
  }
  if (endAction) endAction();
}

// Keep the handle for Stop, as the loop has no exit of its own.
engine::Task Endless(SteppedActions::Condition condition, SteppedActions::Action action) {
  for (;;) {
    if (condition() && action) action();
    co_await engine::EndOfFrame();
  }
}

engine::Task Drive(std::function<void(float)> action, float from, float to, float delayBefore,
                   float time, bool isInstaSet, const engine::Time* clock) {
  if (isInstaSet) action(from);
  co_await engine::Seconds(delayBefore);
  float timer = 0, fraction = 0;
  for (;;) {
    // Tested before the division below, so a time of zero goes straight to `to`. From 0 to 10 over
    // 1 s with frames of 0.25 s, the action gets 0, 2.5, 5, 7.5 and then exactly 10.
    if (!(timer < time)) {
      action(to);
      co_return;
    }
    action(from + fraction * (to - from));
    timer += clock->deltaTime;
    fraction = timer / time;
    co_await engine::EndOfFrame();
  }
}

}  // namespace

SteppedActions* SteppedActions::Instance() {
  if (!_instance) Init();
  return _instance.Get();
}

void SteppedActions::Init() {
  engine::Scene* scene = engine::Scene::Active();
  SteppedActions* found = scene ? scene->FindObjectOfType<SteppedActions>() : nullptr;
  if (!found) return;
  _instance = found;
  found->Initialize();
}

void SteppedActions::Awake() {
  // Instance may have found and initialised this object before its Awake; the test keeps
  // Initialize from running twice.
  if (!_instance) {
    _instance = this;
    Initialize();
  }
}

void SteppedActions::Stop(engine::TaskHandle handle) {
  if (!handle) return;
  if (SteppedActions* self = _instance.Get()) self->StopTask(handle);
}

engine::TaskHandle SteppedActions::Run(engine::Task task) {
  SteppedActions* self = Instance();
  if (!self) {
    engine::Log::Error(
        "SteppedActions: the scene has no SteppedActions object; the task is dropped");
    return {};
  }
  return self->StartTask(std::move(task));
}

engine::TaskHandle SteppedActions::ExecuteAction(float delay, Action action) {
  return Run(Delayed(delay, std::move(action)));
}

engine::TaskHandle SteppedActions::WaitForConditionAndDoAction(Condition condition, Action action) {
  // An empty condition would throw when the task called it, so no task is started.
  if (!condition) return {};
  return Run(WaitThenAct(std::move(condition), std::move(action)));
}

// The action repeats while the condition holds; the first false ends the loop and runs endAction
// once.
engine::TaskHandle SteppedActions::DoActionUntilConditionIsTrue(Condition condition, Action action,
                                                                Action endAction) {
  if (!condition) return {};
  return Run(WhileTrue(std::move(condition), std::move(action), std::move(endAction)));
}

engine::TaskHandle SteppedActions::OnValueChangeEndless(Condition condition, Action action) {
  if (!condition) return {};
  return Run(Endless(std::move(condition), std::move(action)));
}

engine::TaskHandle SteppedActions::ChangeFloat(std::function<void(float)> action, float from,
                                               float to, float delayBefore, float time,
                                               bool isInstaSet) {
  SteppedActions* self = Instance();
  // Drive calls the action untested and reads the component's clock, so both must exist before the
  // task is made.
  if (!action || !self) return {};
  return Run(Drive(std::move(action), from, to, delayBefore, time, isInstaSet, &self->time()));
}
