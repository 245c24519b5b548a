#include <string>

#include <gtest/gtest.h>

#include "economy/GameController.h"
#include "economy/LocationScript.h"
#include "floors/FloorWorld.h"
#include "scene/GreedyBot.h"
#include "scene/ScriptedPlayer.h"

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
