#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/MemoryStore.h"
#include "rewards/TimeManager.h"
#include "scene/GameWorld.h"

// The whole game in a headless world for the reward features: a store prepared before the scene
// loads, a manual clock starting at a chosen moment, and network time answered from that clock
// (shifted by how far the device runs ahead), or no network time at all. `Restart` is the next
// start of the same game: a new world on what the last one saved, at a later moment.
class RewardsWorld {
 public:
  using Preset = std::function<void(platform::KeyValueStore&)>;

  struct Setup {
    Preset preset;
    // 10:00 UTC on a Wednesday, the device in UTC.
    engine::DateTime start =
        *engine::DateTime::Create(2024, 3, 6, 10, 0, 0, 0, engine::DateTimeKind::Utc);
    engine::TimeSpan zone;
    // Unset: no network time in this run (the request fails as a network error).
    std::optional<engine::TimeSpan> deviceAhead = engine::TimeSpan::Zero();
    uint64_t seed = 1;
  };

  RewardsWorld() : RewardsWorld(Setup{}) {}
  explicit RewardsWorld(Preset preset) : RewardsWorld(With(std::move(preset))) {}
  static Setup With(Preset preset) {
    Setup s;
    s.preset = std::move(preset);
    return s;
  }
  explicit RewardsWorld(Setup setup, std::unique_ptr<platform::MemoryStore> store = nullptr)
      : setup_(std::move(setup)), store_(store ? std::move(store) : platform::CreateMemoryStore()) {
    if (setup_.preset) setup_.preset(*store_);
    store_->Save();
    Build();
  }

  // Quits this world (or kills it, when `quit` is false: what was not saved is lost) and starts
  // the game again `later` after this world's clock, on what was saved.
  void Restart(engine::TimeSpan later, bool quit = true,
               std::optional<std::optional<engine::TimeSpan>> deviceAhead = std::nullopt) {
    engine::DateTime at = clock().UtcNow() + later;
    if (quit) world_->Quit();
    auto next = platform::CreateMemoryStore();
    for (const auto& e : store_->SavedEntries()) {
      if (e.type == platform::KeyValueStore::Type::Int) next->SetInt(e.key, e.intValue);
      if (e.type == platform::KeyValueStore::Type::Float) next->SetFloat(e.key, e.floatValue);
      if (e.type == platform::KeyValueStore::Type::Text) next->SetString(e.key, e.textValue);
    }
    next->Save();
    world_.reset();
    store_ = std::move(next);
    setup_.start = at;
    setup_.preset = {};
    if (deviceAhead) setup_.deviceAhead = *deviceAhead;
    Build();
  }

  scene::GameWorld& world() { return *world_; }
  engine::Scene& scene() { return world_->scene(); }
  platform::MemoryStore& store() { return *store_; }
  platform::ManualClock& clock() { return *world_->manualClock(); }
  TimeManager& time() { return *TimeManager::Instance(); }

  void Step() { world_->Step(); }
  void Run(double seconds) { world_->Run(seconds); }
  // Runs until network time is there (a few frames), or one frame past the request's time-out.
  bool WaitForNetworkTime() {
    for (int i = 0; i < 60 * 11; ++i) {
      if (time().HasNetTime()) return true;
      Step();
    }
    return time().HasNetTime();
  }
  double Now() const { return static_cast<double>(world_->scene().time().timeMicros) / 1e6; }
  void Tap(const engine::GameObject& o) {
    world_->input().TapCanvas(o.rectTransform()->CanvasRect().center());
  }
  // Closes the desktop's test advertisement screen that the last tap asked for, watched to the
  // end or not, and runs the frame that hands out its result.
  void CloseAd(bool watched) {
    Step();
    engine::GameObject* button = world_->scene().Find(watched ? "GN_CloseTrue" : "GN_CloseFalse");
    ASSERT_NE(button, nullptr) << "the desktop's test advertisement";
    Tap(*button);
    Step();
  }

 private:
  void Build() {
    scene::GameWorld::Options options;
    options.seed = setup_.seed;
    options.services.store = store_.get();
    options.clockStart = setup_.start;
    options.clockZone = setup_.zone;
    options.localTimeServer = setup_.deviceAhead;
    world_ = std::make_unique<scene::GameWorld>(options);
    // Without a time server in the run, the request fails at once, as with no connection.
    if (!setup_.deviceAhead) {
      platform::HttpResponse offline;
      offline.networkError = true;
      offline.error = "no connection";
      world_->scripted().http->Respond(0, offline);
    }
  }

  Setup setup_;
  std::unique_ptr<platform::MemoryStore> store_;
  std::unique_ptr<scene::GameWorld> world_;
};
