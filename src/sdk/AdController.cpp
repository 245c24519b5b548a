/*
 * Prepares, paces and shows the three ad kinds and hands video results back to the game. Awake
 * registers the callback adapter and starts the mediation SDK; its initialised callback leads to
 * ReadyStep, which opens the gate _maxDone, asks for the banner and loads the videos. A show call
 * stores the game's callback, and the SDK's later hidden or failed-to-display event takes it out,
 * runs it and loads the next ad. ConnectionWatcher runs beside this, advancing the static pacing
 * clocks and raising InternetChanges, which brings loading and the banner back after an offline
 * spell.
 */
#include "sdk/AdController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/KeyValueStore.h"
#include "platform/MediationSdk.h"
#include "platform/PlatformInfo.h"
#include "platform/Reachability.h"
#include "platform/SocialSdk.h"
#include "sdk/AnalyticsController.h"
#include "sdk/BannerFonController.h"
#include "sdk/DebugAdVideo.h"
#include "sdk/DebugController.h"
#include "sdk/GDPRController.h"
#include "sdk/NoConnectionWindow.h"
#include "sdk/RatingController.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "sdk/VeltrixSettings.h"

// The mediation callbacks, forwarded to the controller (which owns this adapter).
class AdController::MediationEvents final : public platform::MediationSdk::Listener {
 public:
  explicit MediationEvents(AdController& c) : c_(c) {}

  void OnSdkInitialized(const platform::MediationConfiguration& configuration) override {
    c_.OnMediationInitialized(configuration.consentDialogApplies);
  }

  // Rewarded.
  void OnRewardedAdClicked(std::string_view) override {
    c_.SendDebug("Reward: Clicked - " + c_._currentRewardPlacements);
  }
  void OnRewardedAdDisplayed(std::string_view) override {
    c_.SendDebug("Reward: Displayed - " + c_._currentRewardPlacements);
    c_.SendPlacementEvent("Rewarded_Open", c_._currentRewardPlacements);
    // The clock starts over here and again at hiding, so time spent watching does not count
    // towards the gap before the next interstitial.
    TimerFromLastRV = 0;
  }
  void OnRewardedAdFailedToDisplay(std::string_view, int errorCode) override {
    c_.SendDebug("Reward: FailedToDisplay - " + c_._currentRewardPlacements + " / " +
                 std::to_string(errorCode));
    c_.FailureStep();
    c_.PreloadVideo();
  }
  void OnRewardedAdHidden(std::string_view) override {
    c_.SendDebug("Reward: Hidden - " + c_._currentRewardPlacements);
    // Set by the reward callback, which has to arrive before this one; an ad closed early leaves
    // it false and the game gets false.
    if (c_._approveRW)
      c_.CompletionStep();
    else
      c_.FailureStep();
    c_.PreloadVideo();
    TimerFromLastRV = 0;
  }
  void OnRewardedAdLoaded(std::string_view) override {
    c_.SendDebug("Reward: Loaded");
    if (!c_.isRewardAvailableFromEvent) {
      c_.isRewardAvailableFromEvent = true;
      c_.isAvailableRewardAction.Invoke(true);
      isAvailableRVStaticAction.Invoke(true);
    }
  }
  void OnRewardedAdLoadFailed(std::string_view, int errorCode) override {
    c_.SendDebug("Reward: LoadFailed / " + std::to_string(errorCode));
    if (c_.isRewardAvailableFromEvent) {
      c_.isRewardAvailableFromEvent = false;
      c_.isAvailableRewardAction.Invoke(false);
      isAvailableRVStaticAction.Invoke(false);
    }
    c_.RetryStep();
  }
  void OnRewardedAdReceivedReward(std::string_view, std::string_view, int) override {
    c_.SendDebug("Reward: Rewarded - " + c_._currentRewardPlacements);
    c_._approveRW = true;
    if (VeltrixAgent* agent = c_.agent(); agent && agent->Analytics)
      agent->Analytics->AppsFlyerAdWatch();
  }

