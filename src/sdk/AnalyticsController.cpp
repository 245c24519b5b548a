/*
 * Builds one parameter set per event and sends it to whichever services are ready. The Event
 * helpers lead to SendEvent, which adds the shared parameters, rejects non-finite numbers and
 * delivers on phones only. WaitFirebase holds the start events back until both services are done,
 * because SendEvent drops what a service is not ready to take.
 */
#include "sdk/AnalyticsController.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/Log.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/KeyValueStore.h"
#include "platform/PlatformInfo.h"
#include "platform/SocialSdk.h"
#include "sdk/DebugController.h"
#include "sdk/DebugWindow.h"
#include "sdk/FacebookController.h"
#include "sdk/FirebaseController.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"

namespace {

constexpr const char* kFirstOpenKey = "FirstOpenGame";

// Why the event cannot be sent as it is: a number with no form the services take (not a number,
// or infinite). Empty when it can.
std::string ConversionError(float valueToSum, const platform::EventParameters& table) {
  if (!std::isfinite(valueToSum)) return "the value to sum is not a finite number";
  for (const auto& [key, value] : table.entries()) {
    // Only floating-point values can be infinite or not a number, so if constexpr leaves the other
    // types untested; std::isfinite is not even compiled for text.
    bool finite = std::visit(
        [](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_floating_point_v<T>) return std::isfinite(v) != 0;
          return true;
        },
        value);
    if (!finite) return "parameter " + key + " is not a finite number";
  }
  return {};
}

}  // namespace

AnalyticsController::AnalyticsController(VeltrixAgent& agent) : agent_(agent) {}

void AnalyticsController::SendEvent(std::string_view name, float valueToSum,
                                    const Parameters* parameters) {
  // A copy, so the parameters added below never reach the caller's set.
  Parameters table = parameters ? *parameters : Parameters{};
  table.Set("Level_Number", agent_.GameLevelNumber());
  table.Set("AB", agent_.RemoteConfig ? agent_.RemoteConfig->GetValue<std::string>("sdk_AB")
                                      : std::string());
  DebugWindow* window = DebugController::isDebug() ? DebugWindow::Instance() : nullptr;
  // Checked before either service gets it, so that the two never disagree about an event.
  if (std::string error = ConversionError(valueToSum, table); !error.empty()) {
    if (window)
      window->UpdateAnalytics("Cannot send event: " + std::string(name), valueToSum, &table, false,
                              false);
    engine::Log::Error(Veltrix::Tag() + "): Cannot send event " + std::string(name) + ": " + error);
    return;
  }
  bool toSocial = false, toAnalytics = false;
  // Each service is tested on its own: one that is ready gets the event even if the other misses
  // it, and the two flags tell the debug window which.
  if (UtilityTools::isSupportedPlayer()) {
    std::string fullName = "VX_" + std::string(name);
    if (agent_.FacebookInit && agent_.FacebookInit->isDone) {
      agent_.services().social().LogAppEvent(fullName, valueToSum, table);
      toSocial = true;
    }
    if (agent_.FirebaseInit && agent_.FirebaseInit->isDone) {
      platform::AnalyticsService::Parameters pairs;
      // This service takes text values, so numbers are converted; the social SDK gets the typed
      // table.
      for (const auto& [k, v] : table.entries()) pairs.emplace_back(k, platform::EventValueText(v));
      agent_.services().analytics().LogEvent(fullName, pairs);
      toAnalytics = true;
    }
  }
  if (window) window->UpdateAnalytics(name, valueToSum, &table, toSocial, toAnalytics);
}

void AnalyticsController::EventRewardSuggested(std::string_view placementID, float valueToSum) {
  Parameters p;
  p.Set("Placement_ID", std::string(placementID));
  Event("Rewarded_Suggested", p, valueToSum);
}

void AnalyticsController::EventSessionStart(float valueToSum) {
  platform::KeyValueStore& store = agent_.services().store();
  // The stored 1 is written whether or not a service took the events, so calling this before the
  // services are ready would lose the first-open events for good.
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

// Goes past SendEvent, so it carries no prefix, level number or group.
void AnalyticsController::AppsFlyerAdWatch() {
  agent_.services().attribution().SendEvent("af_ad_watch");
}

engine::Task AnalyticsController::WaitFirebase() {
  // A controller that is absent counts as not ready, so the wait goes on without end if either
  // service never finishes.
  while (!(agent_.FirebaseInit && agent_.FirebaseInit->isDone && agent_.FacebookInit &&
           agent_.FacebookInit->isDone))
    co_await engine::RealSeconds(0.1f);
  EventSessionStart(0);
}
