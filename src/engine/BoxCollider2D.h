#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SortingLayers.h"

namespace engine {

// A rectangular tap area in its object's local space (size and offset, before the transform's
// scale and rotation). The input step asks every enabled collider under a tap and gives OnTap to
// the one drawn on top; disabled, the collider takes no taps. No per-frame hooks.
class BoxCollider2D : public Component {
 public:
  Vector2 size{1, 1};
  Vector2 offset{};

  // Geometry only: whether the world point lies in the box (edges included). A box scaled to
  // nothing holds no point.
  bool Contains(Vector2 worldPoint) const;
  // Contains, for an enabled collider on an active object.
  bool HitTest(Vector2 worldPoint) const { return isActiveAndEnabled() && Contains(worldPoint); }
  // The draw order of what the player sees here: the sprite or skeleton on the same object, or
  // the default layer at order 0 when there is neither.
  SortKey sortKey() const;
};

}  // namespace engine
