#pragma once

#include <cmath>
#include <memory>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RunStatics.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/Clock.h"
#include "platform/MemoryStore.h"
#include "platform/OutsideServices.h"
#include "platform/PlatformInfo.h"
#include "platform/Reachability.h"
#include "platform/ScriptedMediation.h"
#include "platform/ScriptedRemoteConfig.h"
#include "platform/ScriptedServices.h"
#include "scene/SdkBuilder.h"
#include "sdk/AdController.h"
#include "sdk/VeltrixAgent.h"
#include "state/PrefsStore.h"

// The SDK's part of the main scene on its own, in a scene of scripted outside services, a memory
// store and a manual clock that moves with the frames (60 per second). The platform kind, the
// connection and the store's contents are set before the scene is built, since the agent reads
// them at its creation. Like a game world, it starts a run when it is made.
class SdkTestWorld {
 public:
  struct Options {
    platform::PlatformKind kind = platform::PlatformKind::Desktop;
    bool online = true;
  };

  SdkTestWorld() : SdkTestWorld(Options{}) {}
  explicit SdkTestWorld(Options options, platform::MemoryStore* sharedStore = nullptr)
      : store_(sharedStore ? nullptr : platform::CreateMemoryStore()),
        storePtr(sharedStore ? sharedStore : store_.get()),
        pacer_(60) {
    engine::RunStatics::StartRun();
    info.platformKind = options.kind;
    info.phone = options.kind != platform::PlatformKind::Desktop;
    info.version = "0.1.0";
    if (options.kind == platform::PlatformKind::Android) info.installer = "com.android.vending";
    net.reachable = options.online;
    PrefsStore::Use(storePtr);
    platform::OutsideServiceOptions o;
    o.mode = platform::PlatformMode::Scripted;
    o.clock = &clock;
    set_ = platform::OutsideServiceSet::Create(o);
    outside.platformInfo = &info;
    outside.reachability = &net;
    outside.FillFrom(set_->services());
    scene.Provide<platform::KeyValueStore>(storePtr);
    scene.Provide<platform::Clock>(&clock);
    scene::ProvideOutsideServices(scene, &outside);
    scene.RegisterScene(0, [](engine::Scene& s) { scene::BuildSdk(s); });
    scene.SetInputStage([this](engine::Scene&) { input.Dispatch(); });
  }
  ~SdkTestWorld() {
    scene.Quit();
    PrefsStore::Use(nullptr);
  }

  // Builds the scene: the agent comes up.
  void Start() { scene.LoadScene(0); }

  void Step() {
    int64_t dt = pacer_.Next();
    clock.Advance(engine::TimeSpan::FromTicks(dt * 10));
    scene.TickMicros(dt, dt);
  }
  void Run(double seconds) {
    int64_t end = pacer_.elapsedMicros() + std::llround(seconds * 1e6);
    while (pacer_.elapsedMicros() < end) Step();
  }

  // Phones: the outside services report ready (the analytics check passes, the social SDK and
  // the mediation SDK have started) and the frames those reports trigger have run.
  void BringUpServices() {
    analytics().CompleteChecks(0);
    social().CompleteInitialization();
    mediation().FireInitialized();
    Run(0.1);
  }

  // A finger's tap (press and release) on the middle of a UI object, then the frame that delivers
  // it. The point is taken in the units of the object's own canvas.
  void Tap(const engine::GameObject& o) {
    engine::Rect r = o.rectTransform()->CanvasRect();
    engine::Vector2 ref = engine::Canvas::kReferenceResolution;
    for (const engine::GameObject* p = &o; p; p = p->parent())
      if (const auto* canvas = p->GetComponent<engine::Canvas>())
        ref = canvas->referenceResolution();
    engine::Vector2 unit{engine::Canvas::kReferenceResolution.x / ref.x,
                         engine::Canvas::kReferenceResolution.y / ref.y};
    input.TapCanvas({(r.x + r.width / 2) * unit.x, (r.y + r.height / 2) * unit.y});
    Step();
  }

  platform::MemoryStore& store() { return *storePtr; }
  const platform::OutsideServiceSet::Scripted& scripted() const { return set_->scripted(); }
  platform::ScriptedMediation& mediation() { return *scripted().mediation; }
  platform::ScriptedRemoteConfig& remote() { return *scripted().remoteConfig; }
  platform::ScriptedAnalytics& analytics() { return *scripted().analytics; }
  platform::ScriptedSocialSdk& social() { return *scripted().social; }
  VeltrixAgent& agent() { return *VeltrixAgent::Instance(); }
  AdController& ads() { return *agent().Ads; }

  // Keeps the SDK's lines off the test output (tests that check lines keep their own capture).
  engine::LogCapture quiet;
  engine::Scene scene;
  engine::InputSystem input{scene};
  platform::ManualClock clock;
  platform::FixedPlatformInfo info;
  platform::SettableReachability net;
  platform::OutsideServices outside;

 private:
  std::unique_ptr<platform::MemoryStore> store_;
  platform::MemoryStore* storePtr;
  std::unique_ptr<platform::OutsideServiceSet> set_;
  engine::FixedFramePacer pacer_;
};
