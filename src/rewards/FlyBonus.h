#pragma once

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Text.h"

// The flying bonus: an object that crosses the screen at a fixed period (the remote parameter
// floatingRVFrequency, read at start) while a rewarded advertisement is ready. A tap on it plays
// the advertisement at once; when it completes, twice the reward is paid: flyBonusCoef × the
// experience target × 0.04, rounded. The reward card then tells the player what came in. A found
// singleton; runs every frame.
class FlyBonus : public engine::Component, public engine::FoundSingleton<FlyBonus> {
 public:
  engine::Ref<engine::GameObject> flyBonus;
  engine::Ref<engine::Button> openPanelButton;
  float flyTime = 90;
  float flyTimer = 0;
  float inFlyTime = 10;
  float inFlyTimer = 0;
  bool isFly = false;
  double reward = 0;
  double doubleReward = 0;
  // A doubling button and a plain-take button, when the scene has a panel step for them (this
  // scene has none: the tap goes straight to the advertisement).
  engine::Ref<engine::Button> dReward;
  engine::Ref<engine::Button> closePanelButton;

  // The flight, in the flying object's anchored canvas position: from `pathFrom` to `pathTo`
  // over the flight's time, rising and falling `waveHeight` units `waves` times on the way.
  engine::Vector2 pathFrom{-90, 180}, pathTo{810, 260};
  float waveHeight = 60;
  float waves = 1.5f;
  // The card that shows a paid bonus, with its amount and its close button (optional).
  engine::Ref<engine::Animator> rewardCard;
  engine::Ref<engine::Text> rewardCardAmount;
  engine::Ref<engine::Button> rewardCardClose;
  engine::Ref<engine::GameObject> rewardCardDouble;  // hidden: the paid bonus is already doubled

  // Money paid by flying bonuses in this run (the run's report).
  double moneyPaid = 0;

  void OpenPanel();
  void DoubleReward();
  void TakeReward();
  void IsFlyDoubleReward(bool _isTrue);
  void Reward(double rew);
  void CloseRewardCard();
  bool rewardCardOpen() const { return cardOpen_; }

  void Awake() override { RegisterAtCreation(*this, true); }
  void InitSingleton() {}
  void Start() override;
  void Update() override;

 private:
  void Place();
  bool cardOpen_ = false;
};