  // Banner.
  void OnBannerAdClicked(std::string_view) override { c_.SendDebug("Banner: Clicked"); }
  void OnBannerAdCollapsed(std::string_view) override { c_.SendDebug("Banner: Collapsed"); }
  void OnBannerAdExpanded(std::string_view) override { c_.SendDebug("Banner: Expanded"); }
  void OnBannerAdLoaded(std::string_view) override {
    c_.SendDebug("Banner: Loaded");
    // SetBannerAd created the banner without showing it; this second call finds isBanner set and
    // shows it. Later loads of a banner already on screen leave it as it is.
    if (!c_.isShowBanner) c_.SetBannerAd(true);
  }
  void OnBannerAdLoadFailed(std::string_view, int errorCode) override {
    c_.SendDebug("Banner: Failed / " + std::to_string(errorCode));
    if (!c_.isBanner) return;
    c_.isBanner = false;
    c_.isShowBanner = false;
    c_.Mediation().DestroyBanner(c_.Banner_AdUnitId());
    // Both flags are now false, so UpdateBanner creates a new banner after a second. Offline
    // nothing is scheduled, and the return of the connection does it through UpdateAdsInternet.
    if (isInternetConnection) c_.Invoke(1, [this] { c_.UpdateBanner(); });
  }

  // Interstitial.
  void OnInterstitialFailedToDisplay(std::string_view, int errorCode) override {
    c_.CallInterstitialClosed();
    c_.SendDebug("Interstitial: FailedToDisplay - " + c_._currentInterPlacements + " / " +
                 std::to_string(errorCode));
    c_.PreloadVideo();
  }
  void OnInterstitialClicked(std::string_view) override {
    c_.SendDebug("Interstitial: Clicked - " + c_._currentInterPlacements);
  }
  void OnInterstitialDisplayed(std::string_view) override {
    c_.SendDebug("Interstitial: Displayed - " + c_._currentInterPlacements);
    c_.SendPlacementEvent("Interstitial_Open", c_._currentInterPlacements);
    if (VeltrixAgent* agent = c_.agent(); agent && agent->Analytics)
      agent->Analytics->AppsFlyerAdWatch();
  }
  void OnInterstitialHidden(std::string_view) override {
    c_.CallInterstitialClosed();
    c_.SendDebug("Interstitial: Closed - " + c_._currentInterPlacements);
    c_.PreloadVideo();
    TimerForInter = 0;
  }
  void OnInterstitialLoaded(std::string_view) override {
    c_.SendDebug("Interstitial: Ready");
    c_.retryAttempt = 0;
  }
  void OnInterstitialLoadFailed(std::string_view, int errorCode) override {
    c_.SendDebug("Interstitial: LoadFailed / " + std::to_string(errorCode));
    c_.RetryStep();
  }

 private:
  AdController& c_;
};

AdController::AdController() : events_(std::make_unique<MediationEvents>(*this)) {}
// Defined here because the unique_ptr member deletes a MediationEvents, a type the header only
// declares.
AdController::~AdController() = default;

VeltrixAgent* AdController::agent() const { return VeltrixAgent::Instance(); }

bool AdController::OnPhone() const { return UtilityTools::isSupportedPlayer(); }

// Dereferences the agent unchecked, as Settings() and the ad unit getters do, so call it only
// while the agent exists.
platform::MediationSdk& AdController::Mediation() const {
  return VeltrixAgent::Instance()->services().mediation();
}

const VeltrixSettings& AdController::Settings() const {
  return *VeltrixAgent::Instance()->Settings;
}

void AdController::SendPlacementEvent(std::string_view event, const std::string& placement) {
  if (VeltrixAgent* a = agent(); a && a->Analytics) {
    platform::EventParameters p;
    p.Set("Placement_ID", placement);
    a->Analytics->Event(event, p, 0);
  }
}

bool AdController::isMaxDone() const { return !OnPhone() || _maxDone; }

// With nothing stored, or no agent, ads count as enabled; a stored value other than 1 turns them
// off.
bool AdController::isAdsEnabled() const {
  VeltrixAgent* a = agent();
  return !a || a->services().store().GetInt(_saveAdsStatus, 1) == 1;
}

std::string AdController::Inter_adUnitId() const {
  bool android = agent()->services().platformInfo().kind() == platform::PlatformKind::Android;
  return android ? Settings().MaxAndroid_Inter : Settings().MaxIOS_Inter;
}

std::string AdController::RV_adUnitId() const {
  bool android = agent()->services().platformInfo().kind() == platform::PlatformKind::Android;
  return android ? Settings().MaxAndroid_RV : Settings().MaxIOS_RV;
}

std::string AdController::Banner_AdUnitId() const {
  bool android = agent()->services().platformInfo().kind() == platform::PlatformKind::Android;
  return android ? Settings().MaxAndroid_Banner : Settings().MaxIOS_Banner;
}

