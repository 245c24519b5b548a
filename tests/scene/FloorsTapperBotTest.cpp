#include <string>

#include <gtest/gtest.h>

#include "economy/GameController.h"
#include "engine/InputSystem.h"
#include "scene/GameWorld.h"
#include "scene/TapperBot.h"
#include "state/Stats.h"

namespace {

struct Progress {
  int level = 0;
  std::string money, exp;
  int taps = 0;
  int floors = 0;
  bool operator==(const Progress&) const = default;
};

Progress Play(uint64_t seed, double seconds) {
  scene::GameWorld::Options options;
  options.seed = seed;
  scene::GameWorld world(options);
  scene::TapperBot bot(world);
  Progress p;
  int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    world.Step();
    if (bot.Act()) ++p.taps;
  }
  const Stats& s = Stats::getInstanse();
  p.level = s.lvl;
  p.money = s.money;
  p.exp = s.exp;
  for (const auto& f : s.stages) p.floors += f.PlacesOpened > 0 ? 1 : 0;
  return p;
}

// The quick player levels up by tapping alone (it takes every reward and closes every
// advertisement screen), and the same seed plays the same game.
TEST(FloorsTapperBotTest, TapsItsWayUpTheLevelsTheSameWayForTheSameSeed) {
  Progress first = Play(7, 300);
  EXPECT_GE(first.level, 4);
  EXPECT_GT(first.taps, 300);
  EXPECT_LE(first.taps, 300 * 5);  // five taps a second at most
  EXPECT_EQ(Play(7, 300), first);
}

TEST(FloorsTapperBotTest, TheDeveloperKeyJumpsToTheNextFloor) {
  scene::GameWorld world;
  world.Step();
  world.input().QueueKey(engine::Key::DeveloperOpen);
  world.Step();
  EXPECT_EQ(Stats::getInstanse().lvl, 10);
  EXPECT_EQ(Stats::getInstanse().stage(1).PlacesOpened, 1);
}

}  // namespace
