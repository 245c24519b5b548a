#include <string>

#include <gtest/gtest.h>

#include "ads/RemoteConfig.h"
#include "engine/Animator.h"
#include "rewards/BonusController.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/RouletteGame.h"
#include "rewards/TimeManager.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "support/RewardsWorld.h"

namespace {

using engine::TimeSpan;

constexpr const char* kNextDay = "Last Reward Date Time";

DailyRewardManager& Daily() { return *DailyRewardManager::Instance(); }
DailyRewardPanel& Panel() { return *Daily().dailyRewardPanel; }
double Money() { return amount::ParseOr(Stats::getInstanse().money, 0, "money"); }

RewardsWorld::Preset AtLevel(int level, int claimed = 0) {
  return [level, claimed](platform::KeyValueStore& s) {
    s.SetInt("lvl", level);
    if (claimed > 0) s.SetInt("dailyRewardDaysCount", claimed);
    for (int d = 0; d < claimed; ++d) s.SetInt("canGetReward_" + std::to_string(d), 0);
  };
}

// Claims through the panel's buttons, the ×2 one with its advertisement watched to the end.
void Claim(RewardsWorld& w, bool doubled) {
  w.Tap((doubled ? Panel().getRewardX2Button : Panel().getRewardButton)->gameObject());
  if (doubled)
    w.CloseAd(true);
  else
    w.Step();
}

TEST(DailyRewardTest, TheFirstStartAtTheLevelOpensThePanelWithDayOneToClaim) {
  RewardsWorld w(AtLevel(4));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  ASSERT_TRUE(Panel().panelIsOpen);
  EXPECT_TRUE(Daily().canGetReward);
  EXPECT_EQ(Panel().dayTexts[0]->text, "TODAY");
  EXPECT_TRUE(Panel().dailyNowGOs[0]->gameObject().activeSelf());
  EXPECT_FALSE(Panel().dailyGOs[0]->gameObject().activeSelf());
  EXPECT_EQ(Panel().dayTexts[1]->text, "DAY 2");
  EXPECT_EQ(Panel().valueTexts[1]->text, "300 sec");  // day 2: a 300-second boost
  EXPECT_TRUE(Panel().getRewardButton->gameObject().activeSelf());
  EXPECT_TRUE(Panel().getRewardX2Button->gameObject().activeSelf());
  EXPECT_FALSE(Panel().infoPanel->activeSelf());
  // Each row shows only its reward's icon.
  EXPECT_TRUE(Panel().rewardIconImages[0][3]->gameObject().activeSelf());  // money
  EXPECT_FALSE(Panel().rewardIconImages[0][0]->gameObject().activeSelf());
  EXPECT_TRUE(Panel().rewardIconImages[1][0]->gameObject().activeSelf());  // boost

  // The plain claim pays day 1, marks it taken and opens the next day 24 hours later.
  double before = Money();
  Claim(w, false);
  EXPECT_DOUBLE_EQ(Money() - before, BonusDescription::GetMoneyRewardValue());
  EXPECT_EQ(Daily().dailyRewardDaysCount, 1);
  EXPECT_FALSE(Daily().canGetReward);
  EXPECT_FALSE(Panel().panelIsOpen);
  EXPECT_EQ(PrefsStore::GetInt("canGetReward_0", 1), 0);
  EXPECT_NEAR((TimeManager::DTOLoad(kNextDay) - *w.time().internetTime).TotalSeconds(), 86400, 0.1);
  // Saved at once: a kill right after the claim cannot pay it again.
  bool saved = false;
  for (const auto& e : w.store().SavedEntries())
    saved = saved || (e.key == "dailyRewardDaysCount" && e.intValue == 1);
  EXPECT_TRUE(saved);

  Daily().ManualOpenDailyRewardPanel();
  w.Run(1);
  EXPECT_EQ(Panel().dayTexts[0]->text, "TAKEN");
  EXPECT_EQ(Panel().dayTexts[0]->color, Panel().colorOff);
  EXPECT_TRUE(Panel().infoPanel->activeSelf());
  EXPECT_FALSE(Panel().getRewardButton->gameObject().activeSelf());
  EXPECT_EQ(Panel().timer->text, "23:59:58");  // hours, minutes and seconds still to wait
}

TEST(DailyRewardTest, TheNextDayOpensExactlyADayAfterTheClaimOnNetworkTime) {
  RewardsWorld w(AtLevel(5));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  Claim(w, false);
  // Started again one second before the moment: not yet.
  TimeSpan left = TimeManager::DTOLoad(kNextDay) - *w.time().internetTime;
  w.Restart(left - TimeSpan(0, 0, 1));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  EXPECT_FALSE(Daily().canGetReward);
  EXPECT_EQ(Daily().dailyRewardDaysCount, 1);
  // Open, the panel counts down and makes the day claimable the moment it comes.
  Daily().ManualOpenDailyRewardPanel();
  w.Run(1);
  EXPECT_TRUE(Daily().canGetReward);
  w.Run(0.2);
  EXPECT_EQ(Panel().dayTexts[1]->text, "TODAY");
  // Started at the moment: claimable at once, the side button asks for attention, and the panel
  // waits to be opened (it opens by itself for the first day only).
  w.Restart(TimeSpan(0, 0, 0));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.2);
  EXPECT_TRUE(Daily().canGetReward);
  EXPECT_FALSE(Panel().panelIsOpen);
  EXPECT_TRUE(Panel().openButtonRoot->activeSelf());
  bool a = Panel().openButtonAnimator->GetBool("IsShow");
  w.Step();
  EXPECT_NE(Panel().openButtonAnimator->GetBool("IsShow"), a);
}

