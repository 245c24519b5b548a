#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/Task.h"
#include "engine/TaskScheduler.h"

namespace engine {

// The one polling wait bound to an input: set when the wait begins, and asked to look again
// when the input changes. A link left over from an ended wait (the task moved on or ended) only
// costs the task one test it did not need.
struct WaitLink {
  TaskState* state = nullptr;
  uint32_t generation = 0;

  void Bind(TaskState& s) {
    // An input serves one wait. A second live wait taking it leaves the first one asking every
    // frame, as an unbound wait does, rather than missing a change.
    if (state && state != &s && state->inUse && state->generation == generation &&
        state->wait == WaitKind::Poll) {
      state->parkable = false;
      state->scheduler->Unpark(*state);
    }
    state = &s;
    generation = s.generation;
  }
  void Wake() const {
    // Task states stay allocated while their scheduler lives, which outlives every component.
    if (state && state->generation == generation) state->scheduler->Unpark(*state);
  }
};

// A value that a parked wait (NextFrameUntil with inputs) may depend on: every change wakes the
// wait bound to it. It reads as the plain value; copies carry the value, not the binding.
template <class T>
class Watched {
 public:
  Watched() = default;
  Watched(T value) : value_(value) {}  // NOLINT: reads and writes as a plain T
  Watched(const Watched& o) : value_(o.value_) {}
  Watched& operator=(const Watched& o) { return *this = o.value_; }
  Watched& operator=(T value) {
    if (!(value == value_)) {
      value_ = value;
      link_.Wake();
    }
    return *this;
  }
  template <class U>
  Watched& operator+=(U d) {
    return *this = static_cast<T>(value_ + d);
  }
  template <class U>
  Watched& operator-=(U d) {
    return *this = static_cast<T>(value_ - d);
  }
  operator T() const { return value_; }  // NOLINT
  T get() const { return value_; }
  WaitLink& link() { return link_; }

 private:
  T value_{};
  WaitLink link_;
};

template <class F, size_t N>
struct ParkedPollAwaiter {
  F pred;
  std::array<WaitLink*, N> inputs;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) {
    TaskState& s = SuspendPolling(h, &Ask, this, true);
    for (WaitLink* in : inputs) in->Bind(s);
  }
  void await_resume() const noexcept {}
  static bool Ask(void* self) { return static_cast<ParkedPollAwaiter*>(self)->pred(); }
};

// NextFrameUntil(pred) for a test that reads nothing but `inputs` (and what never changes while
// the task waits): once the test has failed, the task's turns pass over it without asking again
// until one of the inputs changes; woken, it is asked at its turn as before. The frames on which
// the task goes on, and everything done in between, are the same as without the inputs.
template <class F, class In, class... More>
ParkedPollAwaiter<std::decay_t<F>, 1 + sizeof...(More)> NextFrameUntil(F&& pred, Watched<In>& input,
                                                                       Watched<More>&... more) {
  return {std::forward<F>(pred), {&input.link(), &more.link()...}};
}

}  // namespace engine
