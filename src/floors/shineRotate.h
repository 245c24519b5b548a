#pragma once

#include <cmath>

#include "engine/Component.h"
#include "engine/Transform.h"

// A sunburst that turns by 5 degrees about its own axis every frame.
class shineRotate : public engine::Component {
 public:
  void Update() override {
    engine::Transform& t = transform();
    // Kept within a turn so that a long session does not wear the angle's precision down.
    t.SetLocalRotationZ(std::fmod(t.localRotationZ() + 5, 360.0f));
  }
};
