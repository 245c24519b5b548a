#pragma once

#include "engine/Component.h"

// For a PanelBase that game code shows by activating its object (the new-floor announcement):
// every activation opens the panel, and once the player has closed it and its closing animation
// has ended the object is deactivated again, ready for the next activation. Sits next to the
// PanelBase on the panel's root.
class ActivatedPanel : public engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  bool opened_ = false;
};