void AdController::Awake() {
  VeltrixAgent* a = agent();
  // The agent must already hold this very component in Ads; otherwise nothing is started, not even
  // the connection watch.
  if (!a || a->Ads.Get() != this) {
    engine::Log::Error(Veltrix::Tag() + "): AdController needs the agent on its own object.");
    return;
  }
  StartTask(ConnectionWatcher());
  // Without an SDK there is no initialised callback to wait for, so the ready step runs at once.
  if (!OnPhone()) {
    ReadyStep();
    return;
  }
  platform::MediationSdk& mediation = Mediation();
  if (DebugController::isDebug()) mediation.SetVerboseLogging(false);
  // Added before Initialize() so that the initialised callback cannot be missed; the consent flags
  // and the key are likewise set before it.
  SubscribeMediation();
  a->services().social().SetDataProcessingOptions({});
  if (a->services().platformInfo().kind() == platform::PlatformKind::Ios)
    a->services().social().SetAudienceAdvertiserTracking(true);
  mediation.SetDoNotSell(false);
  mediation.SetHasUserConsent(true);
  mediation.SetIsAgeRestrictedUser(false);
  if (!Settings().HasValidSdkKey())
    engine::Log::Warning(Veltrix::Tag() +
                         "): the mediation SDK key is missing or not 86 letters, digits, '-' or "
                         "'_'; set it in the settings or THERMAE_SDK_KEY.");
  mediation.SetSdkKey(Settings()._sdkKey);
  mediation.Initialize();
}

void AdController::OnDestroy() {
  UnsubscribeMediation();
  if (VeltrixAgent* a = agent(); a && a->RemoteConfig) {
    a->RemoteConfig->isApplyNewDataAction.RemoveListener(remoteListener_);
    a->RemoteConfig->isApplyNewDataAction.RemoveListener(remoteBannerListener_);
  }
  InternetChanges.RemoveListener(internetListener_);
  // Zero also means not registered, which OnMediationInitialized tests before adding its
  // listeners.
  remoteListener_ = remoteBannerListener_ = internetListener_ = 0;
}

void AdController::SubscribeMediation() {
  if (_isEventOn) return;
  subscribed_ = &Mediation();
  subscribed_->AddListener(events_.get());
  _isEventOn = true;
}

void AdController::UnsubscribeMediation() {
  if (!_isEventOn) return;
  // Uses the remembered SDK rather than Mediation(), because the agent may already be gone here.
  if (subscribed_) subscribed_->RemoveListener(events_.get());
  subscribed_ = nullptr;
  _isEventOn = false;
}

void AdController::OnMediationInitialized(bool consentDialogApplies) {
  VeltrixAgent* a = agent();
  if (!a) return;
  if (consentDialogApplies && OnPhone()) GDPRController::CheckGDPR();
  // Guards against a second initialised callback: one set of listeners stays however often it
  // comes.
  if (!remoteListener_) {
    remoteBannerListener_ =
        a->RemoteConfig->isApplyNewDataAction.AddListener([this] { UpdateBanner(); });
    remoteListener_ = a->RemoteConfig->isApplyNewDataAction.AddListener([this] { ReadyStep(); });
    internetListener_ = InternetChanges.AddListener([this](bool s) { UpdateAdsInternet(s); });
  }
  ReadyStep();
}

void AdController::ReadyStep() {
  // First, because the banner and loading calls below both test it. As this step also runs
  // whenever remote values are applied, SetBannerAd(true) then hides a banner those values have
  // switched off.
  _maxDone = true;
  SetBannerAd(true);
  PreloadVideo();
}

engine::Task AdController::ConnectionWatcher() {
  bool first = true;
  for (;;) {
    if (!first) {
      TimerForInter += _timerForCheckConnection;
      TimerFromLastRV += _timerForCheckConnection;
    }
    first = false;
    VeltrixAgent* a = agent();
    bool connected = a && a->services().reachability().IsReachable();
    // The flag starts false: starting online raises a change on the first pass, starting offline
    // raises none. It is set before the event because listeners read it.
    if (connected != isInternetConnection) {
      isInternetConnection = connected;
      InternetChanges.Invoke(connected);
    }
    // RewardAvailable holds the previous answer and isAvailableReward() overwrites it, so the
    // order of these tests makes the event fire on the step from not ready to ready. Off phones
    // that call answers true without storing it, and the event would repeat every second without
    // the OnPhone() test.
    if (connected && !RewardAvailable && OnPhone() && isAvailableReward())
      InternetChanges.Invoke(true);
    co_await engine::RealSeconds(_timerForCheckConnection);
  }
}

