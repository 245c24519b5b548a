#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {

class Component;

// The state of one started task: its root coroutine frame, the innermost frame that is waiting,
// and what it waits for.
struct TaskState {
  Task::Handle root;
  std::coroutine_handle<> leaf;
  Component* owner = nullptr;
  TaskScheduler* scheduler = nullptr;
  uint32_t index = 0;
  uint32_t generation = 1;
  bool inUse = false;
  bool running = false;
  bool stopRequested = false;
  WaitKind wait = WaitKind::None;
  int waitFrame = 0;   // the frame in which the wait began; waits never end in that frame
  int64_t wakeAt = 0;  // game or real microseconds
  std::function<bool()> pred;
};

// Runs the tasks and delayed calls of one scene. Waits are kept in registration order, so tasks
// that become ready in the same frame resume in the order in which they began waiting.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs the task synchronously to its first wait. Returns an empty handle when it finished there.
  TaskHandle Start(Component& owner, Task task);
  // Ends the task: at once when it is waiting, as soon as it next waits when it is running.
  void Stop(TaskHandle handle);
  bool IsAlive(TaskHandle handle) const;
  size_t LiveTasks() const { return live_; }

  // Called by the waits.
  void Suspend(TaskState& state, std::coroutine_handle<> leaf, WaitAwaiter& wait);

  // The frame's task steps.
  void RunFrameWaits();      // next frame, game time, real time, until; then delayed calls
  void RunFixedStepWaits();  // after each FixedUpdate pass
  void RunEndOfFrameWaits();

  void Invoke(Component& owner, float seconds, std::function<void()> fn);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner) const;

 private:
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };
  struct DelayedCall {
    const Component* owner;
    int64_t wakeAt;
    int frame;
    std::function<void()> fn;
    bool cancelled = false;
  };

  TaskState* Resolve(Entry e) const;
  void Resume(TaskState& s);
  void Free(TaskState& s);
  bool Ready(const TaskState& s) const;
  void RunList(std::vector<Entry>& list, bool checkReady);

  const Time& time_;
  std::vector<std::unique_ptr<TaskState>> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  std::vector<Entry> frameWaits_, fixedWaits_, endWaits_;
  std::vector<Entry> processing_, keep_;
  std::vector<DelayedCall> calls_;
  bool runningCalls_ = false;
};

}  // namespace engine
