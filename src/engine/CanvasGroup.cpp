/*
 * Combines the fade groups on an object and its ancestors by walking up the parent chain.
 */
#include "engine/CanvasGroup.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  // A stored NaN would spread through the product in EffectOn.
  if (std::isnan(alpha)) return;
  alpha_ = math::Clamp01(alpha);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
  Effect e;
  for (const GameObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
      if (!g.enabled()) return;
      // Groups of 0.5 on an object and on its parent give 0.25.
      e.alpha *= g.alpha_;
      e.interactable = e.interactable && g.interactable;
      e.blocksRaycasts = e.blocksRaycasts && g.blocksRaycasts;
      stop = stop || g.ignoreParentGroups;
    });
    // Tested after the object's groups have been visited, so their order does not matter.
    if (stop) break;
  }
  return e;
}

}  // namespace engine
