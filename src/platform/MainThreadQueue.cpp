/*
 * Collects calls from any thread with a due time in microseconds and runs the due ones on the main
 * thread. The mutex guards the list and the order counter, and is never held while a posted call
 * runs.
 */
#include "platform/MainThreadQueue.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Clock.h"

namespace platform {
namespace {

int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

MainThreadQueue::MainThreadQueue(const Clock* clock)
    : clock_(clock), steadyStart_(SteadyMicros()) {}

int64_t MainThreadQueue::NowMicros() const {
  // Ten ticks make a microsecond: 12,500,000 ticks give 1,250,000.
  if (clock_) return clock_->Monotonic().Ticks() / 10;
  return SteadyMicros() - steadyStart_;
}

void MainThreadQueue::Post(std::function<void()> fn) { PostAfter(0, std::move(fn)); }

void MainThreadQueue::PostAfter(double seconds, std::function<void()> fn) {
  if (!fn) return;
  if (!(seconds > 0)) seconds = 0;  // NaN and negative delays run at the next pump
  int64_t due = NowMicros() + static_cast<int64_t>(std::llround(seconds * 1e6));
  std::lock_guard lock(mutex_);
  calls_.push_back({due, nextOrder_++, std::move(fn)});
}

size_t MainThreadQueue::RunDue() {
  std::vector<Call> due;
  {
    std::lock_guard lock(mutex_);
    int64_t now = NowMicros();
    // Calls not yet due move to the front and stay in calls_; the rest, from `split` on, are moved
    // out.
    auto split = std::stable_partition(calls_.begin(), calls_.end(),
                                       [now](const Call& c) { return c.dueMicros > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(calls_.end()));
    calls_.erase(split, calls_.end());
  }
  // Delays shorter than a frame keep their posting order among the calls due together.
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    // Due time decides first and posting order only breaks ties: a call due at 1200 runs before an
    // earlier posted one due at 1500.
    return a.dueMicros != b.dueMicros ? a.dueMicros < b.dueMicros : a.order < b.order;
  });
  // Runs without the lock, so a call may post again without deadlock; what it posts lands in
  // calls_ and waits.
  for (Call& c : due) c.fn();
  return due.size();
}

size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

void MainThreadQueue::Clear() {
  // Declared before the lock, so it is destroyed after the unlock: destructors of captured objects
  // may then use the queue.
  std::vector<Call> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(calls_);
}

}  // namespace platform
