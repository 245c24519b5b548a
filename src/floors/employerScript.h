#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Task.h"
#include "engine/Watched.h"

// The employee's pending animation command. (NULL_ carries an underscore because NULL is the C
// library's macro.)
enum class StateAnim : int32_t { STAY = 0, GREET = 1, NULL_ = 2 };

// A floor's employee, hired by the floor when its personnel level passes 1. It stands by the
// queue and greets each visitor it sends to a place; the floor index picks its skin, the colours
// of its uniform (the skeleton's variant) and its clips.
// Its one task plays the pending command at the frame it is given, for the employee's life.
class employerScript : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> employee;
  int stage = 0;
  std::vector<std::string> stayAnim, greetAnim;
  engine::Watched<StateAnim> state = StateAnim::STAY;

  employerScript();

  engine::Task AnimControll();

  void Start() override;
};
