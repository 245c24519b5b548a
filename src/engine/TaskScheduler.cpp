#include "engine/TaskScheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

std::coroutine_handle<> Task::SubTaskAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  return child;
}

void Task::SubTaskAwaiter::await_resume() {
  if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

namespace {
int64_t ToMicros(float seconds) {
  if (!(seconds > 0)) return 0;  // negative and NaN waits end at the next frame
  return std::llround(static_cast<double>(seconds) * 1e6);
}
}  // namespace

WaitAwaiter Seconds(float seconds) { return {WaitKind::GameTime, ToMicros(seconds)}; }
WaitAwaiter RealSeconds(float seconds) { return {WaitKind::RealTime, ToMicros(seconds)}; }

void WaitAwaiter::await_suspend(Task::Handle h) {
  TaskState* state = h.promise().state;
  assert(state && "a task waited without being started by StartTask");
  state->scheduler->Suspend(*state, h, kind, micros);
}

TaskState& SuspendPolling(Task::Handle h, bool (*poll)(void*), void* context, bool parkable) {
  TaskState* state = h.promise().state;
  assert(state && "a task waited without being started by StartTask");
  state->scheduler->SuspendPolling(*state, h, poll, context, parkable);
  return *state;
}

void UntilAwaiter::await_suspend(Task::Handle h) {
  TaskState* state = h.promise().state;
  assert(state && "a task waited without being started by StartTask");
  state->pred = std::move(pred);
  state->scheduler->Suspend(*state, h, WaitKind::Until, 0);
}

TaskScheduler::TaskScheduler(const Time& time) : time_(time) {
  head_.label = 0;
  tail_.label = UINT64_MAX;
  head_.next = &tail_;
  tail_.prev = &head_;
}

TaskScheduler::~TaskScheduler() {
  for (auto& s : slots_)
    if (s->inUse) {
      s->running = false;
      Free(*s);
    }
}

TaskHandle TaskScheduler::Start(Component& owner, Task task) {
  if (!task.valid()) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.destroyRequested()) {
    Log::Warning("Task couldn't be started because the game object '" + owner.name() +
                 "' is inactive!");
    return {};
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<TaskState>());
    slots_.back()->index = index;
  }
  TaskState& s = *slots_[index];
  s.root = task.Release();
  s.root.promise().state = &s;
  s.leaf = s.root;
  s.owner = &owner;
  s.scheduler = this;
  s.inUse = true;
  s.running = false;
  s.stopRequested = false;
  s.ownerDying = false;
  s.wait = WaitKind::None;
  ++live_;
  TaskHandle handle{index, s.generation};
  owner.tasks_.push_back(handle);
  Resume(s);
  return IsAlive(handle) ? handle : TaskHandle{};
}

TaskState* TaskScheduler::Resolve(uint32_t index, uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  TaskState* s = slots_[index].get();
  return s->inUse && s->generation == generation ? s : nullptr;
}

bool TaskScheduler::IsAlive(TaskHandle h) const {
  TaskState* s = Resolve(h.index, h.generation);
  return s && !s->stopRequested;
}

void TaskScheduler::OwnerDying(TaskHandle h) {
  if (TaskState* s = Resolve(h.index, h.generation)) {
    s->ownerDying = true;
    Unpark(*s);  // ends at its next turn
  }
}

void TaskScheduler::Stop(TaskHandle h) {
  if (TaskState* s = Resolve(h.index, h.generation)) Free(*s);
}

void TaskScheduler::SuspendOther(TaskState& s, std::coroutine_handle<> leaf, WaitKind kind,
                                 int64_t micros) {
  s.leaf = leaf;
  s.wait = kind;
  s.waitFrame = time_.frameCount;
  if (kind != WaitKind::Until && s.pred) [[unlikely]]
    s.pred = nullptr;
  // The entries are built in place: one copied whole from a stack temporary built field by field
  // stalls the load on the stores (this runs for every waiting task every frame).
  switch (kind) {
    case WaitKind::NextFrame:
    case WaitKind::Until:
    case WaitKind::None:
    case WaitKind::Poll:
      Place(s);
      frameWaits_.emplace_back(&s, nextSeq_++, s.generation, s.index);
      break;
    case WaitKind::GameTime:
    case WaitKind::RealTime:
      // Its node marks where it began, for its turn if it comes due in the next pass.
      Place(s);
      SuspendTimed(s, Entry{&s, nextSeq_++, s.generation, s.index}, kind, micros);
      break;
    case WaitKind::FixedStep:
      fixedWaits_.emplace_back(&s, nextSeq_++, s.generation, s.index);
      break;
    case WaitKind::EndOfFrame:
      endWaits_.emplace_back(&s, nextSeq_++, s.generation, s.index);
      break;
  }
}

