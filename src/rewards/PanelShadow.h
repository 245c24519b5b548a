#pragma once

#include "economy/Utility.h"
#include "engine/GameObject.h"

// The dimming overlay as the reward panels use it: on, and moved just behind the panel that
// opens (into its default place without a panel); off again when the panel closes.
struct PanelShadow {
  static void On(engine::GameObject* panel) {
    if (Utility* u = Utility::instance())
      u->ActivateShadow(true, panel);
    else
      Utility::isActive = true;
  }
  static void Off() {
    if (Utility* u = Utility::instance())
      u->ActivateShadow(false);
    else
      Utility::isActive = false;
  }
};
