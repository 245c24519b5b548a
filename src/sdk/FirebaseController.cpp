/*
 * Settles at construction whether the service is ready: at once off Android or when the saved flag
 * is 1, otherwise when the dependency check reports 0.
 */
#include "sdk/FirebaseController.h"

#include "platform/AnalyticsService.h"
#include "platform/KeyValueStore.h"
#include "platform/PlatformInfo.h"
#include "sdk/VeltrixAgent.h"

namespace {
constexpr const char* kFixKey = "VX_firebasebFix";
}

FirebaseController::FirebaseController(VeltrixAgent& agent) {
  const SdkServices& services = agent.services();
  bool android = services.platformInfo().kind() == platform::PlatformKind::Android;
  if (!android || services.store().GetInt(kFixKey, 0) == 1) {
    isDone = true;
    return;
  }
  // The check's answer may come after the agent is gone; the reference then tests false and
  // neither this object nor the store is touched.
  engine::Ref<VeltrixAgent> owner = &agent;
  services.analytics().CheckAndFixDependencies([this, owner](int status) {
    if (!owner || status != 0) return;  // unavailable for this run
    isDone = true;
    owner->services().store().SetInt(kFixKey, 1);
    owner->services().store().Save();
  });
}
