#include "scene/SdkBuilder.h"

#include "ads/AdsTimer.h"
#include "ads/MyMaxMediation.h"
#include "ads/RemoteConfig.h"
#include "ads/ShowAds.h"
#include "engine/GameObject.h"
#include "platform/OutsideServices.h"
#include "platform/ServicePump.h"
#include "scene/SdkTemplates.h"
#include "sdk/Veltrix.h"

namespace scene {

void ProvideOutsideServices(engine::Scene& scene, platform::OutsideServices* services) {
  if (services) scene.Provide<platform::OutsideServices>(services);
}

void BuildSdk(engine::Scene& scene) {
  RegisterSdkTemplates(scene);
  // Persistent: a scene load keeps the pump (and the agent), so only the first build adds it.
  if (!scene.FindObjectOfType<platform::ServicePump>(true)) {
    auto* services = scene.Service<platform::OutsideServices>();
    engine::GameObject& pumpObject = scene.CreateObject("ServicePump");
    pumpObject.AddComponent<platform::ServicePump>().queue =
        services ? services->mainThread : nullptr;
    scene.DontDestroyOnLoad(pumpObject);
  }
  scene.CreateObject("Veltrix").AddComponent<Veltrix>();
  scene.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
  // A found singleton on a persistent object: after a scene load the new one destroys itself.
  scene.CreateObject("ShowAds").AddComponent<ShowAds>();
  scene.CreateObject("MyMaxMediation").AddComponent<MyMaxMediation>();
  scene.CreateObject("AdsTimer").AddComponent<AdsTimer>();
}

}  // namespace scene
