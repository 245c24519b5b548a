#include "platform/Reachability.h"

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
      if (!a->ifa_addr) continue;
      unsigned flags = a->ifa_flags;
      up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
  }
};

}  // namespace

std::unique_ptr<Reachability> CreateSystemReachability() {
  return std::make_unique<SystemReachability>();
}

}  // namespace platform
