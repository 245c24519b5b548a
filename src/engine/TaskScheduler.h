#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {

class Component;

// A place in a scheduler's order of frame waits: a doubly linked list whose labels grow along it,
// so that two places compare by label without walking the list.
struct WaitNode {
  WaitNode* prev = nullptr;
  WaitNode* next = nullptr;
  uint64_t label = 0;
};

// The state of one started task: its root coroutine frame, the innermost frame that is waiting,
// and what it waits for.
struct TaskState {
  // What a frame's turn of a waiting task reads comes first, together.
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
  bool parked = false;  // its test failed and no input has changed since: not asked
  bool placed = false;  // `node` is in the scheduler's order
  // Where a frame wait (or the timed wait that began there) stands among the frame waits.
  WaitNode node;
  std::coroutine_handle<> leaf;
  Task::Handle root;
  bool (*poll)(void*) = nullptr;  // a polling wait's test and its awaiter
  void* pollContext = nullptr;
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
//
// A parked wait (engine/Watched.h) counts as waiting again at its turn in every frame pass, but
// costs the pass nothing: every frame wait keeps a node in one ordered list that stands for when
// it began waiting, and a pass takes the turns of only the waits it has to ask, in the list's
// order; waits that begin during a turn are placed just before the node whose turn it is. The
// parked nodes between turns stay where they are, which is where waiting again would have put
// them. Waits that a pass keeps without a turn (a condition not met, a wait begun earlier in the
// frame) did not wait again: they go before all of that pass's waits, ordered by sequence number
// as timed waits are.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Time& time);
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
  void Unpark(TaskState& state) {
    if (state.parked) [[unlikely]]
      Wake(state);
  }

  // Called by the waits. The wait for the next frame, which most turns end in, is handled here;
  // the others out of line.
  void Suspend(TaskState& state, std::coroutine_handle<> leaf, WaitKind kind, int64_t micros) {
    if (kind == WaitKind::NextFrame && !state.pred) [[likely]] {
      state.leaf = leaf;
      state.wait = kind;
      state.waitFrame = time_.frameCount;
      Place(state);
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
  void RunList(std::vector<Entry>& list);
  // Puts the task's node into the order at the place of waits that begin now. The task whose
  // turn it is keeps its node where it was, which is that place, until its turn ends.
  void Place(TaskState& s) {
    WaitNode& n = s.node;
    if (s.placed) [[likely]] {
      placeAfter_ = &n;
      return;
    }
    s.placed = true;
    if (!(placeAfter_->label < n.label && n.label < placeAfter_->next->label)) [[unlikely]]
      n.label = NewLabel();
    WaitNode* a = placeAfter_;
    n.prev = a;
    n.next = a->next;
    a->next->prev = &n;
    a->next = &n;
    placeAfter_ = &n;
  }
  void Unplace(TaskState& s) {
    WaitNode& n = s.node;
    if (&n == placeAfter_) placeAfter_ = n.prev;
    if (&n == barrier_) [[unlikely]]
      barrierLabel_ = 0;
    n.prev->next = n.next;
    n.next->prev = n.prev;
    s.placed = false;
  }
  // A label between placeAfter_ and the node after it; relabels the order when none is left.
  uint64_t NewLabel();
  void Relabel();
  // The task's turn in the order: what begins during it goes just before its node.
  void TakeTurn(TaskState& s) {
    assert(s.placed && s.node.label > placeAfter_->label && "a pass's turns follow the order");
    placeAfter_ = s.node.prev;
  }
  // After the turn of the task that had `generation`: unless it waited again in the order (its
  // node is then the last placed), its node leaves the order.
  void EndTurn(TaskState& s, uint32_t generation) {
    if (s.placed && placeAfter_ != &s.node && s.generation == generation) [[unlikely]]
      Unplace(s);
  }
  void Wake(TaskState& s);
  // The frame pass's turns of the waits kept without a turn by the last pass and of the timed
  // waits that began before it, by sequence number; then those of the last pass's order, by node.
  void RunKeptTurns(size_t dueEnd);
  void RunOrderedTurns(size_t dueFrom);
  // A due timed wait's turn among the kept waits.
  void VisitKeptDue(const Entry& e);
  // Moves the timed waits that are due this frame from `heap` into `due_`.
  void TakeDue(std::vector<Timed>& heap, int64_t now);
  void DropStaleTimed();

  const Time& time_;
  std::vector<std::unique_ptr<TaskState>> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  uint64_t nextSeq_ = 1;
  // The order of frame waits: head_ and tail_ bound it (labels 0 and the largest); a wait that
  // begins now goes after placeAfter_ (the last node outside a frame pass). It holds every frame
  // wait but those in kept_, and the node of each timed wait from where it began (left there
  // until the task waits again).
  WaitNode head_, tail_;
  WaitNode* placeAfter_ = &head_;
  // In a pass, the node before which the list's waits take their turns, and its label then (0
  // when it has to be found again).
  WaitNode* barrier_ = nullptr;
  uint64_t barrierLabel_ = 0;
  bool inPass_ = false;
  // The sequence number at which the last frame pass began: older waits were kept by it.
  uint64_t passBegan_ = 0;
  // The frame waits that are asked at their turn, in order (parked ones are not in it); the
  // waits the last pass kept without a turn; woken parked waits, for the next pass and (sorted
  // by node, from `woken_`) for the running one.
  std::vector<Entry> frameWaits_, kept_, woken_, wokenNow_;
  size_t wokenAt_ = 0;
  std::vector<Entry> fixedWaits_, endWaits_;
  std::vector<Timed> gameHeap_, realHeap_;
  size_t timedWaiting_ = 0;  // live tasks whose entry is in a heap
  std::vector<Entry> processing_, keptNow_, due_;
  std::vector<Timed> notYet_;
  std::vector<DelayedCall> calls_;
  bool runningCalls_ = false;
};

}  // namespace engine
