#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/CollectorScript.h"
#include "ui/NamedReference.h"

// A named reference to any component of an object (its first one besides the Transform when
// bound by name), read back as the type the caller expects.
class ScriptRefString : public NamedReference {
 public:
  engine::Ref<engine::Component> m_value;

  // The component as a T, or none when it is not one.
  template <class T>
  T* Value() const {
    return dynamic_cast<T*>(m_value.Get());
  }

  void SaveName() override {
    if (engine::GameObject* o = HeldObject()) m_nameOfObject = o->name();
  }
  void LoadByName() override {
    if (m_nameOfObject.empty()) return;
    if (CollectorScript* c = CollectorScript::Instance()) c->InitProperty(m_value, m_nameOfObject);
  }
  void LoadByRootChildName(std::string_view rootName) override {
    if (m_nameOfObject.empty()) return;
    if (CollectorScript* c = CollectorScript::Instance())
      c->InitPropertyWhereRootIs(m_value, m_nameOfObject, rootName);
  }
  void LoadByParentChildName(std::string_view parentName) override {
    if (m_nameOfObject.empty()) return;
    if (CollectorScript* c = CollectorScript::Instance())
      c->InitPropertyWhereAnyParentIs(m_value, m_nameOfObject, parentName);
  }
  engine::GameObject* HeldObject() const override {
    return m_value ? &m_value->gameObject() : nullptr;
  }
  std::string_view ToString() const override { return "ScriptRefString"; }
};
