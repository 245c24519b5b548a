#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RunStatics.h"
#include "engine/Singleton.h"
#include "sdk/SdkServices.h"

class AdController;
class AnalyticsController;
class AppsFlyerController;
class ConnectionControls;
class FacebookController;
class FirebaseController;
class RemoteConfigSettings;
class VeltrixRemoteConfig;
class VeltrixSettings;

// The SDK agent: one per run, on a persistent object made from the template "Veltrix" (a parent
// object and, below it, the object carrying the agent and the ad controller). At its creation it
// loads the two settings records, resolves the outside services and creates the plain controllers
// in a fixed order: social SDK, analytics service check, attribution SDK, analytics sender,
// remote-config reader, launch gate. Afterwards it forwards the application's pause notifications,
// keeps the game level number the SDK reports and paces with, and follows the primary pointer's
// presses for the hidden tap gesture that toggles the SDK's debug mode. It owns the plain
// controllers and the settings records; the ad controller is a component on its own object.
class VeltrixAgent : public engine::Component, public engine::RegisteredSingleton<VeltrixAgent> {
 public:
  // The agent of this run (registered at its creation), or null.
  static VeltrixAgent* Instance() { return instance(); }
  // Creates the agent from the template "Veltrix" in the active scene, once per run: later calls
  // do nothing, even when the first agent was destroyed. Without an active scene it does nothing
  // and a later call still creates the agent.
  static void Initialize();
  // Every pause (true) and resume (false) of the application; no listeners at a run's start.
  static inline engine::Event<bool> ApplicationPauseAction;
  static inline const engine::RunReset ApplicationPauseActionReset_{
      [] { ApplicationPauseAction.RemoveAllListeners(); }};

  const std::string _saveGameLevel = "VX_GameLevel";

  VeltrixAgent();
  ~VeltrixAgent() override;

  // Members of the facade, in their creation order. All are set once the agent is awake.
  std::unique_ptr<RemoteConfigSettings> SettingsRemoteConfig;
  std::unique_ptr<FacebookController> FacebookInit;
  std::unique_ptr<FirebaseController> FirebaseInit;
  std::unique_ptr<AppsFlyerController> AppsFlyerInit;
  std::unique_ptr<AnalyticsController> Analytics;
  std::unique_ptr<VeltrixRemoteConfig> RemoteConfig;
  std::unique_ptr<ConnectionControls> NetConnection;
  engine::Ref<AdController> Ads;
  std::unique_ptr<VeltrixSettings> Settings;

  // The level number the SDK sends with its events and paces interstitials by. Read: the cached
  // value, loaded from "VX_GameLevel" (0 when absent) on first use. Write: cached and stored.
  int GameLevelNumber();
  void GameLevelNumber(int value);

  // Opens the SDK debug window when debug mode is on and the window's template exists.
  void CheckDebug();
  // One step of the hidden gesture, for a press (true) or a release (false) of the primary
  // pointer at a screen point in pixels with the origin at the lower left. The input layer calls
  // it for every press and release. The screen is the input system's window (the camera's
  // screen without one), so the gesture works in a window of any size.
  void GestureStep(bool pressed, engine::Vector2 screenPoint);

  // The outside services the SDK talks to.
  const SdkServices& services() const { return services_; }

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Debug gesture state.
  int _counGesture = 0;
  float _touchGesture = 0;
  int _needTouch = 4;
  engine::Vector2 _needPosition{};
  float percentage = 0;

 private:
  // Whether this run's agent has been created.
  ENGINE_RUN_STATIC(bool, _isInit, false);
  int pointerListener_ = 0;  // the debug gesture's listener on the scene's input system

  SdkServices services_;
  int _gameLevelNumber = -1;
};
