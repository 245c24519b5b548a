#pragma once

#include "engine/Animator.h"
#include "ui/TypedReference.h"

// A named reference to an animation state machine.
class AnimatorString : public TypedReference<engine::Animator> {
 public:
  std::string_view ToString() const override { return "AnimatorString"; }
};
