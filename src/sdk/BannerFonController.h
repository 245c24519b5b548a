#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The backdrop behind the banner at the bottom of the screen, made from the template "BannerFon"
// (a parent object with the backdrop below it and its test banner picture "GN_TestBanner"). The
// parent is shown only in portrait while the banner and the backdrop are allowed remotely; it is
// re-checked whenever remote values are applied. One instance, persistent.
class BannerFonController : public engine::Component,
                            public engine::RegisteredSingleton<BannerFonController> {
 public:
  // The backdrop, registered at its creation; none once it is destroyed.
  static BannerFonController* Instance() { return instance(); }
  // Creates the backdrop when there is none, then shows its parent exactly when `status` holds,
  // the screen is portrait and the remote bools "ads_showBannerFon" and "ads_bannerAdEnable" are
  // on.
  static void SetStatus(bool status);

  engine::Ref<engine::GameObject> TestBanner;

  void UpdateStatus();

  void Awake() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};
