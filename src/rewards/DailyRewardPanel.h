#pragma once

#include <array>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Text.h"

// The daily reward's panel: seven day rows (taken, today or to come), the count-down to the next
// day, the claim buttons (plain, or twice after an advertisement) and the side button that opens
// it, which asks for attention while a day can be claimed. Its buttons are bound at creation;
// every frame it drives the side button and, while open, the ×2 button and the count-down.
class DailyRewardPanel : public engine::Component {
 public:
  static constexpr int kDays = 7;
  static constexpr int kIcons = 5;  // by BonusType

  engine::Ref<engine::Text> timer;
  engine::Ref<engine::GameObject> infoPanel;
  engine::Color colorOn = engine::Color::White();
  engine::Color colorOff{0.62f, 0.62f, 0.62f, 1};
  std::vector<std::array<engine::Ref<engine::Image>, kIcons>> rewardIconImages;
  std::vector<engine::Ref<engine::Image>> dailyGOs, dailyNowGOs;
  std::vector<engine::Ref<engine::Text>> dayTexts, valueTexts;
  engine::Ref<engine::Animator> openButtonAnimator;  // the side button's, bool "IsShow"
  engine::Ref<engine::Button> getRewardButton, getRewardX2Button, closeButton,
      openDailyRewardPanelButton;
  // What shows the side button (the open button and its attention animation).
  engine::Ref<engine::GameObject> openButtonRoot;
  engine::Ref<engine::Animator> panelAnimator;  // the panel's own, bool "IsShow"
  bool panelIsOpen = false;

  void OpenPanel();
  void ClosePanel();
  void RefreshInfo();
  void IsAdsReward(bool _isTrue);
  void TryActivateOpenButton();
  void ButtonsSetup();
  void TakeX2();

  void Awake() override;
  void Update() override;

 private:
  bool isCheckDisabled = false;
};
