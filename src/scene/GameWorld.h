#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/DateTime.h"
#include "engine/InputSystem.h"
#include "engine/Scene.h"
#include "rewards/TimeServerAddress.h"
#include "scene/GameServices.h"

namespace platform {
class MemoryStore;
class ManualClock;
class HapticsRecorder;
class SoundRecorder;
class ClockTimeServer;
}  // namespace platform

namespace scene {

// The whole game in a headless world: the main scene with a seeded random source, a fixed frame
// time, a memory store, a manual clock, recording haptics and a recording sound output unless
// others are given; pausing the scene pauses the sound output. The window, the headless runner,
// the screenshot command and the behaviour tests drive the game through it. Building one starts a
// run (engine::RunStatics): the run-wide statics start over, so one world after another in a
// process each plays as a fresh start. One world at a time.
class GameWorld {
 public:
  struct Options {
    uint64_t seed = 1;
    int framesPerSecond = 60;
    // Services to use instead of the world's own; null: the world's stand-in.
    GameServices services;
    // A settable clock kept by the caller (across worlds, say, to restart a game later on the
    // same clock): the world reads the time from it and moves it with its frames. Null: the
    // world's own, unless `services.clock` gives another.
    platform::ManualClock* clock = nullptr;
    // The forms of the outside services the world makes for those not given: scripted for
    // tests, the desktop's, or a simulated phone's (with its files).
    platform::OutsideServiceOptions outside;
    // Headless runs: the network-time request is answered by the world itself from its clock,
    // moved back by this much (the device clock runs that far ahead of network time), and never
    // reaches a network. Unset: the request goes to the outside services' web client.
    std::optional<engine::TimeSpan> localTimeServer;
    // Where the world's own manual clock starts (UTC), and the device's zone offset; unset:
    // 2020-01-01 00:00 UTC.
    std::optional<engine::DateTime> clockStart;
    engine::TimeSpan clockZone;
  };

  GameWorld();
  explicit GameWorld(Options options);
  ~GameWorld();

  engine::Scene& scene() { return scene_; }
  GameServices& services() { return services_; }
  platform::MemoryStore* memoryStore() { return memoryStore_.get(); }
  // The settable clock the world moves with its frames (its own or the one given); null when
  // `services.clock` gave another kind.
  platform::ManualClock* manualClock() { return clock_; }
  platform::HapticsRecorder* haptics() { return haptics_.get(); }
  platform::SoundRecorder* sound() { return sound_.get(); }
  // The address the network time is read from (the scene's service).
  const TimeServerAddress& timeServer() const { return timeServer_; }
  // The world's own answerer of the time request, when the options asked for one.
  platform::ClockTimeServer* localTimeServer() { return localTimeServer_.get(); }
  // The world's own outside services; their scripted forms when the mode is Scripted.
  platform::OutsideServiceSet* outsideServices() { return outside_.get(); }
  const platform::OutsideServiceSet::Scripted& scripted() const;
  engine::InputSystem& input() { return *input_; }

  // Advances the game one fixed frame; the clock moves with it.
  void Step();
  // Runs frames until `seconds` of frame time have passed.
  void Run(double seconds);
  // One frame of the given game and real durations (the window's measured frame time).
  void Advance(int64_t frameMicros, int64_t realMicros);
  // Quits as the application would: pause and quit notifications, then the scene ends.
  void Quit();

 private:
  Options options_;
  std::unique_ptr<platform::MemoryStore> memoryStore_;
  std::unique_ptr<platform::ManualClock> manualClock_;
  platform::ManualClock* clock_ = nullptr;
  std::unique_ptr<platform::HapticsRecorder> haptics_;
  std::unique_ptr<platform::SoundRecorder> sound_;
  std::unique_ptr<platform::OutsideServiceSet> outside_;
  TimeServerAddress timeServer_;
  std::unique_ptr<platform::ClockTimeServer> localTimeServer_;
  GameServices services_;
  engine::Scene scene_;
  std::unique_ptr<engine::InputSystem> input_;
  engine::FixedFramePacer pacer_;
  std::vector<int> listeners_;
};

}  // namespace scene
