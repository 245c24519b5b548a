#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace platform {

// What the mediation SDK reports when it has started.
struct MediationConfiguration {
  // A consent dialog applies to this user (the SDK asks the game to show its consent window).
  bool consentDialogApplies = false;
};

enum class BannerPosition { BottomCenter };

// The ad mediation SDK: rewarded, interstitial and banner ads, each by its ad unit id. Calls
// return at once; results come back through the listeners, always on the main thread.
class MediationSdk {
 public:
  // The initialized callback and the eighteen ad callbacks. Default bodies ignore the event.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnSdkInitialized(const MediationConfiguration& configuration) {
      (void)configuration;
    }

    virtual void OnRewardedAdClicked(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnRewardedAdDisplayed(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnRewardedAdFailedToDisplay(std::string_view adUnitId, int errorCode) {
      (void)adUnitId, (void)errorCode;
    }
    virtual void OnRewardedAdHidden(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnRewardedAdLoaded(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnRewardedAdLoadFailed(std::string_view adUnitId, int errorCode) {
      (void)adUnitId, (void)errorCode;
    }
    virtual void OnRewardedAdReceivedReward(std::string_view adUnitId, std::string_view label,
                                            int amount) {
      (void)adUnitId, (void)label, (void)amount;
    }

    virtual void OnBannerAdClicked(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnBannerAdCollapsed(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnBannerAdExpanded(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnBannerAdLoaded(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnBannerAdLoadFailed(std::string_view adUnitId, int errorCode) {
      (void)adUnitId, (void)errorCode;
    }

    virtual void OnInterstitialFailedToDisplay(std::string_view adUnitId, int errorCode) {
      (void)adUnitId, (void)errorCode;
    }
    virtual void OnInterstitialClicked(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnInterstitialDisplayed(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnInterstitialHidden(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnInterstitialLoaded(std::string_view adUnitId) { (void)adUnitId; }
    virtual void OnInterstitialLoadFailed(std::string_view adUnitId, int errorCode) {
      (void)adUnitId, (void)errorCode;
    }
  };

  virtual ~MediationSdk() = default;

  // Every callback goes to every added listener (not owned; remove it before it dies).
  virtual void AddListener(Listener* listener) = 0;
  virtual void RemoveListener(Listener* listener) = 0;

  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void SetSdkKey(std::string_view sdkKey) = 0;
  // Starts the SDK; OnSdkInitialized follows.
  virtual void Initialize() = 0;
  virtual void SetVerboseLogging(bool verbose) = 0;

  // Banner loaded or load failed follows.
  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(std::string_view adUnitId, engine::Color color) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  virtual void DestroyBanner(std::string_view adUnitId) = 0;

  // Loaded or load failed follows.
  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  // Displayed then hidden follow, or failed to display; a rewarded ad may grant its reward
  // before it is hidden.
  virtual void ShowInterstitial(std::string_view adUnitId) = 0;
  virtual void ShowRewardedAd(std::string_view adUnitId) = 0;
  virtual void ShowMediationDebugger() = 0;
  // The SDK's own consent flow, which the iOS platform bridge runs: its status (0 while the player
  // has not been through it) and a request to check and show it. -1 where there is none (Android,
  // the desktop).
  virtual int ConsentFlowStatus() const { return -1; }
  virtual void ShowConsentFlow() {}
};

// Desktop: there is no mediation SDK. Nothing loads, nothing is ever ready, no callback fires.
std::unique_ptr<MediationSdk> CreateNullMediation();

}  // namespace platform
