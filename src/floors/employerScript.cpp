#include "floors/employerScript.h"

#include "engine/GameObject.h"
#include "floors/SkeletonClips.h"

employerScript::employerScript() {
  for (int k = 1; k <= 12; ++k) {
    stayAnim.push_back(std::to_string(k) + "_employee_stay");
    greetAnim.push_back(std::to_string(k) + "_employee_greet");
  }
}

void employerScript::Start() {
  if (!employee) employee = gameObject().GetComponent<engine::SkeletonAnimation>();
  if (engine::SkeletonAnimation* e = employee.Get()) {
    e->skin = stage;
    e->variant = stage;  // the uniform in its floor's colours
  }
  StartTask(AnimControll());
}

engine::Task employerScript::AnimControll() {
  auto clip = [this](const std::vector<std::string>& names) -> std::string {
    return stage >= 0 && stage < static_cast<int>(names.size()) ? names[static_cast<size_t>(stage)]
                                                                : std::string();
  };
  for (;;) {
    if (state == StateAnim::GREET) {
      if (engine::SkeletonAnimation* e = employee.Get())
        SkeletonClips::Play(*e, clip(greetAnim), 1, -2);
      co_await engine::Seconds(1);
      // A greeting asked for during this one is lost: the command is overwritten here.
      state = StateAnim::STAY;
    }
    if (state == StateAnim::STAY) {
      if (engine::SkeletonAnimation* e = employee.Get())
        SkeletonClips::Play(*e, clip(stayAnim), -1, 1);
      state = StateAnim::NULL_;
    }
    // Frames without a command do nothing: the task is resumed only once one is pending.
    co_await engine::NextFrameUntil(
        [this] { return state == StateAnim::GREET || state == StateAnim::STAY; }, state);
  }
}
