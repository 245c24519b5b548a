/*
 * Plays an ad SDK inside the game: loads succeed or fail after a delay, ads and the banner are
 * drawn as scene objects, and listeners hear the results through the main-thread queue. A
 * full-screen ad goes from Load through its format's ready flag to Show, then to WatchToEnd or
 * CloseEarly, which meet in FinishAd. Both formats share one showing state, so one ad is up at a
 * time. Without a scene the same path runs with no picture.
 */
#include "platform/SimulatedMediation.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "art/Palette.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayWidgets.h"

namespace platform {
namespace {

// Higher than the banner's order, so an open ad covers the strip.
constexpr int kAdSortingOrder = 32000;
constexpr int kBannerSortingOrder = 31000;

engine::Color ToColor(art::Rgba c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

SimulatedMediation::SimulatedMediation(MainThreadQueue& queue, PlatformKind kind)
    : queue_(queue), kind_(kind), alive_(std::make_shared<bool>(true)) {
  // The words are matched anywhere in the text, so "fail-loads,no-consent" makes loads fail and
  // reports that no consent dialog applies, whatever the separator. An unset or empty variable
  // leaves the three flags at their initial values.
  if (const char* env = std::getenv("THERMAE_SIM_ADS"); env && *env) {
    std::string list = env;
    failLoads_ = list.find("fail-loads") != std::string::npos;
    failDisplays_ = list.find("fail-displays") != std::string::npos;
    consentApplies_ = list.find("no-consent") == std::string::npos;
  }
}

// The flag is cleared first, so queued steps and button handlers that outlive this object do
// nothing when they run.
SimulatedMediation::~SimulatedMediation() {
  *alive_ = false;
  // The overlays belong to the scene, which may already be gone; Refs read as none then.
  if (scene_) {
    if (auto* o = overlay_.Get()) scene_->Destroy(*o);
    if (auto* o = bannerStrip_.Get()) scene_->Destroy(*o);
  }
}

// Every delayed step goes through here because it uses `this`. It holds a weak reference to the
// alive flag, so a step that comes due after destruction is skipped. A delay of 0 still goes
// through the queue.
void SimulatedMediation::Later(double seconds, std::function<void()> step) {
  std::weak_ptr<bool> alive = alive_;
  queue_.PostAfter(seconds, [alive, step = std::move(step)] {
    if (auto a = alive.lock(); a && *a) step();
  });
}

template <class Fn>
void SimulatedMediation::Notify(Fn fn) {
  // A callback may add or remove listeners. Looping over a copy keeps the iteration valid, and the
  // second lookup skips a listener that an earlier callback removed; one added meanwhile waits for
  // the next event.
  std::vector<Listener*> copy = listeners_;
  for (Listener* l : copy)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) fn(*l);
}

void SimulatedMediation::AddListener(Listener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void SimulatedMediation::RemoveListener(Listener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void SimulatedMediation::Initialize() {
  // A missing key is just logged; initialisation still goes ahead.
  if (!keyGiven_)
    engine::Log::Warning("simulated ads: started without an SDK key (a real phone would refuse)");
  Later(kInitializeDelay, [this] {
    // Set before notifying, so a listener that asks for readiness inside the callback gets the
    // initialised answer.
    initialized_ = true;
    MediationConfiguration configuration;
    configuration.consentDialogApplies = consentApplies_;
    Notify([&](Listener& l) { l.OnSdkInitialized(configuration); });
  });
}

void SimulatedMediation::Load(Format format, std::string adUnitId) {
  // One load per format is in flight at a time: a second request during the delay is dropped,
  // whatever its ad unit, and the callback carries the first request's id.
  bool& loading = format == Format::Rewarded ? rewardedLoading_ : interstitialLoading_;
  if (loading) return;
  loading = true;
  Later(kLoadDelay, [this, format, adUnitId] {
    // The loading flag is cleared before any listener is told, so a callback can ask for the next
    // load at once.
    bool rewarded = format == Format::Rewarded;
    (rewarded ? rewardedLoading_ : interstitialLoading_) = false;
    // A failed load also drops an ad of this format that was ready from before.
    if (failLoads_) {
      (rewarded ? rewardedReady_ : interstitialReady_) = false;
      Notify([&](Listener& l) {
        if (rewarded)
          l.OnRewardedAdLoadFailed(adUnitId, kNoFillError);
        else
          l.OnInterstitialLoadFailed(adUnitId, kNoFillError);
      });
      return;
    }
    (rewarded ? rewardedReady_ : interstitialReady_) = true;
    Notify([&](Listener& l) {
      if (rewarded)
        l.OnRewardedAdLoaded(adUnitId);
      else
        l.OnInterstitialLoaded(adUnitId);
    });
  });
}

void SimulatedMediation::LoadInterstitial(std::string_view adUnitId) {
  Load(Format::Interstitial, std::string(adUnitId));
}

void SimulatedMediation::LoadRewardedAd(std::string_view adUnitId) {
  Load(Format::Rewarded, std::string(adUnitId));
}

// Readiness is kept per format, so the ad unit is ignored. While an ad of either format is up,
// both ready questions answer false, even with another ad loaded.
bool SimulatedMediation::IsInterstitialReady(std::string_view) const {
  return initialized_ && interstitialReady_ && !showing_;
}

bool SimulatedMediation::IsRewardedAdReady(std::string_view) const {
  return initialized_ && rewardedReady_ && !showing_;
}

void SimulatedMediation::Show(Format format, std::string adUnitId) {
  bool rewarded = format == Format::Rewarded;
  bool ready = rewarded ? IsRewardedAdReady(adUnitId) : IsInterstitialReady(adUnitId);
  if (!ready || failDisplays_) {
    // A display made to fail uses up the loaded ad. A show refused because another ad is up keeps
    // it: `ready` is false through `showing_`, so the flag stays set and the ad can be shown after
    // the first one closes.
    if (ready) (rewarded ? rewardedReady_ : interstitialReady_) = false;
    Later(0, [this, rewarded, adUnitId] {
      Notify([&](Listener& l) {
        if (rewarded)
          l.OnRewardedAdFailedToDisplay(adUnitId, kDisplayError);
        else
          l.OnInterstitialFailedToDisplay(adUnitId, kDisplayError);
      });
    });
    return;
  }
  (rewarded ? rewardedReady_ : interstitialReady_) = false;
  // The ready flag is already spent and the showing state set before the displayed callback is
  // queued, so the next show of this format needs a new load.
  showing_ = true;
  showingFormat_ = format;
  showingUnit_ = adUnitId;
  BuildOverlay(format);
  Later(0, [this, rewarded, adUnitId] {
    Notify([&](Listener& l) {
      if (rewarded)
        l.OnRewardedAdDisplayed(adUnitId);
      else
        l.OnInterstitialDisplayed(adUnitId);
    });
  });
}

void SimulatedMediation::ShowInterstitial(std::string_view adUnitId) {
  Show(Format::Interstitial, std::string(adUnitId));
}

void SimulatedMediation::ShowRewardedAd(std::string_view adUnitId) {
  Show(Format::Rewarded, std::string(adUnitId));
}

void SimulatedMediation::BuildOverlay(Format format) {
  if (!scene_) return;  // headless without a scene: the ad is "shown" with no picture
  namespace ui = overlay;
  engine::Scene& scene = *scene_;
  engine::Scene::Batch batch(scene);
  engine::GameObject& root = ui::Canvas(scene, "SimulatedAd", kAdSortingOrder);
  ui::Backdrop(scene, root, "Backdrop", ToColor(art::WithAlpha(art::palette::kInk, 0.94f)));
  engine::GameObject& card = ui::Panel(scene, root, "Card", {0.5f, 0.55f}, {600, 760}).gameObject();

  bool rewarded = format == Format::Rewarded;
  engine::Color ink = ToColor(art::palette::kInk);
  engine::Color soft = ToColor(art::palette::kInkSoft);
  ui::Label(scene, card, "Title", rewarded ? "Simulated rewarded ad" : "Simulated interstitial", 38,
            {0.5f, 0.86f}, {560, 80}, ToColor(art::palette::kTealDeep));
  ui::Label(scene, card, "Platform", kind_ == PlatformKind::Ios ? "iOS test ad" : "Android test ad",
            30, {0.5f, 0.74f}, {560, 50}, soft);
  ui::Label(scene, card, "AdUnit", "ad unit: " + (showingUnit_.empty() ? "-" : showingUnit_), 26,
            {0.5f, 0.66f}, {560, 44}, soft);
  ui::Label(scene, card, "Hint",
            rewarded ? "Watch to the end for the reward" : "Either button closes the ad", 30,
            {0.5f, 0.52f}, {560, 60}, ink);

  // The buttons belong to the scene and can outlive this object, so their handlers check the alive
  // flag before using `this`.
  std::weak_ptr<bool> alive = alive_;
  ui::Button(scene, card, "WatchToEnd", "Watch to the end", {0.5f, 0.30f}, "ui/button_green")
      .onClick.AddListener([this, alive] {
        if (auto a = alive.lock(); a && *a) WatchToEnd();
      });
  ui::Button(scene, card, "CloseEarly", "Close early", {0.5f, 0.14f}, "ui/button_grey")
      .onClick.AddListener([this, alive] {
        if (auto a = alive.lock(); a && *a) CloseEarly();
      });
  overlay_ = &root;
}

bool SimulatedMediation::adShowing() const { return showing_; }

void SimulatedMediation::CloseEarly() { FinishAd(false); }

void SimulatedMediation::WatchToEnd() { FinishAd(true); }

void SimulatedMediation::FinishAd(bool watched) {
  // With no ad up this does nothing, so a second press on either button cannot report the same ad
  // twice.
  if (!showing_) return;
  showing_ = false;
  if (scene_)
    if (auto* o = overlay_.Get()) scene_->Destroy(*o);
  overlay_.Reset();
  bool rewarded = showingFormat_ == Format::Rewarded;
  // Copied because another Show may replace `showingUnit_` before the queued step runs.
  std::string unit = showingUnit_;
  Later(0, [this, rewarded, watched, unit] {
    // The reward goes out before the hidden callback, so a listener that settles the result on
    // hiding already knows of it. An interstitial gives none, even when watched to the end.
    if (rewarded && watched)
      Notify([&](Listener& l) { l.OnRewardedAdReceivedReward(unit, "coins", 1); });
    Notify([&](Listener& l) {
      if (rewarded)
        l.OnRewardedAdHidden(unit);
      else
        l.OnInterstitialHidden(unit);
    });
  });
}

void SimulatedMediation::CreateBanner(std::string_view adUnitId, BannerPosition) {
  bannerUnit_ = adUnitId;
  bannerCreated_ = true;
  bannerShown_ = false;
  std::string unit(adUnitId);
  Later(kLoadDelay, [this, unit] {
    // This also drops the result when a banner with another id was created during the delay.
    if (!bannerCreated_ || bannerUnit_ != unit) return;  // destroyed meanwhile
    Notify([&](Listener& l) {
      if (failLoads_)
        l.OnBannerAdLoadFailed(unit, kNoFillError);
      else
        l.OnBannerAdLoaded(unit);
    });
  });
}

void SimulatedMediation::SetBannerBackgroundColor(std::string_view, engine::Color color) {
  // Kept even while no strip exists; UpdateBannerStrip applies it when the banner is shown.
  bannerColor_ = color;
  UpdateBannerStrip();
}

void SimulatedMediation::ShowBanner(std::string_view) {
  // Needs CreateBanner first, but does not wait for the load to finish.
  if (!bannerCreated_) return;
  bannerShown_ = true;
  UpdateBannerStrip();
}

void SimulatedMediation::HideBanner(std::string_view) {
  bannerShown_ = false;
  UpdateBannerStrip();
}

// The strip's scene objects stay, inactive, and serve the next banner.
void SimulatedMediation::DestroyBanner(std::string_view) {
  bannerCreated_ = false;
  bannerShown_ = false;
  UpdateBannerStrip();
}

// Brings the scene in line with the banner flags and colour. The strip is built on the first show,
// switched off rather than destroyed when hidden, and built again if its reference reads as none.
void SimulatedMediation::UpdateBannerStrip() {
  if (!scene_) return;
  engine::GameObject* strip = bannerStrip_.Get();
  if (!bannerShown_) {
    if (strip) strip->SetActive(false);
    return;
  }
  if (!strip) {
    engine::Scene& scene = *scene_;
    engine::Scene::Batch batch(scene);
    engine::GameObject& root = overlay::Canvas(scene, "SimulatedBanner", kBannerSortingOrder);
    engine::GameObject& bar = scene.CreateUIObject("Strip", &root);
    // The anchors span the parent's full width along its bottom edge, so a size delta of {0, 100}
    // means that width plus 0 and a height of 100. The pivot at y 0 makes the strip grow upwards
    // from the edge.
    bar.rectTransform()->SetAnchorMin({0, 0});
    bar.rectTransform()->SetAnchorMax({1, 0});
    bar.rectTransform()->SetPivot({0.5f, 0});
    bar.rectTransform()->SetSizeDelta({0, 100});
    bar.AddComponent<engine::Image>();
    overlay::Label(scene, bar, "Label", "Simulated banner", 30, {0.5f, 0.5f}, {700, 90},
                   ToColor(art::palette::kInkSoft));
    bannerStrip_ = &root;
    strip = &root;
  }
  strip->SetActive(true);
  if (engine::GameObject* bar = strip->FindChild("Strip"))
    if (auto* image = bar->GetComponent<engine::Image>()) image->color = bannerColor_;
}

// Writes the state as one log line, such as "simulated ads: initialized yes, rewarded ready,
// interstitial not ready, banner none"; the failure switches are added when on.
void SimulatedMediation::ShowMediationDebugger() {
  engine::Log::Info(std::string("simulated ads: initialized ") + (initialized_ ? "yes" : "no") +
                    ", rewarded " + (rewardedReady_ ? "ready" : "not ready") + ", interstitial " +
                    (interstitialReady_ ? "ready" : "not ready") + ", banner " +
                    (bannerShown_     ? "shown"
                     : bannerCreated_ ? "created"
                                      : "none") +
                    (failLoads_ ? ", failing loads" : "") +
                    (failDisplays_ ? ", failing displays" : ""));
}

// On iOS the status goes from 0 to 1 once ShowConsentFlow has run; other platforms have no flow
// and answer -1.
int SimulatedMediation::ConsentFlowStatus() const {
  if (kind_ != PlatformKind::Ios) return -1;
  return consentFlowShown_ ? 1 : 0;
}

void SimulatedMediation::ShowConsentFlow() {
  if (kind_ != PlatformKind::Ios) return;
  engine::Log::Info("simulated ads: the consent flow was shown and answered");
  consentFlowShown_ = true;
}

}  // namespace platform
