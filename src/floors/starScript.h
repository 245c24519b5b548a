#pragma once

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "floors/FloorFigure.h"

// A star visitor, made by its floor's star task while star mode is on, with its place already
// given. It never queues and takes no taps: it walks through the head queue slot, pays four times
// the entry fee there, walks to its place, is treated and leaves like an ordinary visitor. Its
// route and its pending clip are refreshed every fixed step; its two tasks (walking to the place,
// leaving) run every frame.
class starScript : public FloorFigure {
 public:
  starScript() : FloorFigure(FigureClips::Star()) {}

  engine::Ref<engine::RectTransform> profitPosition;
  bool inFirstPoint = false;

  void TakeProfit();

  engine::Task MoveToBath();
  engine::Task MoveToExit();

  void Awake() override { myTransform = &transform(); }
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 protected:
  float TimeScale(State s, bool boosted) const override;

 private:
  int routeFor_ = -1;  // the place number the route was last picked for
};
