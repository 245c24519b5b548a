#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"

// Timed tasks that any code can start without a scene object of its own: an action after a delay,
// an action once a condition holds, an action every frame while a condition holds, and a value
// driven from one number to another over time. Every task runs on the scene's one SteppedActions
// object and lives as long as it does (deactivating or destroying the object ends them all). A
// condition is first tested inside the start call, so an action whose condition already holds has
// run when the call returns; later tests come after each drawn frame. Each start returns a handle
// for Stop (empty when the task ended inside the call).
class SteppedActions : public engine::Component {
 public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;

  // The scene's SteppedActions, looked up and enabled on first use; null when there is none.
  static SteppedActions* Instance();
  // Finds the scene's object, stores it and enables it.
  static void Init();
  void Initialize() { SetEnabled(true); }
  static void Link() {}

  // Stops that task; an empty or stale handle is ignored.
  static void Stop(engine::TaskHandle handle);

  // Waits `delay` seconds of game time, then runs `action` once.
  static engine::TaskHandle ExecuteAction(float delay, Action action);
  // Runs `action` once, as soon as `condition` holds.
  static engine::TaskHandle WaitForConditionAndDoAction(Condition condition, Action action);
  // While `condition` holds, runs `action` once a frame; ends at the first false test (then runs
  // `endAction`, when given).
  static engine::TaskHandle DoActionUntilConditionIsTrue(Condition condition, Action action,
                                                         Action endAction = {});
  // Forever: once now and after every frame, `action` when `condition` holds.
  static engine::TaskHandle OnValueChangeEndless(Condition condition, Action action);
  // After `delayBefore` seconds, calls `action` with `from`, then once a frame with the value
  // moved linearly with the time passed, and last with exactly `to` once `time` has passed
  // (`to` right after the delay when `time` is 0 or less). With isInstaSet, `from` is also
  // passed at once, before the delay.
  static engine::TaskHandle ChangeFloat(std::function<void(float)> action, float from, float to,
                                        float delayBefore, float time, bool isInstaSet);

  void Awake() override;

 private:
  static engine::TaskHandle Run(engine::Task task);
  static inline engine::Ref<SteppedActions> _instance;
};
