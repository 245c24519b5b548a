#pragma once

#include <string_view>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The consent window: an overlay made from the template "GDPR" (its fade group on the window
// object, a check mark "GN_Check", the button "GN_PlayButton" and a link to the privacy policy).
// It is shown on every launch until the player has accepted it once ("GDPR_Aproved"), when the
// mediation SDK reports on a phone that a consent dialog applies. Releasing a press on the button
// accepts: the check mark shows, the answer is saved, and 0.55 s later the window fades out
// (opacity -4 per second of frame time) and its parent object is destroyed. Runs every frame while
// shown; at most one at a time.
class GDPRController : public engine::Component,
                       public engine::RegisteredSingleton<GDPRController> {
 public:
  static constexpr std::string_view kApprovedKey = "GDPR_Aproved";
  static constexpr float kCloseDelay = 0.55f;

  static GDPRController* Instance() { return instance(); }
  // Creates the window unless the player has accepted it already or one is open.
  static void CheckGDPR();
  // Opens the settings' privacy-policy address in the browser.
  static void OpenPP();

  engine::Ref<engine::CanvasGroup> _GDPRGroup;
  engine::Ref<engine::GameObject> _check;
  bool _toClose = false;

  // The player accepted.
  void CloseWindow();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool accepted_ = false;
};
