#pragma once

#include <string_view>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// A stand-alone panel opened and closed through the bool "IsOpen" of its animation state machine,
// with an optional close button. When it starts it makes ClosePanel the close button's only
// listener. Opening and taking a reward give a medium haptic tap (silent while the player has
// switched vibration off).
class PanelBase : public engine::Component {
 public:
  static constexpr std::string_view kIsOpen = "IsOpen";

  engine::Ref<engine::Button> closePanelButton;
  engine::Ref<engine::Animator> panelAnimator;
  bool panelIsOpen = false;

  void Start() override { ButtonsSetup(); }
  void ButtonsSetup();
  // The argument names the caller in the scene's bindings; it changes nothing.
  void OpenPanel(std::string_view memberName = {});
  void ClosePanel();
  void GetReward();
  void GetDoubleReward();
};
