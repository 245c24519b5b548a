#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Task.h"
#include "engine/Transform.h"

class stageController;

// A satisfied client who strolls off to the floor's exit at 1 unit per second and is gone there.
// Placed in the scene; it starts walking on its first frame.
class MoveToExit : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> client;
  int stage = 0;
  engine::Ref<::stageController> stageController;
  engine::Ref<engine::Transform> movePoint;
  engine::Ref<engine::Transform> myTransform;

  engine::Task Move();

  void Awake() override { myTransform = &transform(); }
  void Start() override;
};
