#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

class spaController;

// The automatic tapper that the auto-tap bonus switches on for a range of floors: a hand shows
// over every treatment place of the range and those places are tapped twice a second, as the
// player's tap would. A found singleton; its first lookup puts a hidden hand (from the template
// `autoTapHandTemplate`) on every place, floor by floor. Each BoostOn starts its own tapping
// task, so a range switched on twice taps twice as often until BoostOff.
class AutoTapBoost : public engine::Component, public engine::FoundSingleton<AutoTapBoost> {
 public:
  static constexpr float kTapInterval = 0.5f;

  // Every place of every floor, floor by floor (set by the scene).
  std::vector<engine::Ref<spaController>> spaControllers;
  // How many of them each floor has, by floor index (set by the scene).
  std::vector<int> placesPerFloor;
  std::string autoTapHandTemplate = "AutoTapHand";
  std::vector<engine::Ref<engine::GameObject>> autoTapHands;
  // The place ranges switched on, as (first index, end index).
  std::set<std::pair<int, int>> isBoostOn;

  // `min` and `max` are inclusive floor indices.
  void BoostOn(int min, int max);
  void BoostOff(int min, int max);
  // The place index range of floors min to max.
  std::pair<int, int> Range(int min, int max) const;

  void Awake() override { RegisterAtCreation(*this, true); }
  void InitSingleton() { Initialize(); }
  void Initialize();

 private:
  engine::Task TapTips(int first, int end);
  void ShowHands(int first, int end, bool shown);
};
