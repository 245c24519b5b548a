#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace engine {
class GameObject;
}

// Small static helpers of the SDK, also used by the game.
class UtilityTools {
 public:
  // The game runs on a phone player (Android or iOS), where the SDK talks to the outside
  // services; false anywhere else.
  static bool isSupportedPlayer();
  // The first object named exactly `name` over `root` and all its descendants, depth first,
  // inactive ones included; null when there is none.
  static engine::GameObject* GetObject(engine::GameObject* root, std::string_view name);
  // Runs `callback` whenever a press on the object `name` below `root` is released (the pointer
  // release relay of the SDK's windows), adding the relay when the object has none. False, with a
  // logged line naming the object, when there is no such object.
  static bool BindRelease(engine::GameObject* root, std::string_view name,
                          std::function<void()> callback);
  static std::array<float, 4> GetArrayColor(float r, float g, float b, float a) {
    return {r, g, b, a};
  }
  // The path, from the assets folder's name on, of the first file called `name` below the assets
  // folder; "" when there is none or the folder cannot be read.
  static std::string FindFile(std::string_view name);
  // Every T of the active scene, inactive ones included, in creation order.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll() {
    engine::Scene* scene = engine::Scene::Active();
    return scene ? scene->FindObjectsOfType<T>(true) : std::vector<T*>{};
  }
};
