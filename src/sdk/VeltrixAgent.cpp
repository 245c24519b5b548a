/*
 * Brings up the SDK facade and follows the hidden debug gesture. Awake of the template's object
 * does the set-up in one pass: outside services, the two settings records, the controllers that
 * read both, and last the debug window. The remote-config task started there may still be waiting
 * for its service when Awake returns, so values read early come from the defaults table. OnDestroy
 * takes back the pointer listener and empties the static events, which outlive the agent.
 */
#include "sdk/VeltrixAgent.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/KeyValueStore.h"
#include "sdk/AdController.h"
#include "sdk/AnalyticsController.h"
#include "sdk/AppsFlyerController.h"
#include "sdk/ConnectionControls.h"
#include "sdk/DebugController.h"
#include "sdk/DebugWindow.h"
#include "sdk/FacebookController.h"
#include "sdk/FirebaseController.h"
#include "sdk/RemoteConfigSettings.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixRemoteConfig.h"
#include "sdk/VeltrixSettings.h"

// Both are defined here because the header only forward-declares the types held by unique_ptr;
// destroying those members needs the complete types included above.
VeltrixAgent::VeltrixAgent() = default;
VeltrixAgent::~VeltrixAgent() = default;

void VeltrixAgent::Initialize() {
  engine::Scene* scene = engine::Scene::Active();
  if (!scene || _isInit) return;
  // Set before Instantiate, so that a call to Initialize made while the template is being created
  // returns at once instead of making a second agent.
  _isInit = true;
  if (engine::GameObject* root = scene->Instantiate("Veltrix")) root->SetName("VeltrixAgent");
}

void VeltrixAgent::Awake() {
  Register(*this);
  Ads = gameObject().GetComponent<AdController>();
  services_ = SdkServices::Resolve(scene());

  if (const engine::Camera* camera = engine::Camera::Main(scene()))
    percentage = static_cast<float>(std::min(camera->pixelWidth(), camera->pixelHeight()));
  else
    percentage = 720;

  std::string problem, remoteProblem;
  Settings = VeltrixSettings::Load(&problem);
  SettingsRemoteConfig = RemoteConfigSettings::Load(&remoteProblem);
  // One reason fits in the log line: that of the main record comes first, the remote one's is used
  // only when the main record loaded.
  if (problem.empty()) problem = remoteProblem;
  if (!Settings || !SettingsRemoteConfig) {
    // The build settings beside the record name the support address; the environment may too.
    std::string support = Settings ? Settings->supportAddress : VeltrixSettings::SupportAddress();
    engine::Log::Error(
        Veltrix::Tag() +
        "): Settings cannot load from Resources/Veltrix/Settings. Write to Slack or "
        "email " +
        (support.empty() ? "the support address of the SDK build settings" : support) + ". (" +
        problem + ")");
    // Built-in defaults keep the facade usable: ads off phones, remote values of the base list.
    if (!Settings) Settings = VeltrixSettings::FromJson(nlohmann::json::object());
    if (!SettingsRemoteConfig) {
      SettingsRemoteConfig = RemoteConfigSettings::FromJson(nlohmann::json::object());
      SettingsRemoteConfig->SetDefault();
    }
  }
  Settings->CheckData();
  // Quiet refresh of the ids: it returns at once on a phone or with an empty Token, and otherwise
  // answers later through a callback.
  Settings->GetToken(services_, false);

  // Every press and release of the primary pointer feeds the hidden debug gesture.
  if (auto* input = scene().Service<engine::InputSystem>())
    pointerListener_ = input->AddPointerListener(
        [this](bool pressed, engine::Vector2 point) { GestureStep(pressed, point); });

  Veltrix::agent_ = this;
  FacebookInit = std::make_unique<FacebookController>(*this);
  FirebaseInit = std::make_unique<FirebaseController>(*this);
  AppsFlyerInit = std::make_unique<AppsFlyerController>(*this);
  Analytics = std::make_unique<AnalyticsController>(*this);
  StartTask(Analytics->WaitFirebase());
  // Its constructor builds the defaults table from SettingsRemoteConfig, and its readiness check
  // looks at FirebaseInit, so both have to be set before this point.
  RemoteConfig = std::make_unique<VeltrixRemoteConfig>(*this);
  StartTask(RemoteConfig->WaitFirebase());
  NetConnection = std::make_unique<ConnectionControls>();

  scene().DontDestroyOnLoad(gameObject().root());

  // Comes after RemoteConfig is built, because it reads a parameter, and before CheckDebug, so
  // that a debug mode switched off here opens no window.
  if (DebugController::isDebug() && !RemoteConfig->GetValue<bool>("debug_WindowEnable"))
    DebugController::DisableDebug();
  CheckDebug();
  if (UtilityTools::isSupportedPlayer())
    engine::Log::Info(Veltrix::Tag() + "): Agent initiated completed.");
}

