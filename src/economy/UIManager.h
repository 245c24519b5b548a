#pragma once

#include "diag/DebugSwitch.h"
#include "engine/Singleton.h"
#include "ui/GeneratedUI.h"

// The scene's UI root: the panel catalogue, reached through `Instance`. A found singleton; at
// creation it registers and enables itself.
class UIManager : public GeneratedUI, public DebugSwitch, public engine::FoundSingleton<UIManager> {
 public:
  void Awake() override { RegisterAtCreation(*this, false); }
  void InitSingleton() {
    AnnounceDebug("UIManager");
    SetEnabled(true);
  }
};
