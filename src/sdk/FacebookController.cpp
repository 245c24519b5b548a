/*
 * Starts the social SDK on supported players and gives it the advertiser tracking choice on iOS.
 * The constructor sets the flags, runs FBInit and asks for the tracking status, and each return
 * from a pause runs FBInit again. Both the start and the status answer reach SetTracking, which
 * retries until the SDK accepts the value.
 */
#include "sdk/FacebookController.h"

#include <memory>

#include "engine/Log.h"
#include "platform/PlatformInfo.h"
#include "platform/SocialSdk.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

namespace {

bool OnIos(const VeltrixAgent& agent) {
  return agent.services().platformInfo().kind() == platform::PlatformKind::Ios;
}

}  // namespace

FacebookController::FacebookController(VeltrixAgent& agent) : agent_(agent) {
  // Both flags are set before FBInit, which may call SetTracking at once and read isTracking.
  isNeedTracking = true;
  isTracking = true;
  FBInit();
  pauseListener_ =
      VeltrixAgent::ApplicationPauseAction.AddListener([this](bool p) { ApplicationPause(p); });
  if (OnIos(agent_)) {
    engine::Ref<VeltrixAgent> owner = &agent_;
    agent_.services().social().RequestTrackingStatus([this, owner](int status) {
      if (owner) ApplyTrackingStatus(status);
    });
  }
}

FacebookController::~FacebookController() {
  // The listener captures a bare `this`, so it must not outlive the controller.
  VeltrixAgent::ApplicationPauseAction.RemoveListener(pauseListener_);
}

void FacebookController::ApplyTrackingStatus(int status) {
  switch (status) {
    case 0:
      isNeedTracking = false;
      isTracking = true;
      break;
    case 1:
    case 4:
      isTracking = true;
      break;
    case 2:
    case 3:
      isTracking = false;
      break;
    default:
      // Other statuses leave both flags alone, but the current value is still sent.
      break;
  }
  SetTracking();
}

void FacebookController::FBInit() {
  if (!UtilityTools::isSupportedPlayer()) return;
  platform::SocialSdk& social = agent_.services().social();
  if (social.IsInitialized()) {
    SetTracking();
    social.ActivateApp();
    isDone = true;  // already started by an earlier call of this run
    return;
  }
  engine::Ref<VeltrixAgent> owner = &agent_;
  social.Initialize([this, owner] {
    if (!owner) return;
    SetTracking();
    agent_.services().social().ActivateApp();
    isDone = true;
  });
}

void FacebookController::ApplicationPause(bool pause) {
  if (!pause && UtilityTools::isSupportedPlayer()) FBInit();
}

void FacebookController::SetTracking() {
  if (!OnIos(agent_)) return;
  if (agent_.services().social().SetAdvertiserTrackingEnabled(isTracking)) {
    isFBTracking = isTracking;
    return;
  }
  engine::Log::Error(Veltrix::Tag() + "): Cannot set AdvertiserTrackingEnabled in FB.");
  engine::Ref<VeltrixAgent> owner = &agent_;
  // The retry reads isTracking when it runs, so a status that arrived in the meantime is the one
  // sent.
  agent_.Invoke(3, [this, owner] {
    if (owner) SetTracking();
  });
}
