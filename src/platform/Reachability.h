#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Whether the internet is reachable by any means, as the device's network state tells it (a
// network interface other than loopback is up); it does not contact any server.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool IsReachable() const = 0;
};

// The operating system's network interfaces, asked at most every kSystemRefreshSeconds (the
// answer in between is the last one): the SDK polls every second, and walking the interfaces is
// a system call with an allocation for each of them.
std::unique_ptr<Reachability> CreateSystemReachability();
inline constexpr double kSystemRefreshSeconds = 5;

// Answers from `probe`, asked again only once `refreshMicros` have passed on `nowMicros` since it
// was last asked (the first question always asks it).
std::unique_ptr<Reachability> CreateCachedReachability(std::unique_ptr<Reachability> probe,
                                                       std::function<int64_t()> nowMicros,
                                                       int64_t refreshMicros);

// A switch for tests and simulated runs.
class SettableReachability final : public Reachability {
 public:
  bool reachable = true;
  bool IsReachable() const override { return reachable; }
};

}  // namespace platform
