/*
 * Answers whether a connection exists from the operating system's list of network interfaces.
 * SystemReachability walks that list afresh on each call, and CachedReachability wraps any such
 * probe and repeats its last answer until the refresh time has passed. CreateSystemReachability
 * joins the two on the steady clock, which changes of the wall clock do not disturb.
 */
#include "platform/Reachability.h"

#include <chrono>
#include <utility>

#include <ifaddrs.h>
#include <net/if.h>

namespace platform {
namespace {

class SystemReachability final : public Reachability {
 public:
  bool IsReachable() const override {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
      // getifaddrs may list an interface without an address; such an entry does not count.
      if (!a->ifa_addr) continue;
      unsigned flags = a->ifa_flags;
      up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
  }
};

class CachedReachability final : public Reachability {
 public:
  CachedReachability(std::unique_ptr<Reachability> probe, std::function<int64_t()> nowMicros,
                     int64_t refreshMicros)
      : probe_(std::move(probe)), now_(std::move(nowMicros)), refresh_(refreshMicros) {}

  bool IsReachable() const override {
    int64_t now = now_();
    // With a refresh of 5,000,000 and a last question at 2,000,000, the time 6,999,999 still gets
    // the old answer and 7,000,000 asks again. asked_ is needed because askedAt_ starts at 0,
    // which a clock may truly read.
    if (!asked_ || now - askedAt_ >= refresh_) {
      answer_ = probe_->IsReachable();
      askedAt_ = now;
      asked_ = true;
    }
    return answer_;
  }

 private:
  std::unique_ptr<Reachability> probe_;
  std::function<int64_t()> now_;
  int64_t refresh_;
  mutable bool asked_ = false;
  mutable bool answer_ = false;
  mutable int64_t askedAt_ = 0;
};

}  // namespace

std::unique_ptr<Reachability> CreateCachedReachability(std::unique_ptr<Reachability> probe,
                                                       std::function<int64_t()> nowMicros,
                                                       int64_t refreshMicros) {
  return std::make_unique<CachedReachability>(std::move(probe), std::move(nowMicros),
                                              refreshMicros);
}

std::unique_ptr<Reachability> CreateSystemReachability() {
  auto steadyMicros = [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  return CreateCachedReachability(std::make_unique<SystemReachability>(), steadyMicros,
                                  static_cast<int64_t>(kSystemRefreshSeconds * 1e6));
}

}  // namespace platform