void TaskScheduler::SuspendPolling(TaskState& s, std::coroutine_handle<> leaf, bool (*poll)(void*),
                                   void* context, bool parkable) {
  s.poll = poll;
  s.pollContext = context;
  s.parkable = parkable;
  Suspend(s, leaf, WaitKind::Poll, 0);
}

void TaskScheduler::SuspendTimed(TaskState& s, Entry e, WaitKind kind, int64_t micros) {
  std::vector<Timed>& heap = kind == WaitKind::GameTime ? gameHeap_ : realHeap_;
  s.wakeAt = (kind == WaitKind::GameTime ? time_.timeMicros : time_.realtimeMicros) + micros;
  heap.push_back({s.wakeAt, e});
  std::push_heap(heap.begin(), heap.end(), LaterFirst{});
  ++timedWaiting_;
}

void TaskScheduler::Resume(TaskState& s) {
  if (s.wait == WaitKind::GameTime || s.wait == WaitKind::RealTime) --timedWaiting_;
  s.running = true;
  s.wait = WaitKind::None;
  s.leaf.resume();
  s.running = false;
  if (s.root.done() || s.stopRequested) [[unlikely]]
    Finish(s);
}

void TaskScheduler::Finish(TaskState& s) {
  if (s.root.done()) {
    if (auto ex = s.root.promise().exception) {
      std::string what = "unknown exception";
      try {
        std::rethrow_exception(ex);
      } catch (const std::exception& e) {
        what = e.what();
      } catch (...) {
      }
      Log::Error("A task of " + std::string(s.owner->TypeName()) + " on '" + s.owner->name() +
                 "' ended with an exception: " + what);
    }
  }
  Free(s);
}

void TaskScheduler::Free(TaskState& s) {
  if (!s.inUse) return;
  if (s.running) {
    s.stopRequested = true;  // ends as soon as it waits
    return;
  }
  if (s.wait == WaitKind::GameTime || s.wait == WaitKind::RealTime) {
    --timedWaiting_;  // its heap entry stays, stale, until it comes up or the heaps are cleaned
    s.wait = WaitKind::None;
  }
  Task::Handle root = s.root;
  s.root = {};
  s.leaf = {};
  s.inUse = false;
  s.stopRequested = false;
  s.pred = nullptr;
  s.parked = false;
  if (s.placed) Unplace(s);
  TaskHandle handle{s.index, s.generation};
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(s.index);
  --live_;
  if (s.owner) {
    auto& list = s.owner->tasks_;
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
  }
  s.owner = nullptr;
  // Destroying the frame ends the sub-tasks it awaits, and runs the destructors of its locals.
  root.destroy();
}

bool TaskScheduler::Ready(const TaskState& s) const {
  if (time_.frameCount <= s.waitFrame) return false;
  switch (s.wait) {
    case WaitKind::GameTime:
      return time_.timeMicros >= s.wakeAt;
    case WaitKind::RealTime:
      return time_.realtimeMicros >= s.wakeAt;
    case WaitKind::Until:
      return !s.pred || s.pred();
    default:
      return true;
  }
}

void TaskScheduler::Visit(const Entry& e, bool checkReady) {
  TaskState* s = Resolve(e);
  if (!s) return;
  if (s->stopRequested || s->ownerDying) {
    Free(*s);
    return;
  }
  if (checkReady) {
    if (!Ready(*s)) {
      keptNow_.push_back(e);
      return;
    }
    // A polling wait whose test fails waits on as if the task had looked and waited again; a
    // parkable one parks until one of its inputs changes.
    if (s->wait == WaitKind::Poll && !s->poll(s->pollContext)) {
      s->waitFrame = time_.frameCount;
      Place(*s);
      if (s->parkable)
        s->parked = true;
      else
        frameWaits_.emplace_back(s, nextSeq_++, s->generation, s->index);
      return;
    }
  }
  Resume(*s);
}

void TaskScheduler::RunList(std::vector<Entry>& list) {
  // New waits registered while the list runs go into `list` and wait for the next pass.
  processing_.clear();
  processing_.swap(list);
  for (size_t i = 0; i < processing_.size(); ++i) Visit(processing_[i], false);
  processing_.clear();
}

