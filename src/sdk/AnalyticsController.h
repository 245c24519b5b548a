#pragma once

#include <string>
#include <string_view>

#include "engine/Task.h"
#include "platform/EventParameters.h"

class VeltrixAgent;

// Sends named events to the social SDK's app events and to the analytics service at once (on
// phones, to each service once it is ready; events are not queued), adding the game level number
// and the A/B group to every event and prefixing every name with "VX_". In debug mode every event
// is also listed in the debug window, with the services that received it. An event with a number
// the services cannot take (not finite) reaches neither: it is logged and listed as not sent.
// Owned by the agent; its wait task sends the first-start and session events once both services
// are ready.
class AnalyticsController {
 public:
  using Parameters = platform::EventParameters;

  explicit AnalyticsController(VeltrixAgent& agent);

  // The session-start event has been sent in this run.
  bool isStart = false;

  void SendEvent(std::string_view name, float valueToSum, const Parameters* parameters);
  void Event(std::string_view name, float valueToSum) { SendEvent(name, valueToSum, nullptr); }
  void Event(std::string_view name, const Parameters& parameters, float valueToSum) {
    SendEvent(name, valueToSum, &parameters);
  }
  void EventLevelStart(float valueToSum) { Event("Level_Start", valueToSum); }
  void EventLevelComplete(float valueToSum) { Event("Level_Complete", valueToSum); }
  void EventLevelFailed(float valueToSum) { Event("Level_Fail", valueToSum); }
  void EventRewardSuggested(std::string_view placementID, float valueToSum);
  // The first-start events (once per installation) and the session event (once per run).
  void EventSessionStart(float valueToSum);
  // "af_ad_watch" to the attribution SDK.
  void AppsFlyerAdWatch();
  // Every 0.1 s of real time until both services are ready, then EventSessionStart(0).
  engine::Task WaitFirebase();

 private:
  VeltrixAgent& agent_;
};
