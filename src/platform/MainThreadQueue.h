#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class Clock;

// Calls that outside services hand back to the game's main thread. Any thread may post; the main
// thread runs what is due once per frame (the scene's service pump), in posting order. A call
// posted with a delay is due once the clock's monotonic time has advanced by that much, so a test
// clock makes delays exact. Calls posted while the queue runs wait for the next run.
class MainThreadQueue {
 public:
  // Delays are measured on `clock` (not owned; must outlive the queue), or on the system's
  // steady clock when null.
  explicit MainThreadQueue(const Clock* clock = nullptr);

  void Post(std::function<void()> fn);
  void PostAfter(double seconds, std::function<void()> fn);
  // Main thread: runs every call that is due; returns how many ran.
  size_t RunDue();
  size_t PendingCount() const;
  // Forgets every pending call (the game is ending).
  void Clear();

 private:
  struct Call {
    int64_t dueMicros;
    uint64_t order;
    std::function<void()> fn;
  };
  int64_t NowMicros() const;

  const Clock* clock_;
  int64_t steadyStart_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  uint64_t nextOrder_ = 0;
};

}  // namespace platform
