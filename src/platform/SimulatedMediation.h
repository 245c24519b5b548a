#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "platform/MediationSdk.h"
#include "platform/PlatformInfo.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace platform {

class MainThreadQueue;

// The mediation SDK of a simulated phone. It starts half a second after Initialize, loads each
// format a short while after it is asked, and shows a full-screen pretend ad drawn as a canvas
// overlay on top of the game with "Close early" and "Watch to the end" buttons (only watching a
// rewarded ad to the end grants its reward); a created banner appears as a strip at the bottom of
// the screen while shown. It can be told to fail loads or displays (also from the environment
// variable THERMAE_SIM_ADS, a comma-separated list of "fail-loads" and "fail-displays"). Every
// callback arrives through the main-thread queue. The overlays live in the attached scene. The
// simulated player lives where a consent dialog applies (the game shows its consent window) unless
// THERMAE_SIM_ADS also holds "no-consent"; on iOS the SDK's consent flow waits to be shown once.
class SimulatedMediation final : public MediationSdk {
 public:
  static constexpr double kInitializeDelay = 0.5;
  static constexpr double kLoadDelay = 1.5;
  static constexpr int kNoFillError = 204;
  static constexpr int kDisplayError = -23;

  SimulatedMediation(MainThreadQueue& queue, PlatformKind kind);
  ~SimulatedMediation() override;

  void AttachScene(engine::Scene* scene) { scene_ = scene; }
  void SetFailLoads(bool fail) { failLoads_ = fail; }
  void SetFailDisplays(bool fail) { failDisplays_ = fail; }

  void AddListener(Listener* listener) override;
  void RemoveListener(Listener* listener) override;
  void SetDoNotSell(bool) override {}
  void SetHasUserConsent(bool) override {}
  void SetIsAgeRestrictedUser(bool) override {}
  void SetSdkKey(std::string_view sdkKey) override { keyGiven_ = !sdkKey.empty(); }
  void Initialize() override;
  void SetVerboseLogging(bool) override {}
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
  int ConsentFlowStatus() const override;
  void ShowConsentFlow() override;

  // The pretend ad on screen, for tests and bots: the buttons' actions without a tap.
  bool adShowing() const;
  void CloseEarly();
  void WatchToEnd();

 private:
  enum class Format { Rewarded, Interstitial };
  // Runs `step` on the main thread after `seconds` (via the queue), unless this is gone.
  void Later(double seconds, std::function<void()> step);
  template <class Fn>
  void Notify(Fn fn);
  void Load(Format format, std::string adUnitId);
  void Show(Format format, std::string adUnitId);
  void BuildOverlay(Format format);
  void FinishAd(bool watched);
  void UpdateBannerStrip();

  MainThreadQueue& queue_;
  PlatformKind kind_;
  engine::Scene* scene_ = nullptr;
  std::vector<Listener*> listeners_;
  bool failLoads_ = false, failDisplays_ = false, keyGiven_ = false;
  bool consentApplies_ = true;
  bool consentFlowShown_ = false;
  bool initialized_ = false;
  bool rewardedReady_ = false, interstitialReady_ = false;
  bool rewardedLoading_ = false, interstitialLoading_ = false;
  // The ad on screen.
  bool showing_ = false;
  Format showingFormat_ = Format::Rewarded;
  std::string showingUnit_;
  engine::Ref<engine::GameObject> overlay_;
  // The banner.
  std::string bannerUnit_;
  bool bannerCreated_ = false, bannerShown_ = false;
  engine::Color bannerColor_ = engine::Color::White();
  engine::Ref<engine::GameObject> bannerStrip_;
  // Callbacks posted for a listener that is gone must not reach it.
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
