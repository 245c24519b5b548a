#include <gtest/gtest.h>

#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "platform/MemoryStore.h"
#include "scene/GameWorld.h"
#include "state/Stats.h"

namespace {

TEST(GameWorldTest, BuildsTheMainSceneOnTheGivenStoreAndSavesAtQuit) {
  auto store = platform::CreateMemoryStore();
  store->SetInt("lvl", 5);
  store->Save();
  scene::GameWorld::Options options;
  options.services.store = store.get();
  {
    scene::GameWorld world(options);
    EXPECT_EQ(Stats::getInstanse().lvl, 5);
    EXPECT_NE(UIManager::Instance(), nullptr);
    world.Run(0.5);
    EXPECT_NE(Utility::instance(), nullptr);
    EXPECT_EQ(world.scene().time().frameCount, 30);
    store->SetInt("lvl", 6);
  }
  EXPECT_FALSE(store->HasPendingWrites());  // quit saved it
  bool saved = false;
  for (const auto& e : store->SavedEntries()) saved |= e.key == "lvl" && e.intValue == 6;
  EXPECT_TRUE(saved);
}

}  // namespace
