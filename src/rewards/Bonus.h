#pragma once

#include <functional>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "rewards/BonusType.h"

class BonusController;

// One timed bonus of a house: its offer (shown from time to time with a shrinking ring, taken by
// watching a rewarded advertisement) and, for the boost and the auto-tapper, its running time,
// counted down in game time and shown as minutes and seconds. A plain record in its house's list;
// the settings come from the scene, with the defaults below. The running state is saved under
// saveString + "isActive" / "activeTime" when the game is paused or quits, and read at start.
class Bonus {
 public:
  BonusType bonusType = BonusType::Boost;
  engine::Vector2 newDelay{30, 40};  // range of the wait before the next offer, seconds
  float delayToShow = 0;
  float defaultShowTime = 30;
  float showingTime = 0;
  float defaultActiveTime = 0;
  float activeTime = 0;
  bool isActive = false;
  bool isShowing = false;
  // Inclusive range of floor indices the bonus works on.
  int affectFrom = 0, affectTo = 0;
  engine::Ref<engine::Animator> showAnimator;  // the offer, bool "isOpen"
  engine::Ref<engine::Animator> timeAnimator;  // the running-time panel, optional
  engine::Ref<engine::Text> timeText;          // optional
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> circleSlider;
  std::string saveString;
  std::string veltrixPlacement;
  std::function<void()> activateAction, deactivateAction;  // the auto-tapper's on and off

  // Runs for `time` more seconds (0: defaultActiveTime); activations add up.
  void Activate(float time);
  void LoadState();
  void SaveState() const;
  // Ends the offer and draws the wait before the next one.
  void SetNewDelay();
  void TickActive(float time);
  void TryShow(float time);
  void TryHide(float time);
  void Show();
  void UpdateTimeText();
  void UpdateAnimators();

  // Set by the controller before LoadState.
  BonusController* owner = nullptr;

 private:
  void SetOpen(const engine::Ref<engine::Animator>& animator, bool open);
};
