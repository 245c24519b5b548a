#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/RunStatics.h"
#include "engine/Task.h"

class VeltrixAgent;
class VeltrixSettings;
namespace platform {
class MediationSdk;
}

// The one place the game shows advertisements: a component on the agent's object that drives the
// mediation SDK for a rewarded video, a paced interstitial and a bottom banner with its backdrop.
// It watches the connection once a second of real time and advances the two pacing clocks with
// it, reloads ads after failures with a growing delay, reports ad events to analytics and, off
// phones, opens the test ad screens in place of real ads. Mediation callbacks arrive on the main
// thread and are subscribed while the controller lives (on phones). Created after the agent's own
// creation step, whose settings it reads.
class AdController : public engine::Component {
 public:
  // One set per run: each starts over when a run starts.
  // The connection or the rewarded availability changed: raised with the connection state when
  // it changes, with true when a rewarded ad becomes ready while online, and with true after
  // every rewarded result.
  static inline engine::Event<bool> InternetChanges;
  static inline const engine::RunReset InternetChangesReset_{
      [] { InternetChanges.RemoveAllListeners(); }};
  // A rewarded ad loaded (true) or was lost (false).
  static inline engine::Event<bool> isAvailableRVStaticAction;
  static inline const engine::RunReset isAvailableRVStaticActionReset_{
      [] { isAvailableRVStaticAction.RemoveAllListeners(); }};
  ENGINE_RUN_STATIC(bool, isInternetConnection, false);
  // Seconds since the last interstitial closed (or since start).
  ENGINE_RUN_STATIC(float, TimerForInter, 0);
  // Seconds since the last rewarded ad was displayed or closed (or since start).
  ENGINE_RUN_STATIC(float, TimerFromLastRV, 0);
  // The last readiness answer of the rewarded ad.
  ENGINE_RUN_STATIC(bool, RewardAvailable, false);
  static constexpr float _timerForCheckConnection = 1;

  AdController();
  ~AdController() override;

  std::string _currentRewardPlacements;
  std::string _currentInterPlacements;
  // Load failures since the last completed interstitial load; both formats count.
  int retryAttempt = 0;
  engine::Event<bool> isAvailableRewardAction;
  std::function<void(bool)> _callbackRW;
  std::function<void()> _callbackInterstitialClosed;
  bool isRewardAvailableFromEvent = false;
  bool _isEventOn = false;
  bool isBanner = false;
  bool isShowBanner = false;
  bool _maxDone = false;
  const std::string _saveAdsStatus = "VX_saveAdsStatus";
  bool _approveRW = false;

  // --- For game code ---
  // Starts a rewarded ad (or, off phones, the test screen). onResult(true): the reward was earned;
  // onResult(false): the ad was closed early or failed to display after it started. A false
  // result means nothing started and onResult is never called.
  bool ShowRewardAd(std::function<void(bool)> onResult, std::string_view placementID);
  // Starts an interstitial when pacing allows it. With onClosed, it runs once when the ad closes or
  // fails to display; on a false result it is dropped without being called.
  bool ShowInterstitialAd(std::string_view placementID);
  bool ShowInterstitialAd(std::function<void()> onClosed, std::string_view placementID);
  // Whether a reward button should be offered: true while offline (a press brings up the
  // no-connection window) and off phones.
  bool isAvailableReward();
  bool isAvailableInterstitial();
  // Stores the ads-enabled flag ("VX_saveAdsStatus") and shows or hides the banner. Rewarded ads
  // are never affected.
  void SetEnableStatus(bool isEnable);

  // --- For the SDK's own parts ---
  bool isMaxDone() const;
  bool isAdsEnabled() const;
  void PreloadVideo();
  void SetBannerAd(bool enable);
  void UpdateBanner() { SetBannerAd(true); }
  void UpdateAdsInternet(bool status);
  // Results of the test ad screens.
  void DebugRewardClose(bool isReward);
  void DebugInterClose();
  // In debug mode: logs the text with the SDK tag and hands it to the debug window's ads log.
  void SendDebug(std::string_view textLog);
  // The debug window's ads log listens here.
  engine::Event<std::string> debugAdsLogAction;

  std::string Inter_adUnitId() const;
  std::string RV_adUnitId() const;
  std::string Banner_AdUnitId() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  class MediationEvents;

  bool OnPhone() const;
  VeltrixAgent* agent() const;
  platform::MediationSdk& Mediation() const;
  const VeltrixSettings& Settings() const;
  void SendPlacementEvent(std::string_view event, const std::string& placement);
  void CallInterstitialClosed();
  void ReadyStep();
  void SubscribeMediation();
  void UnsubscribeMediation();
  void CompletionStep();
  void FailureStep();
  void RetryStep();
  engine::Task ConnectionWatcher();
  void OnMediationInitialized(bool consentDialogApplies);

  std::unique_ptr<MediationEvents> events_;
  // The SDK the callbacks were added to (it outlives the scene).
  platform::MediationSdk* subscribed_ = nullptr;
  int remoteListener_ = 0;
  int remoteBannerListener_ = 0;
  int internetListener_ = 0;
};
