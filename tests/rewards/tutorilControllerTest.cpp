#include <string>

#include <gtest/gtest.h>

#include "economy/UIManager.h"
#include "engine/Log.h"
#include "floors/FloorWorld.h"
#include "rewards/tutorilController.h"
#include "upgrades/UpgradeController.h"

namespace {

FloorWorld::Preset FirstLaunch(const FloorWorld::Preset& more = {}) {
  return [more](platform::KeyValueStore& s) {
    s.SetInt("firstLaunch", 1);
    if (more) more(s);
  };
}

tutorilController& Tutor() { return *tutorilController::instance(); }
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
GeneratedUI::UpgradePanel& Panel() { return UIManager::Instance()->upgradePanel; }

// A new player does what the hands show, from the first visitor to the new place.
TEST(tutorilControllerTest, AFirstLaunchWalksFromTheFirstVisitorToTheNewPlace) {
  FloorWorld w(FirstLaunch());
  w.Step();
  tutorilController& t = Tutor();
  ASSERT_TRUE(t.isTutor);
  EXPECT_EQ(t.step, 0);
  EXPECT_EQ(w.stats().firstLaunch, 0);
  EXPECT_EQ(w.store().GetInt("firstLaunch", 1), 0);
  EXPECT_FALSE(w.store().HasPendingWrites()) << "flushed at once";

  // Step 0: after two seconds the hand points at the head of the queue.
  w.Run(1.5);
  EXPECT_FALSE(Shown(t.handObj));
  ASSERT_TRUE(w.RunUntil([&] { return Shown(t.handObj) && w.Head(0); }, 3));
  w.Step();
  EXPECT_EQ(t.handPosition(), t.clientPosition);
  EXPECT_FLOAT_EQ(t.handObj->transform().localRotationZ(), tutorilController::kHandAngle);
  w.TapVisitor(*w.Head(0));
  w.Step();
  EXPECT_EQ(t.step, 1);
  EXPECT_FALSE(Shown(t.handObj));
  EXPECT_EQ(w.stats().money, "400") << "the first visitor pays 400 whatever the fee";
  w.economy().LevelUpClose();  // 400 experience filled the first level's bar

  // Step 1: once the visitor lies in its place the hand points there; a tap hurries it.
  spaController& place = w.Place(0, 1);
  ASSERT_TRUE(w.RunUntil([&] { return place.isWash && Shown(t.handObj); }, 10));
  w.Run(0.5);
  EXPECT_EQ(t.handPosition(), t.saunaPosition);
  w.TapPlace(place);
  w.Step();
  EXPECT_EQ(t.step, 2);
  EXPECT_FALSE(Shown(t.handObj));

  // Step 2: the visitor heads out and the hand points at the upgrade button.
  ASSERT_TRUE(w.RunUntil([&] { return Shown(t.handObj); }, 20));
  w.Step();
  EXPECT_EQ(t.handPosition(), t.buttonPossition);
  w.Floor(0).upgradeButton->Click();
  EXPECT_EQ(t.step, 3);

  // Steps 3 to 5: personnel, capacity, close, each highlighted on its button in turn (a pass of
  // step 3 waits 0.7 seconds before it looks).
  ASSERT_TRUE(w.RunUntil([&] { return Shown(t.handTips); }, 1));
  EXPECT_FALSE(Shown(t.handObj));
  EXPECT_EQ(t.handTips->parent(), &Panel().personnelButton->gameObject());
  ASSERT_TRUE(Panel().personnelButton->Click());
  EXPECT_EQ(t.step, 4);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(t.handCap); }, 1));
  EXPECT_FALSE(Shown(t.handTips));
  ASSERT_TRUE(Panel().capacityUpButton->Click());
  EXPECT_EQ(t.step, 5);
  ASSERT_TRUE(w.RunUntil([&] { return Shown(t.handClose); }, 1));
  EXPECT_FALSE(Shown(t.handCap));
  ASSERT_TRUE(Panel().closeButton->Click());
  EXPECT_EQ(t.step, 6);

  // Step 6: the hand points at the new place's "+"; opening it ends the tutorial past level 1.
  ASSERT_TRUE(w.RunUntil([&] { return Shown(t.handObj); }, 1));
  EXPECT_FALSE(Shown(t.handClose));
  EXPECT_EQ(t.handPosition(), t.addPlacePosition);
  engine::LogCapture log;
  ASSERT_TRUE(w.Floor(0).addButtons[1]->Click());
  EXPECT_EQ(t.step, 7);
  ASSERT_TRUE(w.RunUntil([&] { return !t.isTutor; }, 1));
  EXPECT_FALSE(Shown(t.handObj));
  EXPECT_FALSE(Shown(t.handLvl));
  EXPECT_TRUE(log.Contains("8"));
  EXPECT_EQ(w.stats().stage(0).PlacesOpened, 2);
}

