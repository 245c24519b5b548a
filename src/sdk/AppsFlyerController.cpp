/*
 * Starts attribution from the constructor, leaving isDone false when the platform or the settings
 * rule it out.
 */
#include "sdk/AppsFlyerController.h"

#include "platform/AttributionSdk.h"
#include "platform/PlatformInfo.h"
#include "sdk/UtilityTools.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixSettings.h"

AppsFlyerController::AppsFlyerController(VeltrixAgent& agent) {
  if (!UtilityTools::isSupportedPlayer() || !agent.Settings || !agent.Settings->AppsflyerEnabled)
    return;
  bool android = agent.services().platformInfo().kind() == platform::PlatformKind::Android;
  std::optional<std::string> appId;
  // On Android the optional stays empty, so the SDK is started with the developer key alone.
  if (!android) appId = agent.Settings->AppleID;
  agent.services().attribution().Start(agent.Settings->AppsflyerDevKey, appId);
  isDone = true;
}
