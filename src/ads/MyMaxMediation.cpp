/*
 * Static calls go on to the agent's ad controller, looked up anew by Ads; without an agent or
 * controller, ads are not ready and show calls do nothing. The marketing switch is tested first
 * and bypasses the controller.
 */
#include "ads/MyMaxMediation.h"

#include "sdk/AdController.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

namespace {

AdController* Ads() {
  VeltrixAgent* agent = Veltrix::Agent();
  return agent ? agent->Ads.Get() : nullptr;
}

}  // namespace

bool MyMaxMediation::isForMarketingDebug() {
  MyMaxMediation* self = Instance();
  // Without an instance the switch reads as off, so calls take the ordinary path.
  return self && self->forMarketingDebug;
}

bool MyMaxMediation::CheckIfAdIsReady() {
  if (isForMarketingDebug()) return true;
  AdController* ads = Ads();
  return ads && ads->isAvailableReward();
}

void MyMaxMediation::ShowInterstitial(std::string_view placement) {
  if (isForMarketingDebug()) return;
  if (AdController* ads = Ads()) ads->ShowInterstitialAd(placement);
}

void MyMaxMediation::ShowRewardAd(std::function<void(bool)> callbackRewardStatus,
                                  std::string_view placementID) {
  if (isForMarketingDebug()) {
    if (callbackRewardStatus) callbackRewardStatus(true);
    return;
  }
  if (!CheckIfAdIsReady()) return;
  if (AdController* ads = Ads()) ads->ShowRewardAd(std::move(callbackRewardStatus), placementID);
}
