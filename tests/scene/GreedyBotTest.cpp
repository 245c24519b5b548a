#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "economy/GameController.h"
#include "economy/HouseMoney.h"
#include "economy/LocationScript.h"
#include "economy/SpaHooks.h"
#include "floors/FloorWorld.h"
#include "floors/employerScript.h"
#include "scene/GreedyBot.h"
#include "scene/ScriptedPlayer.h"
#include "state/AmountText.h"

namespace {

TEST(GreedyBotTest, OpensEveryPlaceACapacityPurchaseMadeOpenable) {
  FloorWorld w([](platform::KeyValueStore& s) {
    FloorWorld::OpenAtStart(s, 2, 1, 21);
    s.SetInt("stage2Capacity", 6);
    s.SetInt("stage2PlacesCanBeOpened", 6);
    s.SetInt("stage0TipsLvl", 2);
    s.SetInt("stage2TipsLvl", 2);
  });
  scene::ScriptedPlayer player(w.world());
  player.Add(std::make_unique<scene::OpenNewPlaces>());
  w.Step();
  for (int i = 0; i < 60 * 5; ++i) {
    w.Step();
    player.Act();
  }
  EXPECT_EQ(w.stats().stage(2).PlacesOpened, 6);
}

}  // namespace

namespace {

using Kind = scene::Purchase::Kind;

// With the money of the first visitor and level-up, the greedy player hires first; below the
// personnel price the entry fee is all it can take; with nothing open to pay for, nothing.
TEST(GreedyBotTest, TheBestPurchaseHiresFirstAndRespectsThePanelsGuards) {
  struct Case {
    const char* money;
    std::optional<Kind> kind;
  };
  for (const Case& c : {Case{"450", Kind::Personnel}, Case{"105", Kind::EntryFee},
                        Case{"100", Kind::SpaEntryFee}, Case{"99", std::nullopt}}) {
    FloorWorld w([&c](platform::KeyValueStore& s) { s.SetString("money", c.money); });
    w.Step();
    std::optional<scene::Purchase> best = scene::BestPurchase();
    ASSERT_EQ(best.has_value(), c.kind.has_value()) << c.money;
    if (best) {
      EXPECT_EQ(best->kind, *c.kind) << c.money;
    }
  }
}

// A new player's first quarter of an hour: the greedy player follows the tutorial's hands to the
// end, hires the first floor's employee, buys and opens places.
TEST(GreedyBotTest, ANewGameFollowsTheTutorialAndBuys) {
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("firstLaunch", 1); }, 7);
  scene::GreedyBot bot(w.world());
  for (int i = 0; i < 60 * 900; ++i) {
    w.Step();
    bot.Act();
  }
  EXPECT_FALSE(TutorialSteps::instance()->isTutor);
  EXPECT_GE(TutorialSteps::instance()->step, 7) << "ended by the new place, not cut short";
  const Stats::Floor& f = w.stats().stage(0);
  EXPECT_GT(f.TipsLvl, 1);
  EXPECT_TRUE(w.Floor(0).employerScript);
  EXPECT_GE(f.PlacesOpened, 3);
  EXPECT_EQ(f.PlacesOpened, f.PlacesCanBeOpened) << "every bought place opened";
  EXPECT_GT(f.UpgradeLvl, 1);
}

// Past the second house's level the greedy player goes to collect a bank as soon as it finds one.
TEST(GreedyBotTest, CollectsTheOtherHousesBank) {
  FloorWorld w([](platform::KeyValueStore& s) {
    FloorWorld::OpenAtStart(s, 5, 1, 31);
    s.SetString("houseMoney1", "5000");
  });
  scene::GreedyBot bot(w.world());
  ASSERT_TRUE(w.RunUntil(
      [&] {
        bot.Act();
        return HouseMoney::Instance()->Bank(1) == 0;
      },
      60));
  EXPECT_EQ(LocationScript::HouseId, 1);
  EXPECT_GE(amount::Parse(w.stats().money).value_or(0), 5000);
}

}  // namespace
