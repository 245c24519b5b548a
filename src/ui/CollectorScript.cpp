/*
 * Takes a snapshot of the scene's objects and answers name lookups from it. Initialize fills a
 * list in scene order and a table from it; lookups by plain name use the table, while those by
 * root, ancestor or part of a name walk the list. The InitProperty family builds on these lookups
 * to fill empty references. Entries are references that may have gone empty since the snapshot, so
 * each walk tests or drops them before use.
 */
#include "ui/CollectorScript.h"

#include "diag/DLog.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/HideFlags.h"

void CollectorScript::Initialize() {
  DLogValue::RegisterAuto(m_debug, *this);
  // Both are emptied first, since a repeated run would otherwise list objects twice and
  // try_emplace would keep the old table entries.
  m_allObjects.clear();
  m_allObjectsDictionary.clear();
  // Every object of the scene, in creation order: each one's Transform comes first among its
  // components, so the Transforms list the objects.
  for (engine::Transform* t : scene().FindObjectsOfType<engine::Transform>(true)) {
    engine::GameObject& o = t->gameObject();
    if (auto* flags = o.GetComponent<HideFlags>(); flags && flags->hidden()) continue;
    m_allObjects.emplace_back(&o);
  }
  // try_emplace keeps the first object of a name and ignores later ones. The key is the name at
  // this moment: after a rename the table still answers to the old name, while the list walks
  // compare the current one.
  for (auto& r : m_allObjects)
    if (engine::GameObject* o = r.Get()) m_allObjectsDictionary.try_emplace(o->name(), r);
  DLog::DPrint("CollectorScript is Initialized", "grey", m_debug.get());
  SetEnabled(true);
}

void CollectorScript::Red(std::string_view text) const { DLog::DPrintRed(text, m_debug.get()); }

bool CollectorScript::HasAncestorNamed(const engine::GameObject& object, std::string_view name) {
  for (const engine::GameObject* p = object.parent(); p; p = p->parent())
    if (p->name() == name) return true;
  return false;
}

engine::GameObject* CollectorScript::GetSceneObject(std::string_view name) {
  return GetSceneObject<engine::GameObject>(name);
}

engine::GameObject* CollectorScript::GetSceneObject(std::string_view name,
                                                    std::string_view rootName,
                                                    std::string_view parentName) {
  for (auto& r : m_allObjects) {
    engine::GameObject* o = r.Get();
    // The parent test also keeps out objects at the top of the scene, which have no direct parent
    // to compare.
    if (!o || o->name() != name || !o->parent() || o->parent()->name() != parentName) continue;
    if (o->root().name() == rootName) return o;
  }
  Red(kNotFound);
  return nullptr;
}

std::vector<engine::GameObject*> CollectorScript::GetSceneObjects(std::string_view name) {
  std::vector<engine::GameObject*> out;
  for (auto& r : m_allObjects)
    if (engine::GameObject* o = r.Get(); o && o->name() == name) out.push_back(o);
  return out;
}

std::vector<engine::GameObject*> CollectorScript::GetSceneObjectsNameContain(
    std::string_view part) {
  // Dropping dead entries first is what lets the loop below use each reference without a test. It
  // shortens the shared list, so this must not be called while walking m_allObjects.
  std::erase_if(m_allObjects, [](const auto& r) { return !r; });
  std::vector<engine::GameObject*> out;
  for (auto& r : m_allObjects)
    if (r->name().find(part) != std::string::npos) out.push_back(r.Get());
  return out;
}

std::vector<engine::GameObject*> CollectorScript::FindAllWhereAnyParentIs(
    std::string_view namePart, std::string_view parentPart) {
  std::vector<engine::GameObject*> out;
  for (auto& r : m_allObjects) {
    engine::GameObject* o = r.Get();
    if (!o || o->name().find(namePart) == std::string::npos) continue;
    // An empty parentPart counts as a match at once, so objects without a parent are returned too;
    // otherwise the climb stops at the first fitting ancestor.
    bool match = parentPart.empty();
    for (const engine::GameObject* p = o->parent(); p && !match; p = p->parent())
      match = p->name().find(parentPart) != std::string::npos;
    if (match) out.push_back(o);
  }
  return out;
}

engine::GameObject* CollectorScript::FirstWithAncestor(std::string_view name,
                                                       std::string_view parentName) const {
  // The object's own name does not count as an ancestor. A miss is silent here, and the callers
  // print the message.
  for (auto& r : m_allObjects)
    if (engine::GameObject* o = r.Get(); o && o->name() == name && HasAncestorNamed(*o, parentName))
      return o;
  return nullptr;
}

engine::GameObject* CollectorScript::FirstWithRoot(std::string_view name,
                                                   std::string_view rootName) const {
  for (auto& r : m_allObjects)
    if (engine::GameObject* o = r.Get(); o && o->name() == name && o->root().name() == rootName)
      return o;
  return nullptr;
}

void CollectorScript::InitProperty(engine::Ref<engine::GameObject>& property,
                                   std::string_view name) {
  // This overload is chosen over the template for its type, so an already bound property is left
  // without the kAlreadyBound message.
  if (property) return;
  property = GetSceneObject(name);
}

void CollectorScript::InitProperty(engine::Ref<engine::Transform>& property,
                                   std::string_view name) {
  if (property) return;
  // A miss has already been reported by GetSceneObject, so nothing more is printed and the
  // property stays empty.
  if (engine::GameObject* o = GetSceneObject(name)) property = &o->transform();
}

void CollectorScript::InitProperty(engine::Ref<engine::RectTransform>& property,
                                   std::string_view name) {
  if (property) return;
  engine::GameObject* o = GetSceneObject(name);
  if (!o) return;
  // The message here covers an object that was found but has no RectTransform.
  if (engine::RectTransform* rt = o->rectTransform())
    property = rt;
  else
    Red(kNotFound);
}

void CollectorScript::InitPropertyWhereAnyParentIs(engine::Ref<engine::GameObject>& property,
                                                   std::string_view name,
                                                   std::string_view parentName) {
  if (property) return;
  engine::GameObject* o = FirstWithAncestor(name, parentName);
  if (!o) Red(kNotFound);
  property = o;
}
