// The cost of the game's frames: one frame of the spa at full load, and an hour of each headless
// player's game at full speed.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "economy/GameController.h"
#include "economy/HouseMoney.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "floors/starScript.h"
#include "platform/MemoryStore.h"
#include "rewards/BonusController.h"
#include "rewards/FlyBonus.h"
#include "rewards/RouletteGame.h"
#include "scene/GameWorld.h"
#include "scene/GreedyBot.h"
#include "scene/TapperBot.h"
#include "state/Stats.h"
#include "upgrades/UpgradeController.h"

namespace {

// Every floor open with all its places and an employee, so that every queue fills and every
// place stays busy; star mode on the sauna and the spa room.
std::unique_ptr<platform::MemoryStore> FullHouseStore() {
  auto store = platform::CreateMemoryStore();
  store->SetInt("firstLaunch", 0);
  store->SetString("money", "1E+15");  // every upgrade affordable: every button lit
  store->SetInt("lvl", 95);
  store->SetString("expToLvl", "1000000000000");
  for (int n = 0; n < 12; ++n) {
    int places = n == 1 ? 8 : 6;
    std::string f = std::to_string(n);
    store->SetInt("stage" + f + "PlacesOpened", places);
    store->SetInt("stage" + f + "PlacesCanBeOpened", places);
    store->SetInt("stage" + f + "Capacity", places);
    store->SetInt("stage" + f + "TipsLvl", 2);
  }
  store->Save();
  return store;
}

// Keeps the game's log off the terminal while a benchmark runs.
struct QuietLog {
  QuietLog() { engine::Log::SetStderrEnabled(false); }
  ~QuietLog() { engine::Log::SetStderrEnabled(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

// How full the spa was at the end of a run.
void CountCrowd(benchmark::State& state, engine::Scene& scene) {
  state.counters["visitors"] = static_cast<double>(scene.FindObjectsOfType<stageMan>().size());
  state.counters["stars"] = static_cast<double>(scene.FindObjectsOfType<starScript>().size());
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}

void StartStars() {
  for (int n : {1, 5}) {
    stageController* sc =
        GameController::Instance()->stageControllers[static_cast<size_t>(n)].Get();
    if (!sc->isVip) {
      sc->charNum = 0;
      sc->isVip = true;
    }
  }
}

void BM_FrameAtFullLoad(benchmark::State& state) {
  QuietLog quiet;
  auto store = FullHouseStore();
  scene::GameWorld::Options options;
  options.services.store = store.get();
  scene::GameWorld world(options);
  world.Run(20);  // queues fill, places take their visitors
  StartStars();
  // The floor upgrade panel open over the sauna: its button loop runs every frame beside the spa
  // upgrades' refresh; the second house's floors pay into its bank.
  UpgradeController::instance()->OpenStagePanel(1);
  world.Run(2);
  int frame = 0;
  for (auto _ : state) {
    world.Step();
    if (++frame % 300 == 0) StartStars();
  }
  engine::Scene& scene = world.scene();
  CountCrowd(state, scene);
  int busy = 0;
  for (spaController* p : scene.FindObjectsOfType<spaController>()) busy += p->isWash ? 1 : 0;
  state.counters["placesBusy"] = busy;
  state.counters["bank1"] = HouseMoney::Instance()->Bank(1);
}
BENCHMARK(BM_FrameAtFullLoad)->Unit(benchmark::kMicrosecond)->MinTime(3);

// The same full house with every bonus running in both houses: the boosts (every floor at four
// times the pace), the auto-tappers (every place tapped twice a second), a star wave on each
// house's top floor, the flying bonus crossing and the roulette spinning, on network time.
void BM_FrameAtFullLoadWithEveryBonus(benchmark::State& state) {
  QuietLog quiet;
  auto store = FullHouseStore();
  scene::GameWorld::Options options;
  options.services.store = store.get();
  options.localTimeServer = engine::TimeSpan::Zero();
  scene::GameWorld world(options);
  world.Run(1);
  auto runAll = [] {
    for (LocationBonuses& house : BonusController::instance()->houses)
      for (Bonus& b : house.bonuses)
        if (b.bonusType == BonusType::Vip)
          BonusController::instance()->OnOfferResult(static_cast<size_t>(house.houseId), 2, true);
        else if (!b.isActive)
          b.Activate(100000);
    FlyBonus& fly = *FlyBonus::Instance();
    if (!fly.isFly) fly.flyTimer = fly.flyTime + 1;
    RouletteGame& roulette = *RouletteGame::Instance();
    if (!roulette.isSpinning) {
      roulette.isOpened = true;
      roulette.Spin();
    }
  };
  runAll();
  world.Run(20);
  int frame = 0;
  for (auto _ : state) {
    world.Step();
    if (++frame % 300 == 0) runAll();
  }
  CountCrowd(state, world.scene());
}
BENCHMARK(BM_FrameAtFullLoadWithEveryBonus)->Unit(benchmark::kMicrosecond)->MinTime(3);

// An hour of a headless player's game, as `thermae sim --hours 1 --bot ...` runs it without its
// printing.
template <class Bot>
void SimOneHour(benchmark::State& state) {
  QuietLog quiet;
  for (auto _ : state) {
    scene::GameWorld world;
    Bot bot(world);
    const int64_t end = int64_t{3600} * 1000000;
    while (world.scene().time().timeMicros < end) {
      world.Step();
      bot.Act();
    }
    benchmark::DoNotOptimize(Stats::getInstanse().lvl);
  }
}

// The tapper.
void BM_SimOneHourTapper(benchmark::State& state) { SimOneHour<scene::TapperBot>(state); }
BENCHMARK(BM_SimOneHourTapper)->Unit(benchmark::kSecond)->Iterations(1);

// The tapper's taps plus shopping, opening places and the tutorial of a new game.
void BM_SimOneHourGreedy(benchmark::State& state) { SimOneHour<scene::GreedyBot>(state); }
BENCHMARK(BM_SimOneHourGreedy)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
