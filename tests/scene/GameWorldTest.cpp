/*
 * Checks how a game begins and ends: what a world reads from its store, what is saved once it is
 * destroyed, and that no static state passes to the next world. The tests own the stores and lend
 * them by raw pointer through the options, so a store is declared before its world and outlives
 * it. The end of an inner block plays the part of quitting.
 */
#include <gtest/gtest.h>

#include "economy/HouseMoney.h"
#include "economy/LocationScript.h"
#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "platform/MemoryStore.h"
#include "scene/GameWorld.h"
#include "sdk/AdController.h"
#include "sdk/VeltrixAgent.h"
#include "state/Stats.h"

namespace {

TEST(GameWorldTest, BuildsTheMainSceneOnTheGivenStoreAndSavesAtQuit) {
  auto store = platform::CreateMemoryStore();
  store->SetInt("lvl", 5);
  // Saving first leaves no pending write of the test's own, so the later check speaks for the
  // world's quit.
  store->Save();
  scene::GameWorld::Options options;
  options.services.store = store.get();
  {
    scene::GameWorld world(options);
    EXPECT_EQ(Stats::getInstanse().lvl, 5);
    EXPECT_NE(UIManager::Instance(), nullptr);
    world.Run(0.5);
    EXPECT_NE(Utility::instance(), nullptr);
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(world.scene().time().frameCount, 30);
    // Nothing saves after this on the test's side, so the 6 can reach the saved entries only
    // through the world's end.
    store->SetInt("lvl", 6);
  }
  EXPECT_FALSE(store->HasPendingWrites());  // quit saved it
  bool saved = false;
  for (const auto& e : store->SavedEntries()) saved |= e.key == "lvl" && e.intValue == 6;
  EXPECT_TRUE(saved);
}

// One game after another in a process: the second starts from the statics a fresh process has,
// not from where the first one left them.
TEST(GameWorldTest, EachWorldStartsARunOfItsOwn) {
  engine::LogCapture quiet;
  bool heardPause = false, heardInternet = false;
  VeltrixAgent* firstAgent = nullptr;
  auto firstStore = platform::CreateMemoryStore();
  firstStore->SetString("houseMoney0", "7");
  firstStore->Save();
  {
    scene::GameWorld::Options options;
    options.services.store = firstStore.get();
    scene::GameWorld world(options);
    world.Run(0.2);
    firstAgent = VeltrixAgent::Instance();
    ASSERT_NE(firstAgent, nullptr);
    ASSERT_EQ(HouseMoney::Instance()->moneyInHouse.at(0), 7);
    // From here the first game changes the house, the flag, both timers and the listeners, so that
    // anything left over would show in the second game.
    LocationScript::Instance()->ChangeLocation(1);
    Utility::isActive = true;
    AdController::TimerForInter = AdController::TimerFromLastRV = 50;
    // The flags live outside this block, so a listener that outlasted the world would still write
    // to valid variables.
    VeltrixAgent::ApplicationPauseAction.AddListener([&](bool) { heardPause = true; });
    AdController::InternetChanges.AddListener([&](bool) { heardInternet = true; });
  }
  heardPause = heardInternet = false;  // the first game's quit notified them
  auto secondStore = platform::CreateMemoryStore();
  secondStore->SetString("houseMoney0", "5");
  secondStore->Save();
  scene::GameWorld::Options options;
  options.services.store = secondStore.get();
  scene::GameWorld world(options);
  EXPECT_EQ(LocationScript::HouseId, 0);
  EXPECT_FALSE(Utility::isActive);
  EXPECT_EQ(AdController::TimerForInter, 0);
  EXPECT_EQ(AdController::TimerFromLastRV, 0);
  EXPECT_EQ(HouseMoney::Instance()->moneyInHouse.at(0), 5) << "the bank of this game's store";
  ASSERT_NE(VeltrixAgent::Instance(), nullptr) << "an agent of its own";
  // The scene shows whose agent this is: one kept from the first game would belong to another
  // scene.
  EXPECT_EQ(&VeltrixAgent::Instance()->scene(), &world.scene());
  VeltrixAgent::ApplicationPauseAction.Invoke(false);
  AdController::InternetChanges.Invoke(true);
  EXPECT_FALSE(heardPause);
  EXPECT_FALSE(heardInternet);
}

}  // namespace
