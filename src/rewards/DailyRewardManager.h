#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "rewards/BonusDescription.h"

class DailyRewardPanel;

// The seven-step daily reward. From the level startDailyLevel on a reward can be claimed; after
// each claim the next one opens 24 hours later on network time. Missing a day resets nothing: the
// steps count claims, not days. After the seventh claim it is over for good. At start it waits
// for network time (the first reward opens at once), then checks once whether the next day can
// be claimed, and opens the panel by itself for the very first one. A found singleton.
class DailyRewardManager : public engine::Component,
                           public engine::FoundSingleton<DailyRewardManager> {
 public:
  int dailyRewardDaysCount = 0;  // claims made, also the next day's index
  bool canGetReward = false;
  int maxDay = 7;
  engine::Ref<DailyRewardPanel> dailyRewardPanel;
  std::vector<BonusDescription> bonuses;  // the day table, at least seven entries

  // Money paid by daily rewards in this run (the run's report).
  double moneyPaid = 0;

  // Claims the next day: its reward `_multiplier` times (1 plain, 2 after an advertisement).
  void GetReward(int _multiplier);
  void ManualOpenDailyRewardPanel();
  // Test hook: the next day opens 5 seconds after network now.
  void SetAlmostDone();

  void Awake() override { RegisterAtCreation(*this, false); }
  void InitSingleton() {}
  void Start() override;

 private:
  void CheckToday();
};
