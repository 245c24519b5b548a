#include "scene/MainScene.h"

#include "diag/DLog.h"
#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "platform/Clock.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"
#include "scene/FloorsBuilder.h"
#include "scene/PanelsBuilder.h"
#include "scene/RewardsBuilder.h"
#include "scene/SdkBuilder.h"
#include "state/PrefsStore.h"
#include "state/loadStat.h"

namespace scene {

void RegisterMainScene(engine::Scene& scene, const GameServices& services) {
  if (services.store) scene.Provide<platform::KeyValueStore>(services.store);
  if (services.clock) scene.Provide<platform::Clock>(services.clock);
  if (services.haptics) scene.Provide<platform::Haptics>(services.haptics);
  PrefsStore::Use(services.store);
  scene.RegisterScene(kMainScene, [](engine::Scene& s) { BuildMainScene(s); });
}

void BuildMainScene(engine::Scene& scene) {
  // The record loader must come first: other components read the record at their creation.
  scene.CreateObject("loadStat").AddComponent<loadStat>();
  scene.CreateObject("StatsView").AddComponent<StatsView>();
  scene.CreateObject("DLog").AddComponent<DLog>();
  BuildSdk(scene);  // the publisher SDK's agent and the game's remote parameters
  scene.CreateObject("UIManager").AddComponent<UIManager>();
  BuildPanels(scene);  // the canvas "MainCanvas" and its 22 panels
  scene.CreateObject("Utility").AddComponent<Utility>().shadowPanel = DimmingOverlay(scene);
  BuildFloors(scene);   // the economy controller, the two houses and their twelve floors
  BuildRewards(scene);  // network time, the bonuses, daily rewards, gifts and the roulette
}

}  // namespace scene