TEST(DailyRewardTest, MissedDaysResetNothingAndTheSeventhClaimEndsTheProgram) {
  RewardsWorld w(AtLevel(8, 3));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  // The deadline of the third claim is long past (the key is missing): day 4 is next.
  EXPECT_TRUE(Daily().canGetReward);
  EXPECT_EQ(Daily().dailyRewardDaysCount, 3);
  for (int day = 3; day < 7; ++day) {
    SCOPED_TRACE(day);
    Daily().ManualOpenDailyRewardPanel();
    w.Run(0.5);
    ASSERT_TRUE(Daily().canGetReward);
    EXPECT_EQ(Panel().dayTexts[static_cast<size_t>(day)]->text, "TODAY");
    Claim(w, false);
    EXPECT_EQ(Daily().dailyRewardDaysCount, day + 1);
    w.Restart(TimeSpan(26 * 5, 0, 0));  // five days away
    ASSERT_TRUE(w.WaitForNetworkTime());
    w.Run(0.5);
  }
  EXPECT_FALSE(Daily().canGetReward);
  Daily().ManualOpenDailyRewardPanel();
  w.Run(1);
  EXPECT_FALSE(Daily().canGetReward);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Panel().dayTexts[static_cast<size_t>(i)]->text, "TAKEN");
  EXPECT_FALSE(Panel().getRewardButton->gameObject().activeSelf());
}

TEST(DailyRewardTest, MoneyAndBoostDaysAndTheirDoubledClaims) {
  // A money day with the multiplier 100 and the target 2345: 234.5 rounds to the even 234.
  for (bool doubled : {false, true}) {
    SCOPED_TRACE(doubled);
    RewardsWorld w(AtLevel(4));
    ASSERT_TRUE(w.WaitForNetworkTime());
    w.Run(0.7);
    RemoteConfig::remoteData.moneyRewardMultiply = 100;
    Stats::getInstanse().ExpToLvl = "2345";
    double before = Money();
    Claim(w, doubled);
    EXPECT_DOUBLE_EQ(Money() - before, doubled ? 46800 : 23400);
    EXPECT_DOUBLE_EQ(Daily().moneyPaid, doubled ? 46800 : 23400);
  }
  // Day 2 is a 300-second boost: doubled, each boost of the house on screen gains 600 seconds.
  RewardsWorld w(AtLevel(4, 1));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  Daily().ManualOpenDailyRewardPanel();
  w.Run(0.7);
  ASSERT_TRUE(Daily().canGetReward);
  Claim(w, true);
  for (const Bonus& b : BonusController::instance()->houses[0].bonuses)
    if (b.bonusType == BonusType::Boost) {
      EXPECT_NEAR(b.activeTime, 600, 0.1);
    }
  for (const Bonus& b : BonusController::instance()->houses[1].bonuses) EXPECT_FALSE(b.isActive);
}

TEST(DailyRewardTest, BelowTheLevelOrWithoutNetworkTimeNothingCanBeClaimed) {
  {
    RewardsWorld w(AtLevel(3));
    ASSERT_TRUE(w.WaitForNetworkTime());
    w.Run(2);
    EXPECT_FALSE(Daily().canGetReward);
    EXPECT_FALSE(Panel().panelIsOpen);
    EXPECT_FALSE(Panel().openButtonRoot->activeSelf());
  }
  RewardsWorld::Setup offline = RewardsWorld::With(AtLevel(9));
  offline.deviceAhead.reset();
  RewardsWorld w(offline);
  w.Run(30);
  EXPECT_FALSE(Daily().canGetReward);
  EXPECT_FALSE(Panel().panelIsOpen);
  EXPECT_FALSE(PrefsStore::HasKey(kNextDay));
  Daily().ManualOpenDailyRewardPanel();
  w.Run(1);
  EXPECT_FALSE(Daily().canGetReward);
  EXPECT_EQ(Panel().timer->text, "--:--:--");  // the count-down keeps its text
  // A claim forced without network time pays nothing and keeps the day.
  double before = Money();
  Daily().GetReward(1);
  EXPECT_EQ(Daily().dailyRewardDaysCount, 0);
  EXPECT_DOUBLE_EQ(Money(), before);
}

}  // namespace
