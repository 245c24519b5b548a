/*
 * Finds the named objects the builders wire up; a miss is logged and returned as null, which
 * Object accepts as its starting point.
 */
#include "scene/ElementLookup.h"

#include "engine/Scene.h"

namespace scene {

engine::GameObject* Panel(engine::Scene& scene, std::string_view name) {
  engine::GameObject* panel = nullptr;
  // Only the first root with this name is searched, even if the panel is missing there.
  for (engine::GameObject* root : scene.roots())
    if (root->name() == "MainCanvas") {
      panel = root->FindInChildren(name);
      break;
    }
  if (!panel) engine::Log::Info("Cant init " + std::string(name));
  return panel;
}

engine::GameObject* Object(engine::GameObject* under, std::string_view name) {
  engine::GameObject* o = under ? under->FindInChildren(name) : nullptr;
  if (!o) engine::Log::Info("Cant init " + std::string(name));
  return o;
}

}  // namespace scene
