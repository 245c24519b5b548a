/*
 * Binds a reference to a scene object through its name. SaveName remembers the held object's name;
 * the three Load methods pass it to the CollectorScript instance to fill Value, two of them
 * narrowed by a root or parent name. An empty name or a missing collector leaves Value as it was.
 */
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/CollectorScript.h"
#include "ui/NamedReference.h"

// The shared body of the typed references (SceneObjectString, ButtonString, ...): a weak reference
// `Value` to a T plus the remembered name, bound through the scene's CollectorScript.
template <class T>
class TypedReference : public NamedReference {
 public:
  engine::Ref<T> Value;

  void SaveName() override {
    // With nothing held the old name stays, so saving an unbound reference does not wipe it.
    if (engine::GameObject* o = HeldObject()) m_nameOfObject = o->name();
  }
  void LoadByName() override {
    if (m_nameOfObject.empty()) return;
    if (CollectorScript* c = CollectorScript::Instance()) c->InitProperty(Value, m_nameOfObject);
  }
  void LoadByRootChildName(std::string_view rootName) override {
    if (m_nameOfObject.empty()) return;
    if (CollectorScript* c = CollectorScript::Instance())
      c->InitPropertyWhereRootIs(Value, m_nameOfObject, rootName);
  }
  void LoadByParentChildName(std::string_view parentName) override {
    if (m_nameOfObject.empty()) return;
    if (CollectorScript* c = CollectorScript::Instance())
      c->InitPropertyWhereAnyParentIs(Value, m_nameOfObject, parentName);
  }
  engine::GameObject* HeldObject() const override {
    T* v = Value.Get();
    // Chosen at compile time, so gameObject() is required only of a T that is not itself a
    // GameObject.
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return v;
    else
      return v ? &v->gameObject() : nullptr;
  }
};
