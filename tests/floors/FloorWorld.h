#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/GameController.h"
#include "economy/HouseMoney.h"
#include "engine/Scene.h"
#include "floors/spaController.h"
#include "floors/stageController.h"
#include "floors/stageMan.h"
#include "platform/MemoryStore.h"
#include "scene/GameWorld.h"
#include "state/Stats.h"

// The whole game in a headless world on a store prepared before the scene loads, with helpers to
// find a floor, its visitors and places, and to tap them as a player would. The store is a
// returning player's: the first-launch tutorial runs only when the preset sets "firstLaunch" to 1.
class FloorWorld {
 public:
  using Preset = std::function<void(platform::KeyValueStore&)>;

  explicit FloorWorld(const Preset& preset = {}, uint64_t seed = 1) {
    store_ = platform::CreateMemoryStore();
    store_->SetInt("firstLaunch", 0);
    if (preset) preset(*store_);
    store_->Save();
    scene::GameWorld::Options options;
    options.seed = seed;
    options.services.store = store_.get();
    world_ = std::make_unique<scene::GameWorld>(options);
  }

  // Opens floor n at start with `places` places: the level that reaches it and its record.
  static void OpenAtStart(platform::KeyValueStore& store, int n, int places, int level) {
    store.SetInt("lvl", level);
    store.SetInt("stage" + std::to_string(n) + "PlacesOpened", places);
    store.SetInt("stage" + std::to_string(n) + "PlacesCanBeOpened", places);
    store.SetInt("stage" + std::to_string(n) + "Capacity", places);
  }

  scene::GameWorld& world() { return *world_; }
  engine::Scene& scene() { return world_->scene(); }
  platform::MemoryStore& store() { return *store_; }
  GameController& economy() { return *GameController::Instance(); }
  Stats& stats() { return Stats::getInstanse(); }

  stageController& Floor(int n) { return *economy().stageControllers.at(static_cast<size_t>(n)); }
  spaController& Place(int n, int number) {
    return *Floor(n).places.at(static_cast<size_t>(number - 1));
  }
  // The visitor standing at the head of floor n's queue, or none.
  stageMan* Head(int n) {
    for (auto& ref : Floor(n).queueList)
      if (stageMan* m = ref.Get(); m && m->posNum == 1 && !m->isPress && !m->target) return m;
    return nullptr;
  }

  void Step() { world_->Step(); }
  void Run(double seconds) { world_->Run(seconds); }
  // Steps until `done` holds; false when it did not within `maxSeconds`.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    int frames = static_cast<int>(maxSeconds * 60);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  double Now() const { return static_cast<double>(world_->scene().time().timeMicros) / 1e6; }

  void TapAt(engine::Vector3 p) { world_->input().TapWorld({p.x, p.y}); }
  void TapVisitor(const stageMan& m) {
    engine::Vector3 p = m.transform().position();
    TapAt({p.x, p.y + 0.6f, 0});
  }
  void TapPlace(const spaController& place) { TapAt(place.transform().position()); }

 private:
  std::unique_ptr<platform::MemoryStore> store_;
  std::unique_ptr<scene::GameWorld> world_;
};
