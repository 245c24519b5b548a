#pragma once

#include <memory>

namespace platform {

// Whether the internet is reachable by any means, as the device's network state tells it (a
// network interface other than loopback is up); it does not contact any server.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool IsReachable() const = 0;
};

// The operating system's network interfaces.
std::unique_ptr<Reachability> CreateSystemReachability();

// A switch for tests and simulated runs.
class SettableReachability final : public Reachability {
 public:
  bool reachable = true;
  bool IsReachable() const override { return reachable; }
};

}  // namespace platform
