/*
 * Finds or creates the single backdrop and switches its parent object on or off. SetStatus makes
 * it on first use, Awake registers it and listens for remote values, and each applied set leads
 * back to SetStatus.
 */
#include "sdk/BannerFonController.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "sdk/UtilityTools.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "sdk/VeltrixSettings.h"

void BannerFonController::SetStatus(bool status) {
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) return;
  if (!instance())
    if (engine::GameObject* made = scene->Instantiate("BannerFon")) made->SetName("BannerFon");
  // Read again because a new backdrop registers itself in Awake; it stays null if none could be
  // made.
  BannerFonController* self = instance();
  if (!self) return;
  engine::GameObject* parent = self->gameObject().parent();
  if (!parent) parent = &self->gameObject();
  const engine::Camera* camera = engine::Camera::Main(*scene);
  // No camera counts as portrait; an aspect of exactly 1 does not.
  bool portrait = !camera || camera->aspect() < 1;
  bool show = status && portrait;
  if (show) {
    VeltrixAgent* agent = VeltrixAgent::Instance();
    show = agent && agent->RemoteConfig->GetValue<bool>("ads_showBannerFon") &&
           agent->RemoteConfig->GetValue<bool>("ads_bannerAdEnable");
  }
  parent->SetActive(show);
}

// Passes on the object's own active flag, while SetStatus switches the parent when there is one.
void BannerFonController::UpdateStatus() { SetStatus(gameObject().activeSelf()); }

void BannerFonController::Awake() {
  TestBanner = UtilityTools::GetObject(&gameObject(), "GN_TestBanner");
  Register(*this);
  // The root is kept, since the parent above must survive scene changes too.
  scene().DontDestroyOnLoad(gameObject().root());
  VeltrixAgent* agent = VeltrixAgent::Instance();
  if (agent && agent->RemoteConfig)
    listener_ = agent->RemoteConfig->isApplyNewDataAction.AddListener([this] { UpdateStatus(); });
  bool testBanner = !UtilityTools::isSupportedPlayer() && agent && agent->Settings &&
                    agent->Settings->ShowTestAdBanner;
  if (auto* t = TestBanner.Get()) t->SetActive(testBanner);
}

void BannerFonController::OnDestroy() {
  if (VeltrixAgent* agent = VeltrixAgent::Instance(); agent && agent->RemoteConfig)
    agent->RemoteConfig->isApplyNewDataAction.RemoveListener(listener_);
  Deregister(*this);
}
