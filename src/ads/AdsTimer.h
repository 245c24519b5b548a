#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

// The game's switch for interstitial requests: the game asks for an interstitial at a placement
// only while `isRequestedInterstitialAd` is true. It turns true when the instance is first looked
// up and nothing clears it; all pacing is the ad controller's. A found singleton.
class AdsTimer : public engine::Component, public engine::FoundSingleton<AdsTimer> {
 public:
  bool isRequestedInterstitialAd = false;

  void Initialize() { isRequestedInterstitialAd = true; }
  void InitSingleton() { Initialize(); }
  void RequestInterstitialAd() {}
  void InterstitialAdShowed() {}
  void RewardAdShowed() {}

  void Awake() override { RegisterAtCreation(*this, false); }
};
