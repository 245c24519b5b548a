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
  // What a frame's visit of a waiting task reads comes first, in one cache line.
  uint32_t generation = 1;
  uint32_t index = 0;
  bool inUse = false;
  bool running = false;
  bool stopRequested = false;
  bool ownerDying = false;  // the owner is being destroyed: the task ends at its next turn
  WaitKind wait = WaitKind::None;
  int waitFrame = 0;  // the frame in which the wait began; waits never end in that frame
  // Whether a polling wait is bound to inputs that wake it (see engine/Watched.h): such a wait
  // parks when its test fails and is passed over until one of them changes.
  bool parkable = false;
  bool (*poll)(void*) = nullptr;  // a polling wait's test and its awaiter
  void* pollContext = nullptr;
  std::coroutine_handle<> leaf;
  Task::Handle root;
  Component* owner = nullptr;
  TaskScheduler* scheduler = nullptr;
  int64_t wakeAt = 0;  // game or real microseconds
  std::function<bool()> pred;
};

// Runs the tasks and delayed calls of one scene. Tasks that become ready in the same frame resume
// in the order in which they began waiting. Waits for the next frame and for a condition are kept
// in one list in that order and looked at every frame; timed waits sit in a heap by wake time
// (one for game time, one for real time), so a task asleep for seconds costs nothing per frame,
// and those that wake are merged into the list's order by when they began waiting.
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
  // The owner of the task has been asked to be destroyed: the task resumes no more.
  void OwnerDying(TaskHandle handle);
  size_t LiveTasks() const { return live_; }
  // Tasks asleep on a timed wait, and the heap entries kept for them (ended tasks' entries stay
  // until they come up or the heaps are cleaned): for tests and benchmarks.
  size_t TimedWaits() const { return timedWaiting_; }
  size_t TimedEntries() const { return gameHeap_.size() + realHeap_.size(); }

  // An input of the task's parked wait changed: the wait is asked again at its next turn.
  void Unpark(uint32_t index) { parkedAs_[index] = 0; }

  // Called by the waits. The wait for the next frame, which most turns end in, is handled here;
  // the others out of line.
  void Suspend(TaskState& state, std::coroutine_handle<> leaf, WaitKind kind, int64_t micros) {
    if (kind == WaitKind::NextFrame && !state.pred) [[likely]] {
      state.leaf = leaf;
      state.wait = kind;
      state.waitFrame = time_.frameCount;
      frameWaits_.emplace_back(&state, nextSeq_++, state.generation, state.index);
      return;
    }
    SuspendOther(state, leaf, kind, micros);
  }
  void SuspendPolling(TaskState& state, std::coroutine_handle<> leaf, bool (*poll)(void*),
                      void* context, bool parkable);

  // The frame's task steps.
  void RunFrameWaits();      // next frame, game time, real time, until; then delayed calls
  void RunFixedStepWaits();  // after each FixedUpdate pass
  void RunEndOfFrameWaits();

  void Invoke(Component& owner, float seconds, std::function<void()> fn);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner) const;

 private:
  // A waiting task as a list holds it: the state (slots never move or go while the scheduler
  // lives), the generation it had, and when it began waiting.
  struct Entry {
    // A constructor, so that the lists can build entries in place with every standard library
    // (parenthesised aggregate initialisation is not everywhere yet).
    Entry(TaskState* s, uint64_t q, uint32_t g, uint32_t i)
        : state(s), seq(q), generation(g), index(i) {}
    TaskState* state;
    uint64_t seq;
    uint32_t generation;
    uint32_t index;  // the state's slot
  };
  struct Timed {
    int64_t wakeAt;
    Entry entry;
  };
  struct LaterFirst {
    bool operator()(const Timed& a, const Timed& b) const {
      return a.wakeAt != b.wakeAt ? a.wakeAt > b.wakeAt : a.entry.seq > b.entry.seq;
    }
  };
  struct DelayedCall {
    const Component* owner;
    int64_t wakeAt;
    int frame;
    std::function<void()> fn;
    bool cancelled = false;
  };

  TaskState* Resolve(uint32_t index, uint32_t generation) const;
  static TaskState* Resolve(const Entry& e) {
    return e.state->inUse && e.state->generation == e.generation ? e.state : nullptr;
  }
  void SuspendOther(TaskState& s, std::coroutine_handle<> leaf, WaitKind kind, int64_t micros);
  void Resume(TaskState& s);
  // A task that has ended or was stopped while running: freed, its exception logged.
  [[gnu::noinline]] void Finish(TaskState& s);
  void SuspendTimed(TaskState& s, Entry e, WaitKind kind, int64_t micros);
  void Free(TaskState& s);
  bool Ready(const TaskState& s) const;
  // One waiting entry's turn in a pass: dropped when its task ended, kept when not ready yet,
  // otherwise resumed.
  void Visit(const Entry& e, bool checkReady);
  void RunList(std::vector<Entry>& list, bool checkReady);
  // The turns of processing_[from, to) in a frame pass.
  void VisitFrameWaits(size_t from, size_t to);
  // Puts the entries kept by a pass before those `list` took during it.
  void KeepFirst(std::vector<Entry>& list);
  // Moves the timed waits that are due this frame from `heap` into `due_`.
  void TakeDue(std::vector<Timed>& heap, int64_t now);
  void DropStaleTimed();

  const Time& time_;
  std::vector<std::unique_ptr<TaskState>> slots_;
  std::vector<uint32_t> free_;
  // Per slot, the generation of the task whose polling wait is parked there (0: none), kept apart
  // from the states so that passing over a parked wait reads only this and the entry.
  std::vector<uint32_t> parkedAs_;
  size_t live_ = 0;
  uint64_t nextSeq_ = 1;
  std::vector<Entry> frameWaits_, fixedWaits_, endWaits_;
  std::vector<Timed> gameHeap_, realHeap_;
  size_t timedWaiting_ = 0;  // live tasks whose entry is in a heap
  std::vector<Entry> processing_, keep_, due_;
  std::vector<Timed> notYet_;
  std::vector<DelayedCall> calls_;
  bool runningCalls_ = false;
};

}  // namespace engine
