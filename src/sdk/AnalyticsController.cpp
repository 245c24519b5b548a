#include "sdk/AnalyticsController.h"

#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/KeyValueStore.h"
#include "platform/PlatformInfo.h"
#include "platform/SocialSdk.h"
#include "sdk/FacebookController.h"
#include "sdk/FirebaseController.h"
#include "sdk/UtilityTools.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"

namespace {
constexpr const char* kFirstOpenKey = "FirstOpenGame";
}

AnalyticsController::AnalyticsController(VeltrixAgent& agent) : agent_(agent) {}

void AnalyticsController::SendEvent(std::string_view name, float valueToSum,
                                    const Parameters* parameters) {
  Parameters table = parameters ? *parameters : Parameters{};
  table.Set("Level_Number", agent_.GameLevelNumber());
  table.Set("AB", agent_.RemoteConfig ? agent_.RemoteConfig->GetValue<std::string>("sdk_AB")
                                      : std::string());
  if (!UtilityTools::isSupportedPlayer()) return;
  std::string fullName = "VX_" + std::string(name);
  if (agent_.FacebookInit && agent_.FacebookInit->isDone)
    agent_.services().social().LogAppEvent(fullName, valueToSum, table);
  if (agent_.FirebaseInit && agent_.FirebaseInit->isDone) {
    platform::AnalyticsService::Parameters pairs;
    for (const auto& [k, v] : table.entries()) pairs.emplace_back(k, platform::EventValueText(v));
    agent_.services().analytics().LogEvent(fullName, pairs);
  }
}

void AnalyticsController::EventRewardSuggested(std::string_view placementID, float valueToSum) {
  Parameters p;
  p.Set("Placement_ID", std::string(placementID));
  Event("Rewarded_Suggested", p, valueToSum);
}

void AnalyticsController::EventSessionStart(float valueToSum) {
  platform::KeyValueStore& store = agent_.services().store();
  if (store.GetInt(kFirstOpenKey, 0) == 0) {
    std::string installer = agent_.services().platformInfo().installerStore();
    Parameters p;
    p.Set("InstallerName", installer.empty() ? std::string("unknown") : installer);
    Event("InstallerPlace", p, 0);
    Event("First_Open", valueToSum);
    store.SetInt(kFirstOpenKey, 1);
    store.Save();
  }
  if (!isStart) {
    Event("Session_Start", valueToSum);
    isStart = true;
  }
}

void AnalyticsController::AppsFlyerAdWatch() {
  agent_.services().attribution().SendEvent("af_ad_watch");
}

engine::Task AnalyticsController::WaitFirebase() {
  while (!(agent_.FirebaseInit && agent_.FirebaseInit->isDone && agent_.FacebookInit &&
           agent_.FacebookInit->isDone))
    co_await engine::RealSeconds(0.1f);
  EventSessionStart(0);
}
