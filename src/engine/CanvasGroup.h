#pragma once

#include "engine/Component.h"

namespace engine {

class GameObject;

// A fade group: an opacity and interaction switches for its object and everything below it. It
// has no hooks; the renderer and the input step ask EffectOn for the combined value of the groups
// above any UI object.
class CanvasGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  // Groups above this one are not consulted for this object and its children.
  bool ignoreParentGroups = false;

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1; NaN is ignored

  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The groups on `object` and its ancestors combined: alphas multiply, interactable and
  // blocksRaycasts hold only when every group allows them. Disabled groups do not count; the walk
  // stops after the first object holding a group that ignores its parents.
  static Effect EffectOn(const GameObject& object);

 private:
  float alpha_ = 1;
};

}  // namespace engine