uint64_t TaskScheduler::NewLabel() {
  for (;;) {
    const uint64_t lo = placeAfter_->label, hi = placeAfter_->next->label;
    const uint64_t gap = hi - lo;
    if (gap >= 2) {
      // Waits that begin one after another take small steps, so that a run of them leaves room;
      // the first one at the front of the order leaves room before it too.
      constexpr uint64_t kStep = uint64_t{1} << 24, kFront = uint64_t{1} << 40;
      if (placeAfter_ == &head_ && placeAfter_->next == &tail_) return uint64_t{1} << 62;
      if (placeAfter_ == &head_ && placeAfter_->next != &tail_)
        return hi - std::min(gap / 2, kFront);
      return lo + std::min(gap / 2, kStep);
    }
    Relabel();
  }
}

void TaskScheduler::Relabel() {
  // Even spacing from the middle of the label range, with room at both ends.
  size_t n = 0;
  for (WaitNode* p = head_.next; p != &tail_; p = p->next) ++n;
  const uint64_t step = std::min(uint64_t{1} << 40, (uint64_t{1} << 62) / (n + 1));
  uint64_t label = uint64_t{1} << 62;
  for (WaitNode* p = head_.next; p != &tail_; p = p->next) p->label = label += step;
  barrierLabel_ = 0;  // a pass running compares against a label it read before
}

void TaskScheduler::Wake(TaskState& s) {
  s.parked = false;
  Entry e{&s, 0, s.generation, s.index};
  // During a pass, a wait whose place is still ahead is asked in this pass, at its place.
  if (inPass_ && s.node.label > placeAfter_->label) {
    // Before the first live one after it (the ended ones' nodes may stand anywhere now).
    size_t at = wokenAt_;
    while (at < wokenNow_.size() &&
           !(Resolve(wokenNow_[at]) && wokenNow_[at].state->node.label > s.node.label))
      ++at;
    wokenNow_.insert(wokenNow_.begin() + static_cast<std::ptrdiff_t>(at), e);
    barrierLabel_ = 0;
  } else {
    woken_.push_back(e);
  }
}

void TaskScheduler::TakeDue(std::vector<Timed>& heap, int64_t now) {
  while (!heap.empty() && heap.front().wakeAt <= now) {
    std::pop_heap(heap.begin(), heap.end(), LaterFirst{});
    Timed t = heap.back();
    heap.pop_back();
    TaskState* s = Resolve(t.entry);
    if (!s) continue;  // the task ended while it slept
    // A wait never ends in the frame in which it began.
    if (s->waitFrame >= time_.frameCount)
      notYet_.push_back(t);
    else
      due_.push_back(t.entry);
  }
  for (const Timed& t : notYet_) {
    heap.push_back(t);
    std::push_heap(heap.begin(), heap.end(), LaterFirst{});
  }
  notYet_.clear();
}

void TaskScheduler::DropStaleTimed() {
  // Tasks stopped while asleep leave their entries behind; once those outnumber the live ones the
  // heaps are rebuilt without them.
  if (TimedEntries() < 64 + 2 * timedWaiting_) return;
  for (auto* heap : {&gameHeap_, &realHeap_}) {
    std::erase_if(*heap, [](const Timed& t) { return Resolve(t.entry) == nullptr; });
    std::make_heap(heap->begin(), heap->end(), LaterFirst{});
  }
}

void TaskScheduler::RunKeptTurns(size_t dueEnd) {
  // These come before every wait of the order: none of them waited again in the last pass.
  size_t d = 0;
  for (size_t k = 0; k < kept_.size(); ++k) {
    while (d < dueEnd && due_[d].seq < kept_[k].seq) VisitKeptDue(due_[d++]);
    Visit(kept_[k], true);
  }
  while (d < dueEnd) VisitKeptDue(due_[d++]);
}

void TaskScheduler::VisitKeptDue(const Entry& e) {
  // Its node, left where it began, has no say any more: what it starts goes at the front.
  if (TaskState* s = Resolve(e); s && s->placed) Unplace(*s);
  Visit(e, false);
}

