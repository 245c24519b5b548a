#pragma once

#include <string>
#include <utility>

#include "engine/Text.h"
#include "ui/TypedReference.h"

// A named reference to a text widget, with its text and its object (found once, then cached).
class TextString : public TypedReference<engine::Text> {
 public:
  // "" while unbound.
  std::string text() const { return Value ? Value->text : std::string(); }
  void SetText(std::string value) {
    if (Value) Value->text = std::move(value);
  }
  engine::GameObject* sceneObject() {
    if (!m_sceneObject && Value) m_sceneObject = &Value->gameObject();
    return m_sceneObject.Get();
  }
  void SetActive(bool active) {
    if (engine::GameObject* o = sceneObject()) o->SetActive(active);
  }
  std::string_view ToString() const override { return "TextString"; }

 private:
  engine::Ref<engine::GameObject> m_sceneObject;
};
