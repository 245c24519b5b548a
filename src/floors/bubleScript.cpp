/*
 * Keeps one bubble cycling: Start picks the floor's clip and plays it once, then the task polls
 * for its end, moves the bubble and replays it through the same memo.
 */
#include "floors/bubleScript.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "floors/FloorTraits.h"
#include "floors/SkeletonClips.h"

void bubleScript::Start() {
  if (!buble) buble = gameObject().GetComponent<engine::SkeletonAnimation>();
  waitTime = random().Range(0.0f, 0.5f);
  endPlay = false;
  if (std::string_view clip = FloorTraits::Of(stage).bubbles; !clip.empty()) anim = clip;
  if (engine::SkeletonAnimation* b = buble.Get()) SkeletonClips::Play(*b, anim, clipMemo_, 1);
  StartTask(ChangePosition());
}

engine::Task bubleScript::ChangePosition() {
  for (;;) {
    // An unfinished clip leaves `waitTime` unchanged, so the same pause is repeated before the
    // next check.
    co_await engine::Seconds(waitTime);
    engine::SkeletonAnimation* b = buble.Get();
    if (b && b->IsComplete()) {
      endPlay = true;
      transform().SetLocalPosition({random().Range(xMin, xMax), random().Range(yMin, yMax), 0});
      SkeletonClips::Play(*b, anim, clipMemo_, 1);
      endPlay = false;
      waitTime = random().Range(0.0f, 0.5f);
    }
    co_await engine::NextFrame();
  }
}
