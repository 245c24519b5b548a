#pragma once

#include "engine/Button.h"
#include "engine/Event.h"
#include "ui/TypedReference.h"

// A named reference to a button, with its click list and its object (found once, then cached).
class ButtonString : public TypedReference<engine::Button> {
 public:
  // The click list; the button must be bound.
  engine::Event<>& onClick() const { return Value->onClick; }
  engine::GameObject* sceneObject() {
    if (!m_sceneObject && Value) m_sceneObject = &Value->gameObject();
    return m_sceneObject.Get();
  }
  void SetActive(bool active) {
    if (engine::GameObject* o = sceneObject()) o->SetActive(active);
  }
  std::string_view ToString() const override { return "ButtonString"; }

 private:
  engine::Ref<engine::GameObject> m_sceneObject;
};
