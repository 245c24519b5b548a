#pragma once

#include "engine/Component.h"

// Makes the picture on its object cover its parent's rectangle entirely, keeping its aspect and
// overflowing the parent on one axis: at its creation and on SizeToParent.
class ImageToParentSize : public engine::Component {
 public:
  void Awake() override { SizeToParent(); }
  void SizeToParent();
};
