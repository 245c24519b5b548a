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

WaitAwaiter Seconds(float seconds) { return {WaitKind::GameTime, ToMicros(seconds), {}}; }
WaitAwaiter RealSeconds(float seconds) { return {WaitKind::RealTime, ToMicros(seconds), {}}; }

void WaitAwaiter::await_suspend(Task::Handle h) {
  TaskState* state = h.promise().state;
  assert(state && "a task waited without being started by StartTask");
  state->scheduler->Suspend(*state, h, *this);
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
  s.wait = WaitKind::None;
  ++live_;
  TaskHandle handle{index, s.generation};
  owner.tasks_.push_back(handle);
  Resume(s);
  return IsAlive(handle) ? handle : TaskHandle{};
}

TaskState* TaskScheduler::Resolve(Entry e) const {
  if (e.index >= slots_.size()) return nullptr;
  TaskState* s = slots_[e.index].get();
  return s->inUse && s->generation == e.generation ? s : nullptr;
}

bool TaskScheduler::IsAlive(TaskHandle h) const {
  TaskState* s = Resolve({h.index, h.generation});
  return s && !s->stopRequested;
}

void TaskScheduler::Stop(TaskHandle h) {
  if (TaskState* s = Resolve({h.index, h.generation})) Free(*s);
}

void TaskScheduler::Suspend(TaskState& s, std::coroutine_handle<> leaf, WaitAwaiter& wait) {
  s.leaf = leaf;
  s.wait = wait.kind;
  s.waitFrame = time_.frameCount;
  s.pred = std::move(wait.pred);
  Entry e{s.index, s.generation};
  switch (wait.kind) {
    case WaitKind::GameTime:
      s.wakeAt = time_.timeMicros + wait.micros;
      frameWaits_.push_back(e);
      break;
    case WaitKind::RealTime:
      s.wakeAt = time_.realtimeMicros + wait.micros;
      frameWaits_.push_back(e);
      break;
    case WaitKind::NextFrame:
    case WaitKind::Until:
    case WaitKind::None:
      frameWaits_.push_back(e);
      break;
    case WaitKind::FixedStep:
      fixedWaits_.push_back(e);
      break;
    case WaitKind::EndOfFrame:
      endWaits_.push_back(e);
      break;
  }
}

void TaskScheduler::Resume(TaskState& s) {
  s.running = true;
  s.wait = WaitKind::None;
  s.leaf.resume();
  s.running = false;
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
    Free(s);
  } else if (s.stopRequested) {
    Free(s);
  }
}

void TaskScheduler::Free(TaskState& s) {
  if (!s.inUse) return;
  if (s.running) {
    s.stopRequested = true;  // ends as soon as it waits
    return;
  }
  Task::Handle root = s.root;
  s.root = {};
  s.leaf = {};
  s.inUse = false;
  s.stopRequested = false;
  s.pred = nullptr;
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

void TaskScheduler::RunList(std::vector<Entry>& list, bool checkReady) {
  // New waits registered while the list runs go into `list` and wait for the next pass.
  processing_.clear();
  processing_.swap(list);
  keep_.clear();
  for (size_t i = 0; i < processing_.size(); ++i) {
    Entry e = processing_[i];
    TaskState* s = Resolve(e);
    if (!s) continue;
    if (s->stopRequested || s->owner->destroyRequested()) {
      Free(*s);
      continue;
    }
    if (checkReady && !Ready(*s)) {
      keep_.push_back(e);
      continue;
    }
    Resume(*s);
  }
  keep_.insert(keep_.end(), list.begin(), list.end());
  list.swap(keep_);
  keep_.clear();
  processing_.clear();
}

void TaskScheduler::RunFrameWaits() {
  RunList(frameWaits_, true);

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

void TaskScheduler::RunFixedStepWaits() { RunList(fixedWaits_, false); }

void TaskScheduler::RunEndOfFrameWaits() { RunList(endWaits_, false); }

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
