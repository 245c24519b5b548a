#pragma once

#include <cstdint>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/Text.h"

// The offline earnings offer, made once per start: one second after the first frame, when more
// than 600 seconds have passed on the device's local clock since the last visitor arrived (the
// "closeTime" the floors write), the income figure times the whole minutes away (at most 300)
// opens in an animated panel, to be taken as it is or doubled for a rewarded advertisement.
//
// A device clock set back never pays: the time away is measured from the later of the last
// arrival and the latest moment the game has already seen at a start ("offlineClockMark"), so a
// clock turned back and forward again cannot pay for the same stretch twice. Nothing else in the
// game calls it.
class offlineController : public engine::Component {
 public:
  static constexpr int kMinimumAway = 601;  // seconds; 600 or less pays nothing
  static constexpr int kMaximumAway = 18000;

  int32_t pastCloseTime = 0;
  int32_t nowTime = 0;
  int32_t timeToReward = 0;
  double reward = 0;
  double doubleReward = 0;
  engine::Ref<engine::Button> dReward;
  engine::Ref<engine::Text> offlineReward;
  engine::Ref<engine::Animator> offlinePanel;
  // Whether the panel is open; false at every start.
  static inline bool isOpen = false;

  // The game clock: seconds from 2 February 2018, 00:00:00 (plain date-time) to `dateTime`.
  static double DateToTimeUnix(const engine::DateTime& dateTime);

  // Decides the offer and opens it (once, one second after the start).
  void GetReward();
  // The panel's take button.
  void TakeReward();
  // The panel's double button.
  void DoubleReward();
  void IsOfflineDoubleReward(bool _isTrue);
  void Reward(double rew);
  // Whether an offer was made at this start (its amount stays in `reward`).
  bool offered() const { return offered_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  int32_t clockMark_ = 0;  // the latest game-clock second seen at a start before this one
  bool offered_ = false;
};
