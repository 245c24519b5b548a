/*
 * Requests a store review and saves a flag once a request has gone out, which stops later ones.
 * Request tests the flag, the platform and the player's level before it calls the platform's
 * review. On Android the outcome comes back later through AndroidRequestStatus.
 */
#include "sdk/RatingController.h"

#include "platform/KeyValueStore.h"
#include "platform/PlatformInfo.h"
#include "platform/StoreReview.h"
#include "sdk/AdController.h"
#include "sdk/AnalyticsController.h"
#include "sdk/AndroidBridge.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"

namespace {
constexpr const char* kRequestedKey = "VX_RatingRequest";
}

bool RatingController::Request() {
  VeltrixAgent* agent = Veltrix::Agent();
  if (!agent) return false;
  const SdkServices& services = agent->services();
  if (services.store().GetInt(kRequestedKey, 0) == 1) return false;
  platform::PlatformKind kind = services.platformInfo().kind();
  if (kind == platform::PlatformKind::Desktop) return false;
  // With a remote value of 2, level 1 stops here and level 2 goes on. Nothing is saved on this
  // path, so a later call can try again.
  if (agent->GameLevelNumber() < agent->RemoteConfig->GetValue<int>("rate_levelForRequest"))
    return false;
  if (kind == platform::PlatformKind::Ios) {
    if (!services.storeReview().RequestIosReview()) return false;
    AdController::TimerForInter = 0;
    agent->Analytics->Event("RatingRequest_iOS_done", 0);
  } else {
    // The flag below is saved whatever status is reported, so an Android error does not lead to
    // another request.
    AndroidBridge::ShowReview(AndroidRequestStatus);
    AdController::TimerForInter = 0;
  }
  services.store().SetInt(kRequestedKey, 1);
  services.store().Save();
  return true;
}

void RatingController::AndroidRequestStatus(bool status) {
  if (VeltrixAgent* agent = Veltrix::Agent())
    agent->Analytics->Event(status ? "RatingRequest_Android_done" : "RatingRequest_Android_error",
                            0);
}
