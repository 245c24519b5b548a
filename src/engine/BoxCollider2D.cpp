#include "engine/BoxCollider2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

namespace engine {

bool BoxCollider2D::Contains(Vector2 worldPoint) const {
  // The local x and y do not depend on the z given (turns are about z), so the object's own
  // depth is not looked up.
  Vector3 scale;
  Vector3 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0}, scale);
  if (scale.x == 0 || scale.y == 0) return false;
  return std::fabs(local.x - offset.x) <= std::fabs(size.x) / 2 &&
         std::fabs(local.y - offset.y) <= std::fabs(size.y) / 2;
}

SortKey BoxCollider2D::sortKey() const {
  if (auto* s = gameObject().GetComponent<SkeletonAnimation>()) return s->sortKey();
  if (auto* s = gameObject().GetComponent<SpriteRenderer>()) return s->sortKey();
  return scene().sortingLayers().Key(SortingLayers::kDefault, 0);
}

}  // namespace engine
