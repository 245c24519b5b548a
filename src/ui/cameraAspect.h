#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"

// When it starts, lets the main camera's aspect follow its pixel size (aspect value 0).
class cameraAspect : public engine::Component {
 public:
  void Start() override {
    if (engine::Camera* camera = engine::Camera::Main(scene())) camera->SetAspect(0);
  }
};
