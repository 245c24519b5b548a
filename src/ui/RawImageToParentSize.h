#pragma once

#include "engine/Component.h"

// Fits the raw image on its object to its parent's height (width unbounded, no padding): at its
// creation and on SizeToParentHeight.
class RawImageToParentSize : public engine::Component {
 public:
  void Awake() override { SizeToParentHeight(); }
  void SizeToParentHeight();
};