// May be called repeatedly: an ad that is ready is not requested again. The connection is tested
// separately since isAvailableInterstitial() answers false offline, which alone would ask for a
// load.
void AdController::PreloadVideo() {
  if (!OnPhone() || !isMaxDone()) return;
  if (isInternetConnection && !isAvailableInterstitial())
    Mediation().LoadInterstitial(Inter_adUnitId());
  if (isInternetConnection && !isAvailableReward()) Mediation().LoadRewardedAd(RV_adUnitId());
}

bool AdController::isAvailableReward() {
  if (!isInternetConnection) return true;
  if (!OnPhone()) return true;
  if (!isMaxDone()) return false;
  RewardAvailable = Mediation().IsRewardedAdReady(RV_adUnitId());
  return RewardAvailable;
}

bool AdController::isAvailableInterstitial() {
  return OnPhone() && isMaxDone() && isInternetConnection &&
         Mediation().IsInterstitialReady(Inter_adUnitId());
}

bool AdController::ShowRewardAd(std::function<void(bool)> onResult, std::string_view placementID) {
  if (!isInternetConnection) {
    NoConnectionWindow::AddWindow();
    return false;
  }
  if (OnPhone() && !isMaxDone()) return false;
  // Stored before the ad starts so that it is in place whichever callback comes first.
  _callbackRW = std::move(onResult);
  _currentRewardPlacements = placementID;
  if (OnPhone()) {
    if (!Mediation().IsRewardedAdReady(RV_adUnitId())) {
      _callbackRW = nullptr;  // nothing started: the caller acts on the false result
      return false;
    }
    // Cleared for each show, or the reward of the previous ad would count for one closed early.
    _approveRW = false;
    SendDebug("Reward: TryOpen placement - " + _currentRewardPlacements);
    Mediation().ShowRewardedAd(RV_adUnitId());
    SendPlacementEvent("Rewarded_TryOpen", _currentRewardPlacements);
    return true;
  }
  if (Settings().ShowTestAdVideo) {
    DebugAdVideo* screen = DebugAdVideo::Instance();
    if (!screen) {
      _callbackRW = nullptr;
      return false;
    }
    screen->OpenTestVideo(DebugAdVideo::kRewarded, _currentRewardPlacements);
  } else {
    // The delay lets the caller receive true before its callback runs.
    Invoke(0.1f, [this] { CompletionStep(); });
  }
  return true;
}

bool AdController::ShowInterstitialAd(std::function<void()> onClosed,
                                      std::string_view placementID) {
  _callbackInterstitialClosed = std::move(onClosed);
  return ShowInterstitialAd(placementID);
}

bool AdController::ShowInterstitialAd(std::string_view placementID) {
  auto refuse = [this] {
    _callbackInterstitialClosed = nullptr;
    return false;
  };
  if (RatingController::Request()) return refuse();
  if (OnPhone() && !isMaxDone()) return refuse();
  _currentInterPlacements = placementID;
  VeltrixRemoteConfig& remote = *agent()->RemoteConfig;
  if (OnPhone()) {
    // Every condition must hold, and the SDK is asked last. With timer_minTimeBetweenInterAd at
    // 30, for example, TimerForInter at 29 refuses and one second later 30 passes, as the limits
    // are inclusive.
    bool allowed =
        isAdsEnabled() && remote.GetValue<bool>("ads_interAdEnable") &&
        agent()->GameLevelNumber() >= remote.GetValue<int>("ads_minGameLevelForInterAd") &&
        TimerFromLastRV >= remote.GetValue<float>("timer_minTimeToInterAfterRV") &&
        TimerForInter >= remote.GetValue<float>("timer_minTimeBetweenInterAd") &&
        isAvailableInterstitial();
    if (!allowed) return refuse();
    SendDebug("Interstitial: TryOpen placement - " + _currentInterPlacements);
    Mediation().ShowInterstitial(Inter_adUnitId());
    SendPlacementEvent("Interstitial_TryOpen", _currentInterPlacements);
    return true;
  }
  // With InterstitialIntervalTimer off, the test screen ignores both clocks.
  bool paced = !Settings().InterstitialIntervalTimer ||
               (TimerFromLastRV >= remote.GetValue<float>("timer_minTimeToInterAfterRV") &&
                TimerForInter >= remote.GetValue<float>("timer_minTimeBetweenInterAd"));
  if (!(isAdsEnabled() && Settings().ShowTestAdVideo && paced)) return refuse();
  DebugAdVideo* screen = DebugAdVideo::Instance();
  if (!screen) return refuse();
  screen->OpenTestVideo(DebugAdVideo::kInterstitial, _currentInterPlacements);
  return true;
}

