/*
 * Assembles the scene with the services it runs on and drives it frame by frame. The constructor
 * fills in services the options left out, registers listeners and the main scene, and loads that
 * scene last, so that the objects it builds find their services provided. Step and Run end up in
 * Advance, which moves the clock and then ticks the scene. Quit ends the scene once, and the
 * destructor goes through it too.
 */
#include "scene/GameWorld.h"

#include <cmath>
#include <cstdint>

#include "engine/NumberFormat.h"
#include "engine/RunStatics.h"
#include "platform/Clock.h"
#include "platform/ClockTimeServer.h"
#include "platform/Haptics.h"
#include "platform/MemoryStore.h"
#include "platform/SoundRecorder.h"
#include "scene/MainScene.h"
#include "scene/SdkBuilder.h"
#include "state/PrefsStore.h"

namespace scene {

GameWorld::GameWorld() : GameWorld(Options{}) {}

GameWorld::GameWorld(Options options)
    : options_(options), scene_(options.seed), pacer_(options.framesPerSecond) {
  // A new game: the run-wide statics start over before anything of the scene reads them.
  engine::RunStatics::StartRun();
  services_ = options.services;
  if (!services_.store) {
    memoryStore_ = platform::CreateMemoryStore();
    services_.store = memoryStore_.get();
  }
  // A clock in the options wins over `services.clock`; the world makes one only when neither is
  // given. With `services.clock` alone clock_ stays null, and Advance doesn't move that clock.
  if (options.clock) {
    clock_ = options.clock;
    services_.clock = clock_;
  } else if (!services_.clock) {
    manualClock_ = options.clockStart ? std::make_unique<platform::ManualClock>(*options.clockStart,
                                                                                options.clockZone)
                                      : std::make_unique<platform::ManualClock>();
    clock_ = manualClock_.get();
    services_.clock = clock_;
  }
  if (!services_.haptics) {
    haptics_ = std::make_unique<platform::HapticsRecorder>();
    services_.haptics = haptics_.get();
  }
  if (!services_.sound) {
    sound_ = std::make_unique<platform::SoundRecorder>();
    services_.sound = sound_.get();
  }
  // The outside services' stand-ins time their delays on the world's clock.
  platform::OutsideServiceOptions outside = options.outside;
  if (!outside.clock) outside.clock = services_.clock;
  outside_ = platform::OutsideServiceSet::Create(outside);
  services_.outside.FillFrom(outside_->services());
  timeServer_ = TimeServerAddress::Resolve(services_.timeServer);
  if (options.localTimeServer && services_.outside.mainThread) {
    localTimeServer_ = std::make_unique<platform::ClockTimeServer>(
        timeServer_.url, *services_.clock, *options.localTimeServer, *services_.outside.mainThread,
        services_.outside.http);
    // The time server took the client already in place as a constructor argument, so this
    // replacement has to come second.
    services_.outside.http = localTimeServer_.get();
  }
  scene_.Provide<TimeServerAddress>(&timeServer_);
  outside_->AttachScene(&scene_);
  ProvideOutsideServices(scene_, &services_.outside);
  input_ = std::make_unique<engine::InputSystem>(scene_);
  scene_.SetInputStage([this](engine::Scene&) { input_->Dispatch(); });
  platform::KeyValueStore* store = services_.store;
  listeners_.push_back(scene_.AddPauseListener([store](bool paused) {
    if (paused) store->OnPause();
  }));
  platform::SoundOutput* sound = services_.sound;
  listeners_.push_back(scene_.AddPauseListener([sound](bool paused) { sound->Pause(paused); }));
  listeners_.push_back(scene_.AddQuitListener([store] { store->OnQuit(); }));
  RegisterMainScene(scene_, services_);
  scene_.LoadScene(kMainScene);
}

GameWorld::~GameWorld() {
  Quit();
  // The store may be the world's own and end with it, so the run-wide pointer is cleared, but only
  // after the quit handlers have run.
  PrefsStore::Use(nullptr);
}

const platform::OutsideServiceSet::Scripted& GameWorld::scripted() const {
  return outside_->scripted();
}

void GameWorld::Step() {
  int64_t dt = pacer_.Next();
  Advance(dt, dt);
}

void GameWorld::Advance(int64_t frameMicros, int64_t realMicros) {
  // A tick is 100 ns, hence the factor of ten: 16667 microseconds are 166670 ticks. The clock
  // moves first, so the frame reads its new time.
  if (clock_) clock_->Advance(engine::TimeSpan::FromTicks(realMicros * 10));
  scene_.TickMicros(frameMicros, realMicros);
}

void GameWorld::Run(double seconds) {
  // Saturating: a length past the microsecond clock's range runs to its end, never to nothing.
  int64_t length = engine::TruncateToInt64(std::round(seconds * 1e6));
  int64_t start = pacer_.elapsedMicros();
  // Compares by subtraction because start + length could overflow. Step moves in whole frames, so
  // the last one may pass the end; a negative length runs none.
  int64_t end = length > INT64_MAX - start ? INT64_MAX : start + length;
  while (pacer_.elapsedMicros() < end) Step();
}

void GameWorld::Quit() {
  // Lets a second call do nothing, such as the destructor's after an explicit Quit.
  if (scene_.quitting()) return;
  scene_.Quit();
  for (int id : listeners_) scene_.RemoveListener(id);
  listeners_.clear();
}

}  // namespace scene
