#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class Component;
class TaskScheduler;
struct TaskState;

// Names a started task for StopTask. Stale handles (the task ended) are harmless.
struct TaskHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(TaskHandle, TaskHandle) = default;
};

// A task: a coroutine that a component starts with StartTask and that waits with
//   co_await NextFrame();        resumes after the next frame's Updates
//   co_await Seconds(t);         game time: the first frame at which at least t has passed
//   co_await RealSeconds(t);     the same on real time (unscaled, uncapped)
//   co_await Until(pred);        tests pred at once, then after each frame's Updates
//   co_await NextFrameUntil(p);  as `do co_await NextFrame(); while (!p());`, without resuming
//   co_await FixedStep();        after the next FixedUpdate pass
//   co_await EndOfFrame();       after the frame's drawing
//   co_await OtherTask();        runs another task to its end as part of this one
// A task runs synchronously until its first wait. It ends when its body returns, when StopTask is
// called, or when its owner component is destroyed or its object is deactivated; ending destroys
// the coroutine frame (and with it every task it is awaiting) once the task is not running.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    TaskState* state = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting task, when run as a sub-task
    std::exception_ptr exception;

    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a task runs it inside the awaiting one (same owner, same lifetime).
  struct SubTaskAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
  };
  SubTaskAwaiter operator co_await() & { return {h_}; }
  SubTaskAwaiter operator co_await() && { return {h_}; }

 private:
  explicit Task(Handle h) : h_(h) {}
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

enum class WaitKind : uint8_t {
  None,
  NextFrame,
  GameTime,
  RealTime,
  Until,
  FixedStep,
  EndOfFrame,
  Poll
};

// The waits. Each registers the suspended coroutine with its task's scheduler. The plain waits
// carry no condition, so the frame's most common step (a task waiting one frame) moves no
// std::function about.
struct WaitAwaiter {
  WaitKind kind;
  int64_t micros = 0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

struct UntilAwaiter {
  std::function<bool()> pred;

  bool await_ready() const { return pred && pred(); }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

// Registers a polling wait (see NextFrameUntil): `poll(context)` is asked at the task's turn. A
// parkable one is passed over, once its test has failed, until an input it is bound to changes.
// Returns the task's state.
TaskState& SuspendPolling(Task::Handle h, bool (*poll)(void*), void* context,
                          bool parkable = false);

template <class F>
struct PollAwaiter {
  F pred;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) { SuspendPolling(h, &Ask, this); }
  void await_resume() const noexcept {}
  static bool Ask(void* self) { return static_cast<PollAwaiter*>(self)->pred(); }
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
// Waits one frame, then frame by frame until `pred` holds at the task's turn: exactly what
//   do co_await NextFrame(); while (!pred());
// does, in the same order among the other tasks, but the task is not resumed for the frames in
// which it goes on waiting. `pred` must only look (it runs where the loop's test would).
template <class F>
PollAwaiter<std::decay_t<F>> NextFrameUntil(F&& pred) {
  return {std::forward<F>(pred)};
}
WaitAwaiter Seconds(float seconds);
WaitAwaiter RealSeconds(float seconds);
inline UntilAwaiter Until(std::function<bool()> pred) { return {std::move(pred)}; }
inline WaitAwaiter FixedStep() { return {WaitKind::FixedStep, 0}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

}  // namespace engine
