/*
 * Takes the exit point from the floor object found by name, then steps toward it once per frame
 * until the client arrives and its object is destroyed.
 */
#include "floors/MoveToExit.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "floors/SkeletonClips.h"
#include "floors/Walking.h"
#include "floors/stageController.h"

void MoveToExit::Start() {
  if (engine::SkeletonAnimation* c = client.Get()) SkeletonClips::Play(*c, "satisfied", -1);
  if (engine::GameObject* o = scene().Find("stage1_" + std::to_string(stage)))
    stageController = o->GetComponent<::stageController>();
  if (::stageController* sc = stageController.Get()) movePoint = sc->exitPoint;
  StartTask(Move());
}

engine::Task MoveToExit::Move() {
  for (;;) {
    // With no point to walk to this is true at once, so the client disappears on the task's first
    // turn.
    if (Walking::ReachedOrStep(transform(), movePoint.Get(), time().deltaTime)) {
      scene().Destroy(gameObject());
      co_return;
    }
    co_await engine::NextFrame();
  }
}
