#pragma once

#include <string>
#include <vector>

#include "platform/MediationSdk.h"

namespace platform {

// The mediation SDK for tests: records every call in order ("LoadRewardedAd rv-id", ...), answers
// the ready questions from settable flags, and fires callbacks only when the test says so.
class ScriptedMediation final : public MediationSdk {
 public:
  bool rewardedReady = false;
  bool interstitialReady = false;
  std::vector<std::string> calls;

  void AddListener(Listener* listener) override;
  void RemoveListener(Listener* listener) override;
  size_t listenerCount() const { return listeners_.size(); }

  void SetDoNotSell(bool doNotSell) override;
  void SetHasUserConsent(bool consent) override;
  void SetIsAgeRestrictedUser(bool restricted) override;
  void SetSdkKey(std::string_view sdkKey) override;
  void Initialize() override;
  void SetVerboseLogging(bool verbose) override;
  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(std::string_view adUnitId, engine::Color color) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  void DestroyBanner(std::string_view adUnitId) override;
  void LoadInterstitial(std::string_view adUnitId) override;
  void LoadRewardedAd(std::string_view adUnitId) override;
  bool IsInterstitialReady(std::string_view adUnitId) const override;
  bool IsRewardedAdReady(std::string_view adUnitId) const override;
  void ShowInterstitial(std::string_view adUnitId) override;
  void ShowRewardedAd(std::string_view adUnitId) override;
  void ShowMediationDebugger() override;
  int ConsentFlowStatus() const override { return consentFlowStatus; }
  void ShowConsentFlow() override;
  // What ConsentFlowStatus answers (-1: no flow), and what it answers after ShowConsentFlow.
  int consentFlowStatus = -1;
  int consentFlowStatusAfterShow = 1;

  // How many recorded calls start with `prefix` ("LoadRewardedAd").
  int CountCalls(std::string_view prefix) const;
  // The SDK key is recorded only as given or not, never as its value.
  bool sdkKeyGiven = false;

  // Fires a callback to every listener, at once.
  template <class Fn>
  void Fire(Fn&& fn) {
    std::vector<Listener*> copy = listeners_;
    for (Listener* l : copy) fn(*l);
  }
  void FireInitialized(bool consentDialogApplies = false);

 private:
  std::vector<Listener*> listeners_;
};

}  // namespace platform
