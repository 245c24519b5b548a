#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "rewards/AutoTapBoost.h"
#include "rewards/BonusController.h"
#include "support/RewardsWorld.h"
#include "support/ScopedEnv.h"

namespace {

BonusController& Bonuses() { return *BonusController::instance(); }

// The house's bonus of that type.
Bonus& Of(int house, BonusType type) {
  for (Bonus& b : Bonuses().houses.at(static_cast<size_t>(house)).bonuses)
    if (b.bonusType == type) return b;
  throw std::runtime_error("no such bonus");
}

stageController& Floor(int n) {
  return *GameController::Instance()->stageControllers.at(static_cast<size_t>(n));
}

// A saved key, as a restart finds it.
const platform::KeyValueStore::Entry* Saved(platform::MemoryStore& store, const std::string& key) {
  static platform::KeyValueStore::Entry found;
  for (const auto& e : store.SavedEntries())
    if (e.key == key) return &(found = e);
  return nullptr;
}

TEST(BonusControllerTest, BothHousesHaveABoostAnAutoTapAndAStarWaveOnTheirPanels) {
  RewardsWorld w;
  w.Step();
  ASSERT_EQ(Bonuses().houses.size(), 2u);
  for (int h = 0; h < 2; ++h) {
    SCOPED_TRACE(h);
    for (BonusType t : {BonusType::Boost, BonusType::AutoClick, BonusType::Vip}) {
      Bonus& b = Of(h, t);
      EXPECT_TRUE(b.showAnimator && b.button && b.circleSlider);
      EXPECT_EQ(static_cast<bool>(b.timeText), t != BonusType::Vip);
      EXPECT_FALSE(b.saveString.empty());
      EXPECT_FALSE(b.veltrixPlacement.empty());
      EXPECT_LE(b.newDelay.x, b.newDelay.y);
      EXPECT_GE(b.delayToShow, b.newDelay.x);
      EXPECT_LE(b.delayToShow, b.newDelay.y);
    }
  }
  // Each house's bonuses cover its own floors.
  EXPECT_EQ(Of(0, BonusType::Boost).affectFrom, 0);
  EXPECT_EQ(Of(0, BonusType::Boost).affectTo, 4);
  EXPECT_EQ(Of(1, BonusType::Boost).affectFrom, 5);
  EXPECT_EQ(Of(1, BonusType::Boost).affectTo, 11);
  // Only the panel of the house on screen shows.
  EXPECT_TRUE(Bonuses().houses[0].mainGO->activeSelf());
  EXPECT_FALSE(Bonuses().houses[1].mainGO->activeSelf());
}

TEST(BonusControllerTest, ActivationsAddUpAndABoostBoostsItsFloorsInAnyHouse) {
  RewardsWorld w;
  w.Step();
  Bonus& boost = Of(1, BonusType::Boost);  // the house not on screen
  boost.Activate(300);
  boost.Activate(300);
  EXPECT_FLOAT_EQ(boost.activeTime, 600);
  EXPECT_TRUE(Floor(5).IsBoosted());
  EXPECT_TRUE(Floor(11).IsBoosted());
  EXPECT_FALSE(Floor(4).IsBoosted());  // outside its range
  EXPECT_FALSE(Floor(0).IsBoosted());

  Bonus& first = Of(0, BonusType::Boost);
  first.Activate(0);  // zero means the bonus's own running time
  EXPECT_FLOAT_EQ(first.activeTime, first.defaultActiveTime);
  EXPECT_GT(first.defaultActiveTime, 0);
  EXPECT_TRUE(Floor(0).IsBoosted());

  // The count-down runs in game time, shown as minutes and seconds, and the boost ends.
  w.Run(1);
  EXPECT_NEAR(boost.activeTime, 599, 0.05);
  EXPECT_EQ(first.timeText->text,
            engine::TimeSpan::MinutesSecondsText(static_cast<int>(first.defaultActiveTime - 1)));
  w.Run(first.defaultActiveTime);
  EXPECT_FALSE(first.isActive);
  EXPECT_FLOAT_EQ(first.activeTime, 0);
  EXPECT_FALSE(Floor(0).IsBoosted());
  EXPECT_TRUE(Floor(5).IsBoosted());
}

TEST(BonusControllerTest, OffersComeWhileAnAdIsReadyAndAreTakenByWatchingOne) {
  RewardsWorld w;
  w.Step();
  Bonus& boost = Of(0, BonusType::Boost);
  w.Run(boost.delayToShow + 0.1);
  ASSERT_TRUE(boost.isShowing);
  EXPECT_TRUE(boost.showAnimator->GetBool("isOpen"));
  w.Run(1);
  // The ring shrinks with the time the offer has left.
  EXPECT_NEAR(boost.circleSlider->fillAmount(), boost.showingTime / boost.defaultShowTime, 1e-4);
  EXPECT_LT(boost.circleSlider->fillAmount(), 1);

  // The offer's button plays the advertisement; closed early, nothing changes.
  engine::LogCapture log;
  w.Tap(boost.button->gameObject());
  w.CloseAd(false);
  EXPECT_TRUE(log.Contains("Report Score failed"));
  EXPECT_FALSE(boost.isActive);
  EXPECT_TRUE(boost.isShowing);
  // Watched to the end, the boost runs and the offer goes.
  w.Tap(boost.button->gameObject());
  w.CloseAd(true);
  EXPECT_TRUE(boost.isActive);
  EXPECT_FALSE(boost.isShowing);
  EXPECT_TRUE(Floor(0).IsBoosted());

  // An offer left alone goes after its show time and comes again after a new wait.
  Bonus& autoTap = Of(0, BonusType::AutoClick);
  w.Run(autoTap.delayToShow + 0.1);
  ASSERT_TRUE(autoTap.isShowing);
  w.Run(autoTap.defaultShowTime + 0.1);
  EXPECT_FALSE(autoTap.isShowing);
  EXPECT_FALSE(autoTap.isActive);
}

TEST(BonusControllerTest, AStarWaveStartsOnTheLastOpenedFloorClampedIntoItsRange) {
  RewardsWorld w([](platform::KeyValueStore& s) {
    s.SetInt("lvl", 12);
    s.SetInt("lastOpenStage", 9);  // beyond the first house's floors
    for (int n : {3, 4}) {
      s.SetInt("stage" + std::to_string(n) + "PlacesOpened", 2);
      s.SetInt("stage" + std::to_string(n) + "PlacesCanBeOpened", 2);
    }
  });
  w.Run(1);
  Bonus& vip = Of(0, BonusType::Vip);
  Floor(4).charNum = 3;
  Bonuses().OnOfferResult(0, 2, true);
  EXPECT_TRUE(Floor(4).isVip);  // floor 9 clamped to the range 0 to 4
  EXPECT_EQ(Floor(4).charNum, 0);
  EXPECT_FALSE(Floor(3).isVip);
  EXPECT_FALSE(vip.isActive);  // a wave has no running time
  EXPECT_FALSE(vip.isShowing);
  w.Run(3);
  EXPECT_GT(Floor(4).charNum, 0);  // stars are coming
}

TEST(BonusControllerTest, WithoutAReadyAdvertisementOffersStayHiddenAndTheirWaitStandsStill) {
  // A simulated phone whose advertisements never load.
  testsupport::ScopedEnv env;
  env.Set("THERMAE_SIM_ADS", "fail-loads");
  scene::GameWorld::Options o;
  o.outside.mode = platform::PlatformMode::AndroidSim;
  o.outside.reachable = true;
  scene::GameWorld world(o);
  world.Step();
  Bonus& boost = Of(0, BonusType::Boost);
  float wait = boost.delayToShow;
  world.Run(boost.newDelay.y + 5);
  EXPECT_FALSE(boost.isShowing);
  EXPECT_FALSE(boost.showAnimator->GetBool("isOpen"));
  EXPECT_FLOAT_EQ(boost.delayToShow, wait);
}

TEST(BonusControllerTest, RunningBonusesAreSavedAtPauseAndAtQuitAndComeBackAtTheNextStart) {
  RewardsWorld w;
  w.Step();
  Of(0, BonusType::Boost).Activate(42.5f);
  Of(1, BonusType::AutoClick).Activate(100);
  // The game goes to the background and is killed there, without a quit.
  w.scene().NotifyPause(true);
  ASSERT_NE(Saved(w.store(), "house0BoostactiveTime"), nullptr);
  EXPECT_FLOAT_EQ(Saved(w.store(), "house0BoostactiveTime")->floatValue, 42.5f);
  w.Restart(engine::TimeSpan(5, 0, 0), false);
  w.Step();
  EXPECT_TRUE(Of(0, BonusType::Boost).isActive);
  EXPECT_FLOAT_EQ(Of(0, BonusType::Boost).activeTime, 42.5f - 1.0f / 60);
  // A restored auto-tapper taps from the first frame: its hands show over its floors.
  EXPECT_TRUE(Of(1, BonusType::AutoClick).isActive);
  AutoTapBoost& hands = *AutoTapBoost::Instance();
  EXPECT_EQ(hands.isBoostOn.count(hands.Range(5, 11)), 1u);

  // While the game is closed no running time passes; a quit saves what is left.
  w.Run(2.5);
  float left = Of(0, BonusType::Boost).activeTime;
  w.Restart(engine::TimeSpan(24, 0, 0));
  w.Step();
  EXPECT_NEAR(Of(0, BonusType::Boost).activeTime, left - 1.0f / 60, 1e-4);
}

TEST(BonusControllerTest, TheAutoTapperShowsHandsAndTapsItsPlacesTwiceASecond) {
  RewardsWorld w([](platform::KeyValueStore& s) {
    s.SetInt("lvl", 12);
    s.SetInt("stage0PlacesOpened", 3);
    s.SetInt("stage0PlacesCanBeOpened", 3);
    s.SetInt("stage0Capacity", 3);
  });
  w.Run(1);
  AutoTapBoost& autoTap = *AutoTapBoost::Instance();
  ASSERT_EQ(autoTap.autoTapHands.size(), autoTap.spaControllers.size());
  // Floor 1 has eight places, the others six: floors 2 and 3 are places 14 to 25.
  EXPECT_EQ(autoTap.Range(2, 3), std::make_pair(14, 26));
  EXPECT_EQ(autoTap.Range(0, 4), std::make_pair(0, 32));

  spaController& place = *autoTap.spaControllers[0];
  Of(0, BonusType::AutoClick).Activate(10);
  for (int i = 0; i < 32; ++i)
    EXPECT_TRUE(autoTap.autoTapHands[static_cast<size_t>(i)]->activeSelf());
  EXPECT_FALSE(autoTap.autoTapHands[32]->activeSelf());
  // A place in treatment gets the player's tap (2.5 s more) every half second.
  place.isWash = true;
  place.washTime = 0.1f;
  std::vector<double> taps;
  for (double end = w.Now() + 2.1; w.Now() < end;) {
    float before = place.washTime;
    w.Step();
    if (place.washTime - before > 2) {
      taps.push_back(w.Now());
      place.washTime = 0.1f;
    }
  }
  ASSERT_EQ(taps.size(), 4u);
  for (size_t i = 1; i < taps.size(); ++i) EXPECT_NEAR(taps[i] - taps[i - 1], 0.5, 0.02);

  // Switched off, for a range that is off it changes nothing; for its own it hides the hands.
  autoTap.BoostOff(5, 11);
  EXPECT_TRUE(autoTap.autoTapHands[0]->activeSelf());
  EXPECT_EQ(autoTap.isBoostOn.size(), 1u);
  w.Run(10);
  EXPECT_FALSE(Of(0, BonusType::AutoClick).isActive);
  EXPECT_TRUE(autoTap.isBoostOn.empty());
  EXPECT_FALSE(autoTap.autoTapHands[0]->activeSelf());
}

// A floor asks the boosts once per fixed step; a boost that starts or ends between two steps
// changes the floor's star pace and its visitors' speed from the next step on.
TEST(BonusControllerTest, ABoostThatStartsOrEndsCountsFromTheNextFixedStep) {
  RewardsWorld w([](platform::KeyValueStore& s) {
    s.SetInt("stage0PlacesOpened", 1);
    s.SetInt("stage0PlacesCanBeOpened", 1);
  });
  stageController& floor = Floor(0);
  w.Run(2);
  ASSERT_FALSE(floor.queueList.empty());
  engine::Ref<stageMan> man = floor.queueList.front();
  Bonus& boost = Of(0, BonusType::Boost);
  ASSERT_FALSE(floor.IsBoosted());
  for (bool on : {true, false, true}) {
    if (on)
      boost.Activate(300);
    else
      boost.TickActive(boost.activeTime + 1);
    w.Run(0.05);  // two or three fixed steps
    EXPECT_EQ(floor.vipTime, on ? 0.17f : 0.7f) << "boost " << on;
    ASSERT_TRUE(man);
    // Four times the step length of a frame (frames differ by a microsecond).
    EXPECT_NEAR(man->speed / man->mainSpeed, on ? 4 : 1, 0.01) << "boost " << on;
  }
}

// A place's clock asks between fixed steps: it runs four times as fast from the first frame of a
// boost and at its own pace again from the first frame after it.
TEST(BonusControllerTest, APlacesClockFollowsABoostFromTheFrameItStartsOrEnds) {
  RewardsWorld w([](platform::KeyValueStore& s) {
    s.SetInt("stage0PlacesOpened", 1);
    s.SetInt("stage0PlacesCanBeOpened", 1);
  });
  w.Run(1);
  spaController& place = *Floor(0).places.at(0);
  Bonus& boost = Of(0, BonusType::Boost);
  for (bool on : {false, true, false, true}) {
    if (on)
      boost.Activate(300);
    else if (boost.isActive)
      boost.TickActive(boost.activeTime + 1);
    place.isWash = true;
    place.washTime = 1;
    w.Step();
    float dt = w.scene().time().deltaTime;
    EXPECT_NEAR(place.washTime - 1, dt * (on ? 4 : 1), 1e-5f) << "boost " << on;
  }
}

}  // namespace
