#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

// A bare persistent singleton for developer hooks; a second one destroys its own object.
class DevsManager : public engine::Component {
 public:
  static inline engine::Ref<DevsManager> _instance;
  static DevsManager* Instance() { return _instance.Get(); }

  void Awake() override {
    if (!_instance) {
      _instance = scene().FindObjectOfType<DevsManager>();
    } else if (_instance.Get() != this) {
      scene().Destroy(gameObject());
    }
  }
};
