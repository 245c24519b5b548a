#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

// A reward button with two looks: `EnableButton` while a rewarded ad can be offered,
// `DisableButton` otherwise. While enabled it re-checks at once, every 2.5 s and on every change
// of the connection or of the rewarded availability.
class VXRewardButton : public engine::Component {
 public:
  static constexpr float kCheckInterval = 2.5f;

  engine::Ref<engine::GameObject> EnableButton;
  engine::Ref<engine::GameObject> DisableButton;

  void Check();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Repeat();
  engine::TaskHandle repeat_;
  int internetListener_ = 0;
  int availableListener_ = 0;
};
