#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

// Keeps its (root) object alive through scene loads, from its creation on.
class MyDontDestroy : public engine::Component {
 public:
  void Awake() override { scene().DontDestroyOnLoad(gameObject()); }
};