TEST(tutorilControllerTest, ASecondStartShowsNoHands) {
  FloorWorld w;  // firstLaunch 0
  w.Run(3);
  EXPECT_FALSE(Tutor().isTutor);
  for (auto* hand : {&Tutor().handObj, &Tutor().handTips, &Tutor().handCap, &Tutor().handClose,
                     &Tutor().handLvl})
    EXPECT_FALSE(Shown(*hand));
  // Opening and closing the first floor's panel moves the idle step, but nothing runs.
  UpgradeController::instance()->OpenStagePanel(0);
  UpgradeController::instance()->CloseStageUpgradePanel();
  w.Run(1);
  EXPECT_FALSE(Tutor().isTutor);
  EXPECT_FALSE(Shown(Tutor().handObj));
}

TEST(tutorilControllerTest, ClosingThePanelBeforeItsCloseStepEndsTheTutorial) {
  for (int buys : {0, 1}) {
    FloorWorld w(FirstLaunch([](platform::KeyValueStore& s) { s.SetString("money", "1000"); }));
    w.Run(2.5);                                        // the hand shows
    UpgradeController::instance()->OpenStagePanel(0);  // from step 0: straight to step 3
    EXPECT_EQ(Tutor().step, 3);
    w.Run(1);
    if (buys) UpgradeController::instance()->UpgradePersoneel(false);  // step 4
    UpgradeController::instance()->CloseStageUpgradePanel();
    EXPECT_EQ(Tutor().step, 8);
    ASSERT_TRUE(w.RunUntil([] { return !Tutor().isTutor; }, 1));
    for (auto* hand : {&Tutor().handObj, &Tutor().handTips, &Tutor().handCap})
      EXPECT_FALSE(Shown(*hand)) << buys;
  }
}

TEST(tutorilControllerTest, UpgradesBoughtBeforehandSkipTheirHighlights) {
  FloorWorld w(FirstLaunch([](platform::KeyValueStore& s) {
    s.SetInt("stage0TipsLvl", 2);
    s.SetInt("stage0Capacity", 2);
  }));
  w.Run(2.5);
  UpgradeController::instance()->OpenStagePanel(0);
  w.Run(1.5);
  EXPECT_EQ(Tutor().step, 5) << "3 goes to 4 and 4 to 5 by themselves";
  EXPECT_FALSE(Shown(Tutor().handTips));
  EXPECT_FALSE(Shown(Tutor().handCap));
  EXPECT_TRUE(Shown(Tutor().handClose));
}

TEST(tutorilControllerTest, TheLevelUpHighlightShowsOnlyAtLevelOneAndTheLevelUpEndsIt) {
  FloorWorld w(FirstLaunch());
  w.Run(2.5);
  Tutor().step = 7;
  w.Step();
  ASSERT_TRUE(Tutor().isTutor);
  EXPECT_TRUE(Shown(Tutor().handLvl));
  EXPECT_EQ(Tutor().handLvl->parent(), &w.economy().lvlUpButton->gameObject());
  w.economy().LevelUpOpen();
  EXPECT_EQ(Tutor().step, 8);
  w.Step();
  EXPECT_FALSE(Tutor().isTutor);
  EXPECT_FALSE(Shown(Tutor().handLvl));
}

}  // namespace
