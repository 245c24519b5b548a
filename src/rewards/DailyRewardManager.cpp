/*
 * Decides when the next daily reward can be claimed and carries out the claim. Start sets up a
 * wait that leads once to CheckToday, which reads the day's saved flag; GetReward then pays the
 * entry, advances the day and stores the result. The claim count and flags live in the preferences
 * between runs, while canGetReward is also raised by DailyRewardPanel when a day opens with the
 * panel showing.
 */
#include "rewards/DailyRewardManager.h"

#include <string>

#include "ads/RemoteConfig.h"
#include "engine/Log.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/SteppedActions.h"
#include "rewards/TimeManager.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "state/StatsKeys.h"

void DailyRewardManager::Start() {
  if (static_cast<int>(bonuses.size()) < maxDay) {
    engine::Log::Error("DailyRewardManager: the day table has " + std::to_string(bonuses.size()) +
                       " entries, " + std::to_string(maxDay) +
                       " are needed; the daily rewards stay closed");
    return;
  }
  dailyRewardDaysCount = PrefsStore::GetInt(statkeys::kDailyRewardDaysCount, 0);
  engine::Ref<DailyRewardManager> self(this);
  // With no claim made yet, the time for the first reward is set as soon as network time is known.
  if (dailyRewardDaysCount == 0)
    SteppedActions::WaitForConditionAndDoAction(
        [self] {
          TimeManager* t = TimeManager::Instance();
          return self && t && t->internetTime.has_value();
        },
        [] { TimeManager::DailyReward::Time_BackTo_ForFirstTime(); });
  SteppedActions::WaitForConditionAndDoAction(
      [self] {
        DailyRewardManager* m = self.Get();
        return m && Stats::getInstanse().lvl >= RemoteConfig::remoteData.startDailyLevel &&
               TimeManager::DailyReward::Is24HoursLeft() && m->dailyRewardDaysCount < m->maxDay;
      },
      [self] {
        if (DailyRewardManager* m = self.Get()) m->CheckToday();
      });
}

void DailyRewardManager::CheckToday() {
  // The flag defaults to 1, so a day that was never claimed counts as open; GetReward stores 0.
  int value = PrefsStore::GetInt(statkeys::CanGetReward(dailyRewardDaysCount), 1);
  canGetReward = value == 1;
  if (canGetReward && dailyRewardDaysCount == 0)
    if (DailyRewardPanel* panel = dailyRewardPanel.Get()) panel->OpenPanel();
}

void DailyRewardManager::GetReward(int _multiplier) {
  if (dailyRewardDaysCount < 0 || dailyRewardDaysCount >= maxDay ||
      dailyRewardDaysCount >= static_cast<int>(bonuses.size()))
    return;
  TimeManager* tm = TimeManager::Instance();
  if (!tm || !tm->HasNetTime()) {
    // Without network time the next day's moment could not be stored: nothing is claimed.
    engine::Log::Error("DailyRewardManager: no network time; the reward stays for later");
    return;
  }
  // Kept because the count moves on below: with two claims made, index 2 is paid and flagged, and
  // the count becomes 3.
  int day = dailyRewardDaysCount;
  // Only money entries add to the total, as Apply returns 0 for the other kinds.
  moneyPaid += bonuses[static_cast<size_t>(day)].Apply(static_cast<float>(_multiplier));
  PrefsStore::SetInt(statkeys::CanGetReward(day), 0);
  canGetReward = false;
  dailyRewardDaysCount += 1;
  TimeManager::DailyReward::Time_DailyTaken();
  PrefsStore::SetInt(statkeys::kDailyRewardDaysCount, dailyRewardDaysCount);
  if (tm->internetTime)
    PrefsStore::SetString(statkeys::kLastRewardDateTime, tm->internetTime->ToString());
  // A claim is saved at once, so that a game killed afterwards cannot pay it again.
  PrefsStore::Save();
}

void DailyRewardManager::ManualOpenDailyRewardPanel() {
  if (DailyRewardPanel* panel = dailyRewardPanel.Get()) panel->OpenPanel();
}

void DailyRewardManager::SetAlmostDone() { TimeManager::DailyReward::Time_TestDebugSetActive(); }
