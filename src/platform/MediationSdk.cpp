/*
 * An ad mediation back-end that does nothing, so game code can call the interface without checking
 * whether there is an SDK.
 */
#include "platform/MediationSdk.h"

namespace platform {
namespace {

// The consent flow methods are not overridden, since the base class already answers -1 and does
// nothing.
class NullMediation final : public MediationSdk {
 public:
  void AddListener(Listener*) override {}
  void RemoveListener(Listener*) override {}
  void SetDoNotSell(bool) override {}
  void SetHasUserConsent(bool) override {}
  void SetIsAgeRestrictedUser(bool) override {}
  void SetSdkKey(std::string_view) override {}
  // OnSdkInitialized does not follow here, so work that waits for it stays undone.
  void Initialize() override {}
  void SetVerboseLogging(bool) override {}
  void CreateBanner(std::string_view, BannerPosition) override {}
  void SetBannerBackgroundColor(std::string_view, engine::Color) override {}
  void ShowBanner(std::string_view) override {}
  void HideBanner(std::string_view) override {}
  void DestroyBanner(std::string_view) override {}
  void LoadInterstitial(std::string_view) override {}
  void LoadRewardedAd(std::string_view) override {}
  // Stays false after any number of loads, so a caller that checks readiness first never gets to
  // showing an ad.
  bool IsInterstitialReady(std::string_view) const override { return false; }
  bool IsRewardedAdReady(std::string_view) const override { return false; }
  void ShowInterstitial(std::string_view) override {}
  void ShowRewardedAd(std::string_view) override {}
  void ShowMediationDebugger() override {}
};

}  // namespace

std::unique_ptr<MediationSdk> CreateNullMediation() { return std::make_unique<NullMediation>(); }

}  // namespace platform