void TaskScheduler::RunOrderedTurns(size_t d) {
  // Three sources in the order's sequence: the waits asked every frame (already in order), the
  // woken parked waits and the due timed waits that began since the last pass (both sorted).
  // Parked waits between them are passed over. The list's waits run up to the earlier of the
  // other two heads, the barrier; a wake, a relabelling or the barrier's end calls for a new one.
  size_t i = 0;
  const size_t dueEnd = due_.size();
  for (;;) {
    TaskState* w = nullptr;
    while (wokenAt_ < wokenNow_.size() && !(w = Resolve(wokenNow_[wokenAt_]))) ++wokenAt_;
    TaskState* t = nullptr;
    while (d < dueEnd && !(t = Resolve(due_[d]))) ++d;
    TaskState* next = t && (!w || t->node.label < w->node.label) ? t : w;
    barrier_ = next ? &next->node : &tail_;
    barrierLabel_ = barrier_->label;
    while (i < processing_.size()) {
      const Entry& e = processing_[i];
      TaskState* s = Resolve(e);
      if (s) {
        if (s->node.label > barrierLabel_) break;
        const uint32_t generation = e.generation;
        TakeTurn(*s);
        // Mostly plain waits for the next frame, due now: resumed as Visit would.
        if (s->wait == WaitKind::NextFrame && !s->stopRequested && !s->ownerDying &&
            time_.frameCount > s->waitFrame) [[likely]]
          Resume(*s);
        else
          Visit(e, true);
        EndTurn(*s, generation);
      }
      ++i;
    }
    if (barrierLabel_ == 0) continue;  // the barrier moved during those turns
    if (!next) break;
    const uint32_t generation = next->generation;
    TakeTurn(*next);
    if (next == t)
      Visit(due_[d++], false);  // due: ready by its wake time and frame
    else
      Visit(Entry(wokenNow_[wokenAt_++]), true);  // a copy: the list may grow during the turn
    EndTurn(*next, generation);
  }
  barrier_ = nullptr;
}

void TaskScheduler::RunFrameWaits() {
  due_.clear();
  TakeDue(gameHeap_, time_.timeMicros);
  TakeDue(realHeap_, time_.realtimeMicros);
  std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
  // Timed waits that began before the last pass go among the waits it kept; the others have
  // their nodes in the order, where they began.
  const size_t dueKept = static_cast<size_t>(
      std::partition_point(due_.begin(), due_.end(),
                           [this](const Entry& e) { return e.seq < passBegan_; }) -
      due_.begin());
  passBegan_ = nextSeq_;

  processing_.clear();
  processing_.swap(frameWaits_);
  keptNow_.clear();
  wokenNow_.clear();
  wokenNow_.swap(woken_);
  std::erase_if(wokenNow_, [](const Entry& e) { return Resolve(e) == nullptr; });
  std::sort(wokenNow_.begin(), wokenNow_.end(), [](const Entry& a, const Entry& b) {
    return a.state->node.label < b.state->node.label;
  });
  wokenAt_ = 0;
  inPass_ = true;
  placeAfter_ = &head_;
  RunKeptTurns(dueKept);
  RunOrderedTurns(dueKept);
  placeAfter_ = tail_.prev;
  inPass_ = false;
  kept_.swap(keptNow_);
  keptNow_.clear();
  processing_.clear();
  wokenNow_.clear();
  due_.clear();
  DropStaleTimed();

  if (calls_.empty() || runningCalls_) return;
  runningCalls_ = true;
  for (size_t i = 0; i < calls_.size(); ++i) {
    DelayedCall& c = calls_[i];
    if (c.cancelled) continue;
    if (c.owner->destroyRequested()) {
      c.cancelled = true;
      continue;
    }
    if (time_.frameCount <= c.frame || time_.timeMicros < c.wakeAt) continue;
    c.cancelled = true;
    auto fn = std::move(c.fn);  // `c` may move when fn adds calls
    fn();
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const DelayedCall& c) { return c.cancelled; }),
               calls_.end());
  runningCalls_ = false;
}

void TaskScheduler::RunFixedStepWaits() { RunList(fixedWaits_); }

void TaskScheduler::RunEndOfFrameWaits() { RunList(endWaits_); }

void TaskScheduler::Invoke(Component& owner, float seconds, std::function<void()> fn) {
  calls_.push_back({&owner, time_.timeMicros + ToMicros(seconds), time_.frameCount, std::move(fn)});
}

void TaskScheduler::CancelInvokes(const Component& owner) {
  for (auto& c : calls_)
    if (c.owner == &owner) {
      c.cancelled = true;
      c.fn = nullptr;
    }
  if (!runningCalls_)
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const DelayedCall& c) { return c.cancelled; }),
                 calls_.end());
}

bool TaskScheduler::IsInvoking(const Component& owner) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const DelayedCall& c) { return !c.cancelled && c.owner == &owner; });
}

}  // namespace engine
