#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Task.h"
#include "floors/SkeletonClips.h"

// One bubble in a tub of the hot-tub or mud-bath floor: it plays its rise-and-burst clip once,
// and whenever a check finds the clip finished it reappears at a random spot of its area (in its
// parent's local space, handed over by its place) and plays again. It runs for its place's life.
class bubleScript : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> buble;
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  int stage = 0;
  std::string anim = "bubble_blue";
  bool endPlay = false;
  float waitTime = 0;

  engine::Task ChangePosition();

  void Start() override;

 private:
  SkeletonClips::Memo clipMemo_;
};
