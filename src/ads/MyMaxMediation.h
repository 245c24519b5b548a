#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"

// The game's entry points over the SDK's ad controller and its readiness check. A found
// singleton without state; the features call the ad controller directly, except for readiness.
// With the marketing-video switch on, ads count as ready and rewarded calls succeed at once
// without showing anything (for recording store videos). The switch is a setting of the economy
// loop's scene object; the scene builder copies it here.
class MyMaxMediation : public engine::Component, public engine::FoundSingleton<MyMaxMediation> {
 public:
  // The economy loop's marketing-video switch, as the scene builder copied it.
  bool forMarketingDebug = false;
  static bool isForMarketingDebug();

  static bool CheckIfAdIsReady();
  static void ShowInterstitial(std::string_view placement);
  // Calls back only when an ad was started (or at once with the marketing-video switch).
  static void ShowRewardAd(std::function<void(bool)> callbackRewardStatus,
                           std::string_view placementID);
  static void ShowBanner() {}

  void Awake() override { RegisterAtCreation(*this, false); }
  void InitSingleton() {}
};
