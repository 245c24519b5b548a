#include <gtest/gtest.h>

#include "rewards/BonusController.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/FlyBonus.h"
#include "rewards/RouletteGame.h"
#include "rewards/TimeGiftPanel.h"
#include "scene/RewardsPlayer.h"
#include "scene/TapperBot.h"
#include "state/Stats.h"
#include "support/RewardsWorld.h"

namespace {

// The quick player on a new game for `hours` of game time.
void Play(RewardsWorld& w, scene::AdsPolicy ads, double hours) {
  scene::TapperBot bot(w.world(), ads);
  for (double end = w.Now() + hours * 3600; w.Now() < end;) {
    w.Step();
    bot.Act();
  }
}

TEST(RewardsPlayerTest, WithAdvertisementsThePlayerTakesEveryRewardAndOffer) {
  RewardsWorld w;
  Play(w, scene::AdsPolicy::Always, 1);
  EXPECT_GE(Stats::getInstanse().lvl, 6);
  // The daily reward claimed doubled, three gifts taken (their waits add up to 50 minutes), the
  // free spins used, flying bonuses caught and the offers taken.
  EXPECT_EQ(DailyRewardManager::Instance()->dailyRewardDaysCount, 1);
  EXPECT_GE(TimeGiftPanel::currentGiftId, 3);
  EXPECT_EQ(RouletteGame::Instance()->freeSpin.freeSpins, 0);
  EXPECT_GT(FlyBonus::Instance()->moneyPaid, 0);
  scene::RewardTotals totals = scene::CurrentRewardTotals();
  EXPECT_GT(totals.rewardIncome, FlyBonus::Instance()->moneyPaid);
  // Offers follow one another: a boost or an auto-tapper ran for most of the hour.
  EXPECT_GT(totals.bonusSeconds, 1800);
  // Nothing is left open over the game.
  EXPECT_FALSE(DailyRewardManager::Instance()->dailyRewardPanel->panelIsOpen);
  EXPECT_FALSE(RouletteGame::Instance()->winShown());
}

TEST(RewardsPlayerTest, WithoutAdvertisementsThePlayerTakesOnlyWhatIsFree) {
  RewardsWorld w;
  Play(w, scene::AdsPolicy::Never, 0.75);
  EXPECT_EQ(DailyRewardManager::Instance()->dailyRewardDaysCount, 1);
  EXPECT_GE(TimeGiftPanel::currentGiftId, 2);
  EXPECT_EQ(RouletteGame::Instance()->freeSpin.freeSpins, 0);
  EXPECT_EQ(FlyBonus::Instance()->moneyPaid, 0);
  for (const LocationBonuses& house : BonusController::instance()->houses)
    for (const Bonus& b : house.bonuses) EXPECT_FALSE(b.isActive && b.bonusType == BonusType::Vip);
  EXPECT_GT(scene::CurrentRewardTotals().rewardIncome, 0);
}

TEST(RewardsPlayerTest, AStartWithoutConnectionPlaysOnAndNothingTimedPays) {
  RewardsWorld::Setup offline;
  offline.deviceAhead.reset();
  engine::LogCapture log;
  RewardsWorld w(offline);
  Play(w, scene::AdsPolicy::Never, 0.5);
  EXPECT_GE(Stats::getInstanse().lvl, 6);
  EXPECT_EQ(DailyRewardManager::Instance()->dailyRewardDaysCount, 0);
  EXPECT_EQ(DailyRewardManager::Instance()->moneyPaid, 0);
  EXPECT_EQ(TimeGiftPanel::Instance()->moneyPaid, 0);
  EXPECT_FALSE(TimeGiftPanel::Instance()->sideButtonPanel->activeSelf());
  // The spin held from the start is still played; no clock grants another.
  EXPECT_EQ(RouletteGame::Instance()->freeSpin.freeSpins, 0);
  EXPECT_FALSE(RouletteGame::Instance()->freeSpin.isActive);
  size_t notices = 0;
  for (const auto& line : log.texts())
    notices += line.find("wait for a start with a connection") != std::string::npos ? 1 : 0;
  EXPECT_EQ(notices, 1u);
}

// A day away in the background within one run: every side button brings its feature back.
TEST(RewardsPlayerTest, ADayInTheBackgroundBringsTheNextDayTheGiftsAndTheSpinsBack) {
  RewardsWorld w([](platform::KeyValueStore& s) { s.SetInt("lvl", 6); });
  Play(w, scene::AdsPolicy::Never, 0.2);
  ASSERT_EQ(DailyRewardManager::Instance()->dailyRewardDaysCount, 1);
  ASSERT_EQ(TimeGiftPanel::currentGiftId, 1);
  ASSERT_EQ(RouletteGame::Instance()->freeSpin.freeSpins, 0);
  double paid = scene::CurrentRewardTotals().rewardIncome;

  w.scene().NotifyPause(true);
  w.clock().Advance(engine::TimeSpan(24, 0, 0));
  w.scene().NotifyPause(false);
  Play(w, scene::AdsPolicy::Never, 0.2);
  EXPECT_EQ(DailyRewardManager::Instance()->dailyRewardDaysCount, 2);
  EXPECT_EQ(TimeGiftPanel::currentGiftId, 2);                  // the reset waits for the next start
  EXPECT_EQ(RouletteGame::Instance()->freeSpin.freeSpins, 0);  // three came, three were spun
  EXPECT_GT(scene::CurrentRewardTotals().rewardIncome, paid);
}

}  // namespace
