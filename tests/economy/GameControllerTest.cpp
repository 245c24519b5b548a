/*
 * Plays the economy through a FloorWorld, a whole game on a memory store whose preset function
 * writes the saved record before the game starts. Step and Run advance frames, and a frame is
 * where experience that has reached its target turns into a level-up. LevelUpOpen raises the
 * level, opens the floors due and sets the reward; LevelUpClose pays it and shows the announcement
 * of a new floor. Tests that call these directly skip the experience. RemoteConfig::remoteData is
 * shared between worlds, so tests that change it set it again at their end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/RemoteConfig.h"
#include "ads/ShowAds.h"
#include "economy/GameController.h"
#include "economy/HouseMoney.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "floors/FloorWorld.h"
#include "state/AmountText.h"
#include "ui/PanelBase.h"

namespace {

// Looks at what was saved and not at the live statistics. An entry without text gives its integer,
// so a saved level of 2 reads "2"; a missing key gives an empty string.
std::string Saved(platform::MemoryStore& store, const std::string& key) {
  for (const auto& e : store.SavedEntries())
    if (e.key == key) return e.textValue.empty() ? std::to_string(e.intValue) : e.textValue;
  return {};
}

// The flag changes within the opening or closing call, so a check right after it need not wait for
// an animation.
bool PanelOpen(GameController& gc) { return gc.levelUpPanel->GetBool("isOpen"); }

TEST(GameControllerTest, LevelUpsFromAFreshRecordFollowTheTargetAndRewardSequences) {
  FloorWorld w;
  w.Step();
  GameController& gc = w.economy();
  // Each target is the one before times a multiplier that starts at 2 and falls: 100 * 2 = 200,
  // 200 * 1.9 = 380, 380 * 1.8 = 684. Repeated subtraction in single precision leaves the 1.5
  // slightly low, so 1861 gives 2791 and not 2792.
  const std::vector<int> targets = {100,  200,  380,  684,  1163,  1861,
                                    2791, 3907, 5470, 7658, 10721, 15009};
  // Half of the target just reached, with a tie going to the even neighbour: 1163 / 2 = 581.5
  // gives 582, but 1861 / 2 = 930.5 gives 930.
  const std::vector<int> rewards = {50,   100,  190,  342,  582,  930,
                                    1396, 1954, 2735, 3829, 5360, 7504};
  double money = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    // Stops at the first wrong target, because the later ones are built on it.
    ASSERT_EQ(w.stats().ExpToLvl, std::to_string(targets[i])) << "level " << i + 1;
    w.stats().exp = w.stats().ExpToLvl;  // the target reached exactly opens the panel
    w.Step();
    ASSERT_TRUE(PanelOpen(gc));
    EXPECT_TRUE(Utility::isActive);
    EXPECT_EQ(gc.reward, rewards[i]);
    EXPECT_EQ(gc.levelReward->text, Utility::FormatAmount(rewards[i]));
    // The first pass, with i = 0, takes the game from level 1 to level 2.
    EXPECT_EQ(w.stats().lvl, static_cast<int>(i) + 2);
    EXPECT_EQ(w.stats().exp, "0");
    EXPECT_EQ(Saved(w.store(), "lvl"), std::to_string(i + 2));
    gc.LevelUpClose();
    money += rewards[i];
    EXPECT_EQ(w.stats().money, amount::Format(money));
    EXPECT_FALSE(PanelOpen(gc));
    EXPECT_FALSE(Utility::isActive);
    // Half a second with no experience: a stray second level-up here would show as a wrong target
    // in the next pass.
    w.Run(0.5);
  }
  // The multiplier fell from 2 by tenths and stopped one single-precision step below 1.4.
  EXPECT_FLOAT_EQ(w.stats().expCoof, 1.3999999f);
  // EXPECT_FLOAT_EQ tolerates a few steps and would accept 1.4 itself; this line settles on which
  // side the value lies.
  EXPECT_LT(w.stats().expCoof, 1.4f);
  // The reward text of the next level: a tenth of the new target.
  EXPECT_EQ(w.stats().levelRewardValue, "2101");
}

TEST(GameControllerTest, PaymentsAtTheTargetAddCoinsButNoExperience) {
  FloorWorld w;
  w.Step();
  GameController& gc = w.economy();
  // Ten short of the first target of 100. No frame runs from here on, as it would level up and set
  // the experience back to 0.
  w.stats().exp = "90";
  gc.TakeProfit("20", 0);
  EXPECT_EQ(w.stats().exp, "110");  // the payment that crosses the target still counts
  gc.TakeProfit("20", 0);
  EXPECT_EQ(w.stats().exp, "110");
  EXPECT_EQ(w.stats().money, "40");
  // Adds 120 coins for a payment of 30, so a star payment counts four times: 40 + 120 = 160.
  gc.TakeStarProfit("30", 0);
  EXPECT_EQ(w.stats().money, "160");
  EXPECT_EQ(w.stats().exp, "110");
}

TEST(GameControllerTest, TheRewardIsTakenOnceAndASecondLevelUpReplacesIt) {
  FloorWorld w;
  w.Step();
  GameController& gc = w.economy();
  gc.LevelUpOpen();
  EXPECT_EQ(gc.reward, 50);
  gc.LevelUpOpen();  // while the panel is still open
  // The new reward replaces the unpaid 50 and is not added to it, so closing pays 100 and not 150,
  // though both levels count.
  EXPECT_EQ(gc.reward, 100);
  gc.LevelUpClose();
  gc.LevelUpClose();  // a second press pays nothing
  EXPECT_EQ(w.stats().money, "100");
  EXPECT_EQ(w.stats().lvl, 3);
}

TEST(GameControllerTest, TheDoubledRewardPaysTwiceOnlyForACompletedAdvertisement) {
  FloorWorld w;
  w.Step();
  GameController& gc = w.economy();
  gc.LevelUpOpen();
  engine::LogCapture log;
  // A failed advertisement keeps the reward waiting: the panel stays open and nothing is paid.
  gc.IsLevelUpDoubleReward(false);
  EXPECT_TRUE(log.Contains("Report Score failed"));
  EXPECT_TRUE(PanelOpen(gc));
  EXPECT_EQ(w.stats().money, "0");
  // Pays 50 * 2 = 100 and closes the panel itself, with no call of LevelUpClose.
  gc.IsLevelUpDoubleReward(true);
  EXPECT_EQ(w.stats().money, "100");
  EXPECT_FALSE(PanelOpen(gc));
  EXPECT_EQ(gc.doubleRewardButton->interactable, ShowAds::IsRewardAdReady());
}

TEST(GameControllerTest, TheIncomeFigureIsOneFeeOfEveryOpenFloor) {
  FloorWorld w([](platform::KeyValueStore& s) { FloorWorld::OpenAtStart(s, 1, 1, 10); });
  w.Run(0.1);
  // 20 from floor 0 and 30 from floor 1, which the preset opened. The figure is there before any
  // money has come in.
  EXPECT_EQ(w.economy().profitInSec, 20 + 30);
  EXPECT_EQ(w.economy().moneyText->text, "0");
  EXPECT_EQ(w.economy().levelText->text, "LEVEL 10");
}

TEST(GameControllerTest, AdvertisedUpgradesFollowTheRemoteRhythm) {
  FloorWorld w;
  w.Step();
  RemoteData& r = RemoteConfig::remoteData;
  // A copy, because r refers to the shared data and the writes below change it for whatever runs
  // later in the process.
  RemoteData saved = r;
  struct Case {
    int frequency;
    std::vector<int> offered, notOffered;
  };
  // A level is offered when the frequency divides it, whatever the signs: 6 and 0 for 3, -6 for
  // -3. A frequency of 0 cannot be used as a divisor; it offers level 0 and refuses 1 and 3.
  for (const Case& c : {Case{3, {3, 6, 9, 0}, {1, 2, 4}}, Case{-1, {1, 2, 7}, {}},
                        Case{0, {0}, {1, 3}}, Case{-3, {3, -6}, {4}}}) {
    r.hotTubsFrequency = c.frequency;
    for (int lvl : c.offered) EXPECT_TRUE(w.economy().IsAdsUpgrade(lvl, false)) << lvl;
    for (int lvl : c.notOffered) EXPECT_FALSE(w.economy().IsAdsUpgrade(lvl, false)) << lvl;
  }
  // With true as second argument the general number decides instead. Here 0 offers level 5, unlike
  // a hotTubsFrequency of 0, while 2 refuses it because 5 is odd.
  r.adsGeneralUpgradeNum = 0;
  EXPECT_TRUE(w.economy().IsAdsUpgrade(5, true));
  r.adsGeneralUpgradeNum = 2;
  EXPECT_FALSE(w.economy().IsAdsUpgrade(5, true));
  r = saved;
}

TEST(GameControllerTest, LevelTenOpensTheSaunaAndTheNextClosingAnnouncesIt) {
  // One level short of the sauna, so a single LevelUpOpen reaches 10.
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("lvl", 9); });
  w.Step();
  GameController& gc = w.economy();
  gc.LevelUpOpen();
  EXPECT_EQ(w.stats().lvl, 10);
  EXPECT_EQ(w.stats().stage(1).PlacesOpened, 1);
  EXPECT_EQ(w.stats().stage(1).PlacesCanBeOpened, 1);
  EXPECT_EQ(w.stats().lastOpenStage, 1);
  EXPECT_EQ(Saved(w.store(), "stage1PlacesOpened"), "1");
  EXPECT_FALSE(w.Floor(1).closePanel->gameObject().activeSelf());
  auto* announcement = gc.OpenStagePanel->GetComponent<PanelBase>();
  ASSERT_NE(announcement, nullptr);
  // The floor is already open and saved at this point; only its announcement waits for the
  // level-up panel to close.
  EXPECT_FALSE(announcement->panelIsOpen);
  gc.LevelUpClose();
  EXPECT_TRUE(announcement->panelIsOpen);
  EXPECT_EQ(gc.titleText->text, "Sauna");
  EXPECT_EQ(gc.stageImg->sprite, "floor/sauna/bg");
  EXPECT_TRUE(gc.imgAnimator->GetBool("show"));
  // The new floor receives visitors.
  ASSERT_TRUE(w.RunUntil([&] { return w.Head(1) != nullptr; }, 5));

  // The sauna is announced once: the next level-ups of the run close without an announcement.
  announcement->ClosePanel();
  w.Run(1);
  ASSERT_FALSE(announcement->panelIsOpen);
  // Levels 11 and 12 open no floor, so an announcement here could only be a leftover of the
  // sauna's.
  for (int k = 0; k < 2; ++k) {
    gc.LevelUpOpen();
    w.Run(0.5);
    gc.LevelUpClose();
    w.Run(0.5);
    EXPECT_FALSE(announcement->panelIsOpen) << "announced again at level " << w.stats().lvl;
    EXPECT_FALSE(gc.stageOpen);
  }
}

// A floor the advertised jump opens is announced at the next closing of the level-up panel, once.
TEST(GameControllerTest, AFloorOpenedByTheJumpIsAnnouncedAtTheNextClosing) {
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("lvl", 19); });
  w.Step();
  GameController& gc = w.economy();
  auto* announcement = gc.OpenStagePanel->GetComponent<PanelBase>();
  gc.IsAdsLevelUp(true);
  EXPECT_EQ(w.stats().lvl, 20);
  EXPECT_FALSE(announcement->panelIsOpen);  // no panel closed yet
  // Level 21 opens no floor of its own, so the title below must come from the floor the jump
  // opened at 20.
  gc.LevelUpOpen();
  gc.LevelUpClose();
  EXPECT_TRUE(announcement->panelIsOpen);
  EXPECT_EQ(gc.titleText->text, "Mud Baths");
  announcement->ClosePanel();
  w.Run(1);
  gc.LevelUpOpen();
  gc.LevelUpClose();
  w.Run(0.5);
  EXPECT_FALSE(announcement->panelIsOpen);
}

TEST(GameControllerTest, LevelThirtyOpensTwoFloorsAndAnnouncesTheLater) {
  FloorWorld w([](platform::KeyValueStore& s) {
    s.SetInt("lvl", 29);
    s.SetInt("lastOpenStage", 2);
  });
  w.Step();
  GameController& gc = w.economy();
  gc.LevelUpOpen();
  EXPECT_EQ(w.stats().stage(3).PlacesOpened, 1);
  EXPECT_EQ(w.stats().stage(5).PlacesOpened, 1);
  // This counts openings and is not a floor number: 2 from the record plus floors 3 and 5 make 4.
  EXPECT_EQ(w.stats().lastOpenStage, 4);
  EXPECT_EQ(Saved(w.store(), "lastOpenStage"), "4");
  gc.LevelUpClose();
  // One closing shows one title; of the two floors opened together it is floor 5's.
  EXPECT_EQ(gc.titleText->text, "Spa Room");
}

// Level by level from 1 to 91, exactly the floors whose level has come are open: a floor that
// opened early is caught as surely as one that never opens.
TEST(GameControllerTest, EachFloorOpensAtItsLevelAndNotBefore) {
  // Indexed by floor. Floor 0 is open from the start and is left out of the check; floors 3 and 5
  // share level 30, floors 4 and 6 share level 40.
  const int kOpensAt[Stats::kFloors] = {0, 10, 20, 30, 40, 30, 40, 50, 60, 70, 80, 90};
  FloorWorld w;
  w.Step();
  GameController& gc = w.economy();
  // Runs one level past the last threshold, 90.
  for (int level = 2; level <= 91; ++level) {
    gc.LevelUpOpen();
    gc.LevelUpClose();
    ASSERT_EQ(w.stats().lvl, level);
    for (int n = 1; n < Stats::kFloors; ++n)
      ASSERT_EQ(w.stats().stage(n).PlacesOpened > 0, level >= kOpensAt[n])
          << "floor " << n << " at level " << level;
  }
  // One for each of the eleven floors opened on the way.
  EXPECT_EQ(w.stats().lastOpenStage, 11);
}

// The level never wraps: at the largest int a level-up and the advertised jump leave it there.
TEST(GameControllerTest, TheLargestLevelStaysTheLargest) {
  // The largest int: adding 1 to it would be signed overflow, which C++ leaves undefined.
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("lvl", 2147483647); });
  w.Step();
  w.economy().LevelUpOpen();
  EXPECT_EQ(w.stats().lvl, 2147483647);
  EXPECT_EQ(Saved(w.store(), "lvl"), "2147483647");
  w.economy().LevelUp();
  EXPECT_EQ(w.stats().lvl, 2147483647);
}

// Past the largest float the next target is the largest float: a target of "0" would make every
// frame a level-up.
TEST(GameControllerTest, TheTargetSaturatesAtTheLargestFloat) {
  const std::string kLargest = "340282346638528859811704183484516925440";
  FloorWorld w([](platform::KeyValueStore& s) {
    s.SetInt("lvl", 50);
    s.SetString("expToLvl", "250000000000000000000000000000000000000");  // 2.5E+38
  });
  w.Step();
  GameController& gc = w.economy();
  // Level 51 crosses the limit, since 2.5E+38 times the starting multiplier 2 is 5E+38 and a float
  // ends near 3.4E+38. Level 52 starts from the limit itself and must stay on it.
  for (int level : {51, 52}) {
    w.stats().exp = w.stats().ExpToLvl;
    w.Step();
    EXPECT_EQ(w.stats().lvl, level);
    EXPECT_EQ(w.stats().ExpToLvl, kLargest);
    EXPECT_EQ(Saved(w.store(), "expToLvl"), kLargest);
    EXPECT_EQ(w.stats().exp, "0");
    gc.LevelUpClose();
    w.Run(1);
    EXPECT_EQ(w.stats().lvl, level) << "no level-up without experience";
  }
}

TEST(GameControllerTest, AFloorAlreadyOpenStaysAsItIsAtItsThreshold) {
  FloorWorld w([](platform::KeyValueStore& s) {
    s.SetInt("lvl", 29);
    // Three places already open before level 30, the level that would otherwise open floor 5 with
    // one place. Reaching it must not cut the three back to one.
    s.SetInt("stage5PlacesOpened", 3);
    s.SetInt("stage5PlacesCanBeOpened", 3);
  });
  w.Step();
  w.economy().LevelUpOpen();
  EXPECT_EQ(w.stats().stage(5).PlacesOpened, 3);
  EXPECT_EQ(w.stats().stage(5).PlacesCanBeOpened, 3);
  EXPECT_EQ(w.stats().lastOpenStage, 1);  // floor 3 only
  EXPECT_EQ(w.Floor(5).moveTarget.size(), 3u);
}

TEST(GameControllerTest, TheAdvertisedJumpFrom18WithDigit8LandsOnTwentyWithoutAPanel) {
  FloorWorld w([](platform::KeyValueStore& s) {
    s.SetInt("lvl", 18);
    s.SetString("exp", "40");
    s.SetString("expToLvl", "5470");
    s.SetString("money", "7");
  });
  w.Step();
  // The digit is compared with the last one of the level, so 18 qualifies; the step after it lets
  // the buttons take up the change.
  RemoteConfig::remoteData.levelAdsFloorOpen = 8;
  w.Step();
  GameController& gc = w.economy();
  bool ready = ShowAds::IsRewardAdReady();
  EXPECT_EQ(gc.adsLvlUpButtons[1]->gameObject().activeSelf(), ready);
  EXPECT_FALSE(gc.adsLvlUpButtons[0]->gameObject().activeSelf());
  engine::LogCapture log;
  gc.IsAdsLevelUp(false);
  EXPECT_TRUE(log.Contains("Report Score failed"));
  EXPECT_EQ(w.stats().lvl, 18);
  // Goes from 18 straight to 20, passing over 19, and opens floor 2 on arrival.
  gc.IsAdsLevelUp(true);
  EXPECT_EQ(w.stats().lvl, 20);
  EXPECT_EQ(w.stats().stage(2).PlacesOpened, 1);
  EXPECT_EQ(w.stats().exp, "0");
  // The target grows once although the level rises by two: 5470 * 2 = 10940.
  EXPECT_EQ(w.stats().ExpToLvl,
            std::to_string(static_cast<int>(engine::RoundToEven(2.0f * 5470.0f))));  // multiplier 2
  EXPECT_EQ(w.stats().money, "7");                                                   // no reward
  EXPECT_FALSE(PanelOpen(gc));
  for (auto& b : gc.adsLvlUpButtons) EXPECT_FALSE(b->gameObject().activeSelf());
  RemoteConfig::remoteData.levelAdsFloorOpen = 9;
}

TEST(GameControllerTest, NoJumpButtonBeyondTheLastDecade) {
  FloorWorld w([](platform::KeyValueStore& s) { s.SetInt("lvl", 129); });
  w.Run(0.2);
  // Frames alone must neither show a button at this level nor change the level.
  for (auto& b : w.economy().adsLvlUpButtons) EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(w.stats().lvl, 129);
}

TEST(GameControllerTest, TheShortcutGoesToTheLevelBeforeTheNextFloorAndLevelsUp) {
  struct Case {
    int from, to;
  };
  // From 1 the level is set to 9 and then raised to 10; from 10 it goes by way of 19 to 20. At 115
  // no further floor lies ahead, so it is a plain level-up to 116.
  for (const Case& c : {Case{1, 10}, Case{9, 10}, Case{10, 20}, Case{109, 110}, Case{115, 116}}) {
    FloorWorld w([&](platform::KeyValueStore& s) { s.SetInt("lvl", c.from); });
    w.Step();
    w.economy().Open();
    EXPECT_EQ(w.stats().lvl, c.to) << "from " << c.from;
  }
}

TEST(GameControllerTest, TheBanksAreWrittenAtQuitAndReadAtTheNextStart) {
  // Declared outside the block because both worlds use it through a plain pointer; the first world
  // ends with the block, and that is the quit which writes the banks.
  auto store = platform::CreateMemoryStore();
  {
    scene::GameWorld::Options options;
    options.services.store = store.get();
    scene::GameWorld world(options);
    world.Step();
    HouseMoney::Instance()->TryAddProfit(1, 250);
    // House 0 is on screen, so its 20 goes into money, while the 250 of house 1 waits in its bank.
    // That is why the second world reads 0 and 250.
    HouseMoney::Instance()->TryAddProfit(0, 20);
    EXPECT_EQ(Stats::getInstanse().money, "20");
  }
  scene::GameWorld::Options options;
  options.services.store = store.get();
  scene::GameWorld world(options);
  EXPECT_EQ(HouseMoney::Instance()->moneyInHouse, (std::vector<double>{0, 250}));
}

}  // namespace
