/*
 * Shows the consent window until an acceptance is saved, then takes it down. CheckGDPR
 * instantiates the template, Awake registers the window and wires its button, and releasing that
 * button runs CloseWindow, which saves the answer and starts a delay. Update stays idle until the
 * delay has set _toClose, then fades the group and destroys the window.
 */
#include "sdk/GDPRController.h"

#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/KeyValueStore.h"
#include "sdk/InAppBrowser.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixSettings.h"
#include "state/PrefsStore.h"

void GDPRController::CheckGDPR() {
  if (instance()) return;
  if (PrefsStore::Store().GetInt(kApprovedKey, 0) != 0) return;
  engine::Scene* scene = engine::Scene::Active();
  if (!scene) return;
  if (!scene->HasTemplate("GDPR")) {
    engine::Log::Error(Veltrix::Tag() + "): The consent window's template GDPR is missing.");
    return;
  }
  scene->Instantiate("GDPR");
}

void GDPRController::OpenPP() {
  VeltrixAgent* agent = Veltrix::Agent();
  if (!agent || !agent->Settings) return;
  if (agent->Settings->PrivacyPolicy.empty()) {
    engine::Log::Error(Veltrix::Tag() + "): The settings name no privacy policy address.");
    return;
  }
  InAppBrowser::OpenBrowser(agent->Settings->PrivacyPolicy);
}

void GDPRController::Awake() {
  Register(*this);
  _GDPRGroup = gameObject().GetComponent<engine::CanvasGroup>();
  // The fade and the input lock both work through this group, so one is added when the template
  // has none.
  if (!_GDPRGroup) _GDPRGroup = &gameObject().AddComponent<engine::CanvasGroup>();
  _check = UtilityTools::GetObject(&gameObject(), "GN_Check");
  if (engine::GameObject* check = _check.Get())
    check->SetActive(false);
  else
    engine::Log::Error(Veltrix::Tag() + "): The consent window has no GN_Check.");
  // The button keeps this callback, so it holds a reference it can test instead of a bare pointer
  // to the window.
  engine::Ref<GDPRController> self = this;
  UtilityTools::BindRelease(&gameObject(), "GN_PlayButton", [self] {
    if (GDPRController* window = self.Get()) window->CloseWindow();
  });
  scene().DontDestroyOnLoad(gameObject().root());
}

void GDPRController::CloseWindow() {
  if (accepted_) return;  // a second release while it fades
  accepted_ = true;
  if (engine::GameObject* check = _check.Get()) check->SetActive(true);
  // The answer must outlive a game that is closed right away.
  platform::KeyValueStore& store = PrefsStore::Store();
  store.SetInt(kApprovedKey, 1);
  store.Save();
  if (engine::CanvasGroup* group = _GDPRGroup.Get()) group->interactable = false;
  Invoke(kCloseDelay, [this] { _toClose = true; });
}

void GDPRController::Update() {
  if (!_toClose) return;
  engine::CanvasGroup* group = _GDPRGroup.Get();
  // Taking off 4 per second brings the opacity from 1 to 0 in about 0.25 s. With no group it
  // counts as 0, so the window goes in this same frame.
  float alpha = group ? group->alpha() - 4 * time().deltaTime : 0;
  if (group) group->SetAlpha(alpha);
  if (alpha > 0) return;
  _toClose = false;
  gameObject().SetActive(false);
  engine::GameObject* parent = gameObject().parent();
  scene().Destroy(parent ? *parent : gameObject());
}

void GDPRController::OnDestroy() { Deregister(*this); }
