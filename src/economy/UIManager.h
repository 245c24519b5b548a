#pragma once

#include "engine/Singleton.h"
#include "ui/CollectorScript.h"
#include "ui/GeneratedUI.h"

// The scene's UI root: the panel catalogue, reached through `Instance`. A found singleton; at
// creation it registers and enables itself, then binds the catalogue. It is created inside the
// scene's build batch, so its creation-time work runs once every panel exists: the collector is
// initialised afresh and every record linked. A catalogue read before then (during the build) is
// still unbound.
class UIManager : public GeneratedUI, public engine::FoundSingleton<UIManager> {
 public:
  void Awake() override {
    RegisterAtCreation(*this, false);
    if (Instance() != this) return;
    CollectorScript::Init();
    LinkAll();
  }
  void InitSingleton() {
    AnnounceDebug("UIManager");
    Initialize();
  }
};
