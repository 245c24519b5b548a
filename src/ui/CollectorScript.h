#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "diag/DLogValue.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/Transform.h"

namespace engine {
class RectTransform;
}

// Finds scene objects by name, root and ancestors, and binds reference fields to them. It keeps a
// list of every object of the scene (inactive ones included, hidden ones left out) and a table of
// the first object of each name, both taken when it initialises: at its creation and whenever
// `Init`/`Reinitialize` runs again. Objects created later are found only after a new
// initialisation. Lookups are for start-up and tools, not for every frame: the ones by root or
// ancestor walk the whole list. Its messages go to the coloured debug log through `m_debug` and
// print only while that switch is on. A found singleton: the instance is the first CollectorScript
// of the scene, inactive ones included.
class CollectorScript : public engine::Component, public engine::FoundSingleton<CollectorScript> {
 public:
  std::shared_ptr<DLogValue> m_debug = std::make_shared<DLogValue>("CollectorScript", false);
  std::vector<engine::Ref<engine::GameObject>> m_allObjects;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> m_allObjectsDictionary;

  static constexpr std::string_view kNotFound =
      "Probably you must Re-initialize Collector through context menu";
  static constexpr std::string_view kAlreadyBound = "Already initialized property didnt inited";

  // Instance(): the instance; when there is none yet, Init first.
  // Finds the first CollectorScript of the active scene again and initialises it.
  static void Init() { Find(); }
  void Initialize();
  void Reinitialize() { Initialize(); }

  void Awake() override { Init(); }
  // The singleton's hooks.
  static CollectorScript* FindSingleton(engine::Scene& scene) {
    return scene.FindObjectOfType<CollectorScript>(true);
  }
  void InitSingleton() { Initialize(); }

  // --- lookups ---
  // The table's object for `name`, or none (with the red message).
  engine::GameObject* GetSceneObject(std::string_view name);
  template <class T>
  T* GetSceneObject(std::string_view name);
  // The first listed object with that name whose root is named rootName and whose direct parent is
  // named parentName.
  engine::GameObject* GetSceneObject(std::string_view name, std::string_view rootName,
                                     std::string_view parentName);
  // The component T of the first listed object that has one (destroyed entries are dropped).
  template <class T>
  T* GetSceneObject();
  std::vector<engine::GameObject*> GetSceneObjects(std::string_view name);
  template <class T>
  std::vector<T*> GetSceneObjects();
  template <class T>
  std::vector<T*> GetSceneObjects(std::string_view name);
  std::vector<engine::GameObject*> GetSceneObjectsNameContain(std::string_view part);
  // Objects whose name contains namePart below an ancestor whose name contains parentPart (any
  // such object when parentPart is empty).
  std::vector<engine::GameObject*> FindAllWhereAnyParentIs(std::string_view namePart,
                                                           std::string_view parentPart);

  // --- binding: each fills an empty property and leaves a bound one alone ---
  void InitProperty(engine::Ref<engine::GameObject>& property, std::string_view name);
  void InitProperty(engine::Ref<engine::Transform>& property, std::string_view name);
  void InitProperty(engine::Ref<engine::RectTransform>& property, std::string_view name);
  template <class T>
  void InitProperty(engine::Ref<T>& property, std::string_view name);
  template <class T>
  void InitPropertyWhereRootIs(engine::Ref<T>& property, std::string_view name,
                               std::string_view rootName);
  void InitPropertyWhereAnyParentIs(engine::Ref<engine::GameObject>& property,
                                    std::string_view name, std::string_view parentName);
  // Also rebinds a property that holds only a position node.
  template <class T>
  void InitPropertyWhereAnyParentIs(engine::Ref<T>& property, std::string_view name,
                                    std::string_view parentName);
  template <class T>
  void InitPropertyWhereRootParentIs(engine::Ref<T>& property, std::string_view name,
                                     std::string_view rootName, std::string_view parentName);

  // The component of kind T on an object: the object itself for GameObject, the first component
  // that is not its Transform for Component ("any script"), else GetComponent.
  template <class T>
  static T* ComponentOf(engine::GameObject& object);
  static bool HasAncestorNamed(const engine::GameObject& object, std::string_view name);

 private:
  void Red(std::string_view text) const;
  engine::GameObject* FirstWithAncestor(std::string_view name, std::string_view parentName) const;
  engine::GameObject* FirstWithRoot(std::string_view name, std::string_view rootName) const;
};

template <class T>
T* CollectorScript::ComponentOf(engine::GameObject& object) {
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    return &object;
  } else if constexpr (std::is_same_v<T, engine::Component>) {
    for (auto& c : object.components())
      if (c.get() != &object.transform() && !c->destroyRequested()) return c.get();
    return nullptr;
  } else {
    return object.GetComponent<T>();
  }
}

template <class T>
T* CollectorScript::GetSceneObject(std::string_view name) {
  auto it = m_allObjectsDictionary.find(name);
  engine::GameObject* o = it == m_allObjectsDictionary.end() ? nullptr : it->second.Get();
  T* found = o ? ComponentOf<T>(*o) : nullptr;
  if (!found) Red(kNotFound);
  return found;
}

template <class T>
T* CollectorScript::GetSceneObject() {
  std::erase_if(m_allObjects, [](const auto& r) { return !r; });
  for (auto& r : m_allObjects)
    if (T* t = ComponentOf<T>(*r)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> CollectorScript::GetSceneObjects() {
  std::vector<T*> out;
  for (auto& r : m_allObjects)
    if (engine::GameObject* o = r.Get())
      if (T* t = ComponentOf<T>(*o)) out.push_back(t);
  return out;
}

template <class T>
std::vector<T*> CollectorScript::GetSceneObjects(std::string_view name) {
  std::vector<T*> out;
  for (engine::GameObject* o : GetSceneObjects(name))
    if (T* t = ComponentOf<T>(*o)) out.push_back(t);
  return out;
}

template <class T>
void CollectorScript::InitProperty(engine::Ref<T>& property, std::string_view name) {
  if (property) {
    Red(kAlreadyBound);
    return;
  }
  property = GetSceneObject<T>(name);
}

template <class T>
void CollectorScript::InitPropertyWhereRootIs(engine::Ref<T>& property, std::string_view name,
                                              std::string_view rootName) {
  if (property) return;
  engine::GameObject* o = FirstWithRoot(name, rootName);
  T* found = o ? ComponentOf<T>(*o) : nullptr;
  if (!found) Red(kNotFound);
  property = found;
}

template <class T>
void CollectorScript::InitPropertyWhereAnyParentIs(engine::Ref<T>& property, std::string_view name,
                                                   std::string_view parentName) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (property && !dynamic_cast<engine::Transform*>(property.Get())) return;
  } else {
    if (property) return;
  }
  engine::GameObject* o = FirstWithAncestor(name, parentName);
  T* found = o ? ComponentOf<T>(*o) : nullptr;
  if (!found) Red(kNotFound);
  property = found;
}

template <class T>
void CollectorScript::InitPropertyWhereRootParentIs(engine::Ref<T>& property, std::string_view name,
                                                    std::string_view rootName,
                                                    std::string_view parentName) {
  if (property) return;
  engine::GameObject* o = GetSceneObject(name, rootName, parentName);
  T* found = o ? ComponentOf<T>(*o) : nullptr;
  if (o && !found) Red(kNotFound);
  property = found;
}
