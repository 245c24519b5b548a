/*
 * Shows the test ad overlay and passes its close buttons on to the ad controller. Instance creates
 * the overlay on demand; Awake registers it, finds its parts and leaves it hidden; OpenTestVideo
 * shows one screen; each close method hides the overlay and then reports through the agent.
 */
#include "sdk/DebugAdVideo.h"

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "sdk/AdController.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixSettings.h"

namespace {

bool LogScreens() {
  VeltrixAgent* agent = VeltrixAgent::Instance();
  return agent && agent->Settings && agent->Settings->DebugLogAdVideo;
}

void Bind(engine::GameObject& root, std::string_view name, std::function<void()> action) {
  engine::GameObject* o = UtilityTools::GetObject(&root, name);
  auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
  // A missing button is logged and skipped, so the remaining ones are still bound.
  if (!button) {
    engine::Log::Error(Veltrix::Tag() + "): Debug/DebugVideoAds has no button " +
                       std::string(name) + ".");
    return;
  }
  button->onClick.AddListener(std::move(action));
}

}  // namespace

DebugAdVideo* DebugAdVideo::Instance() {
  if (!instance()) {
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    engine::GameObject* root = scene->Instantiate("Debug/DebugVideoAds");
    if (root) scene->DontDestroyOnLoad(root->root());
  }
  // The new object registers itself in Awake, so the lookup is repeated here; it is still null
  // when the template gave nothing.
  return instance();
}

void DebugAdVideo::Awake() {
  Register(*this);
  engine::GameObject& self = gameObject();
  RewardedGO = UtilityTools::GetObject(&self, "GN_RewardVideo");
  InterstitialGO = UtilityTools::GetObject(&self, "GN_InterstitialVideo");
  if (engine::GameObject* t = UtilityTools::GetObject(&self, "GN_Placement"))
    PlacementAdText = t->GetComponent<engine::Text>();
  self.SetActive(false);
  Bind(self, "GN_CloseTrue", [this] { CloseRewardedVideo(true); });
  Bind(self, "GN_CloseFalse", [this] { CloseRewardedVideo(false); });
  Bind(self, "GN_CloseInter", [this] { CloseInterstitialVideo(); });
}

void DebugAdVideo::OpenTestVideo(int type, std::string_view placement) {
  // Both screens are set on each request, which also hides the one left from the previous request;
  // a type other than 1 or 2 shows neither.
  if (auto* o = RewardedGO.Get()) o->SetActive(type == kRewarded);
  if (auto* o = InterstitialGO.Get()) o->SetActive(type == kInterstitial);
  if (auto* t = PlacementAdText.Get()) t->text = placement;
  gameObject().SetActive(true);
  if (LogScreens()) engine::Log::Info(Veltrix::Tag() + "): Test video open");
}

void DebugAdVideo::CloseRewardedVideo(bool isReward) {
  // The overlay is hidden before the report, so a screen opened in answer to the report is not
  // hidden again right away.
  gameObject().SetActive(false);
  if (VeltrixAgent* agent = VeltrixAgent::Instance())
    if (AdController* ads = agent->Ads.Get()) ads->DebugRewardClose(isReward);
  if (LogScreens())
    engine::Log::Info(Veltrix::Tag() +
                      "): Test Rewarded video closed. isReward: " + (isReward ? "True" : "False"));
}

void DebugAdVideo::CloseInterstitialVideo() {
  gameObject().SetActive(false);
  if (VeltrixAgent* agent = VeltrixAgent::Instance())
    if (AdController* ads = agent->Ads.Get()) ads->DebugInterClose();
  if (LogScreens()) engine::Log::Info(Veltrix::Tag() + "): Test Interstitial video closed");
}