void AdController::CallInterstitialClosed() {
  // Taken out before it runs, so that a callback which starts another interstitial can store a new
  // one without this method clearing it.
  auto closed = std::move(_callbackInterstitialClosed);
  _callbackInterstitialClosed = nullptr;
  if (closed) closed();
}

// Ends a rewarded ad with success. The callback is detached first, as a new ShowRewardAd from a
// listener or from the callback itself stores another; on phones the event also reaches
// UpdateAdsInternet, which asks for the next load.
void AdController::CompletionStep() {
  auto callback = std::move(_callbackRW);
  _callbackRW = nullptr;
  InternetChanges.Invoke(true);
  if (callback) callback(true);
}

void AdController::FailureStep() {
  auto callback = std::move(_callbackRW);
  _callbackRW = nullptr;
  InternetChanges.Invoke(true);
  if (callback) callback(false);
}

void AdController::RetryStep() {
  ++retryAttempt;
  // The delay doubles from 2 s: failures one to five wait 2, 4, 8, 16 and 32 s, and the cap of 5
  // keeps the sixth and later at 32.
  float delay = std::pow(2.0f, static_cast<float>(std::min(5, retryAttempt)));
  Invoke(delay, [this] { PreloadVideo(); });
}

void AdController::DebugRewardClose(bool isReward) {
  if (isReward)
    CompletionStep();
  else
    FailureStep();
  TimerFromLastRV = 0;
}

void AdController::DebugInterClose() {
  // Reset before the callback, so an interstitial asked for from inside it already meets a fresh
  // clock.
  TimerForInter = 0;
  CallInterstitialClosed();
}

void AdController::SetEnableStatus(bool isEnable) {
  if (isAdsEnabled() == isEnable) return;
  if (VeltrixAgent* a = agent()) {
    // Written before SetBannerAd, which reads the flag back: when enabling, the old 0 would keep
    // the banner hidden.
    a->services().store().SetInt(_saveAdsStatus, isEnable ? 1 : 0);
    a->services().store().Save();
  }
  SetBannerAd(isEnable);
}

void AdController::UpdateAdsInternet(bool status) {
  if (!status) return;
  PreloadVideo();
  SetBannerAd(true);
}

// Moves the banner between absent, loading and shown on phones. The first enabling call creates
// it, the next one, normally from OnBannerAdLoaded, shows it, and calls after that change nothing.
// Enabling while ads are switched off locally or remotely falls through to the hiding branch.
void AdController::SetBannerAd(bool enable) {
  if (!agent()) return;
  if (!OnPhone()) {
    if (!Settings().ShowTestAdBanner) return;
    BannerFonController::SetStatus(isAdsEnabled() && enable);
    return;
  }
  platform::MediationSdk& mediation = Mediation();
  if (enable && isMaxDone() && isAdsEnabled() &&
      agent()->RemoteConfig->GetValue<bool>("ads_bannerAdEnable")) {
    if (!isBanner) {
      mediation.CreateBanner(Banner_AdUnitId(), platform::BannerPosition::BottomCenter);
      mediation.SetBannerBackgroundColor(Banner_AdUnitId(), engine::Color::White());
      isBanner = true;
      return;  // it shows when it has loaded
    }
    if (isShowBanner) return;
    isShowBanner = true;
    mediation.ShowBanner(Banner_AdUnitId());
    BannerFonController::SetStatus(true);
    return;
  }
  // Hidden rather than destroyed: isBanner stays true, so a later call can show it again without
  // creating it.
  if (isBanner && isShowBanner) {
    isShowBanner = false;
    mediation.HideBanner(Banner_AdUnitId());
    BannerFonController::SetStatus(false);
  }
}

void AdController::SendDebug(std::string_view textLog) {
  if (!DebugController::isDebug()) return;
  engine::Log::Info(Veltrix::Tag() + "): " + std::string(textLog));
  debugAdsLogAction.Invoke(std::string(textLog));
}
