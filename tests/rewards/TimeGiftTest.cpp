/*
 * Drives the timed gift panel through a simulated world and checks when gifts open, what they pay
 * and when the day starts over. A test writes the level into the store, builds the world and waits
 * for network time, which is when the gifts are laid out, so changed waits must be set before
 * that. A take pays the reward, moves currentGiftId on and stores the next due time. Restarts then
 * show what is picked up again from the store.
 */
#include <string>

#include <gtest/gtest.h>

#include "rewards/BonusController.h"
#include "rewards/TimeGiftPanel.h"
#include "rewards/TimeManager.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/Stats.h"
#include "support/RewardsWorld.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Looked up on each call rather than held, so the same helper serves a test that builds a second
// world or restarts one.
TimeGiftPanel& Gifts() { return *TimeGiftPanel::Instance(); }
double Money() { return amount::ParseOr(Stats::getInstanse().money, 0, "money"); }

// The tests use level 3: enough for the gift side button, yet too low for the daily reward panel
// to open by itself.
RewardsWorld::Preset AtLevel(int level) {
  return [level](platform::KeyValueStore& s) { s.SetInt("lvl", level); };
}

TEST(TimeGiftTest, GiftsOpenOneAfterAnotherOnTheirWaitsFromTheLastTake) {
  RewardsWorld w(AtLevel(3));
  // The first gift waits 0 h 5 min 30 s (set before network time lays the gifts out).
  Gifts().rewards[0].availableMin = 5;
  Gifts().rewards[0].availableSec = 30;
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(1.5);
  ASSERT_TRUE(Gifts().initialized());
  EXPECT_TRUE(Gifts().sideButtonPanel->activeSelf());
  EXPECT_EQ(TimeGiftPanel::currentGiftId, 0);
  EXPECT_EQ(Gifts().rewards[0].timer->text, "5 min");  // seconds are not shown
  EXPECT_TRUE(Gifts().rewards[0].activeGO->activeSelf());
  EXPECT_FALSE(Gifts().rewards[1].activeGO->activeSelf());
  // The next reset is the coming local midnight.
  EXPECT_EQ(TimeManager::DTOLoad(TimeGiftPanel::hours24key),
            *DateTime::Create(2024, 3, 7, 0, 0, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_NE(Gifts().sideCounter->text, "READY");

  // The wait is 330 seconds. With the 1.5 already run this stops near 327.5, just short of it, and
  // the 3 seconds after that pass it.
  w.Run(5 * 60 + 30 - 4);
  EXPECT_NE(Gifts().sideCounter->text, "READY");
  w.Run(3);
  EXPECT_EQ(Gifts().sideCounter->text, "READY");

  // Opened, the ×2 button shows first and the plain one two seconds later.
  w.Tap(Gifts().sideOpenButton->gameObject());
  w.Run(0.2);
  ASSERT_TRUE(Gifts().isPanelOpened);
  EXPECT_TRUE(Gifts().takeX2Button->gameObject().activeSelf());
  EXPECT_FALSE(Gifts().takeButton->gameObject().activeSelf());
  w.Run(2);
  EXPECT_TRUE(Gifts().takeButton->gameObject().activeSelf());
  double before = Money();
  w.Tap(Gifts().takeButton->gameObject());
  w.Step();
  EXPECT_DOUBLE_EQ(Money() - before, BonusDescription::GetMoneyRewardValue());
  EXPECT_EQ(TimeGiftPanel::currentGiftId, 1);
  EXPECT_TRUE(Gifts().rewards[0].takenGO->activeSelf());
  EXPECT_TRUE(Gifts().rewards[1].activeGO->activeSelf());
  EXPECT_FALSE(Gifts().takeButton->gameObject().activeSelf());
  EXPECT_EQ(PrefsStore::GetInt("currentGiftId", 0), 1);
  // The next gift's wait starts at the take.
  TimeSpan wait = TimeManager::DTOLoad(TimeGiftPanel::nextTimeGiftKey) - *w.time().internetTime;
  // One frame separates the tap from this reading, hence the small tolerance.
  EXPECT_NEAR(wait.TotalSeconds(), Gifts().rewards[1].Wait().TotalSeconds(), 0.1);
}

TEST(TimeGiftTest, TheAdvertisedTakePaysTwiceAndAllFiveEndTheDay) {
  RewardsWorld w(AtLevel(3));
  // One-second waits let each 2.5-second run below outlast the next gift's wait.
  for (auto& gift : Gifts().rewards) {
    gift.availableHour = gift.availableMin = 0;
    gift.availableSec = 1;
  }
  Gifts().rewards[0].bonusDescription = {BonusType::Boost, 300, ""};
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(2.5);
  Gifts().ShowPanel();
  w.Run(0.5);
  w.Tap(Gifts().takeX2Button->gameObject());
  w.CloseAd(true);
  // Read before more time is run: 300 seconds doubled is 600.
  for (const Bonus& b : BonusController::instance()->houses[0].bonuses)
    if (b.bonusType == BonusType::Boost) {
      EXPECT_NEAR(b.activeTime, 600, 0.1);
    }
  // Gift 0 is already taken, so this takes 1 to 4 with the panel left open; the id ends at 5, one
  // past the last index.
  for (int next = 1; next < 5; ++next) {
    w.Run(2.5);
    ASSERT_TRUE(Gifts().takeX2Button->gameObject().activeSelf()) << next;
    w.Tap(Gifts().takeX2Button->gameObject());
    w.CloseAd(true);
  }
  EXPECT_EQ(TimeGiftPanel::currentGiftId, 5);
  EXPECT_TRUE(Gifts().noMoreGiftsGO->activeSelf());
  w.Run(1.5);
  EXPECT_EQ(Gifts().sideCounter->text, "DONE");
  EXPECT_FALSE(Gifts().takeX2Button->gameObject().activeSelf());
}

TEST(TimeGiftTest, TheFirstStartAfterLocalMidnightStartsTheDayAgain) {
  // 20:00 local (UTC+2), two gifts taken.
  RewardsWorld::Setup setup = RewardsWorld::With(AtLevel(3));
  // 18:00 UTC is 20:00 local, so local midnight falls at 22:00 UTC. The restarts land at about
  // 21:30 and 22:30 UTC, both still 6 March in UTC, so a reset tied to the UTC date would not
  // pass.
  setup.start = *DateTime::Create(2024, 3, 6, 18, 0, 0, 0, engine::DateTimeKind::Utc);
  setup.zone = TimeSpan(2, 0, 0);
  RewardsWorld w(setup);
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(1.5);
  TimeGiftPanel::currentGiftId = 2;
  PrefsStore::SetInt("currentGiftId", 2);
  PrefsStore::Save();
  // Started again at 23:30 the same day: the day goes on with the third gift.
  w.Restart(TimeSpan(3, 30, 0));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(1.5);
  EXPECT_EQ(TimeGiftPanel::currentGiftId, 2);
  EXPECT_TRUE(Gifts().rewards[1].takenGO->activeSelf());
  // Started again at 00:30 the next day: the first gift again, its wait from now.
  w.Restart(TimeSpan(1, 0, 0));
  ASSERT_TRUE(w.WaitForNetworkTime());
  w.Run(1.5);
  EXPECT_EQ(TimeGiftPanel::currentGiftId, 0);
  EXPECT_FALSE(Gifts().rewards[0].takenGO->activeSelf());
  TimeSpan wait = TimeManager::DTOLoad(TimeGiftPanel::nextTimeGiftKey) - *w.time().internetTime;
  // The wait began when the gifts were laid out, and 1.5 seconds have run since, so the tolerance
  // is wider here.
  EXPECT_NEAR(wait.TotalSeconds(), Gifts().rewards[0].Wait().TotalSeconds(), 2);
}

TEST(TimeGiftTest, AGiftOpensOnTheDeviceClockAndNotWithoutNetworkTime) {
  // The device 10 minutes ahead of network time: a 5-minute gift is open at once.
  RewardsWorld::Setup ahead = RewardsWorld::With(AtLevel(3));
  // The due time is network time plus 5 minutes, while the device clock already reads plus 10.
  ahead.deviceAhead = TimeSpan(0, 10, 0);
  {
    RewardsWorld w(ahead);
    ASSERT_TRUE(w.WaitForNetworkTime());
    w.Run(1.5);
    EXPECT_EQ(Gifts().sideCounter->text, "READY");
  }
  RewardsWorld::Setup offline = RewardsWorld::With(AtLevel(3));
  // With no device offset set, network time never arrives, so the gifts are not laid out and the
  // side button stays hidden.
  offline.deviceAhead.reset();
  RewardsWorld w(offline);
  w.Run(20);
  EXPECT_FALSE(Gifts().initialized());
  EXPECT_FALSE(Gifts().sideButtonPanel->activeSelf());
  EXPECT_FALSE(Gifts().isPanelOpened);
}

}  // namespace
