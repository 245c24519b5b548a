#include <gtest/gtest.h>

#include "economy/Utility.h"
#include "engine/Transform.h"
#include "rewards/RouletteFreeSlot.h"
#include "rewards/RouletteGame.h"
#include "rewards/TimeManager.h"
#include "state/PrefsStore.h"
#include "support/RewardsWorld.h"

namespace {

using engine::TimeSpan;

RouletteGame& Roulette() { return *RouletteGame::Instance(); }
RouletteGame::FreeSpin& Spins() { return Roulette().freeSpin; }

RewardsWorld::Preset AtLevel(int level, int spins = -1) {
  return [level, spins](platform::KeyValueStore& s) {
    s.SetInt("lvl", level);
    s.SetInt("dailyRewardDaysCount", 7);  // no daily panel in the way
    if (spins >= 0) s.SetInt("freeSpinsCount", spins);
  };
}

TEST(RouletteTest, TheFirstStartHasOneFreeSpinAndTheClockGrantsMoreUpToTheCap) {
  RewardsWorld w(AtLevel(6));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  EXPECT_TRUE(Roulette().isRouletteAvailable);
  EXPECT_TRUE(Roulette().sideButtons->activeSelf());
  EXPECT_EQ(Spins().freeSpins, 1);
  ASSERT_TRUE(Spins().isActive);
  // The next spin is due two hours and five seconds from now.
  EXPECT_EQ(Roulette().rouletteNextFreeSpinText->text, "02:00:04");
  TimeManager::SaveWithSpecifiedValue("FreeSpin", *w.time().internetTime + TimeSpan(0, 0, 5));
  w.Run(4.9);
  EXPECT_EQ(Spins().freeSpins, 1);
  w.Run(0.2);
  EXPECT_EQ(Spins().freeSpins, 2);
  EXPECT_EQ(PrefsStore::GetInt("freeSpinsCount", -1), 2);
}

TEST(RouletteTest, TheTimerTextFollowsTheClockAndComesBackWhenOverwritten) {
  RewardsWorld w(AtLevel(6));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  engine::Text& timer = *Roulette().rouletteNextFreeSpinText;
  EXPECT_EQ(timer.text, "02:00:04");
  // Within the same second the time left is unchanged; a text written by something else is
  // still put right at the next frame.
  timer.text = "elsewhere";
  w.Run(0.02);
  EXPECT_EQ(timer.text, "02:00:04");
  // The stored due time moved: the text follows at once, not at the next second.
  TimeManager::SaveWithSpecifiedValue("FreeSpin", *w.time().internetTime + TimeSpan(0, 1, 30));
  w.Run(0.02);
  EXPECT_EQ(timer.text, "00:01:29");
  w.Run(1);
  EXPECT_EQ(timer.text, "00:01:28");
  // At the cap the timer reads zero.
  Spins().freeSpins = Spins().maxFreeSpins;
  w.Run(0.02);
  EXPECT_EQ(timer.text, "00:00:00");
}

TEST(RouletteTest, AtTheCapTheClockStandsStillAndUsingASpinStartsItFromNow) {
  RewardsWorld w(AtLevel(6, 3));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  EXPECT_EQ(Roulette().rouletteNextFreeSpinText->text, "00:00:00");
  TimeManager::SaveWithSpecifiedValue("FreeSpin", *w.time().internetTime - TimeSpan(5, 0, 0));
  w.Run(1);
  EXPECT_EQ(Spins().freeSpins, 3);  // nothing granted above the cap
  Spins().ConsumeFreeSpin();
  EXPECT_EQ(Spins().freeSpins, 2);
  EXPECT_NEAR((TimeManager::DTOLoad("FreeSpin") - *w.time().internetTime).TotalSeconds(),
              Spins().Period().TotalSeconds(), 0.1);
  EXPECT_EQ(PrefsStore::GetInt("freeSpinsCount", -1), 2);
}

TEST(RouletteTest, SpinsMissedWhileAwayAreCaughtUpOneAFrameUpToTheCap) {
  RewardsWorld w(AtLevel(6, 0));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  // One hour left on the clock, then seven hours away.
  TimeManager::SaveWithSpecifiedValue("FreeSpin", *w.time().internetTime + TimeSpan(1, 0, 0));
  engine::DateTime due = TimeManager::DTOLoad("FreeSpin");
  w.Restart(TimeSpan(7, 0, 0));
  ASSERT_TRUE(w.WaitForNetworkTime());
  int seen = Spins().freeSpins;
  int frames = 0;
  while (Spins().freeSpins < 3 && frames < 10) {
    w.Step();
    ++frames;
    EXPECT_LE(Spins().freeSpins - seen, 1);  // one a frame
    seen = Spins().freeSpins;
  }
  EXPECT_EQ(Spins().freeSpins, 3);
  // The due moment moved one period per spin, from its stored value (not from now).
  EXPECT_EQ(TimeManager::DTOLoad("FreeSpin"),
            due + Spins().Period() + Spins().Period() + Spins().Period());
  w.Run(3);
  EXPECT_EQ(Spins().freeSpins, 3);
}

TEST(RouletteTest, TheWheelEasesDownOntoTheDrawnSlot) {
  RewardsWorld w(AtLevel(6));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  RouletteGame& g = Roulette();
  g.ShowPanel();
  // Slot 2 with ten turns: from 3720 degrees down to 240, turning 120 × 2 + 360 × 9 in all.
  g.rolledValue = 2;
  g.rotation = 2 * 60 + 10 * 360;
  g.isSpinning = true;
  float last = g.rotation;
  double started = w.Now();
  while (g.isSpinning && w.Now() - started < 30) {
    w.Step();
    if (g.isSpinning) {
      EXPECT_LT(g.rotation, last);
      last = g.rotation;
    }
  }
  EXPECT_FALSE(g.isSpinning);
  EXPECT_FLOAT_EQ(g.rotation, 240);
  EXPECT_GE(g.spinnerTr->transform().localRotationZ(), 240);  // the wheel keeps its last angle
  EXPECT_LT(g.spinnerTr->transform().localRotationZ(), 245);
  EXPECT_LT(w.Now() - started, 8);
  EXPECT_TRUE(g.winShown());

  // Without easing the wheel turns at its slowest speed.
  g.rotationSpeed1 = 0;
  g.rolledValue = 5;
  g.rotation = 5 * 60 + 10 * 360 - 1000;
  g.isSpinning = true;
  float before = g.rotation;
  w.Step();
  EXPECT_NEAR(before - g.rotation, g.minRotationSpeed / 60, 0.01);
}

TEST(RouletteTest, ASpinFromTheButtonsPaysItsSlotAndAFreeSpinPrizeDoubledAddsFour) {
  RewardsWorld w(AtLevel(6, 1));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(0.5);
  RouletteGame& g = Roulette();
  w.Tap(g.sideOpenButton->gameObject());
  w.Run(0.5);
  ASSERT_TRUE(g.isOpened);
  EXPECT_TRUE(Utility::isActive);
  EXPECT_EQ(g.spinText->text, "FREE SPIN (1)");
  // The slots show their prizes.
  for (size_t i = 0; i < 6; ++i) {
    RouletteFreeSlot& slot = *g.slots[i];
    int k = RouletteFreeSlot::IndexOf(g.bonuses[i].type);
    EXPECT_TRUE(slot.bonusGOs[static_cast<size_t>(k)]->activeSelf());
    EXPECT_TRUE(slot.descriptionText[static_cast<size_t>(k)]->gameObject().activeSelf());
  }
  w.Tap(g.spinButton->gameObject());
  w.Step();
  EXPECT_TRUE(g.isSpinning);
  EXPECT_EQ(Spins().freeSpins, 0);
  EXPECT_FALSE(g.closeButton->interactable);  // a spun prize cannot be skipped
  w.Run(10);
  ASSERT_TRUE(g.winShown());
  EXPECT_TRUE(g.takeX2Button->gameObject().activeSelf());
  w.Run(2.1);
  EXPECT_TRUE(g.takeButton->gameObject().activeSelf());
  // The prize of the drawn slot, made a free-spin prize of 2 here; ×2 it adds 4, above the cap.
  g.bonuses[static_cast<size_t>(g.rolledValue)] = {BonusType::FreeSpin, 2, ""};
  Spins().freeSpins = 3;
  g.AddReward(true);
  EXPECT_EQ(Spins().freeSpins, 7);
  w.Tap(g.takeButton->gameObject());
  w.Step();
  EXPECT_FALSE(g.winShown());
  EXPECT_TRUE(g.closeButton->interactable);
  EXPECT_EQ(Spins().freeSpins, 9);
}

TEST(RouletteTest, WithoutNetworkTimeHeldSpinsStillWorkButTheClockDoesNotRun) {
  RewardsWorld::Setup offline = RewardsWorld::With(AtLevel(6, 1));
  offline.deviceAhead.reset();
  RewardsWorld w(offline);
  w.Run(11);
  w.clock().Advance(TimeSpan(3, 0, 0));  // hours away, past any due spin
  w.Run(1);
  EXPECT_FALSE(Spins().isActive);
  EXPECT_EQ(Spins().freeSpins, 1);
  EXPECT_FALSE(PrefsStore::HasKey("FreeSpin"));
  Roulette().ShowPanel();
  w.Run(0.5);
  w.Tap(Roulette().spinButton->gameObject());
  w.Step();
  EXPECT_TRUE(Roulette().isSpinning);
}

}  // namespace
