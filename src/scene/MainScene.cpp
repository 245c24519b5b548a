#include "scene/MainScene.h"

#include "diag/DLog.h"
#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "platform/Clock.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"
#include "platform/SoundOutput.h"
#include "scene/FloorsBuilder.h"
#include "scene/PanelsBuilder.h"
#include "scene/ProgressionBuilder.h"
#include "scene/RewardsBuilder.h"
#include "scene/SdkBuilder.h"
#include "scene/SortingLayerTable.h"
#include "state/GameSound.h"
#include "state/PrefsStore.h"
#include "state/loadStat.h"

namespace scene {

void RegisterMainScene(engine::Scene& scene, const GameServices& services) {
  if (services.store) scene.Provide<platform::KeyValueStore>(services.store);
  if (services.clock) scene.Provide<platform::Clock>(services.clock);
  if (services.haptics) scene.Provide<platform::Haptics>(services.haptics);
  if (services.sound) scene.Provide<platform::SoundOutput>(services.sound);
  PrefsStore::Use(services.store);
  RegisterSortingLayers(scene);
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
  scene.CreateObject("Sound").AddComponent<GameSound>();
  BuildFloors(scene);       // the economy controller, the two houses and their twelve floors
  BuildProgression(scene);  // upgrades, offline earnings, the tutorial, the map's pictures
  BuildRewards(scene);      // network time, the bonuses, daily rewards, gifts and the roulette
}

}  // namespace scene