int VeltrixAgent::GameLevelNumber() {
  // A negative cache means "not read yet"; the store is then asked once and a missing entry counts
  // as level 0.
  if (_gameLevelNumber < 0) _gameLevelNumber = services_.store().GetInt(_saveGameLevel, 0);
  return _gameLevelNumber;
}

void VeltrixAgent::GameLevelNumber(int value) {
  services_.store().SetInt(_saveGameLevel, value);
  _gameLevelNumber = value;
}

void VeltrixAgent::CheckDebug() {
  if (DebugController::isDebug() && !DebugWindow::Instance() &&
      scene().HasTemplate("Debug/DebugWindow"))
    scene().Instantiate("Debug/DebugWindow");
}

// The full gesture is 15 presses: 4 at the upper left corner, 5 at the upper right, 6 at the
// centre. _counGesture is the stage (0 to 2) and _touchGesture counts the presses within it.
void VeltrixAgent::GestureStep(bool pressed, engine::Vector2 screenPoint) {
  float width = 720, height = 1280;
  if (const auto* input = scene().Service<engine::InputSystem>()) {
    // The points come from the input system in its window's pixels: the targets are that
    // window's corners and centre, and the tolerance follows its size as it is resized.
    engine::Vector2 window = input->windowSize();
    width = window.x;
    height = window.y;
    percentage = std::min(width, height);
  } else if (const engine::Camera* camera = engine::Camera::Main(scene())) {
    width = static_cast<float>(camera->pixelWidth());
    height = static_cast<float>(camera->pixelHeight());
  }
  switch (_counGesture) {
    case 0:
      _needTouch = 4;
      _needPosition = {0, height};
      break;
    case 1:
      _needTouch = 5;
      _needPosition = {width, height};
      break;
    default:
      _needTouch = 6;
      _needPosition = {0.5f * width, 0.5f * height};
      break;
  }
  if (pressed) {
    // A press too far from the target drops all progress and is not itself counted. In a 720 x
    // 1280 window the smaller side gives a tolerance of 0.3 * 720 = 216 pixels.
    if (engine::Vector2::Distance(screenPoint, _needPosition) >= 0.3f * percentage) {
      _counGesture = 0;
      _touchGesture = 0;
      return;
    }
    _touchGesture += 1;
    if (_touchGesture == static_cast<float>(_needTouch)) {
      ++_counGesture;
      _touchGesture = 0;
    }
  }
  // Reached within the very press that completes the third stage; both counters restart, so the
  // next gesture begins at the upper left again.
  if (_counGesture == 3) {
    DebugController::SetDebug();
    _counGesture = 0;
    _touchGesture = 0;
  }
}

void VeltrixAgent::OnApplicationPause(bool paused) { ApplicationPauseAction.Invoke(paused); }

void VeltrixAgent::OnDestroy() {
  // The listener captures this, so it must not outlive the agent. An id of 0 means none was added.
  if (auto* input = scene().Service<engine::InputSystem>(); input && pointerListener_)
    input->RemovePointerListener(pointerListener_);
  // The run is over: nothing may reach the controllers from here on.
  AdController::InternetChanges.RemoveAllListeners();
  AdController::isAvailableRVStaticAction.RemoveAllListeners();
  ApplicationPauseAction.RemoveAllListeners();
}
