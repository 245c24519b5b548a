/*
 * Gives a weakly held game object null-tolerant accessors: with nothing bound, the getters return
 * null and SetActive does nothing, so callers need no check before switching it.
 */
#pragma once

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/TypedReference.h"

// A named reference to a scene object.
class SceneObjectString : public TypedReference<engine::GameObject> {
 public:
  engine::GameObject* sceneObject() const { return Value.Get(); }
  engine::Transform* transform() const { return Value ? &Value->transform() : nullptr; }
  void SetActive(bool active) {
    if (Value) Value->SetActive(active);
  }
  std::string_view ToString() const override { return "SceneObjectString"; }
};
