#pragma once

#include <string_view>

#include "ads/AdsTimer.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "sdk/AdController.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"

namespace ads {

// The SDK's ad controller, or none when the agent has none.
inline AdController* Controller() {
  VeltrixAgent* agent = Veltrix::Agent();
  return agent ? agent->Ads.Get() : nullptr;
}

// Shows an interstitial at `placement` while the game requests them (AdsTimer); the ad
// controller paces them.
inline void ShowRequestedInterstitial(std::string_view placement) {
  AdsTimer* timer = AdsTimer::Instance();
  if (!timer || !timer->isRequestedInterstitialAd) return;
  if (AdController* controller = Controller()) controller->ShowInterstitialAd(placement);
}

// Asks for a rewarded advertisement at `placement` whose result goes to `owner`'s member
// `onResult`. An advertisement may outlive the scene, so the result reaches the owner only while it
// still exists. False when no advertisement could be started (the result then never comes).
template <class T>
bool ShowRewardedFor(T& owner, std::string_view placement, void (T::*onResult)(bool)) {
  AdController* controller = Controller();
  if (!controller) return false;
  engine::Ref<T> self(&owner);
  return controller->ShowRewardAd(
      [self, onResult](bool isTrue) {
        if (T* o = self.Get()) (o->*onResult)(isTrue);
      },
      placement);
}

}  // namespace ads
