#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SortingLayers.h"

namespace engine {

// A world sprite: a picture by id at its object's transform. Data for the draw list, which draws
// the sprites of every layer back to front; no per-frame hooks. Disabled, it is not drawn.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Vector2 size{1, 1};  // world units, before the transform's scale
  std::string sortingLayer{SortingLayers::kDefault};
  int sortingOrder = 0;

  // Its place among the scene's sorting layers.
  SortKey sortKey() const;
};

}  // namespace engine
