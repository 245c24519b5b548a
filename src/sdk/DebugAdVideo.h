#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Text.h"

// The test ad screens that stand in for real ads off phones: a full-screen overlay made from the
// template "Debug/DebugVideoAds", with a rewarded screen (its placement, "GN_CloseTrue" to close
// with the reward and "GN_CloseFalse" without) and an interstitial screen ("GN_CloseInter"). It
// hides itself when created and shows one screen per request; its buttons report to the ad
// controller. One instance, persistent.
class DebugAdVideo : public engine::Component, public engine::RegisteredSingleton<DebugAdVideo> {
 public:
  static constexpr int kRewarded = 1;
  static constexpr int kInterstitial = 2;

  // The instance (registered at its creation), created from its template when missing; null when
  // the template is missing.
  static DebugAdVideo* Instance();

  engine::Ref<engine::GameObject> RewardedGO;
  engine::Ref<engine::GameObject> InterstitialGO;
  engine::Ref<engine::Text> PlacementAdText;

  // Type 1: the rewarded screen; 2: the interstitial screen.
  void OpenTestVideo(int type, std::string_view placement);
  void CloseRewardedVideo(bool isReward);
  void CloseInterstitialVideo();

  void Awake() override;
};
