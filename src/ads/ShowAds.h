#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

// The rewarded-ad readiness every ad button asks each frame. A found singleton on a persistent
// object; a second one destroys itself at creation.
class ShowAds : public engine::Component, public engine::FoundSingleton<ShowAds> {
 public:
  // True while a rewarded ad (or, with the marketing-video switch, a pretend one) can be shown.
  static bool IsRewardAdReady();

  void Awake() override;
  void InitSingleton();
};
