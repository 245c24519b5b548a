/*
 * Wraps the caller's callback in a liveness check and hands it to the ad controller; a missing
 * agent or controller counts as a failed start.
 */
#include "rewards/RewardAd.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "sdk/AdController.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

bool RewardAd::Show(engine::Component& owner, std::string_view placement,
                    std::function<void(bool)> onResult, std::string_view failureLine) {
  VeltrixAgent* agent = Veltrix::Agent();
  AdController* ads = agent ? agent->Ads.Get() : nullptr;
  // Tested before onResult runs, which is what lets callers capture a plain `this`.
  engine::Ref<engine::Component> alive(&owner);
  bool started = ads && ads->ShowRewardAd(
                            [alive, onResult = std::move(onResult)](bool rewarded) {
                              if (alive && onResult) onResult(rewarded);
                            },
                            placement);
  if (!started) engine::Log::Info(std::string(failureLine));
  return started;
}
